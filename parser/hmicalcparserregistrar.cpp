#include "parser/hmicalcparserregistrar.h"

#include "parser/hmiexception.h"
#include "parser/hmitools.h"

#include <cstring>

namespace {

[[noreturn]] void raise(const char *id, const std::string &item, const std::string &conflict, long line)
{
    hmiThrow(HMIExcepData(id, "itemName", item.c_str(), "conflictItemName", conflict.c_str()), __FILE__,
             line);
}

#define RAISE(id, item, conflict) raise(id, item, conflict, __LINE__)

// Deletes an item handed over with a definition unless ownership moved on.
template <class T>
struct ItemGuard
{
    T *item;
    ~ItemGuard() { delete item; }
    T *release()
    {
        T *kept = item;
        item = nullptr;
        return kept;
    }
};

std::string safeName(const char *name)
{
    return name ? std::string(name) : std::string();
}

} // namespace

HMICalcParserRegistrar::HMICalcParserRegistrar() = default;

HMICalcParserRegistrar::~HMICalcParserRegistrar()
{
    for (SOperatorInfo &info : m_ops)
        delete info.m_op;
    for (SFunctionInfo &info : m_funcs)
        delete info.m_func;
    for (SVariableInfo *info : m_vars) {
        delete info->m_var;
        delete info;
    }
    delete m_varFactory;
}

// ---- validation ----

bool HMICalcParserRegistrar::containsOpSymbol(const std::string &name, std::string &symbol) const
{
    for (unsigned i = 0; i < name.size(); ++i) {
        if (areNextCharsOpString(name.c_str() + i, unsigned(name.size() - i), symbol))
            return true;
    }
    return false;
}

static bool syntaxConflict(const std::string &name, char separator, std::string &conflict)
{
    for (char c : name) {
        if (c == separator || c == '(' || c == ')') {
            conflict.assign(1, c);
            return true;
        }
    }
    return false;
}

void HMICalcParserRegistrar::validateOp(const HMIOperatorI *op) const
{
    const std::string name = safeName(op->getSymbol());
    std::string conflict;
    if (name.empty())
        RAISE("HMIDEFEXCEP_OpNameNull", name, "");
    if (name.find(' ') != std::string::npos)
        RAISE("HMIDEFEXCEP_OpNameSpace", name, "");
    if (op->getPrecedence() < 0 || op->getPrecedence() > 9999)
        RAISE("HMIDEFEXCEP_OpPrecedence", name, "");
    unsigned index;
    if (findOp(name.c_str(), op->isUnaryOp(), index))
        RAISE("HMIDEFEXCEP_OpAlreadyDefined", name, "");
    if (syntaxConflict(name, m_syntax.m_argSeparator, conflict))
        RAISE("HMIDEFEXCEP_OpNameSyntaxConflict", name, conflict);
    for (const SFunctionInfo &info : m_funcs) {
        if (info.m_symbol.find(name) != std::string::npos)
            RAISE("HMIDEFEXCEP_FuncNameOpConflict", info.m_symbol, name);
    }
    for (const SConstantInfo &info : m_consts) {
        if (info.m_symbol.find(name) != std::string::npos)
            RAISE("HMIDEFEXCEP_ConstNameOpConflict", info.m_symbol, name);
    }
}

void HMICalcParserRegistrar::validateFunc(const HMIFunctionI *function) const
{
    const std::string name = safeName(function->getSymbol());
    std::string conflict;
    if (name.empty())
        RAISE("HMIDEFEXCEP_FuncNameNull", name, "");
    if (name.find(' ') != std::string::npos)
        RAISE("HMIDEFEXCEP_FuncNameSpace", name, "");
    unsigned index;
    if (findFunctionExact(name.c_str(), function->getNbArgs(), index))
        RAISE("HMIDEFEXCEP_FuncAlreadyDefined", name, "");
    if (syntaxConflict(name, m_syntax.m_argSeparator, conflict))
        RAISE("HMIDEFEXCEP_FuncNameSyntaxConflict", name, conflict);
    if (containsOpSymbol(name, conflict))
        RAISE("HMIDEFEXCEP_FuncNameOpConflict", name, conflict);
}

