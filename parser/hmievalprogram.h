#ifndef PARSER_HMIEVALPROGRAM_H
#define PARSER_HMIEVALPROGRAM_H

#include "parser/hmicompileri.h"
#include "parser/hmiparseritems.h"

#include <cmath>
#include <cstdint>
#include <vector>

// What evaluation may do instead of calling a built-in item: run the
// operation inline, or call a plain function. Known items are recognised by
// their exact class, so a subclass with its own evaluate keeps its call.
struct HMIBuiltinForm
{
    enum Kind { Call, Identity, Neg, Sqrt, Add, Sub, Mul, Div, Fn1, Fn2 };
    Kind m_kind = Call;
    double (*m_fn1)(double) = nullptr;
    double (*m_fn2)(double, double) = nullptr;
};

// Null for an item that is not a built-in: it may have side effects (a user
// function, a macro). Defined beside the built-ins.
const HMIBuiltinForm *hmiBuiltinForm(const HMICalcParserItemI &item);

// A compiled list rewritten as a short stack program: the top of the stack
// stays in a register, memory variables are read straight from the caller's
// doubles, and the four arithmetic operators, sqrt and unary minus run
// inline, with variable and constant operands folded into the operation
// that uses them. It gives the same doubles as walking the records, calls
// every other item in the same order, and still reads each variable once
// per evaluation.
class HMIEvalProgram
{
public:
    // False when the list has a shape the program cannot express; the
    // caller then walks the records.
    bool build(std::vector<HMISItemInfo> &list);
    void clear();
    bool isReady() const { return !m_ops.empty(); }
    // Building pays off once a compiled list is evaluated again: the first
    // evaluation after a compile walks the records, the second builds.
    void restart()
    {
        clear();
        m_evaluations = 0;
    }
    bool isWorthBuilding() { return ++m_evaluations == 2; }
    inline double run();

private:
    enum Code : uint32_t {
        Push,
        AddSS, AddSL, AddLS, AddLL,
        SubSS, SubSL, SubLS, SubLL,
        MulSS, MulSL, MulLS, MulLL, MulSq,
        DivSS, DivSL, DivLS, DivLL,
        NegS, NegL, SqrtS, SqrtL,
        Fn1S, Fn1L,
        Fn2SS, Fn2SL, Fn2LS, Fn2LL,
        CallItem,
        End
    };

    // S: the operand is on the stack; L: it is read from `a` or `b`.
    struct Op
    {
        uint32_t m_code;
        uint32_t m_nbArgs;
        const double *m_a;
        const double *m_b;
        union {
            double (*m_fn1)(double);
            double (*m_fn2)(double, double);
            HMICalcParserItemI *m_item;
        };
    };

    void walk(int row);
    const double *argument(double *slot);
    void skipFetchRows();
    static const double *boundValue(const HMISItemInfo &fetch);
    const double *fetchSlot(int fetchRow) const;
    int fetchOf(const double *value) const;
    const double *stubSlot(const HMISItemInfo &record);
    void readOnceInPlace();
    static int stackEffect(const Op &op);
    void addOp(uint32_t code, const double *a = nullptr, const double *b = nullptr);

    std::vector<Op> m_ops;
    std::vector<double> m_stack;
    std::vector<HMISItemInfo> *m_list = nullptr;
    double *m_resultSlot = nullptr;
    // The variable reads done before the program, into the fetch records:
    // every read when an item may have side effects, as the record walk
    // does; else only variables used at several places, which must see one
    // value per evaluation.
    struct Fetch
    {
        HMICalcParserItemI *m_item;
        double *m_slot;
    };
    struct Copy
    {
        const double *m_source;
        double *m_slot;
    };
    std::vector<Fetch> m_fetches;
    std::vector<Copy> m_copies;

    unsigned m_evaluations = 0;

    // Building state, kept to reuse its storage.
    std::vector<const HMIBuiltinForm *> m_forms;
    std::vector<int> m_uses;  // per fetch record, reads through its value slot
    int m_row = 0;
    int m_nextFetch = 0;
    int m_nbFetches = 0;
    bool m_pure = true;
    bool m_multiUse = false;  // some variable is read through its fetch record
    bool m_failed = false;
};

// One operation per case. With GCC and Clang every operation jumps straight
// to the next one (each jump predicted on its own); else a switch loop.
#if defined(__GNUC__)
#define HMI_OP(code) L_##code:
#define HMI_NEXT goto *labels[(++op)->m_code]
#else
#define HMI_OP(code) case code:
#define HMI_NEXT break
#endif

