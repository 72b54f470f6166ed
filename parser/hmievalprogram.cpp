#include "parser/hmievalprogram.h"

#include "parser/hmicalcparser.h"
#include "parser/hmicalcparsercompiler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace {

bool isMemVariable(const HMICalcParserItemI *item)
{
    // Its type_info is unique, the class having an out-of-line virtual.
    return item && &typeid(*item) == &typeid(HMICalcParser::MemVariableEvaluator);
}

} // namespace

void HMIEvalProgram::clear()
{
    m_ops.clear();
    m_fetches.clear();
    m_copies.clear();
    m_list = nullptr;
    m_resultSlot = nullptr;
}

// The records hold a tree in postfix order. It is walked back from the root
// the way the compiler checked it: each argument slot is fed by the next
// record down, by a fetch record of a variable read at one place only (those
// come first, latest use first, so a walk from the end of the text meets them
// in their order), or else holds a constant. Every match is checked on the
// slot's address, so a list of another shape fails instead of misreading.
// The walk meets the records from last to first, so it writes the program
// backwards; turned round, the items are called in the order of the list.
bool HMIEvalProgram::build(std::vector<HMISItemInfo> &list)
{
    clear();
    if (list.empty() || list.back().m_isValue)
        return false;
    const int count = int(list.size());
    m_list = &list;
    m_nbFetches = 0;
    while (m_nbFetches < count && list[size_t(m_nbFetches)].m_isUsedVarItem)
        ++m_nbFetches;
    if (m_nbFetches == count)
        return false;
    m_pure = true;
    m_multiUse = false;
    m_failed = false;
    m_forms.resize(list.size());
    static const HMIBuiltinForm callForm;
    for (int row = 0; row < count; ++row) {
        const HMISItemInfo &record = list[size_t(row)];
        if (row < m_nbFetches) {
            if (!isMemVariable(record.m_item))
                m_pure = false;
            if (record.m_result == &record.m_value)
                m_multiUse = true;
            continue;
        }
        if (record.m_isUsedVarItem || record.m_isValue || !record.m_item)
            return false;
        if (record.m_isStub)
            continue;
        const HMIBuiltinForm *form = hmiBuiltinForm(*record.m_item);
        if (!form) {
            m_pure = false;
            form = &callForm;
        }
        m_forms[size_t(row)] = form;
    }

    m_nextFetch = 0;
    m_uses.assign(size_t(m_nbFetches), 0);
    addOp(End);
    if (list.back().m_isStub) {
        m_row = count - 2;
        const double *value = stubSlot(list.back());
        if (value)
            addOp(Push, value);
        else
            m_failed = true;
    } else {
        walk(count - 1);
    }
    skipFetchRows();
    if (m_failed || m_row >= 0 || m_nextFetch != m_nbFetches) {
        clear();
        return false;
    }
    std::reverse(m_ops.begin(), m_ops.end());
    if (m_pure && m_multiUse)
        readOnceInPlace();

    int depth = 0;
    int maxDepth = 0;
    for (const Op &op : m_ops) {
        depth += stackEffect(op);
        maxDepth = std::max(maxDepth, depth);
    }
    m_stack.assign(size_t(maxDepth) + 2, 0.0);
    for (int row = 0; row < m_nbFetches; ++row) {
        HMISItemInfo &fetch = list[size_t(row)];
        if (!m_pure)
            m_fetches.push_back({fetch.m_item, &fetch.m_value});
        else if (fetch.m_result == &fetch.m_value && m_uses[size_t(row)] != 1)
            m_copies.push_back({boundValue(fetch), &fetch.m_value});
    }
    m_resultSlot = &list.back().m_value;
    return true;
}

int HMIEvalProgram::stackEffect(const Op &op)
{
    switch (op.m_code) {
    case Push: case AddLL: case SubLL: case MulLL: case MulSq: case DivLL: case NegL: case SqrtL: case Fn1L: case Fn2LL:
        return 1;
    case AddSS: case SubSS: case MulSS: case DivSS: case Fn2SS:
        return -1;
    case CallItem:
        return 1 - int(op.m_nbArgs);
    default:
        return 0;
    }
}

// A variable used at several places is copied into its fetch record before
// the program runs, so that all its uses see one value. A variable read
// through its fetch record at one place only, or only as both operands of
// one square, needs no copy: that place reads the bound double itself.
void HMIEvalProgram::readOnceInPlace()
{
    std::vector<HMISItemInfo> &list = *m_list;
    for (Op &op : m_ops) {
        if (op.m_code == MulLL && op.m_a == op.m_b) {
            op.m_code = MulSq;
            const int fetch = fetchOf(op.m_a);
            if (fetch >= 0 && m_uses[size_t(fetch)] == 2)
                m_uses[size_t(fetch)] = 1;
        }
    }
    for (Op &op : m_ops) {
        for (const double **operand : {&op.m_a, &op.m_b}) {
            if (!*operand)
                continue;
            const int fetch = fetchOf(*operand);
            if (fetch >= 0 && m_uses[size_t(fetch)] == 1)
                *operand = boundValue(list[size_t(fetch)]);
        }
    }
}

const double *HMIEvalProgram::boundValue(const HMISItemInfo &fetch)
{
    return static_cast<const HMICalcParser::MemVariableEvaluator *>(fetch.m_item)->m_boundValue;
}