void HMICalcParserRegistrar::validateVar(const char *rawName) const
{
    const std::string name = safeName(rawName);
    std::string conflict;
    if (name.empty())
        RAISE("HMIDEFEXCEP_VarNameNull", name, "");
    if (name.find(' ') != std::string::npos)
        RAISE("HMIDEFEXCEP_VarNameSpace", name, "");
    if (m_varMap.count(name))
        RAISE("HMIDEFEXCEP_VarAlreadyDefined", name, "");
    if (HMITools::isOnlyNum(name, m_syntax.m_decimalPoint))
        RAISE("HMIDEFEXCEP_VarNameOnlyNum", name, "");
    if (m_constMap.count(name))
        RAISE("HMIDEFEXCEP_VarNameConstConflict", name, "");
    if (syntaxConflict(name, m_syntax.m_argSeparator, conflict))
        RAISE("HMIDEFEXCEP_VarNameSyntaxConflict", name, conflict);
    if (containsOpSymbol(name, conflict))
        RAISE("HMIDEFEXCEP_VarNameDelimConflict", name, conflict);
}

void HMICalcParserRegistrar::validateConst(const char *rawName) const
{
    const std::string name = safeName(rawName);
    std::string conflict;
    if (name.empty())
        RAISE("HMIDEFEXCEP_ConstNameNull", name, "");
    if (name.find(' ') != std::string::npos)
        RAISE("HMIDEFEXCEP_ConstNameSpace", name, "");
    if (m_constMap.count(name))
        RAISE("HMIDEFEXCEP_ConstAlreadyDefined", name, "");
    if (HMITools::isOnlyNum(name, m_syntax.m_decimalPoint))
        RAISE("HMIDEFEXCEP_ConstNameOnlyNum", name, "");
    if (syntaxConflict(name, m_syntax.m_argSeparator, conflict))
        RAISE("HMIDEFEXCEP_ConstNameSyntaxConflict", name, conflict);
    if (containsOpSymbol(name, conflict))
        RAISE("HMIDEFEXCEP_ConstNameOpConflict", name, conflict);
    if (m_varMap.count(name))
        RAISE("HMIDEFEXCEP_ConstNameVarConflict", name, "");
}

// ---- registration ----

void HMICalcParserRegistrar::registerOp(HMIOperatorI *op)
{
    const unsigned index = unsigned(m_ops.size());
    m_ops.push_back(SOperatorInfo{op, op->getSymbol(), unsigned(std::strlen(op->getSymbol()))});
    const unsigned length = m_ops.back().m_symbolLen;
    std::vector<unsigned> &bucket = m_opHash[bucketOf(op->getSymbol()[0])];
    auto it = bucket.begin();
    while (it != bucket.end() && m_ops[*it].m_symbolLen >= length)
        ++it;
    bucket.insert(it, index);
}

void HMICalcParserRegistrar::registerFunc(HMIFunctionI *function)
{
    const unsigned index = unsigned(m_funcs.size());
    m_funcs.push_back(SFunctionInfo{function, function->getSymbol()});
    m_funcMap.emplace(m_funcs.back().m_symbol, index);
}

void HMICalcParserRegistrar::registerConst(const char *name, double value)
{
    const unsigned index = unsigned(m_consts.size());
    m_consts.push_back(SConstantInfo{name, value});
    m_constMap.emplace(m_consts.back().m_symbol, index);
}

void HMICalcParserRegistrar::registerVar(HMIVariableI *variable)
{
    SVariableInfo *info = new SVariableInfo{variable, unsigned(m_vars.size())};
    m_vars.push_back(info);
    m_varMap.emplace(variable->getSymbol(), info);
}

