/*
 * Joins a registrar of definitions and a compiler into one calculator: compile() turns a text into
 * a list of records, and evaluate() runs that list, or a faster program built from it, and returns
 * the last record's value. Records hold plain pointers to the defined variables, functions and
 * operators, so a change of definitions first drops the parked expressions, and a removal also
 * resets the current one. The raw pointers into the compiler's list must be refreshed after a
 * compile, reset or swap. evaluateCached() trades the current expression and its program with
 * parked ones instead of compiling again.
 */
#include "parser/hmicalcparser.h"

#include "parser/hmibuiltins.h"
#include "parser/hmicalcparsercompiler.h"
#include "parser/hmicalcparserregistrar.h"
#include "parser/hmievalprogram.h"
#include "parser/hmiexception.h"
#include "parser/hmimacrofct.h"
#include "parser/hmitagsourcei.h"
#include "parser/hmitools.h"

#include <QString>

#include <unordered_map>

#include <cmath>
#include <cstring>

// ---- memory variables ----

HMICalcParser::MemVariableEvaluator::MemVariableEvaluator(const char *name, double *boundValue)
    : m_boundValue(boundValue), m_symbol(name ? name : "")
{
}

// The variable reads its own m_ownValue through m_boundValue, so the object points into itself. A
// memberwise copy would go on reading the first object's double, which is why spawn() builds a new
// object for this case.
HMICalcParser::MemVariableEvaluator::MemVariableEvaluator(const char *name)
    : m_boundValue(&m_ownValue), m_symbol(name ? name : "")
{
}

HMIVariableI *HMICalcParser::MemVariableEvaluator::spawn() const
{
    // A copy of a variable with its own storage gets storage of its own too.
    if (m_boundValue == &m_ownValue)
        return new MemVariableEvaluator(m_symbol.c_str());
    // A bound variable and its copy read the same double of the caller, so that double must
    // outlive both.
    return new MemVariableEvaluator(m_symbol.c_str(), m_boundValue);
}

HMIVariableI *HMICalcParser::MemVariableFactory::create(const char *name)
{
    return new MemVariableEvaluator(name);
}

HMIVariableFactoryI *HMICalcParser::MemVariableFactory::spawn() const
{
    return new MemVariableFactory;
}

// ---- construction ----

// The compiled expressions put aside by evaluateCached.
class HMIParkedExpressions
{
public:
    // The entry owns both pointers. They stay paired because the program was built from just these
    // records; the expression is freed through the compiler's deleteCompiled(), the program by a
    // plain delete.
    struct Parked
    {
        HMICompiledExpression *m_expression;
        HMIEvalProgram *m_program;
    };
    // Plenty for the conditions of a project's pages; past it all go.
    static constexpr size_t MaxParked = 4096;
    // The key is the text exactly as written, so "a+b" and "a + b" are two entries.
    std::unordered_map<std::string, Parked> m_byText;
};

// The registrar comes first because the compiler is built around it, and init() has to wait until
// both exist. The final reset leaves one NaN record, so evaluate() on a new parser returns NaN.
HMICalcParser::HMICalcParser()
{
    m_registrar = new HMICalcParserRegistrar;
    m_compiler = new HMICalcParserCompiler(m_registrar);
    m_registrar->setSyntax(HMISyntax{'.', ','});
    m_registrar->setVarFactory(new MemVariableFactory);
    enableAutoVarDefinition(false, nullptr);
    defineDefOps();
    defineDefFuncs();
    defineDefConsts();
    init();
    resetExpression();
}

// The arguments serve as models: copy() spawns from them and the parser stores the spawned
// objects, so the caller still owns what it passed in.
HMICalcParser::HMICalcParser(HMICompilerI *compiler, HMIRegistrarI *registrar)
{
    copy(compiler, registrar);
    init();
}

HMICalcParser::HMICalcParser(const HMICalcParser &other)
    : HMIRegistrarPublicI(), HMICompilerPublicI()
{
    *this = other;
    init();
}

