/*
 * Turns an expression text into a flat list of records in postfix order, using a stack that holds
 * back operators, functions and open brackets until their operands are on the list. The parse loop
 * gathers characters into words and passes symbols to the current state, whose handlers settle the
 * pending word first. compile() then puts the variable fetches in front, walks the list backwards
 * to link results to argument slots and fold constants, and removes records that are no longer
 * needed. Records and stubs point into each other's storage, so the order of these steps matters.
 */
#include "parser/hmicalcparsercompiler.h"

#include "parser/hmiexception.h"
#include "parser/hmiregistrari.h"
#include "parser/hmitools.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace {

// The decimal value of a text of digits and at most one decimal point,
// whatever the C locale says; a lone decimal point reads as 0.
double strToVal(const std::string &word, char decimalPoint)
{
    std::string text = word;
    bool digits = false;
    for (char &c : text) {
        // The syntax may use another decimal point, while from_chars knows just the dot: with ','
        // set, "3,5" becomes "3.5".
        if (c == decimalPoint)
            c = '.';
        else
            digits = true;
    }
    if (!digits)
        return 0.0;
    double value = 0.0;
    const std::from_chars_result r =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range)
        return HUGE_VAL;
    return value;
}

// The argument array belongs to the record, the item only if m_ownsItem is set. Other items belong
// to the registrar or, for stubs, to m_usedVars, and deleting them here would free them twice.
void freeRecord(HMISItemInfo &record)
{
    delete[] record.m_args;
    record.m_args = nullptr;
    if (record.m_ownsItem)
        delete record.m_item;
    record.m_item = nullptr;
}

} // namespace

// ---- default state ----

void HMICompilerDefState::enter(HMICompilerI *compiler, HMIRegistrarI *registrar)
{
    HMICompilerStateI::enter(compiler, registrar);
    m_parserCompiler = static_cast<HMICalcParserCompiler *>(compiler);
}

// The word before the operator is settled first, since its type decides between unary and binary.
// Operators already waiting on the stack are then moved to the list if they bind at least as
// tightly, and the new one waits for its right operand.
void HMICompilerDefState::onOp(const std::string &symbol)
{
    HMICalcParserCompiler *c = m_parserCompiler;
    if (!c->parseWord())
        return;
    c->setArgFlag(true);
    c->setCurType(HMICalcParserCompiler::eOpItem);
    const HMICalcParserCompiler::EItemType prev = c->prevType();
    // An operator at the start of a level or after another operator is unary. In "a-b" the minus
    // follows a value and takes 2 arguments; in "(-b)" it opens the level and takes 1.
    const bool unary = prev == HMICalcParserCompiler::eNoItem || prev == HMICalcParserCompiler::eOpItem;
    unsigned index;
    if (!m_registrar->findOp(symbol.c_str(), unary, index))
        c->throwParsingExcep("HMIPARSINGEXCEP_InvalidOpSyntax", int(c->m_curPos), symbol.c_str());
    // Stops on the symbol's last character, because the parse loop steps on by one itself: "<="
    // moves the position by 1 here and by 1 there.
    c->m_curPos += unsigned(symbol.size()) - 1;
    if (c->m_curPos + 1 >= c->m_expr.size())
        c->throwParsingExcep("HMIPARSINGEXCEP_UnexpectedOp", int(c->m_curPos));
    HMIOperatorI *op = m_registrar->getOp(index);
    const int precedence = op->getPrecedence();
    std::vector<HMICalcParserCompiler::SOpStackItem> &stack = c->m_opStack;
    // Precedence -1 marks an open bracket, which no operator may reach across.
    if (!stack.empty() && stack.back().m_precedence != -1) {
        const HMICalcParserCompiler::SOpStackItem &top = stack.back();
        const bool unaryTop = top.m_type == HMICalcParserCompiler::eOpItem && top.m_nbArgs == 1;
        // Unary operators of equal precedence nest to the right; everything
        // else of equal or higher precedence is done first (left grouping).
        if (!(top.m_precedence == precedence && unaryTop) && top.m_precedence >= precedence) {
            // For "a-b-c" the second minus finds the first with equal precedence and moves it to
            // the list, giving (a-b)-c. In "--a" the waiting minus is unary and equal, so this
            // loop is not entered and the inner one is done first.
            while (!stack.empty() && stack.back().m_precedence != -1 && stack.back().m_precedence >= precedence) {
                const HMICalcParserCompiler::SOpStackItem entry = stack.back();
                stack.pop_back();
                c->pushOnExprStack(entry, true);
            }
        }
    }
    stack.push_back({precedence, c->m_curPos, unary ? 1 : 2, false, HMICalcParserCompiler::eOpItem, int(index), op,
                     false});
}

