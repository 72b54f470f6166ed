#ifndef PARSER_HMICOMPILERI_H
#define PARSER_HMICOMPILERI_H

#include <string>
#include <vector>

class HMICalcParserItemI;
class HMIFunctionI;
class HMIRegistrarI;
class HMIVariableI;
struct HMICompiledExpression;

// One record of a compiled expression.
struct HMISItemInfo
{
    HMICalcParserItemI *m_item = nullptr;  // null for a plain value
    double m_value = 0.0;                   // a plain value, or the record's own result slot
    bool m_isValue = false;
    double *m_args = nullptr;               // owned; the feeding records store into it
    unsigned m_nbArgs = 0;
    double *m_result = nullptr;             // a consumer's argument slot, or &m_value
    bool m_ownsItem = false;
    int m_pos = 0;                          // in the space-free text
    bool m_isUsedVarItem = false;           // the one read of a used variable
    bool m_isStub = false;                  // an occurrence of a used variable
};

// The public calls of a compiler; the parser object answers them too.
class HMICompilerPublicI
{
public:
    virtual bool isAutoVarDefinitionEnabled() const = 0;
    virtual void compile(const char *text) = 0;
    virtual bool isConstant() const = 0;
    virtual unsigned getNbUsedVars() const = 0;
    virtual std::string getUsedVar(unsigned index) const = 0;
    virtual std::string getExpression() const = 0;
    virtual void resetExpression() = 0;
    virtual ~HMICompilerPublicI() {}
};

class HMICompilerI : public HMICompilerPublicI
{
public:
    virtual void enableAutoVarDefinition(bool on) = 0;
    // The named variable is about to be replaced by `variable`.
    virtual void onVarRedefined(HMIVariableI *variable) = 0;
    virtual std::vector<HMISItemInfo> &getItemStack() = 0;
    virtual void setParent(HMICompilerI *parent) = 0;
    virtual void addCurChar() = 0;
    virtual void clearCurWord() = 0;
    virtual const char *getCurWord() const = 0;
    virtual unsigned getCurPos() const = 0;
    virtual void pushValue(const double &value) = 0;
    virtual HMIVariableI *getVar(const char *name) = 0;
    virtual void pushVariable(const char *name) = 0;
    virtual void pushFunction(const char *name, unsigned nbArgs) = 0;
    virtual void pushFunction(HMIFunctionI *function, unsigned nbArgs) = 0;
    virtual void pushFuncArg(const char *text) = 0;
    virtual void exitState() = 0;
    [[noreturn]] virtual void throwParsingExcep(const char *id, const char *item) const = 0;
    [[noreturn]] virtual void throwParsingExcep(const char *id, int pos) const = 0;
    [[noreturn]] virtual void throwParsingExcep(const char *id, int pos, const char *item) const = 0;
    [[noreturn]] virtual void throwParsingExcep(const char *id, int pos, const char *item, int count) const = 0;
    virtual HMICompilerI *spawn(HMIRegistrarI *registrar) const = 0;

    // A compiled expression held apart from the compiler: a new one holds
    // the empty expression. Null when the compiler keeps none apart.
    virtual HMICompiledExpression *newCompiled() const { return nullptr; }
    // Trades the compiled expression for the one held in `other`.
    virtual void swapCompiled(HMICompiledExpression &) {}
    virtual void deleteCompiled(HMICompiledExpression *) const {}
};

// Reads the characters of an expression for the compiler. The default state
// is the only one of the system; a function may hand its arguments to a state
// of its own.
class HMICompilerStateI
{
public:
    virtual void enter(HMICompilerI *compiler, HMIRegistrarI *registrar)
    {
        m_compiler = compiler;
        m_registrar = registrar;
    }
    virtual void onEndOfFormula() {}
    // False: the compiler handles the character.
    virtual bool compileChar(const char &) { return false; }
    virtual void onOp(const std::string &) { m_compiler->addCurChar(); }
    virtual void onOpenBracket() { m_compiler->addCurChar(); }
    virtual void onCloseBracket() { m_compiler->addCurChar(); }
    virtual void onArgSeparator() { m_compiler->addCurChar(); }
    virtual ~HMICompilerStateI() {}

protected:
    HMICompilerI *m_compiler = nullptr;
    HMIRegistrarI *m_registrar = nullptr;
};

#endif