void HMICalcParserRegistrar::defineOp(HMIOperatorI *op)
{
    ItemGuard<HMIOperatorI> guard{op};
    validateOp(op);
    registerOp(guard.release());
}

void HMICalcParserRegistrar::defineFunc(HMIFunctionI *function)
{
    ItemGuard<HMIFunctionI> guard{function};
    validateFunc(function);
    registerFunc(guard.release());
}

void HMICalcParserRegistrar::defineConst(const char *name, double value)
{
    validateConst(name);
    registerConst(name, value);
}

void HMICalcParserRegistrar::defineVar(HMIVariableI *variable)
{
    ItemGuard<HMIVariableI> guard{variable};
    validateVar(variable->getSymbol());
    registerVar(guard.release());
}

void HMICalcParserRegistrar::defineVar(const char *name)
{
    HMIVariableI *variable = m_varFactory ? m_varFactory->create(name) : nullptr;
    if (!variable)
        RAISE("HMIDEFEXCEP_ItemNotFound", safeName(name), "");
    defineVar(variable);
}

void HMICalcParserRegistrar::redefineVar(HMIVariableI *variable)
{
    ItemGuard<HMIVariableI> guard{variable};
    auto it = m_varMap.find(safeName(variable->getSymbol()));
    if (it == m_varMap.end())
        RAISE("HMIDEFEXCEP_ItemNotFound", safeName(variable->getSymbol()), "");
    delete it->second->m_var;
    it->second->m_var = guard.release();
}

void HMICalcParserRegistrar::setSyntax(const HMISyntax &syntax)
{
    if (syntax.m_decimalPoint == syntax.m_argSeparator)
        RAISE("HMIDEFEXCEP_SyntaxArgDecConflict", "", "");
    std::string conflict;
    for (const SOperatorInfo &info : m_ops) {
        if (syntaxConflict(info.m_symbol, syntax.m_argSeparator, conflict))
            RAISE("HMIDEFEXCEP_OpNameSyntaxConflict", info.m_symbol, conflict);
    }
    for (const SFunctionInfo &info : m_funcs) {
        if (syntaxConflict(info.m_symbol, syntax.m_argSeparator, conflict))
            RAISE("HMIDEFEXCEP_FuncNameSyntaxConflict", info.m_symbol, conflict);
    }
    for (const SConstantInfo &info : m_consts) {
        if (syntaxConflict(info.m_symbol, syntax.m_argSeparator, conflict))
            RAISE("HMIDEFEXCEP_ConstNameSyntaxConflict", info.m_symbol, conflict);
    }
    m_syntax = syntax;
}

HMISyntax HMICalcParserRegistrar::getSyntax() const
{
    return m_syntax;
}

void HMICalcParserRegistrar::setVarFactory(HMIVariableFactoryI *factory)
{
    if (factory != m_varFactory)
        delete m_varFactory;
    m_varFactory = factory;
}

// ---- removal ----

void HMICalcParserRegistrar::undefineOp(HMIOperatorI *op)
{
    unsigned index;
    const char *symbol = op->getSymbol();
    if (!findOp(symbol, op->isUnaryOp(), index) || m_ops[index].m_op != op)
        RAISE("HMIDEFEXCEP_ItemNotFound", safeName(symbol), "");
    for (std::vector<unsigned> &bucket : m_opHash) {
        for (auto it = bucket.begin(); it != bucket.end();) {
            if (*it == index) {
                it = bucket.erase(it);
            } else {
                if (*it > index)
                    --*it;
                ++it;
            }
        }
    }
    m_ops.erase(m_ops.begin() + index);
    delete op;
}

void HMICalcParserRegistrar::undefineFunc(HMIFunctionI *function)
{
    unsigned index;
    if (!findFunctionExact(function->getSymbol(), function->getNbArgs(), index))
        RAISE("HMIDEFEXCEP_ItemNotFound", safeName(function->getSymbol()), "");
    HMIFunctionI *registered = m_funcs[index].m_func;
    m_funcs.erase(m_funcs.begin() + index);
    delete registered;
    rebuildFuncMap();
}