void HMICompilerDefState::onOpenBracket()
{
    HMICalcParserCompiler *c = m_parserCompiler;
    const HMICalcParserCompiler::EItemType before = c->curType();
    // Noted before parseWord() empties the word: with a word the bracket opens a call, without one
    // it may follow an operand by mistake.
    const bool hadWord = !c->m_curWord.empty();
    if (!c->parseWord())
        return;
    // A bracket right after an operand would leave that operand (or, after a
    // call, the bracket's content) without a consumer.
    if (!hadWord && (before == HMICalcParserCompiler::eValueItem || before == HMICalcParserCompiler::eFuncItem))
        c->throwParsingExcep("HMIPARSINGEXCEP_MissingOp", int(c->m_curPos), "(");
    // Empty brackets are accepted after a function name, as in "f()", but not on their own.
    if (c->curType() != HMICalcParserCompiler::eFuncItem && c->m_nextChar == ')')
        c->throwParsingExcep("HMIPARSINGEXCEP_InvalidSyntax", int(c->m_curPos));
    if (c->m_itemTypes.size() > HMICalcParserCompiler::MaxBracketDepth)
        c->throwParsingExcep("HMIPARSINGEXCEP_InvalidSyntax", int(c->m_curPos));
    // The function just pushed has no argument yet; the first operand inside the bracket sets the
    // flag again.
    c->setArgFlag(false);
    c->m_opStack.push_back({-1, c->m_curPos, 0, false, HMICalcParserCompiler::eNoItem, -1, nullptr, false});
    // Each bracket gets its own level of item types, so the first operator inside sees no
    // predecessor and is taken as unary.
    c->m_itemTypes.emplace_back();
}

void HMICompilerDefState::onCloseBracket()
{
    m_closingSeparator = false;
    onCloseArgSeparator();
}

void HMICompilerDefState::onArgSeparator()
{
    m_closingSeparator = true;
    onCloseArgSeparator();
}

// Shared by ')' and the separator, since both end an argument: the operators waiting since the
// bracket go to the list and the argument is counted. The bracket itself is removed by ')' and
// stays for a separator.
void HMICompilerDefState::onCloseArgSeparator()
{
    HMICalcParserCompiler *c = m_parserCompiler;
    const bool separator = m_closingSeparator;
    if (!c->parseWord())
        return;
    const int pos = int(c->m_curPos);
    if (c->curType() == HMICalcParserCompiler::eOpItem)
        c->throwParsingExcep("HMIPARSINGEXCEP_UnexpectedOp", pos);
    if (!c->m_itemTypes.empty())
        c->m_itemTypes.pop_back();
    if (separator) {
        // With the inner level gone, the level outside must show a function. This refuses "a,b" at
        // the top and "(a,b)" in plain brackets.
        if (c->m_itemTypes.empty() || c->curType() != HMICalcParserCompiler::eFuncItem)
            c->throwParsingExcep("HMIPARSINGEXCEP_InvalidArgSeparator", pos);
        // A new level for the next argument, so that the minus in "f(a,-b)" is unary.
        c->m_itemTypes.emplace_back();
        if (c->m_nextChar == ')')
            c->throwParsingExcep("HMIPARSINGEXCEP_UselessArgSeparator", pos);
    }
    std::vector<HMICalcParserCompiler::SOpStackItem> &stack = c->m_opStack;
    int popped = 0;
    for (;;) {
        if (stack.empty())
            c->throwParsingExcep(separator ? "HMIPARSINGEXCEP_InvalidArgSeparator"
                                           : "HMIPARSINGEXCEP_MissingOpenBracket",
                                 pos);
        if (stack.back().m_precedence == -1)
            break;
        const HMICalcParserCompiler::SOpStackItem entry = stack.back();
        stack.pop_back();
        c->pushOnExprStack(entry, true);
        ++popped;
    }
    HMICalcParserCompiler::SOpStackItem *owner = c->argOwner();
    // In "f(a,b)" the count becomes 1 at the separator and 2 at the bracket; in "f()" the flag was
    // never set and it stays 0.
    const bool hadArg = owner && owner->m_argValue;
    if (hadArg && owner->m_type == HMICalcParserCompiler::eFuncItem)
        ++owner->m_nbArgs;
    // Catches a missing first argument as in "f(,a)": no operator was waiting and no operand was
    // seen.
    if (popped == 0 && separator && !hadArg)
        c->throwParsingExcep("HMIPARSINGEXCEP_UselessArgSeparator", pos);
    if (!separator) {
        stack.pop_back();
        // A closed plain bracket counts as a value for the level outside, so an operator after it
        // is binary and a word or bracket after it is refused. A call keeps its function type.
        if (!c->m_itemTypes.empty() && c->curType() != HMICalcParserCompiler::eFuncItem)
            c->setCurType(HMICalcParserCompiler::eValueItem);
        // In "f((a))" the inner bracket cleared the flag of f. As ')' follows the inner one, the
        // flag is handed back and the outer bracket counts 1 argument. If an operator follows, it
        // sets the flag itself.
        c->setArgFlag((c->m_nextChar == ')' || c->m_nextChar == c->m_argSeparator) ? hadArg : false);
    } else {
        c->setArgFlag(false);
    }
}

