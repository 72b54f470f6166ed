/*
 * Compiles a macro's body once in a private parser, then evaluates it by writing the call's
 * arguments into slots that the parser's variables read. create does the work: it splits the
 * prototype, binds the argument names and compiles the body. spawn copies texts and figures but no
 * parser, so a copy must pass through doLateInitialization before evaluate gives its result. If
 * create throws after its clean call, the object stays uninitialised.
 */
#include "parser/hmimacrofct.h"

#include "parser/hmicalcparser.h"
#include "parser/hmiexception.h"
#include "parser/hmitools.h"

namespace {

[[noreturn]] void raiseProto(unsigned pos, const std::string &prototype)
{
    hmiThrow(HMIExcepData("HMIDEFEXCEP_MacroProtoSyntax", "pos", HMITools::longToS(long(pos)).c_str(), "itemName",
                          prototype.c_str()),
             __FILE__, __LINE__);
}

// Macro bodies may call earlier macros, and copies build themselves while a
// body compiles; this bounds that chain should definitions ever loop.
thread_local unsigned g_buildDepth = 0;
const unsigned MaxBuildDepth = 64;

// The destructor also runs when a build throws, so a failed macro does not use up depth for later
// ones.
struct BuildDepth
{
    BuildDepth() { ++g_buildDepth; }
    ~BuildDepth() { --g_buildDepth; }
};

} // namespace

HMIMacroFct::HMIMacroFct() = default;

HMIMacroFct::~HMIMacroFct()
{
    clean();
}

void HMIMacroFct::clean()
{
    delete[] m_args;
    m_args = nullptr;
    delete m_parser;
    m_parser = nullptr;
}

double HMIMacroFct::evaluate(unsigned nbArgs, const double *args)
{
    // Must come first: a spawned copy has m_nbArgs set while m_args and m_parser are still null.
    if (!m_initialised)
        return HMITools::NaN;
    // For "macro(x, y)" with body "2*x+y", arguments 3 and 4 fill the slots and the result is 10.
    // Slots beyond nbArgs keep their earlier values, so callers should pass getNbArgs() values.
    for (unsigned i = 0; i < m_nbArgs && i < nbArgs; ++i)
        m_args[i] = args[i];
    return m_parser->evaluate();
}

void HMIMacroFct::doLateInitialization(HMICompilerI *compiler, HMIRegistrarI *registrar)
{
    // create receives references to this object's own strings, so clean must not empty them.
    if (!m_initialised)
        create(m_prototype, m_body, m_description, compiler, registrar);
}

HMIFunctionI *HMIMacroFct::spawn() const
{
    HMIMacroFct *copy = new HMIMacroFct;
    copy->m_prototype = m_prototype;
    copy->m_description = m_description;
    copy->m_body = m_body;
    copy->m_symbol = m_symbol;
    copy->m_nbArgs = m_nbArgs;
    copy->m_constant = m_constant;
    return copy;
}

void HMIMacroFct::create(const std::string &prototype, const std::string &body, const std::string &description,
                         HMICompilerI *compiler, HMIRegistrarI *registrar)
{
    BuildDepth depth;
    // The count includes this build: 64 nested builds pass and the 65th throws, before clean has
    // touched the old macro.
    if (g_buildDepth > MaxBuildDepth)
        hmiThrow(HMIExcepData("HMIPARSINGEXCEP_InvalidSyntax", "itemName", prototype.c_str()), __FILE__,
                 __LINE__);
    clean();
    m_initialised = false;
    m_parser = new HMICalcParser(compiler, registrar);
    m_parser->enableAutoVarDefinition(false, nullptr);
    const HMISyntax syntax = registrar->getSyntax();
    std::string name;
    std::vector<std::string> argNames;
    parsePrototype(prototype, syntax, name, argNames);
    m_prototype = prototype;
    m_parser->undefineAllVars();
    m_nbArgs = unsigned(argNames.size());
    // The variables are bound to these addresses, so the array must stay in place while m_parser
    // is in use.
    m_args = m_nbArgs ? new double[m_nbArgs]() : nullptr;
    m_helpString = name + "(";
    for (unsigned i = 0; i < m_nbArgs; ++i) {
        m_args[i] = 0.0;
        m_parser->defineVar(argNames[i].c_str(), &m_args[i]);
        m_helpString += argNames[i];
        if (i + 1 < m_nbArgs) {
            m_helpString += syntax.m_argSeparator;
            m_helpString += ' ';
        }
    }
    m_helpString += ")";
    m_parser->compile(body.c_str());
    // Constant unless some operator or function of the body is not; the
    // argument variables do not count, they are the macro's input.
    m_constant = true;
    for (const HMISItemInfo &record : m_parser->getCompiler()->getItemStack()) {
        // HMIVariableI reports isConstant as false, so without the cast each use of an argument
        // would make the macro non-constant.
        if (record.m_item && !dynamic_cast<HMIVariableI *>(record.m_item) && !record.m_item->isConstant())
            m_constant = false;
    }
    m_body = body;
    m_description = description;
    m_symbol = name;
    m_initialised = true;
}

// Works on the text without spaces, and positions maps back to the original: "f( x, y )" becomes
// "f(x,y)", where y at index 4 is position 6. Names are appended to argNames, so pass it empty.
void HMIMacroFct::parsePrototype(const std::string &prototype, const HMISyntax &syntax, std::string &name,
                                 std::vector<std::string> &argNames)
{
    std::vector<unsigned> positions;
    std::string t;
    HMITools::removeSpaces(prototype, positions, t);
    const unsigned n = unsigned(t.size());
    const std::string::size_type open = t.find('(');
    if (open == std::string::npos || t.back() != ')')
        raiseProto(n ? positions[n - 1] : 0, prototype);
    name = t.substr(0, open);
    // Lets "f()" through with its one empty argument, while "f(a,)" raises an error at the closing
    // bracket.
    const bool noArgs = n >= 2 && t[n - 2] == '(';
    HMICalcParser checker;
    double slot = 0.0;
    unsigned i = unsigned(open) + 1;
    while (i < n) {
        unsigned end;
        if (!HMITools::findCharPos(t, i, syntax.m_argSeparator, end) && !HMITools::findCharPos(t, i, ')', end))
            end = n;
        const std::string arg = t.substr(i, end - i);
        if (!arg.empty()) {
            try {
                checker.defineVar(arg.c_str(), &slot);
            } catch (HMIParserException &e) {
                hmiThrowOn(e,
                           HMIExcepData("HMIDEFEXCEP_MacroProtoSyntax", "pos",
                                        HMITools::longToS(long(positions[i])).c_str(), "itemName", prototype.c_str()),
                           __FILE__, __LINE__);
            }
            argNames.push_back(arg);
        } else if (!noArgs) {
            raiseProto(positions[i < n ? i : n - 1], prototype);
        }
        i = end + 1;
    }
}