void HMICalcParserRegistrar::undefineConst(const char *name)
{
    auto it = m_constMap.find(safeName(name));
    if (it == m_constMap.end())
        RAISE("HMIDEFEXCEP_ItemNotFound", safeName(name), "");
    m_consts.erase(m_consts.begin() + it->second);
    rebuildConstMap();
}

void HMICalcParserRegistrar::undefineVar(const char *name)
{
    auto it = m_varMap.find(safeName(name));
    if (it == m_varMap.end())
        RAISE("HMIDEFEXCEP_ItemNotFound", safeName(name), "");
    SVariableInfo *info = it->second;
    m_varMap.erase(it);
    m_vars.erase(m_vars.begin() + info->m_index);
    delete info->m_var;
    delete info;
    updateVarKeys();
}

void HMICalcParserRegistrar::undefineAllVars()
{
    for (SVariableInfo *info : m_vars) {
        delete info->m_var;
        delete info;
    }
    m_vars.clear();
    m_varMap.clear();
}

void HMICalcParserRegistrar::updateVarKeys()
{
    for (unsigned i = 0; i < m_vars.size(); ++i)
        m_vars[i]->m_index = i;
}

void HMICalcParserRegistrar::rebuildFuncMap()
{
    m_funcMap.clear();
    for (unsigned i = 0; i < m_funcs.size(); ++i)
        m_funcMap.emplace(m_funcs[i].m_symbol, i);
}

void HMICalcParserRegistrar::rebuildConstMap()
{
    m_constMap.clear();
    for (unsigned i = 0; i < m_consts.size(); ++i)
        m_constMap.emplace(m_consts[i].m_symbol, i);
}

// ---- look-ups ----

static std::string indexText(unsigned index)
{
    return HMITools::longToS(long(index));
}

unsigned HMICalcParserRegistrar::getNbDefinedOps() const { return unsigned(m_ops.size()); }
unsigned HMICalcParserRegistrar::getNbDefinedFuncs() const { return unsigned(m_funcs.size()); }
unsigned HMICalcParserRegistrar::getNbDefinedConsts() const { return unsigned(m_consts.size()); }
unsigned HMICalcParserRegistrar::getNbDefinedVars() const { return unsigned(m_vars.size()); }

HMIOperatorI *HMICalcParserRegistrar::getOp(unsigned index) const
{
    if (index >= m_ops.size())
        RAISE("HMIDEFEXCEP_ItemNotFound", indexText(index), "");
    return m_ops[index].m_op;
}

HMIFunctionI *HMICalcParserRegistrar::getFunc(unsigned index) const
{
    if (index >= m_funcs.size())
        RAISE("HMIDEFEXCEP_ItemNotFound", indexText(index), "");
    return m_funcs[index].m_func;
}

void HMICalcParserRegistrar::getConst(unsigned index, std::string &name, double &value) const
{
    if (index >= m_consts.size())
        RAISE("HMIDEFEXCEP_ItemNotFound", indexText(index), "");
    name = m_consts[index].m_symbol;
    value = m_consts[index].m_value;
}

std::string HMICalcParserRegistrar::getVarSymbol(unsigned index) const
{
    if (index >= m_vars.size())
        RAISE("HMIDEFEXCEP_ItemNotFound", indexText(index), "");
    return m_vars[index]->m_var->getSymbol();
}

HMIVariableI *HMICalcParserRegistrar::getVar(unsigned index) const
{
    return getVarBySymbol(getVarSymbol(index).c_str());
}

bool HMICalcParserRegistrar::isVarDefined(const char *name) const
{
    return m_varMap.count(safeName(name)) != 0;
}