// ---- compiler ----

HMICalcParserCompiler::HMICalcParserCompiler(HMIRegistrarI *registrar) : m_registrar(registrar)
{
    // The index is kept, not the pointer; the states live in m_states and are deleted with the
    // compiler.
    m_defState = addState(new HMICompilerDefState);
    resetExpression();
}

HMICalcParserCompiler::~HMICalcParserCompiler()
{
    clearItemList();
    destroyUsedVars();
    for (HMICompilerStateI *state : m_states)
        delete state;
}

unsigned HMICalcParserCompiler::addState(HMICompilerStateI *state)
{
    m_states.push_back(state);
    return unsigned(m_states.size() - 1);
}

void HMICalcParserCompiler::setState(HMICompilerStateI *state)
{
    // Every change of state calls enter(), which is how the state gets its compiler and registrar.
    m_curState = state;
    m_curState->enter(this, m_registrar);
}

void HMICalcParserCompiler::setState(unsigned index)
{
    setState(m_states[index]);
}

void HMICalcParserCompiler::exitState()
{
    setState(m_defState);
}

void HMICalcParserCompiler::clearItemList()
{
    for (HMISItemInfo &record : m_itemStack)
        freeRecord(record);
    m_itemStack.clear();
}

// Deletes the stubs made here but not variables borrowed from a parent compiler. Records that
// point at a stub are unusable afterwards and have to be cleared as well.
void HMICalcParserCompiler::destroyUsedVars()
{
    m_pendingFetches.clear();
    for (sUsedVar &used : m_usedVars) {
        if (used.m_own)
            delete used.m_item;
    }
    m_usedVars.clear();
}

// Leaves a single constant NaN record and not an empty list, because isConstant() and the parser
// read the last record.
void HMICalcParserCompiler::resetExpression()
{
    destroyUsedVars();
    m_posMap.clear();
    m_exprText.clear();
    m_expr.clear();
    m_opStack.clear();
    m_itemTypes.clear();
    clearItemList();
    HMISItemInfo nan;
    nan.m_value = HMITools::NaN;
    nan.m_isValue = true;
    m_itemStack.push_back(nan);
    // Set after the push, since the address must be that of the record inside the vector.
    m_itemStack.back().m_result = &m_itemStack.back().m_value;
}

bool HMICalcParserCompiler::isConstant() const
{
    return m_itemStack.back().m_isValue;
}

std::string HMICalcParserCompiler::getUsedVar(unsigned index) const
{
    if (index >= m_usedVars.size())
        throwParsingExcep("HMIDEFEXCEP_ItemNotFound", HMITools::longToS(long(index)).c_str());
    return m_usedVars[index].m_symbol;
}

// Traced for "2*3+a", with foldable operators: the list is fetch a, 2, 3, *, stub a, +. The walk
// folds 2*3 and leaves 6 in the first slot of +, so three records go. The stub is read once, so
// the fetch then writes straight into the second slot, and fetch a and + remain.
void HMICalcParserCompiler::compile(const char *text)
{
    resetExpression();
    // Removes the NaN record that the reset has just put in; otherwise it would be taken for an
    // operand.
    clearItemList();
    const HMISyntax syntax = m_registrar->getSyntax();
    m_decimalPoint = syntax.m_decimalPoint;
    m_argSeparator = syntax.m_argSeparator;
    m_exprText = text ? text : "";
    parseExpression(m_exprText);
    // Fetches go in front so that every variable is read before anything uses it. They are
    // inserted last one first, the order bindUsedVariables() relies on, and inserting moves
    // records, so addresses are taken afterwards.
    m_itemStack.insert(m_itemStack.begin(), m_pendingFetches.rbegin(), m_pendingFetches.rend());
    m_pendingFetches.clear();
    bindUsedVariables();
    if (!m_itemStack.empty()) {
        const int last = int(m_itemStack.size()) - 1;
        bool isConst = true;
        // The walk starts at the last record and consumes rows downwards, so this is the next row
        // to be claimed by a consumer.
        m_validateRow = last - 1;
        evaluateValidate(last, isConst, 0);
        // Whatever the walk did not reach has no consumer.
        for (int row = m_validateRow; row >= 0; --row) {
            if (!m_itemStack[row].m_isUsedVarItem)
                throwParsingExcep("HMIPARSINGEXCEP_InternalError", nullptr);
        }
        removeAllEvaluatedItem();
        bypassSingleUseStubs();
    }
    if (m_itemStack.empty()) {
        HMISItemInfo nan;
        nan.m_value = HMITools::NaN;
        nan.m_isValue = true;
        m_itemStack.push_back(nan);
    }
    // Done after the removals, which may have moved the last record. evaluate() reads the result
    // from this very slot.
    m_itemStack.back().m_result = &m_itemStack.back().m_value;
}

