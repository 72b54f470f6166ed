#ifndef GVPDXFGROUPREADER_H
#define GVPDXFGROUPREADER_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

class QIODevice;
class QTextCodec;

// Reads an ASCII DXF file one group pair at a time and keeps the last value
// of every group code in a slot of the type its code range prescribes.
// After the first malformed line (or at the end of the data) every further
// ReadGroup returns 0 with "EOF" in string slot 0; IsValid tells the two
// apart and Error says what was wrong, with the line.
class CGVPDXFGroupReader
{
public:
    // Largest count of vertices, paths or points a record may announce;
    // a larger one fails the read instead of sizing anything.
    static const qint32 MaxCount = 10000000;
    // Names and byte texts of records are cut to this many characters.
    static const int MaxByteText = 256;
    // A longer line fails the read before it is buffered whole.
    static const int MaxLineLength = 1 << 22;
    // A number beyond this size (or a whole number beyond 32 bits) fails
    // the read when it is asked for (GetDouble, GetInt); one that no reader
    // asks for, such as a header variable the import does not use, is
    // passed over. 1e20 itself is what drawings write for extents they do
    // not have.
    static constexpr double MaxValue = 1e20;

    // The two numbers are accepted for the callers' sake and not used.
    CGVPDXFGroupReader(QIODevice* device, quint16 unused1, quint16 unused2);
    ~CGVPDXFGroupReader();
    CGVPDXFGroupReader(const CGVPDXFGroupReader&) = delete;
    CGVPDXFGroupReader& operator=(const CGVPDXFGroupReader&) = delete;

    quint16 ReadGroup();
    quint16 GetCode() const { return m_code; }

    // Decoded text of a string slot; empty for a code of another range.
    QString GetString(int code) const;
    // Byte form of a string slot: Latin-1 ("?" for characters outside it),
    // at most MaxByteText characters.
    QByteArray GetByteText(int code) const;
    // The slot's bytes exactly as the file holds them.
    const QByteArray& GetRawString(int code) const;
    // A slot holding a number beyond MaxValue fails the read, naming the
    // line it stood on, and gives 0.0.
    double GetDouble(int code);
    // Likewise a whole number beyond 32 bits fails the read when asked for.
    qint32 GetInt(int code);
    // The slot as read, beyond MaxValue too: for a caller that bounds the
    // value itself.
    double GetUnboundedDouble(int code) const;

    void SetString(int code, const QString& text);
    void SetDouble(int code, double value);
    void SetInt(int code, qint32 value);

    bool IsValid() const { return m_valid; }
    void Invalidate() { Fail(QString()); }
    // Why the read failed, naming the line; empty while it is valid.
    QString Error() const;
    // Lines handed out so far: the number of the line read last.
    qint64 LineNumber() const { return m_line; }

    // Fails the read when a count from the file is above MaxCount.
    bool CheckCount(qint32 count);

    // Texts are UTF-8 from "AC1021" on; older files use their code page,
    // Windows-1252 when none is given.
    void SetVersion(const QByteArray& acadVer);
    void SetCodePage(const QByteArray& dwgCodePage);

private:
    bool NextLine(const char*& begin, int& length);
    // Clears the valid flag; the first reason given is the one kept.
    void Fail(const QString& reason);
    // The reason for a line that did not read as the given kind.
    QString Malformed(const QString& what) const;
    // A value beyond 32 bits is malformed, or, with pastBound given, kept
    // there as its text while the value is left alone.
    bool ReadIntValue(qint32& value, QByteArray* pastBound = nullptr);
    // Reads into a double slot; false for a line that is not a number.
    bool ReadDoubleValue(int slot);
    void ReadStringValue(QByteArray* slot);
    void UpdateCodec();
    QString Decode(const QByteArray& bytes) const;

    QIODevice* m_device;
    QByteArray m_buffer;
    int m_pos = 0;
    bool m_atEnd = false;
    bool m_startSeen = false;
    bool m_valid = true;
    bool m_lineRefused = false;
    bool m_lineMissing = false;
    qint64 m_line = 0;
    QString m_error;
    quint16 m_code = 0;

    QVector<QByteArray> m_strings;
    QVector<double> m_doubles;
    // Per double slot: the line of a value beyond MaxValue it holds, or 0,
    // and that value's text.
    QVector<qint64> m_pastBoundLine;
    QVector<QByteArray> m_pastBoundText;
    QVector<qint32> m_ints;
    QVector<qint64> m_intPastBoundLine;
    QVector<QByteArray> m_intPastBoundText;

    QByteArray m_version;
    QByteArray m_codePage;
    bool m_utf8 = false;
    QTextCodec* m_codec = nullptr;
};

#endif // GVPDXFGROUPREADER_H