HMICalcParser &HMICalcParser::operator=(const HMICalcParser &other)
{
    // Without this test a self-assignment would lose its expression: copy() installs a freshly
    // spawned compiler, and the text would then be read from that empty one.
    if (this == &other)
        return *this;
    copy(other.getCompiler(), other.getRegistrar());
    try {
        // The text is compiled again instead of its records being copied, because those point at
        // the other parser's definitions. When that raises a parser exception, the assignment
        // still completes, with an empty expression.
        compile(other.getExpression().c_str());
    } catch (const HMIParserException &) {
        resetExpression();
    }
    computeExpressionIterator();
    return *this;
}

HMICalcParser::~HMICalcParser()
{
    // clean() still needs the compiler to free the parked expressions. It empties the program and
    // the parked map without deleting those two objects, so they go afterwards.
    clean();
    delete m_program;
    delete m_parked;
}

void HMICalcParser::copy(HMICompilerI *compiler, HMIRegistrarI *registrar)
{
    // Spawn before cleaning, so a parser may copy from its own parts.
    HMIRegistrarI *newRegistrar = registrar->spawn();
    // Tied to the new registrar, since clean() may be about to delete the one the old compiler
    // works with.
    HMICompilerI *newCompiler = compiler->spawn(newRegistrar);
    clean();
    m_registrar = newRegistrar;
    m_compiler = newCompiler;
    m_itemList = &m_compiler->getItemStack();
    computeExpressionIterator();
}

void HMICalcParser::clean()
{
    // Has to come before the compiler is deleted: the parked expressions are freed through it and
    // would be skipped once m_compiler is null.
    dropParked();
    delete m_compiler;
    m_compiler = nullptr;
    delete m_registrar;
    m_registrar = nullptr;
    m_itemList = nullptr;
    m_firstItem = m_endItem = nullptr;
    m_nbItems = 0;
    if (m_program)
        m_program->clear();
}

// m_itemList holds the address of the compiler's own list, so this must run again whenever
// m_compiler is replaced. Needs a non-null compiler.
void HMICalcParser::init()
{
    m_itemList = &m_compiler->getItemStack();
    computeExpressionIterator();
}

// For records that have changed: the program is restarted so that nothing built from the former
// list is run. When a program arrives together with its own records, pointAtItems() is called
// alone and the program is kept.
void HMICalcParser::computeExpressionIterator()
{
    if (!m_program)
        m_program = new HMIEvalProgram;
    m_program->restart();
    pointAtItems();
}

void HMICalcParser::pointAtItems()
{
    if (!m_itemList || m_itemList->empty()) {
        m_firstItem = m_endItem = nullptr;
        m_nbItems = 0;
        m_constResult = HMITools::NaN;
        return;
    }
    m_firstItem = m_itemList->data();
    m_endItem = m_firstItem + m_itemList->size();
    m_nbItems = unsigned(m_itemList->size());
    // A value in last place means the whole result is known. The count is then set to 0, which
    // evaluate() takes as the sign to return m_constResult: if 2+3 was folded to one record
    // holding 5, m_nbItems goes from 1 to 0 and the result is 5.
    const HMISItemInfo &last = m_itemList->back();
    if (last.m_isValue) {
        m_nbItems = 0;
        m_constResult = last.m_value;
    }
}

// Plus and minus are registered as separate unary and binary objects, because the lookup takes a
// unary flag along with the symbol.
void HMICalcParser::defineDefOps()
{
    defineOp(new HMIAddOp);
    defineOp(new HMIUnaryAddOp);
    defineOp(new HMIMinusOp);
    defineOp(new HMIMultOp);
    defineOp(new HMIDivOp);
    defineOp(new HMIExpOp);
    defineOp(new HMIUnaryMinusOp);
    defineOp(new HMIModuloOp);
    defineOp(new HMIGreaterThanOp);
    defineOp(new HMILesserThanOp);
    defineOp(new HMIGreaterEqualThanOp);
    defineOp(new HMILesserEqualThanOp);
    defineOp(new HMINotEqualOp);
    defineOp(new HMIEqualOp);
    defineOp(new HMIAndOp);
    defineOp(new HMIOrOp);
    defineOp(new HMINotOp);
}