inline double HMIEvalProgram::run()
{
    for (const Fetch &fetch : m_fetches)
        *fetch.m_slot = fetch.m_item->evaluate(0, nullptr);
    for (const Copy &copy : m_copies)
        *copy.m_slot = *copy.m_source;
    const Op *op = m_ops.data();
    double *sp = m_stack.data();
    double top = 0.0;
#if defined(__GNUC__)
    static const void *const labels[] = {
        &&L_Push,
        &&L_AddSS, &&L_AddSL, &&L_AddLS, &&L_AddLL,
        &&L_SubSS, &&L_SubSL, &&L_SubLS, &&L_SubLL,
        &&L_MulSS, &&L_MulSL, &&L_MulLS, &&L_MulLL, &&L_MulSq,
        &&L_DivSS, &&L_DivSL, &&L_DivLS, &&L_DivLL,
        &&L_NegS, &&L_NegL, &&L_SqrtS, &&L_SqrtL,
        &&L_Fn1S, &&L_Fn1L,
        &&L_Fn2SS, &&L_Fn2SL, &&L_Fn2LS, &&L_Fn2LL,
        &&L_CallItem,
        &&L_End,
    };
    goto *labels[op->m_code];
#else
    for (;; ++op) {
        switch (op->m_code) {
#endif
    HMI_OP(Push) *++sp = top; top = *op->m_a; HMI_NEXT;
    HMI_OP(AddSS) top = *sp-- + top; HMI_NEXT;
    HMI_OP(AddSL) top = top + *op->m_b; HMI_NEXT;
    HMI_OP(AddLS) top = *op->m_a + top; HMI_NEXT;
    HMI_OP(AddLL) *++sp = top; top = *op->m_a + *op->m_b; HMI_NEXT;
    HMI_OP(SubSS) top = *sp-- - top; HMI_NEXT;
    HMI_OP(SubSL) top = top - *op->m_b; HMI_NEXT;
    HMI_OP(SubLS) top = *op->m_a - top; HMI_NEXT;
    HMI_OP(SubLL) *++sp = top; top = *op->m_a - *op->m_b; HMI_NEXT;
    HMI_OP(MulSS) top = *sp-- * top; HMI_NEXT;
    HMI_OP(MulSL) top = top * *op->m_b; HMI_NEXT;
    HMI_OP(MulLS) top = *op->m_a * top; HMI_NEXT;
    HMI_OP(MulLL) *++sp = top; top = *op->m_a * *op->m_b; HMI_NEXT;
    HMI_OP(MulSq) *++sp = top; { const double v = *op->m_a; top = v * v; } HMI_NEXT;
    HMI_OP(DivSS) top = *sp-- / top; HMI_NEXT;
    HMI_OP(DivSL) top = top / *op->m_b; HMI_NEXT;
    HMI_OP(DivLS) top = *op->m_a / top; HMI_NEXT;
    HMI_OP(DivLL) *++sp = top; top = *op->m_a / *op->m_b; HMI_NEXT;
    HMI_OP(NegS) top = -top; HMI_NEXT;
    HMI_OP(NegL) *++sp = top; top = -*op->m_a; HMI_NEXT;
    HMI_OP(SqrtS) top = std::sqrt(top); HMI_NEXT;
    HMI_OP(SqrtL) *++sp = top; top = std::sqrt(*op->m_a); HMI_NEXT;
    HMI_OP(Fn1S) top = op->m_fn1(top); HMI_NEXT;
    HMI_OP(Fn1L) *++sp = top; top = op->m_fn1(*op->m_a); HMI_NEXT;
    HMI_OP(Fn2SS) top = op->m_fn2(*sp--, top); HMI_NEXT;
    HMI_OP(Fn2SL) top = op->m_fn2(top, *op->m_b); HMI_NEXT;
    HMI_OP(Fn2LS) top = op->m_fn2(*op->m_a, top); HMI_NEXT;
    HMI_OP(Fn2LL) *++sp = top; top = op->m_fn2(*op->m_a, *op->m_b); HMI_NEXT;
    HMI_OP(CallItem)
    {
        *++sp = top;
        const unsigned n = op->m_nbArgs;
        sp -= n;
        top = op->m_item->evaluate(n, n ? sp + 1 : nullptr);
    }
    HMI_NEXT;
    HMI_OP(End)
    *m_resultSlot = top;
    return top;
#if !defined(__GNUC__)
        }
    }
#endif
}

#undef HMI_OP
#undef HMI_NEXT

#endif
