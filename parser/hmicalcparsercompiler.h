#ifndef PARSER_HMICALCPARSERCOMPILER_H
#define PARSER_HMICALCPARSERCOMPILER_H

#include "parser/hmicompileri.h"
#include "parser/hmiparseritems.h"

#include <string>
#include <vector>

class HMICalcParserCompiler;

// Reads brackets, separators and operators for the compiler.
class HMICompilerDefState : public HMICompilerStateI
{
public:
    void enter(HMICompilerI *compiler, HMIRegistrarI *registrar) override;
    void onOp(const std::string &symbol) override;
    void onOpenBracket() override;
    void onCloseBracket() override;
    void onArgSeparator() override;

private:
    void onCloseArgSeparator();

    HMICalcParserCompiler *m_parserCompiler = nullptr;
    bool m_closingSeparator = false;  // which of the two called onCloseArgSeparator
};

// Turns an expression text into a flat list of records in evaluation order,
// with every result wired to its consumer's argument slot and constant
// sub-expressions computed once.
class HMICalcParserCompiler : public HMICompilerI
{
public:
    // Hostile texts from project files and scripts must not exhaust the
    // stack: the text, its bracket nesting and its operator tree are bounded.
    enum { MaxTextLength = 32768, MaxBracketDepth = 256, MaxTreeDepth = 2048 };

    enum EItemType { eNoItem = 0, eValueItem = 1, eOpItem = 2, eFuncItem = 3 };

    struct SOpStackItem
    {
        int m_precedence;
        unsigned m_pos;
        int m_nbArgs;
        bool m_argValue;
        EItemType m_type;
        int m_index;
        HMICalcParserItemI *m_item;
        bool m_ownsItem;
    };

    struct SParserCurItem
    {
        EItemType m_prevType = eNoItem;
        EItemType m_curType = eNoItem;
    };

    struct sUsedVar
    {
        HMIVariableI *m_item;
        bool m_own;
        std::string m_symbol;
        HMIVariableI *m_var;  // the registry's variable that the fetch record reads
    };

    struct sCompilerVar
    {
        std::string m_expr;
        unsigned m_curPos;
        std::string m_curWord;
        std::string m_prevWord;
        char m_nextChar;
        std::vector<unsigned> m_posMap;
        HMICompilerStateI *m_curState;
        std::vector<SOpStackItem> m_opStack;
        std::vector<SParserCurItem> m_itemTypes;
    };

    // Reads the fetch record of a used variable for each of its occurrences.
    class HMIVarStub : public HMIVariableI
    {
    public:
        const char *getSymbol() const override { return ""; }
        double evaluate(unsigned, const double *) override { return *m_valuePtr; }
        HMIVariableI *spawn() const override { return new HMIVarStub; }
        void setValuePtr(double *value) { m_valuePtr = value; }
        double *valuePtr() const { return m_valuePtr; }
        unsigned m_uses = 0;  // occurrences in the expression

    private:
        double *m_valuePtr = nullptr;
    };

    explicit HMICalcParserCompiler(HMIRegistrarI *registrar);
    ~HMICalcParserCompiler() override;
    HMICalcParserCompiler(const HMICalcParserCompiler &) = delete;
    HMICalcParserCompiler &operator=(const HMICalcParserCompiler &) = delete;

    bool isAutoVarDefinitionEnabled() const override { return m_autoVarDef; }
    void compile(const char *text) override;
    bool isConstant() const override;
    unsigned getNbUsedVars() const override { return unsigned(m_usedVars.size()); }
    std::string getUsedVar(unsigned index) const override;
    std::string getExpression() const override { return m_exprText; }
    void resetExpression() override;

    void enableAutoVarDefinition(bool on) override { m_autoVarDef = on; }
    void onVarRedefined(HMIVariableI *variable) override;
    std::vector<HMISItemInfo> &getItemStack() override { return m_itemStack; }
    void setParent(HMICompilerI *parent) override { m_parent = parent; }
    void addCurChar() override;
    void clearCurWord() override;
    const char *getCurWord() const override { return m_curWord.c_str(); }
    unsigned getCurPos() const override { return m_curPos; }
    void pushValue(const double &value) override;
    HMIVariableI *getVar(const char *name) override;
    void pushVariable(const char *name) override;
    void pushFunction(const char *name, unsigned nbArgs) override;
    void pushFunction(HMIFunctionI *function, unsigned nbArgs) override;
    void pushFuncArg(const char *text) override;
    void exitState() override;
    [[noreturn]] void throwParsingExcep(const char *id, const char *item) const override;
    [[noreturn]] void throwParsingExcep(const char *id, int pos) const override;
    [[noreturn]] void throwParsingExcep(const char *id, int pos, const char *item) const override;
    [[noreturn]] void throwParsingExcep(const char *id, int pos, const char *item, int count) const override;
    HMICompilerI *spawn(HMIRegistrarI *registrar) const override;
    HMICompiledExpression *newCompiled() const override;
    void swapCompiled(HMICompiledExpression &other) override;
    void deleteCompiled(HMICompiledExpression *compiled) const override;

    unsigned addState(HMICompilerStateI *state);
    void setState(HMICompilerStateI *state);
    void setState(unsigned index);

private:
    friend class HMICompilerDefState;

    void parseExpression(const std::string &text);
    bool parseWord();
    void pushOnExprStack(const SOpStackItem &entry, bool resolve);
    HMIVariableI *registerUsedVariable(const char *name);
    void bindUsedVariables();
    double evaluateValidate(int row, bool &isConst, unsigned depth);
    double popValidate(double *slot, bool &flag, unsigned depth);
    void removeAllEvaluatedItem();
    void bypassSingleUseStubs();
    bool isOwnStub(const HMIVariableI *variable) const;
    void clearItemList();
    void destroyUsedVars();

    // The innermost item-type level and the entry that owns its bracket.
    EItemType curType() const;
    EItemType prevType() const;
    void setCurType(EItemType type);
    SOpStackItem *argOwner();
    void setArgFlag(bool on);
    std::string posText(int pos) const;

    std::vector<SOpStackItem> m_opStack;
    std::vector<SParserCurItem> m_itemTypes;
    std::vector<HMISItemInfo> m_itemStack;
    char m_decimalPoint = '.';
    char m_argSeparator = ',';
    char m_nextChar = 0;
    unsigned m_defState = 0;
    std::string m_expr;
    std::string m_exprText;
    unsigned m_curPos = 0;
    std::string m_curWord;
    std::string m_prevWord;
    std::vector<unsigned> m_posMap;
    std::vector<sCompilerVar> m_savedStates;
    std::vector<sUsedVar> m_usedVars;
    // Fetch records made while parsing, in order of first use; they go to the
    // front of the list, latest first, once the text is parsed.
    std::vector<HMISItemInfo> m_pendingFetches;
    std::vector<HMICompilerStateI *> m_states;
    HMICompilerStateI *m_curState = nullptr;
    bool m_autoVarDef = false;
    int m_validateRow = 0;
    HMIRegistrarI *m_registrar;
    HMICompilerI *m_parent = nullptr;
};

// What a compile leaves for evaluation: the records (whose slots point into
// their own storage), the used variables and the texts.
struct HMICompiledExpression
{
    std::vector<HMISItemInfo> m_itemStack;
    std::vector<HMICalcParserCompiler::sUsedVar> m_usedVars;
    std::string m_exprText;
    std::string m_expr;
    std::vector<unsigned> m_posMap;
};

#endif
