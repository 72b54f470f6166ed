#ifndef PARSER_HMICALCPARSER_H
#define PARSER_HMICALCPARSER_H

#include "parser/hmicompileri.h"
#include "parser/hmiregistrari.h"

#include <string>
#include <vector>

class HMIEvalProgram;
class HMIParkedExpressions;
class QString;

// A calculator over doubles: compile an expression text once, then evaluate
// it as often as wanted against variables bound to doubles the caller keeps
// current. Every failure is thrown as HMIChainedExceptions<HMIExcepData>.
class HMICalcParser : public HMIRegistrarPublicI, public HMICompilerPublicI
{
public:
    // A variable that reads a double owned by the caller (or, when made by a
    // factory, its own storage).
    class MemVariableEvaluator : public HMIVariableI
    {
    public:
        MemVariableEvaluator(const char *name, double *boundValue);
        explicit MemVariableEvaluator(const char *name);
        const char *getSymbol() const override { return m_symbol.c_str(); }
        double evaluate(unsigned, const double *) override { return *m_boundValue; }
        HMIVariableI *spawn() const override;

    private:
        friend class HMIEvalProgram;  // reads the bound double directly

        double *m_boundValue;
        std::string m_symbol;
        double m_ownValue = 0.0;
    };

    class MemVariableFactory : public HMIVariableFactoryI
    {
    public:
        HMIVariableI *create(const char *name) override;
        HMIVariableFactoryI *spawn() const override;
    };

    HMICalcParser();
    HMICalcParser(HMICompilerI *compiler, HMIRegistrarI *registrar);
    HMICalcParser(const HMICalcParser &other);
    HMICalcParser &operator=(const HMICalcParser &other);
    ~HMICalcParser() override;

    // Registrar calls.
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

    virtual double evaluate(const char *text);
    // evaluate(text), keeping what the texts evaluated this way compiled
    // to: a text met again is not compiled again. Any change of the
    // definitions drops what was kept.
    double evaluateCached(const char *text);
    // The value of a text kept by evaluateCached, run where it is kept: the
    // current expression stays as it is. False, and nothing run, when the
    // text is not kept ready to run (then evaluateCached it).
    bool evaluateKept(const char *text, double &value);
    // The same through a handle: findKept gives it (null when the text is
    // not kept ready), runKept runs it while keptGeneration() stays as it
    // was when the handle was found.
    HMIEvalProgram *findKept(const char *text) const;
    unsigned long long keptGeneration() const { return m_keptGeneration; }
    static double runKept(HMIEvalProgram *kept);
    virtual double DoEval(const QString &text);
    void compile(const char *text) override;
    virtual void compile(const QString &text);
    virtual double evaluate() const;
    virtual void evaluateBatch(unsigned n, double *results);
    bool isConstant() const override;
    virtual bool isFinite() const;
    virtual bool isNaN() const;
    std::string getExpression() const override;
    void resetExpression() override;
    virtual void defineVar(const char *name, double *value);
    virtual void redefineVar(const char *name, double *value);
    unsigned getNbUsedVars() const override;
    std::string getUsedVar(unsigned index) const override;
    virtual void enableAutoVarDefinition(bool on, HMIVariableFactoryI *factory = nullptr);
    bool isAutoVarDefinitionEnabled() const override;
    virtual void defineMacro(const std::string &prototype, const std::string &body,
                             const std::string &description);
    virtual void undefineFuncById(const char *id);
    virtual void undefineFuncsBySymbol(const char *name);
    virtual void undefineOpById(const char *id);
    virtual void undefineOpsBySymbol(const char *symbol);
    virtual void useLocaleSettings();
    virtual double getNaN() const;
    virtual void copy(HMICompilerI *compiler, HMIRegistrarI *registrar);

    HMIRegistrarI *getRegistrar() const { return m_registrar; }
    HMICompilerI *getCompiler() const { return m_compiler; }
    void init();
    void clean();
    void computeExpressionIterator();
    void defineDefOps();
    void defineDefFuncs();
    void defineDefConsts();

    // Sets every enabled tag's live double from its stored value.
    static void ResetVariables();

private:
    double currentResult() const;
    // The records of the compiled expression, without a new program.
    void pointAtItems();
    void dropParked();

    HMIRegistrarI *m_registrar = nullptr;
    HMICompilerI *m_compiler = nullptr;
    std::vector<HMISItemInfo> *m_itemList = nullptr;
    HMISItemInfo *m_firstItem = nullptr;
    HMISItemInfo *m_endItem = nullptr;
    unsigned m_nbItems = 0;
    double m_constResult = 0.0;
    // The compiled list as a faster program; not ready: walk the records.
    HMIEvalProgram *m_program = nullptr;
    // Expressions compiled before, each with its program, by their text.
    HMIParkedExpressions *m_parked = nullptr;
    // Counts the kept texts taken out or dropped: handles to them go stale.
    unsigned long long m_keptGeneration = 0;
};

#endif