void HMICalcParser::defineDefFuncs()
{
    defineFunc(new HMIRoundFct);
    defineFunc(new HMISinFct);
    defineFunc(new HMIArcSinFct);
    defineFunc(new HMISinhFct);
    defineFunc(new HMICosFct);
    defineFunc(new HMIArcCosFct);
    defineFunc(new HMICoshFct);
    defineFunc(new HMITanFct);
    defineFunc(new HMIArcTanFct);
    defineFunc(new HMITanhFct);
    defineFunc(new HMISqrtFct);
    defineFunc(new HMIMinFct);
    defineFunc(new HMIMin3Fct);
    defineFunc(new HMIMinUndefFct);
    defineFunc(new HMIMaxFct);
    defineFunc(new HMIMax3Fct);
    defineFunc(new HMIMaxUndefFct);
    defineFunc(new HMIAbsFct);
    defineFunc(new HMIRandFct);
    defineFunc(new HMIRandMinMaxFct);
    defineFunc(new HMICeilFct);
    defineFunc(new HMIFloorFct);
    defineFunc(new HMILogFct);
    defineFunc(new HMILog10Fct);
    defineFunc(new HMIAvgFct);
    defineFunc(new HMISumFct);
    defineFunc(new HMIFactorialFct);
    defineFunc(new HMIIfFct);
    defineFunc(new HMIIsNaNFct);
    defineFunc(new HMIIsFiniteFct);
}

void HMICalcParser::defineDefConsts()
{
    // Constants are looked up before variables, so a variable called NaN could not be reached from
    // an expression.
    defineConst("NaN", HMITools::generateNaN());
}

// ---- definitions ----

void HMICalcParser::defineVar(HMIVariableI *variable)
{
    // Parked records point at the definitions they were compiled against, and a new name can
    // change what a text means, so none is carried over. The current expression stays as compiled.
    dropParked();
    m_registrar->defineVar(variable);
}

void HMICalcParser::defineVar(const char *name, double *value)
{
    dropParked();
    m_registrar->defineVar(new MemVariableEvaluator(name, value));
}

// The compiler goes first: it finds the record to patch by reading the old variable's symbol, so
// the old object must still exist. Only then does the registrar replace it.
void HMICalcParser::redefineVar(HMIVariableI *variable)
{
    dropParked();
    try {
        m_compiler->onVarRedefined(variable);
    } catch (...) {
        resetExpression();
        // The registrar has not been given the variable yet, so it is freed here.
        delete variable;
        throw;
    }
    try {
        m_registrar->redefineVar(variable);
    } catch (...) {
        // The records already point at the new variable although the registrar did not complete
        // the exchange, so they are dropped. The variable is not deleted here, as it has been
        // handed over.
        resetExpression();
        throw;
    }
    // The program may read the replaced variable's double.
    computeExpressionIterator();
}

void HMICalcParser::redefineVar(const char *name, double *value)
{
    redefineVar(new MemVariableEvaluator(name, value));
}

void HMICalcParser::undefineVar(const char *name)
{
    dropParked();
    m_registrar->undefineVar(name);
    // The current records may still point at the removed variable, so they are replaced before
    // anything can evaluate them. If the registrar throws, this is not reached and the current
    // expression stays.
    resetExpression();
}

void HMICalcParser::undefineAllVars()
{
    dropParked();
    m_registrar->undefineAllVars();
    resetExpression();
}

HMIVariableI *HMICalcParser::getVarBySymbol(const char *name) const { return m_registrar->getVarBySymbol(name); }
HMIVariableI *HMICalcParser::getVar(unsigned index) const { return m_registrar->getVar(index); }
unsigned HMICalcParser::getNbDefinedVars() const { return m_registrar->getNbDefinedVars(); }
void HMICalcParser::defineConst(const char *name, double value)
{
    dropParked();
    m_registrar->defineConst(name, value);
}
unsigned HMICalcParser::getNbDefinedConsts() const { return m_registrar->getNbDefinedConsts(); }

void HMICalcParser::getConst(unsigned index, std::string &name, double &value) const
{
    m_registrar->getConst(index, name, value);
}

void HMICalcParser::undefineConst(const char *name)
{
    dropParked();
    m_registrar->undefineConst(name);
    resetExpression();
}

void HMICalcParser::defineFunc(HMIFunctionI *function)
{
    dropParked();
    m_registrar->defineFunc(function);
}
unsigned HMICalcParser::getNbDefinedFuncs() const { return m_registrar->getNbDefinedFuncs(); }
HMIFunctionI *HMICalcParser::getFunc(unsigned index) const { return m_registrar->getFunc(index); }