void HMICalcParserCompiler::parseExpression(const std::string &text)
{
    // Tested before any work is done on the text; nested argument texts pass through here too.
    if (text.size() > MaxTextLength) {
        HMIExcepData data("HMIPARSINGEXCEP_InvalidSyntax", "pos", HMITools::longToS(MaxTextLength).c_str());
        hmiThrow(data, __FILE__, __LINE__);
    }
    // Parsing runs on the text without spaces, while m_posMap leads back to positions in the given
    // text for messages.
    HMITools::removeSpaces(text, m_posMap, m_expr);
    if (m_expr.empty())
        return;
    m_itemTypes.clear();
    m_itemTypes.emplace_back();
    clearCurWord();
    setState(m_defState);
    const unsigned length = unsigned(m_expr.size());
    std::string symbol;
    for (m_curPos = 0; m_curPos < length; ++m_curPos) {
        const char c = m_expr[m_curPos];
        m_nextChar = m_curPos + 1 < length ? m_expr[m_curPos + 1] : 0;
        // The state is asked first and may take the character for itself. Operators are tried
        // before separators and brackets, and whatever is left becomes part of a word.
        if (m_curState->compileChar(c))
            continue;
        if (m_registrar->areNextCharsOpString(m_expr.c_str() + m_curPos, length - m_curPos, symbol))
            m_curState->onOp(symbol);
        else if (c == m_argSeparator)
            m_curState->onArgSeparator();
        else if (c == '(')
            m_curState->onOpenBracket();
        else if (c == ')')
            m_curState->onCloseBracket();
        else
            m_curWord += c;
    }
    m_curState->onEndOfFormula();
    parseWord();
    while (!m_opStack.empty()) {
        const SOpStackItem entry = m_opStack.back();
        // Every ')' has removed its bracket by now, so one that is still on the stack was never
        // closed.
        if (entry.m_precedence == -1)
            throwParsingExcep("HMIPARSINGEXCEP_MissingCloseBracket", int(entry.m_pos));
        m_opStack.pop_back();
        pushOnExprStack(entry, true);
    }
}

// Turns the collected word into a value, a variable or a pending function. False means that a
// function's own state has taken over the parsing, and the calling handler must then stop at once.
bool HMICalcParserCompiler::parseWord()
{
    if (m_curWord.empty())
        return true;
    const int p = int(m_curPos) - int(m_curWord.size());
    const EItemType type = curType();
    // Two operands in a row: in "(a)b" the closed bracket left a value on this level, so b is
    // refused.
    if (type != eNoItem && type != eOpItem)
        throwParsingExcep("HMIPARSINGEXCEP_MissingOp", p, m_curWord.c_str());
    unsigned index;
    // A word before '(' can be nothing but a function. Otherwise numbers come first, then
    // constants, then variables, so a constant hides a variable of the same name.
    if (m_curPos < m_expr.size() && m_expr[m_curPos] == '(') {
        if (!m_registrar->isAFunction(m_curWord.c_str(), index))
            throwParsingExcep("HMIPARSINGEXCEP_UndefinedFunc", p, m_curWord.c_str());
        // Done before the function goes on the stack, so the flag marks the call as an argument of
        // whatever encloses it.
        setArgFlag(true);
        setCurType(eFuncItem);
        HMIFunctionI *function = m_registrar->getFunc(index);
        if (HMICompilerStateI *state = function->getCompilerState()) {
            clearCurWord();
            setState(state);
            return false;
        }
        // The high precedence makes a finished call leave the stack before a waiting operator. The
        // index fits the name alone; the overload is chosen once the arguments are counted.
        m_opStack.push_back({10000, unsigned(p), 0, false, eFuncItem, int(index), function, false});
    } else if (HMITools::isOnlyNum(m_curWord, m_decimalPoint)) {
        pushValue(strToVal(m_curWord, m_decimalPoint));
    } else if (m_registrar->findConst(m_curWord.c_str(), index)) {
        std::string name;
        double value;
        m_registrar->getConst(index, name, value);
        pushValue(value);
    } else {
        pushVariable(m_curWord.c_str());
    }
    clearCurWord();
    return true;
}