const HMICalcParserRegistrar::SVariableInfo *HMICalcParserRegistrar::getVarInfo(const char *name) const
{
    auto it = m_varMap.find(safeName(name));
    return it == m_varMap.end() ? nullptr : it->second;
}

HMIVariableI *HMICalcParserRegistrar::getVarBySymbol(const char *name) const
{
    auto it = m_varMap.find(safeName(name));
    if (it == m_varMap.end())
        RAISE("HMIDEFEXCEP_ItemNotFound", safeName(name), "");
    return it->second->m_var;
}

bool HMICalcParserRegistrar::findConst(const char *name, unsigned &index) const
{
    auto it = m_constMap.find(name);
    if (it == m_constMap.end())
        return false;
    index = it->second;
    return true;
}

bool HMICalcParserRegistrar::findOp(const char *symbol, bool unary, unsigned &index) const
{
    if (!symbol || !*symbol)
        return false;
    for (unsigned i : m_opHash[bucketOf(symbol[0])]) {
        const SOperatorInfo &info = m_ops[i];
        if (info.m_symbol == symbol && info.m_op->isUnaryOp() == unary) {
            index = i;
            return true;
        }
    }
    return false;
}

bool HMICalcParserRegistrar::areNextCharsOpString(const char *text, unsigned length, std::string &symbol) const
{
    if (length == 0)
        return false;
    for (unsigned i : m_opHash[bucketOf(text[0])]) {
        const SOperatorInfo &info = m_ops[i];
        if (info.m_symbolLen <= length && std::memcmp(info.m_symbol.data(), text, info.m_symbolLen) == 0) {
            symbol = info.m_symbol;
            return true;
        }
    }
    return false;
}

bool HMICalcParserRegistrar::isAFunction(const char *name, unsigned &index) const
{
    auto it = m_funcMap.find(name);
    if (it == m_funcMap.end())
        return false;
    // Entries of one name keep their insertion order, which is index order.
    index = it->second;
    return true;
}

bool HMICalcParserRegistrar::findFunction(const char *name, int nbArgs, unsigned &index) const
{
    bool haveCandidate = false;
    unsigned candidate = 0;
    const auto range = m_funcMap.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        const int n = m_funcs[it->second].m_func->getNbArgs();
        if (n == nbArgs) {
            index = it->second;
            return true;
        }
        if (n == -1 && nbArgs >= 1) {
            haveCandidate = true;
            candidate = it->second;
        }
    }
    if (haveCandidate)
        index = candidate;
    return haveCandidate;
}

bool HMICalcParserRegistrar::findFunctionExact(const char *name, int nbArgs, unsigned &index) const
{
    const auto range = m_funcMap.equal_range(safeName(name));
    for (auto it = range.first; it != range.second; ++it) {
        if (m_funcs[it->second].m_func->getNbArgs() == nbArgs) {
            index = it->second;
            return true;
        }
    }
    return false;
}

std::vector<HMIFunctionI *> HMICalcParserRegistrar::findFunctions(const char *name) const
{
    std::vector<HMIFunctionI *> found;
    const auto range = m_funcMap.equal_range(safeName(name));
    for (auto it = range.first; it != range.second; ++it)
        found.push_back(m_funcs[it->second].m_func);
    return found;
}

HMIRegistrarI *HMICalcParserRegistrar::spawn() const
{
    HMICalcParserRegistrar *copy = new HMICalcParserRegistrar;
    copy->m_syntax = m_syntax;
    copy->m_varFactory = m_varFactory ? m_varFactory->spawn() : nullptr;
    for (const auto &entry : m_varMap)
        copy->registerVar(entry.second->m_var->spawn());
    copy->m_consts = m_consts;
    copy->m_constMap = m_constMap;
    for (const SOperatorInfo &info : m_ops)
        copy->registerOp(info.m_op->spawn());
    for (const SFunctionInfo &info : m_funcs)
        copy->registerFunc(info.m_func->spawn());
    return copy;
}