// Where an evaluation finds the value of the variable of a fetch record.
const double *HMIEvalProgram::fetchSlot(int fetchRow) const
{
    HMISItemInfo &fetch = (*m_list)[size_t(fetchRow)];
    if (m_pure && fetch.m_result != &fetch.m_value)
        return boundValue(fetch);
    return &fetch.m_value;
}

// The fetch record whose value slot `value` is, or -1.
int HMIEvalProgram::fetchOf(const double *value) const
{
    // Addresses as integers: the pointer may lie outside the list.
    const uintptr_t first = reinterpret_cast<uintptr_t>(&(*m_list)[0].m_value);
    const uintptr_t at = reinterpret_cast<uintptr_t>(value);
    if (at < first || (at - first) % sizeof(HMISItemInfo) != 0)
        return -1;
    const uintptr_t fetch = (at - first) / sizeof(HMISItemInfo);
    return fetch < uintptr_t(m_nbFetches) ? int(fetch) : -1;
}

// The fetch slot that an occurrence record reads, or null.
const double *HMIEvalProgram::stubSlot(const HMISItemInfo &record)
{
    const int fetch = fetchOf(static_cast<HMICalcParserCompiler::HMIVarStub *>(record.m_item)->valuePtr());
    if (fetch < 0)
        return nullptr;
    ++m_uses[size_t(fetch)];
    return fetchSlot(fetch);
}

void HMIEvalProgram::skipFetchRows()
{
    const std::vector<HMISItemInfo> &list = *m_list;
    while (m_row >= 0 && list[size_t(m_row)].m_isUsedVarItem)
        --m_row;
    while (m_nextFetch < m_nbFetches && list[size_t(m_nextFetch)].m_result == &list[size_t(m_nextFetch)].m_value)
        ++m_nextFetch;
}

// The operand that feeds `slot` when it is not computed by a record of its
// own: a variable or a constant. Null, after walking the feeding record.
const double *HMIEvalProgram::argument(double *slot)
{
    std::vector<HMISItemInfo> &list = *m_list;
    skipFetchRows();
    if (m_row >= 0 && list[size_t(m_row)].m_result == slot) {
        HMISItemInfo &record = list[size_t(m_row)];
        if (!record.m_isStub) {
            walk(m_row);
            return nullptr;
        }
        --m_row;
        const double *value = stubSlot(record);
        if (!value)
            m_failed = true;
        return value ? value : slot;
    }
    if (m_nextFetch < m_nbFetches && list[size_t(m_nextFetch)].m_result == slot)
        return fetchSlot(m_nextFetch++);
    return slot;
}

void HMIEvalProgram::walk(int row)
{
    HMISItemInfo &record = (*m_list)[size_t(row)];
    m_row = row - 1;
    const unsigned n = record.m_nbArgs;
    if (m_failed || (n && !record.m_args)) {
        m_failed = true;
        return;
    }
    const HMIBuiltinForm &form = *m_forms[size_t(row)];
    HMIBuiltinForm::Kind kind = form.m_kind;
    const bool unary = kind == HMIBuiltinForm::Identity || kind == HMIBuiltinForm::Neg ||
                       kind == HMIBuiltinForm::Sqrt || kind == HMIBuiltinForm::Fn1;
    if ((unary && n != 1) || (!unary && kind != HMIBuiltinForm::Call && n != 2))
        kind = HMIBuiltinForm::Call;

    if (kind == HMIBuiltinForm::Call) {
        addOp(CallItem);
        m_ops.back().m_nbArgs = n;
        m_ops.back().m_item = record.m_item;
        for (unsigned k = n; k-- > 0;) {
            if (const double *value = argument(&record.m_args[k]))
                addOp(Push, value);
        }
        return;
    }
    if (kind == HMIBuiltinForm::Identity) {
        // +x is x, bit for bit.
        if (const double *value = argument(&record.m_args[0]))
            addOp(Push, value);
        return;
    }
    const size_t at = m_ops.size();
    addOp(End);
    if (unary) {
        const double *a = argument(&record.m_args[0]);
        Op &op = m_ops[at];
        op.m_a = a;
        if (kind == HMIBuiltinForm::Neg)
            op.m_code = a ? NegL : NegS;
        else if (kind == HMIBuiltinForm::Sqrt)
            op.m_code = a ? SqrtL : SqrtS;
        else
            op.m_code = a ? Fn1L : Fn1S;
        op.m_fn1 = form.m_fn1;
        return;
    }
    uint32_t base;
    switch (kind) {
    case HMIBuiltinForm::Add: base = AddSS; break;
    case HMIBuiltinForm::Sub: base = SubSS; break;
    case HMIBuiltinForm::Mul: base = MulSS; break;
    case HMIBuiltinForm::Div: base = DivSS; break;
    default: base = Fn2SS; break;
    }
    const double *b = argument(&record.m_args[1]);
    const double *a = argument(&record.m_args[0]);
    // The four forms follow one another: SS, SL, LS, LL.
    Op &op = m_ops[at];
    op.m_code = base + (a ? 2u : 0u) + (b ? 1u : 0u);
    op.m_a = a;
    op.m_b = b;
    op.m_fn2 = form.m_fn2;
}

void HMIEvalProgram::addOp(uint32_t code, const double *a, const double *b)
{
    Op &op = m_ops.emplace_back();
    op.m_code = code;
    op.m_a = a;
    op.m_b = b;
}