void HMICalcParserCompiler::pushValue(const double &value)
{
    HMISItemInfo record;
    record.m_value = value;
    record.m_isValue = true;
    record.m_pos = int(m_curPos) - int(m_curWord.size());
    m_itemStack.push_back(record);
    setCurType(eValueItem);
    setArgFlag(true);
}

void HMICalcParserCompiler::pushVariable(const char *name)
{
    const std::string word(name);
    const int p = int(m_curPos) - int(m_curWord.size());
    HMIVariableI *variable = getVar(word.c_str());
    if (!variable)
        throwParsingExcep("HMIPARSINGEXCEP_UndefinedVar", p, word.c_str());
    HMISItemInfo record;
    record.m_item = variable;
    record.m_pos = p;
    // A newly used variable is the last entry, which saves the search; a repeated one may sit
    // further back. A variable from a parent compiler is not marked, so its stub is not bypassed
    // here.
    record.m_isStub = m_usedVars.back().m_item == variable ? m_usedVars.back().m_own : isOwnStub(variable);
    m_itemStack.push_back(record);
    setCurType(eValueItem);
    setArgFlag(true);
}

// Looks in the registrar, then tries to define the name if that is enabled, then asks the parent
// compiler. Null means unknown, and the caller turns it into an error.
HMIVariableI *HMICalcParserCompiler::getVar(const char *name)
{
    if (m_registrar->isVarDefined(name))
        return registerUsedVariable(name);
    if (m_autoVarDef) {
        bool defined = true;
        try {
            m_registrar->defineVar(name);
        } catch (const HMIParserException &) {
            // A name that the registrar refuses is treated as unknown, so the parent still gets
            // its turn.
            defined = false;
        }
        if (defined)
            return registerUsedVariable(name);
    }
    if (m_parent) {
        if (HMIVariableI *variable = m_parent->getVar(name)) {
            // Borrowed, hence not owned. The parent has counted this use on its own stub, which
            // keeps it from bypassing a stub that is also read from here.
            m_usedVars.push_back({variable, false, name, variable});
            return variable;
        }
    }
    return nullptr;
}

// Gives one stub and one fetch per variable: for "a*a" the second call returns the first stub with
// m_uses at 2, so both places see the same reading. The fetches are added in step with the owned
// entries of m_usedVars.
HMIVariableI *HMICalcParserCompiler::registerUsedVariable(const char *name)
{
    HMIVariableI *variable = m_registrar->getVarBySymbol(name);
    for (const sUsedVar &used : m_usedVars) {
        if (used.m_own && used.m_var == variable) {
            ++static_cast<HMIVarStub *>(used.m_item)->m_uses;
            return used.m_item;
        }
    }
    HMISItemInfo fetch;
    fetch.m_item = variable;
    fetch.m_isUsedVarItem = true;
    HMIVarStub *stub = new HMIVarStub;
    stub->m_uses = 1;
    m_usedVars.push_back({stub, true, name, variable});
    m_pendingFetches.push_back(fetch);
    return stub;
}

void HMICalcParserCompiler::bindUsedVariables()
{
    unsigned next = 0;
    for (auto it = m_usedVars.rbegin(); it != m_usedVars.rend(); ++it) {
        if (!it->m_own)
            continue;
        // Walks the owned entries backwards, as the fetches were inserted: with a used before b,
        // row 0 fetches b and row 1 fetches a. The list must not be reallocated from here on,
        // because the stubs keep these addresses.
        HMISItemInfo &fetch = m_itemStack[next++];
        static_cast<HMIVarStub *>(it->m_item)->setValuePtr(&fetch.m_value);
        fetch.m_result = &fetch.m_value;
    }
}

