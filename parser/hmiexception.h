#ifndef PARSER_HMIEXCEPTION_H
#define PARSER_HMIEXCEPTION_H

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// Holds one text of an exception; texts go in and come out as Latin-1.
class HMIGlobalString
{
public:
    void allocStr(const char *text);
    void clean();
    const char *c_str() const;
    unsigned length() const { return m_length; }

private:
    QString m_str;
    unsigned m_length = 0;
    QByteArray m_bytes;  // the Latin-1 form c_str hands out
};

// One error as data: a text id and up to four named text parameters.
class HMIExcepData
{
public:
    enum { MaxParams = 4 };

    HMIExcepData();
    HMIExcepData(const char *id, const char *name1, const char *value1);
    HMIExcepData(const char *id, const char *name1, const char *value1, const char *name2,
                 const char *value2);
    HMIExcepData(const HMIExcepData &other);
    HMIExcepData &operator=(const HMIExcepData &other);

    // A parameter beyond the fourth is dropped.
    void addParam(const char *name, const char *value);

    const char *id() const { return m_id.c_str(); }
    unsigned nbParams() const { return m_nbParams; }
    const char *paramName(unsigned i) const { return m_paramNames[i].c_str(); }
    const char *paramValue(unsigned i) const { return m_paramValues[i].c_str(); }
    // The value of the named parameter; the empty text when it is missing.
    std::string param(const char *name) const;

    HMIGlobalString m_id;
    HMIGlobalString m_paramValues[MaxParams];
    HMIGlobalString m_paramNames[MaxParams];
    unsigned m_nbParams = 0;
};

class HMIException
{
public:
    enum { MaxRecords = 4 };

    HMIException() = default;
    HMIException(const HMIException &other) = default;
    HMIException &operator=(const HMIException &other) = default;
    virtual ~HMIException();

    // The English message of the most recent record: the text to show.
    const char *description() const { return m_description.c_str(); }
    unsigned nbDescs() const { return m_nbDescs; }
    const char *desc(unsigned i) const { return m_descs[i].c_str(); }
    long long line() const { return m_line; }
    const char *file() const { return m_file.c_str(); }

protected:
    long long m_line = 0;
    HMIGlobalString m_file;
    HMIGlobalString m_description;
    HMIGlobalString m_descs[MaxRecords];
    unsigned m_nbDescs = 0;
};

template <class T>
class HMIDetailedException
{
public:
    long long m_line = 0;
    long long m_code = 0;
    HMIGlobalString m_file;
    HMIGlobalString m_description;
    T m_data;
};

// The one exception type of the parser: up to four records, the first the
// original error, each later one context added by a catcher.
template <class T>
class HMIChainedExceptions : public HMIException
{
public:
    HMIChainedExceptions(long line, const char *file, long code, const T &data, const char *description)
    {
        add(line, file, code, data, description);
    }
    HMIChainedExceptions(const HMIChainedExceptions &other) = default;
    HMIChainedExceptions &operator=(const HMIChainedExceptions &other) = default;
    ~HMIChainedExceptions() override {}

    // A fifth record is dropped.
    void add(long line, const char *file, long code, const T &data, const char *description)
    {
        if (m_nbDescs >= MaxRecords)
            return;
        HMIDetailedException<T> &d = m_details[m_nbDescs];
        d.m_line = line;
        d.m_code = code;
        d.m_file.allocStr(file);
        d.m_description.allocStr(description);
        d.m_data = data;
        m_line = line;
        m_file.allocStr(file);
        m_description.allocStr(description);
        m_descs[m_nbDescs].allocStr(description);
        ++m_nbDescs;
    }

    const HMIDetailedException<T> &detail(unsigned i) const { return m_details[i]; }
    // The record of the original error and of the last added context.
    const T &first() const { return m_details[0].m_data; }
    const T &last() const { return m_details[m_nbDescs ? m_nbDescs - 1 : 0].m_data; }

private:
    HMIDetailedException<T> m_details[MaxRecords];
};

using HMIParserException = HMIChainedExceptions<HMIExcepData>;

// The English message table, filled once at start-up.
class HMICalcParserExcepStrEng
{
public:
    struct SExcepInfo
    {
        std::string m_id;
        std::string m_msg;
    };

    HMICalcParserExcepStrEng();
    void addExcep(const char *id, const char *msg);

    static std::string format(const HMIExcepData &data);
    static std::string format(const HMIExcepData &data, const char *msg);
    std::string internalFormat(const HMIExcepData &data) const;

    static HMICalcParserExcepStrEng m_instance;

private:
    std::vector<SExcepInfo> m_exceps;
};

// Formats the record's message and throws it as a new chained exception.
[[noreturn]] void hmiThrow(const HMIExcepData &data, const char *file, long line);
// Adds the record with its message to a caught exception and throws it on.
[[noreturn]] void hmiThrowOn(HMIParserException &caught, const HMIExcepData &data, const char *file,
                             long line);

#endif
