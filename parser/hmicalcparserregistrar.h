/*
 * Declares a registrar that keeps operators, functions, constants and variables in vectors, with a
 * map or a small hash table beside each vector for finding entries by name or character. A look-up
 * such as findOp or findConst hands back an index through a reference, and calls such as getOp and
 * constValue take an index. Vector and look-up table describe the same entries, so a change to one
 * must reach the other.
 */
#ifndef PARSER_HMICALCPARSERREGISTRAR_H
#define PARSER_HMICALCPARSERREGISTRAR_H

#include "parser/hmiregistrari.h"

#include <map>
#include <string>
#include <vector>

// The parser's dictionary: owns every operator, function and variable item
// and every constant, checks names, and answers the compiler's look-ups.
class HMICalcParserRegistrar : public HMIRegistrarI
{
public:
    struct SOperatorInfo
    {
        HMIOperatorI *m_op;
        std::string m_symbol;
        unsigned m_symbolLen;
    };
    struct SFunctionInfo
    {
        HMIFunctionI *m_func;
        std::string m_symbol;
    };
    struct SConstantInfo
    {
        std::string m_symbol;
        double m_value;
    };
    struct SVariableInfo
    {
        HMIVariableI *m_var;
        unsigned m_index;
    };

    HMICalcParserRegistrar();
    ~HMICalcParserRegistrar() override;
    // A memberwise copy would hold the same raw item pointers, leaving two registrars that both
    // own them.
    HMICalcParserRegistrar(const HMICalcParserRegistrar &) = delete;
    HMICalcParserRegistrar &operator=(const HMICalcParserRegistrar &) = delete;

    void defineVar(HMIVariableI *variable) override;
    void redefineVar(HMIVariableI *variable) override;
    void undefineVar(const char *name) override;
    void undefineAllVars() override;
    HMIVariableI *getVarBySymbol(const char *name) const override;
    HMIVariableI *getVar(unsigned index) const override;
    unsigned getNbDefinedVars() const override;
    void defineConst(const char *name, double value) override;
    unsigned getNbDefinedConsts() const override;
    void getConst(unsigned index, std::string &name, double &value) const override;
    void undefineConst(const char *name) override;
    void defineFunc(HMIFunctionI *function) override;
    unsigned getNbDefinedFuncs() const override;
    HMIFunctionI *getFunc(unsigned index) const override;
    void undefineFunc(HMIFunctionI *function) override;
    void defineOp(HMIOperatorI *op) override;
    unsigned getNbDefinedOps() const override;
    HMIOperatorI *getOp(unsigned index) const override;
    void undefineOp(HMIOperatorI *op) override;
    void setSyntax(const HMISyntax &syntax) override;
    HMISyntax getSyntax() const override;

    void setVarFactory(HMIVariableFactoryI *factory) override;
    void defineVar(const char *name) override;
    bool isVarDefined(const char *name) const override;
    // The symbol alone is not enough: a minus can be a negation or a subtraction, so the caller
    // says which one it needs.
    bool findOp(const char *symbol, bool unary, unsigned &index) const override;
    bool isAFunction(const char *name, unsigned &index) const override;
    bool findFunction(const char *name, int nbArgs, unsigned &index) const override;
    std::vector<HMIFunctionI *> findFunctions(const char *name) const override;
    bool findFunctionExact(const char *name, int nbArgs, unsigned &index) const override;
    bool findConst(const char *name, unsigned &index) const override;
    bool areNextCharsOpString(const char *text, unsigned length, std::string &symbol) const override;
    HMIRegistrarI *spawn() const override;

    std::string getVarSymbol(unsigned index) const;
    const SVariableInfo *getVarInfo(const char *name) const;
    // The index is not range-checked and must be below m_consts.size(). It is a position, not a
    // lasting handle: with three constants, erasing the first from the vector moves the last from
    // 2 to 1.
    double constValue(unsigned index) const { return m_consts[index].m_value; }
    HMIVariableFactoryI *varFactory() const { return m_varFactory; }

private:
    enum { NbBuckets = 26 };

    void registerOp(HMIOperatorI *op);
    void registerFunc(HMIFunctionI *function);
    void registerConst(const char *name, double value);
    void registerVar(HMIVariableI *variable);
    void validateOp(const HMIOperatorI *op) const;
    void validateFunc(const HMIFunctionI *function) const;
    void validateVar(const char *name) const;
    void validateConst(const char *name) const;
    // The first operator symbol that starts somewhere inside name.
    bool containsOpSymbol(const std::string &name, std::string &symbol) const;
    void updateVarKeys();
    void rebuildFuncMap();
    void rebuildConstMap();
    // Going through unsigned char gives the same bucket whether plain char is signed or not.
    // Different characters can share a bucket: in ASCII '+' is 43 and 'E' is 69, and both give 17,
    // so a bucket alone does not identify a symbol.
    static unsigned bucketOf(char c) { return unsigned(static_cast<unsigned char>(c)) % NbBuckets; }

    std::vector<unsigned> m_opHash[NbBuckets];
    std::vector<SOperatorInfo> m_ops;
    // A multimap, since functions may share a name and differ in argument count; variables and
    // constants have one entry per name.
    std::multimap<std::string, unsigned> m_funcMap;
    std::vector<SFunctionInfo> m_funcs;
    // Points to separate records, which stay where they are when m_vars grows; the records of the
    // other three vectors are held by value and may move.
    std::map<std::string, SVariableInfo *> m_varMap;
    std::vector<SVariableInfo *> m_vars;
    std::map<std::string, unsigned> m_constMap;
    std::vector<SConstantInfo> m_consts;
    HMISyntax m_syntax;
    HMIVariableFactoryI *m_varFactory = nullptr;
};

#endif