void HMICalcParserCompiler::pushOnExprStack(const SOpStackItem &entry, bool resolve)
{
    HMICalcParserItemI *item = entry.m_item;
    if (entry.m_type == eFuncItem) {
        // Resolving picks the overload by name and argument count, known only now. pushFunction()
        // passes false because it already has the right function.
        if (resolve) {
            const std::string name = item->getSymbol();
            unsigned index;
            if (!m_registrar->findFunction(name.c_str(), entry.m_nbArgs, index))
                throwParsingExcep("HMIPARSINGEXCEP_OverloadedFuncNotFound", int(entry.m_pos), name.c_str(),
                                  entry.m_nbArgs);
            item = m_registrar->getFunc(index);
        }
        static_cast<HMIFunctionI *>(item)->doLateInitialization(this, m_registrar);
    }
    HMISItemInfo record;
    record.m_item = item;
    record.m_nbArgs = unsigned(entry.m_nbArgs);
    // A separate array, so the slots keep their addresses when the record moves in the list.
    // freeRecord() releases it.
    record.m_args = record.m_nbArgs ? new double[record.m_nbArgs]() : nullptr;
    record.m_ownsItem = entry.m_ownsItem;
    record.m_pos = int(entry.m_pos);
    m_itemStack.push_back(record);
}

// Links a record to its arguments and folds it if its item and all arguments are constant. isConst
// belongs to the consumer and is cleared as soon as something below it varies.
double HMICalcParserCompiler::evaluateValidate(int row, bool &isConst, unsigned depth)
{
    HMISItemInfo &record = m_itemStack[row];
    if (record.m_isValue)
        return record.m_value;
    // The walk recurses once per nesting step, so the depth is limited before the call stack runs
    // out.
    if (depth > MaxTreeDepth)
        throwParsingExcep("HMIPARSINGEXCEP_InvalidSyntax", record.m_pos);
    m_validateRow = row - 1;
    bool flag = record.m_item->isConstant();
    // In postfix order the last argument lies nearest before its consumer, so the slots are filled
    // from the back.
    for (int k = int(record.m_nbArgs) - 1; k >= 0; --k)
        record.m_args[k] = popValidate(&record.m_args[k], flag, depth + 1);
    if (flag) {
        record.m_value = record.m_item->evaluate(record.m_nbArgs, record.m_args);
        record.m_isValue = true;
        return record.m_value;
    }
    // The 0 returned next is a placeholder in the consumer's slot, overwritten at each evaluation.
    isConst = false;
    return 0.0;
}

double HMICalcParserCompiler::popValidate(double *slot, bool &flag, unsigned depth)
{
    // Fetch records feed a stub or a slot and are no operands, so they are stepped over.
    while (m_validateRow >= 0 && m_itemStack[m_validateRow].m_isUsedVarItem)
        --m_validateRow;
    if (m_validateRow < 0)
        throwParsingExcep("HMIPARSINGEXCEP_InternalError", nullptr);
    HMISItemInfo &record = m_itemStack[m_validateRow];
    // From now on this record writes its result into the consumer's argument slot.
    record.m_result = slot;
    if (record.m_isValue) {
        --m_validateRow;
        return record.m_value;
    }
    return evaluateValidate(m_validateRow, flag, depth);
}

void HMICalcParserCompiler::removeAllEvaluatedItem()
{
    if (m_itemStack.size() <= 1)
        return;
    const size_t last = m_itemStack.size() - 1;
    size_t kept = 0;
    for (size_t i = 0; i < m_itemStack.size(); ++i) {
        HMISItemInfo &record = m_itemStack[i];
        // A folded value already sits in its consumer's slot, so its record can go. The last one
        // has no consumer and stays to carry the result.
        if (record.m_isValue && i != last) {
            freeRecord(record);
            continue;
        }
        if (kept != i)
            m_itemStack[kept] = record;
        ++kept;
    }
    // The tail holds shallow copies of records that moved forward, so it is cut off without
    // freeing anything. Shrinking does not reallocate, and the fetches at the front have not
    // moved, so the stubs' pointers stay good.
    m_itemStack.resize(kept);
}

// A variable read at one place only needs no stub: its fetch record stores
// straight into the consumer's slot, one record less at every evaluation.
// The variable is still read once per evaluation, before everything else.
void HMICalcParserCompiler::bypassSingleUseStubs()
{
    // For an expression that is just "a" the stub is the last record and must stay, because the
    // result is read from it.
    const size_t last = m_itemStack.size() - 1;
    size_t kept = 0;
    for (size_t i = 0; i < m_itemStack.size(); ++i) {
        HMISItemInfo &record = m_itemStack[i];
        if (record.m_isStub && i != last) {
            HMIVarStub *stub = static_cast<HMIVarStub *>(record.m_item);
            // With two or more uses one fetch could not fill all the slots, so the stub stays and
            // hands out the fetched value.
            if (stub->m_uses == 1) {
                // The stub knows the address of the fetch's m_value; subtracting the member's
                // offset gives the record around it. This holds because bindUsedVariables()
                // pointed the stub into the list.
                HMISItemInfo *fetch = reinterpret_cast<HMISItemInfo *>(reinterpret_cast<char *>(stub->valuePtr()) -
                                                                       offsetof(HMISItemInfo, m_value));
                fetch->m_result = record.m_result;
                // The stub's record is dropped without freeing: it has no argument array, and the
                // stub itself belongs to m_usedVars.
                continue;
            }
        }
        if (kept != i)
            m_itemStack[kept] = record;
        ++kept;
    }
    m_itemStack.resize(kept);
}