void HMICalcParser::undefineFunc(HMIFunctionI *function)
{
    dropParked();
    m_registrar->undefineFunc(function);
    resetExpression();
}

void HMICalcParser::defineOp(HMIOperatorI *op)
{
    dropParked();
    m_registrar->defineOp(op);
}
unsigned HMICalcParser::getNbDefinedOps() const { return m_registrar->getNbDefinedOps(); }
HMIOperatorI *HMICalcParser::getOp(unsigned index) const { return m_registrar->getOp(index); }

void HMICalcParser::undefineOp(HMIOperatorI *op)
{
    dropParked();
    m_registrar->undefineOp(op);
    resetExpression();
}

void HMICalcParser::setSyntax(const HMISyntax &syntax)
{
    dropParked();
    m_registrar->setSyntax(syntax);
}
HMISyntax HMICalcParser::getSyntax() const { return m_registrar->getSyntax(); }

void HMICalcParser::enableAutoVarDefinition(bool on, HMIVariableFactoryI *factory)
{
    dropParked();
    // A null factory installs a new memory-variable factory instead of keeping the present one,
    // and this happens even when the feature is being switched off.
    m_registrar->setVarFactory(factory ? factory : new MemVariableFactory);
    m_compiler->enableAutoVarDefinition(on);
}

bool HMICalcParser::isAutoVarDefinitionEnabled() const { return m_compiler->isAutoVarDefinitionEnabled(); }

void HMICalcParser::defineMacro(const std::string &prototype, const std::string &body,
                                const std::string &description)
{
    HMIMacroFct *macro = new HMIMacroFct;
    try {
        macro->create(prototype, body, description, m_compiler, m_registrar);
    } catch (...) {
        // Until defineFunc() takes the macro it belongs to this method, so a prototype or body
        // that create() rejects must not leave it behind.
        delete macro;
        throw;
    }
    defineFunc(macro);
}

void HMICalcParser::undefineFuncById(const char *id)
{
    const unsigned count = getNbDefinedFuncs();
    for (unsigned i = 0; i < count; ++i) {
        HMIFunctionI *function = getFunc(i);
        if (std::strcmp(function->getID(), id) == 0) {
            undefineFunc(function);
            // Leaves at once, because the removal makes the count read before the loop out of
            // date. An unknown id changes nothing, and the parked expressions stay too.
            return;
        }
    }
}

void HMICalcParser::undefineFuncsBySymbol(const char *name)
{
    for (HMIFunctionI *function : m_registrar->findFunctions(name))
        undefineFunc(function);
}

void HMICalcParser::undefineOpById(const char *id)
{
    const unsigned count = getNbDefinedOps();
    for (unsigned i = 0; i < count; ++i) {
        HMIOperatorI *op = getOp(i);
        if (std::strcmp(op->getID(), id) == 0) {
            undefineOp(op);
            return;
        }
    }
}

void HMICalcParser::undefineOpsBySymbol(const char *symbol)
{
    unsigned index;
    if (m_registrar->findOp(symbol, false, index))
        undefineOp(getOp(index));
    // Looked up only after the first removal, which may have shifted the indices.
    if (m_registrar->findOp(symbol, true, index))
        undefineOp(getOp(index));
}

void HMICalcParser::useLocaleSettings() {}

double HMICalcParser::getNaN() const { return HMITools::NaN; }

// ---- expression ----

void HMICalcParser::compile(const char *text)
{
    try {
        m_compiler->compile(text);
    } catch (...) {
        // A failed compile leaves a half-built list. The reset brings back the single NaN record
        // and the pointers are refreshed before the exception goes on, so a later evaluate()
        // returns NaN and not a stale result.
        m_compiler->resetExpression();
        computeExpressionIterator();
        throw;
    }
    computeExpressionIterator();
}

void HMICalcParser::compile(const QString &text)
{
    // Held in a local because the compiler reads the bytes through a raw pointer for the whole
    // call.
    const QByteArray bytes = text.toLatin1();
    compile(bytes.constData());
}

void HMICalcParser::resetExpression()
{
    m_compiler->resetExpression();
    computeExpressionIterator();
}