bool HMICalcParserCompiler::isOwnStub(const HMIVariableI *variable) const
{
    for (const sUsedVar &used : m_usedVars) {
        if (used.m_item == variable)
            return used.m_own;
    }
    return false;
}

void HMICalcParserCompiler::onVarRedefined(HMIVariableI *variable)
{
    const std::string name = variable->getSymbol() ? variable->getSymbol() : "";
    bool used = false;
    for (const sUsedVar &u : m_usedVars) {
        if (u.m_own && u.m_symbol == name)
            used = true;
    }
    if (!used)
        return;
    for (HMISItemInfo &record : m_itemStack) {
        // The fetches stand at the front of the list, so the variable's fetch is met first. Its
        // stub needs no change, as it reads the fetched value and not the variable.
        if (record.m_item && name == record.m_item->getSymbol()) {
            record.m_item = variable;
            return;
        }
    }
}

void HMICalcParserCompiler::addCurChar()
{
    if (m_curPos < m_expr.size())
        m_curWord += m_expr[m_curPos];
}

void HMICalcParserCompiler::clearCurWord()
{
    m_prevWord = m_curWord;
    m_curWord.clear();
}

// For states that parse a call themselves: the arguments must be on the list already, since the
// record goes straight behind them without waiting on the stack.
void HMICalcParserCompiler::pushFunction(const char *name, unsigned nbArgs)
{
    unsigned index;
    if (!m_registrar->findFunction(name, int(nbArgs), index))
        throwParsingExcep("HMIPARSINGEXCEP_OverloadedFuncNotFound", int(m_curPos), name, int(nbArgs));
    HMIFunctionI *function = m_registrar->getFunc(index);
    pushOnExprStack({10000, m_curPos, int(nbArgs), false, eFuncItem, int(index), function, false}, false);
    setCurType(eFuncItem);
    setArgFlag(true);
}

// The record becomes the owner of the function, which freeRecord() later deletes, so the caller
// must not keep or register it.
void HMICalcParserCompiler::pushFunction(HMIFunctionI *function, unsigned nbArgs)
{
    pushOnExprStack({10000, m_curPos, int(nbArgs), false, eFuncItem, -1, function, true}, false);
    setCurType(eFuncItem);
    setArgFlag(true);
}

// Parses a text as an argument in the middle of another parse. The parsing state is put aside and
// restored, while records, fetches and used variables go into the shared lists, so the argument
// becomes part of the expression being built.
void HMICalcParserCompiler::pushFuncArg(const char *text)
{
    const size_t before = m_itemStack.size();
    m_savedStates.push_back(sCompilerVar{m_expr, m_curPos, m_curWord, m_prevWord, m_nextChar, m_posMap,
                                         m_curState, m_opStack, m_itemTypes});
    m_itemTypes.clear();
    // The nested parse empties the operator stack at its end and would otherwise take the outer
    // operators with it.
    m_opStack.clear();
    parseExpression(text ? text : "");
    const sCompilerVar &saved = m_savedStates.back();
    m_expr = saved.m_expr;
    m_curPos = saved.m_curPos;
    m_curWord = saved.m_curWord;
    m_prevWord = saved.m_prevWord;
    m_nextChar = saved.m_nextChar;
    m_posMap = saved.m_posMap;
    m_curState = saved.m_curState;
    m_opStack = saved.m_opStack;
    m_itemTypes = saved.m_itemTypes;
    m_savedStates.pop_back();
    // An empty or blank text adds no record, and the function would then miss an operand.
    if (m_itemStack.size() == before)
        throwParsingExcep("HMIPARSINGEXCEP_InvalidSyntax", 0);
}

// The slot starts with one NaN record, so the compiler still has a last record to read after
// swapping with it.
HMICompiledExpression *HMICalcParserCompiler::newCompiled() const
{
    auto *compiled = new HMICompiledExpression;
    HMISItemInfo nan;
    nan.m_value = HMITools::NaN;
    nan.m_isValue = true;
    compiled->m_itemStack.push_back(nan);
    compiled->m_itemStack.back().m_result = &compiled->m_itemStack.back().m_value;
    return compiled;
}