std::string HMICalcParser::getExpression() const { return m_compiler->getExpression(); }
bool HMICalcParser::isConstant() const { return m_compiler->isConstant(); }
unsigned HMICalcParser::getNbUsedVars() const { return m_compiler->getNbUsedVars(); }
std::string HMICalcParser::getUsedVar(unsigned index) const { return m_compiler->getUsedVar(index); }

double HMICalcParser::evaluate(const char *text)
{
    compile(text);
    return evaluate();
}

// Evaluating A, then B, then A again compiles twice: for B, A is parked and B compiled; for the
// second A, its records and program are swapped in and B takes over the same map entry. An empty
// or null text goes the plain way and is not kept.
double HMICalcParser::evaluateCached(const char *text)
{
    if (!text || !*text || !m_compiler)
        return evaluate(text);
    const std::string current = m_compiler->getExpression();
    if (current == text)
        return evaluate();
    if (!m_parked)
        m_parked = new HMIParkedExpressions;
    auto &byText = m_parked->m_byText;
    // False when there is nothing to keep or when the same text is already parked, which happens
    // if it was also compiled directly. A second entry under one key is thereby avoided.
    const bool keepCurrent = !current.empty() && byText.find(current) == byText.end();
    auto found = byText.find(text);
    if (found != byText.end()) {
        // The wanted expression comes in, the current one goes out in its place.
        ++m_keptGeneration;
        // Taking the node out allows its key to be changed and the same node to be put back,
        // without allocating a new entry.
        auto node = byText.extract(found);
        HMIParkedExpressions::Parked &parked = node.mapped();
        m_compiler->swapCompiled(*parked.m_expression);
        std::swap(m_program, parked.m_program);
        // Not computeExpressionIterator(), which would restart the program that has just been
        // swapped in.
        pointAtItems();
        if (keepCurrent) {
            node.key() = current;
            byText.insert(std::move(node));
        } else {
            // After the swap the slot holds the expression that was current until now. It is not
            // wanted, so it is freed with its program.
            m_compiler->deleteCompiled(parked.m_expression);
            delete parked.m_program;
        }
        return evaluate();
    }
    if (keepCurrent) {
        if (byText.size() >= HMIParkedExpressions::MaxParked)
            dropParked();
        // If the compiler gives no slot, the current expression is not parked and the compile
        // below simply replaces it.
        if (HMICompiledExpression *slot = m_compiler->newCompiled()) {
            m_compiler->swapCompiled(*slot);
            byText.emplace(current, HMIParkedExpressions::Parked{ slot, m_program });
            // The former program now belongs to the parked entry. m_firstItem still points at the
            // parked records until compile() refreshes it, which it does on success and on
            // failure.
            m_program = new HMIEvalProgram;
        }
    }
    compile(text);
    return evaluate();
}

bool HMICalcParser::evaluateKept(const char *text, double &value)
{
    // On false, value is left untouched.
    HMIEvalProgram *kept = findKept(text);
    if (!kept)
        return false;
    value = kept->run();
    return true;
}

HMIEvalProgram *HMICalcParser::findKept(const char *text) const
{
    if (!m_parked || !text)
        return nullptr;
    const auto found = m_parked->m_byText.find(text);
    // Programs are built in evaluate(), after its shortcut for constants, so a text that was run
    // too few times or has a constant result is not found here although it is parked.
    if (found == m_parked->m_byText.end() || !found->second.m_program->isReady())
        return nullptr;
    return found->second.m_program;
}

double HMICalcParser::runKept(HMIEvalProgram *kept)
{
    return kept->run();
}

void HMICalcParser::dropParked()
{
    if (!m_parked)
        return;
    // Raised before anything is deleted, and even if the map is empty, so a handle found earlier
    // can be told to be stale.
    ++m_keptGeneration;
    for (auto &entry : m_parked->m_byText) {
        if (m_compiler)
            m_compiler->deleteCompiled(entry.second.m_expression);
        delete entry.second.m_program;
    }
    m_parked->m_byText.clear();
}

double HMICalcParser::DoEval(const QString &text)
{
    compile(text);
    return evaluate();
}

// Each case runs one record, steps on and falls into the next lower one. With 3 records the switch
// enters at case 3, runs the first and second record, and case 1 runs the third.
#define HMI_RUN_RECORD(n)                                                                                   \
    case n:                                                                                                 \
        *p->m_result = p->m_item->evaluate(p->m_nbArgs, p->m_args);                                         \
        ++p;                                                                                                \
        [[fallthrough]];

// Const covers the members alone: the run writes into the records and the program behind its
// pointers, so two threads must not evaluate one parser at the same time.
double HMICalcParser::evaluate() const
{
    if (m_nbItems == 0)
        return m_constResult;
    // The program is preferred once it is ready. It is built when it reports itself worth it, and
    // if the build fails the records are walked as before.
    if (m_program->isReady() || (m_program->isWorthBuilding() && m_program->build(*m_itemList)))
        return m_program->run();
    HMISItemInfo *p = m_firstItem;
    // Short lists, the usual case, run as one straight sequence of calls.
    switch (m_nbItems) {
        HMI_RUN_RECORD(30) HMI_RUN_RECORD(29) HMI_RUN_RECORD(28) HMI_RUN_RECORD(27) HMI_RUN_RECORD(26)
        HMI_RUN_RECORD(25) HMI_RUN_RECORD(24) HMI_RUN_RECORD(23) HMI_RUN_RECORD(22) HMI_RUN_RECORD(21)
        HMI_RUN_RECORD(20) HMI_RUN_RECORD(19) HMI_RUN_RECORD(18) HMI_RUN_RECORD(17) HMI_RUN_RECORD(16)
        HMI_RUN_RECORD(15) HMI_RUN_RECORD(14) HMI_RUN_RECORD(13) HMI_RUN_RECORD(12) HMI_RUN_RECORD(11)
        HMI_RUN_RECORD(10) HMI_RUN_RECORD(9) HMI_RUN_RECORD(8) HMI_RUN_RECORD(7) HMI_RUN_RECORD(6)
        HMI_RUN_RECORD(5) HMI_RUN_RECORD(4) HMI_RUN_RECORD(3) HMI_RUN_RECORD(2)
    case 1:
        *p->m_result = p->m_item->evaluate(p->m_nbArgs, p->m_args);
        break;
    default:
        for (; p != m_endItem; ++p)
            *p->m_result = p->m_item->evaluate(p->m_nbArgs, p->m_args);
        break;
    }
    // The last record's m_result points at its own m_value, so the final result ends up here. The
    // count is at least 1 at this point.
    return (m_firstItem + m_nbItems - 1)->m_value;
}

#undef HMI_RUN_RECORD

// Nothing is advanced between the runs: the results differ only if a variable or function yields
// something new by itself. The caller provides room for n doubles.
void HMICalcParser::evaluateBatch(unsigned n, double *results)
{
    for (unsigned k = 0; k < n; ++k)
        results[k] = evaluate();
}

// Reads what is stored without evaluating, so isNaN() and isFinite() do not run the expression
// again.
double HMICalcParser::currentResult() const
{
    if (m_nbItems == 0)
        return m_constResult;
    return (m_firstItem + m_nbItems - 1)->m_value;
}

bool HMICalcParser::isNaN() const
{
    return std::isnan(currentResult());
}

bool HMICalcParser::isFinite() const
{
    return std::isfinite(currentResult());
}

// ---- tags ----

void HMICalcParser::ResetVariables()
{
    const HMITagSourceI *source = HMITagSourceI::instance();
    if (!source)
        return;
    const int count = source->tagCount();
    for (int i = 0; i < count; ++i) {
        const HMITagValue tag = source->tagAt(i);
        // A tag without a live double has nowhere to store the value.
        if (!tag.m_enabled || !tag.m_live)
            continue;
        double value = 0.0;
        switch (tag.m_valueType) {
        case 0:
            // Exactly 1 counts as on; a stored 2 gives 0.0.
            value = tag.m_digital == 1 ? 1.0 : 0.0;
            break;
        case 1: {
            bool ok = false;
            value = tag.m_text.trimmed().toDouble(&ok);
            if (!ok)
                value = 0.0;
            break;
        }
        case 2:
            value = tag.m_integer;
            break;
        case 3:
            value = tag.m_float;
            break;
        case 4:
            value = tag.m_double;
            break;
        default:
            break;
        }
        *tag.m_live = value;
    }
}