void HMICalcParserCompiler::swapCompiled(HMICompiledExpression &other)
{
    // Vectors trade their storage: the records' slots and the stubs'
    // value pointers stay good.
    m_itemStack.swap(other.m_itemStack);
    // The used variables go along because they own the stubs that the swapped records point at.
    // The stacks and pending fetches are not traded, so this must not be called during a compile.
    m_usedVars.swap(other.m_usedVars);
    m_exprText.swap(other.m_exprText);
    m_expr.swap(other.m_expr);
    m_posMap.swap(other.m_posMap);
}

// Frees what clearItemList() and destroyUsedVars() would free for the current expression, but
// leaves that one alone.
void HMICalcParserCompiler::deleteCompiled(HMICompiledExpression *compiled) const
{
    if (!compiled)
        return;
    for (HMISItemInfo &record : compiled->m_itemStack)
        freeRecord(record);
    for (sUsedVar &used : compiled->m_usedVars) {
        if (used.m_own)
            delete used.m_item;
    }
    delete compiled;
}

// Carries over the automatic definition setting and nothing of the expression; whoever copies a
// parser compiles the text again.
HMICompilerI *HMICalcParserCompiler::spawn(HMIRegistrarI *registrar) const
{
    HMICalcParserCompiler *copy = new HMICalcParserCompiler(registrar);
    copy->m_autoVarDef = m_autoVarDef;
    return copy;
}

// ---- item-type levels and argument flags ----

HMICalcParserCompiler::EItemType HMICalcParserCompiler::curType() const
{
    return m_itemTypes.empty() ? eNoItem : m_itemTypes.back().m_curType;
}

HMICalcParserCompiler::EItemType HMICalcParserCompiler::prevType() const
{
    return m_itemTypes.empty() ? eNoItem : m_itemTypes.back().m_prevType;
}

// Shifts the former type to m_prevType, which onOp() reads right after setting its own type to
// learn what stood before the operator.
void HMICalcParserCompiler::setCurType(EItemType type)
{
    if (m_itemTypes.empty())
        return;
    SParserCurItem &level = m_itemTypes.back();
    level.m_prevType = level.m_curType;
    level.m_curType = type;
}

// Finds the entry that the current operand counts for: the top one, or, if that is an open
// bracket, the one below it, such as the function in "f(". A bracket at the very bottom has none,
// and the flag is then dropped.
HMICalcParserCompiler::SOpStackItem *HMICalcParserCompiler::argOwner()
{
    if (m_opStack.empty())
        return nullptr;
    if (m_opStack.back().m_precedence != -1)
        return &m_opStack.back();
    if (m_opStack.size() < 2)
        return nullptr;
    return &m_opStack[m_opStack.size() - 2];
}

void HMICalcParserCompiler::setArgFlag(bool on)
{
    if (SOpStackItem *owner = argOwner())
        owner->m_argValue = on;
}

// ---- raising ----

std::string HMICalcParserCompiler::posText(int pos) const
{
    // Leads from the text without spaces back to the given text. A position past the end, as when
    // an error shows up after the last character, is given out unchanged.
    if (pos >= 0 && size_t(pos) < m_posMap.size())
        return HMITools::longToS(long(m_posMap[size_t(pos)]));
    return HMITools::longToS(long(pos));
}

// None of these overloads returns, and the callers rely on that: getUsedVar(), for one, reads the
// entry right after its range test.
void HMICalcParserCompiler::throwParsingExcep(const char *id, const char *item) const
{
    HMIExcepData data;
    data.m_id.allocStr(id);
    if (item)
        data.addParam("itemName", item);
    hmiThrow(data, __FILE__, __LINE__);
}

void HMICalcParserCompiler::throwParsingExcep(const char *id, int pos) const
{
    HMIExcepData data(id, "pos", posText(pos).c_str());
    hmiThrow(data, __FILE__, __LINE__);
}

void HMICalcParserCompiler::throwParsingExcep(const char *id, int pos, const char *item) const
{
    HMIExcepData data(id, "pos", posText(pos).c_str(), "itemName", item);
    hmiThrow(data, __FILE__, __LINE__);
}

void HMICalcParserCompiler::throwParsingExcep(const char *id, int pos, const char *item, int count) const
{
    HMIExcepData data(id, "pos", posText(pos).c_str(), "itemName", item);
    data.addParam("param1", HMITools::longToS(count).c_str());
    hmiThrow(data, __FILE__, __LINE__);
}
