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

// A compiled list rewritten, once per compile, as a short stack program: the
// top of the stack stays in a register, memory variables are read straight
// from the caller's doubles, and the four arithmetic operators, sqrt and
// unary minus run inline, with variable and constant operands folded into
// the operation that uses them. It gives the same doubles as walking the
// records, calls every other item in the same order, and reads each
// variable once per evaluation wherever that could be told apart.
class HMIEvalProgram
{
public:
    // False when the list has a shape the program cannot express; the
    // caller then walks the records.
    bool build(std::vector<HMISItemInfo> &list);
    void clear();
    bool isReady() const { return !m_ops.empty(); }
    inline double run();

private:
    enum Code : uint32_t {
        Push,
        AddSS, AddSL, AddLS, AddLL,
        SubSS, SubSL, SubLS, SubLL,
        MulSS, MulSL, MulLS, MulLL,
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
    const double *stubSlot(const HMISItemInfo &record) const;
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
        HMICalcParserItemI *m_item;  // null: copy from m_source
        const double *m_source;
        double *m_slot;
    };
    std::vector<Fetch> m_fetches;

    // Building state, kept to reuse its storage.
    std::vector<const HMIBuiltinForm *> m_forms;
    int m_row = 0;
    int m_nextFetch = 0;
    int m_nbFetches = 0;
    bool m_pure = true;
    bool m_failed = false;
};

inline double HMIEvalProgram::run()
{
    for (const Fetch &fetch : m_fetches)
        *fetch.m_slot = fetch.m_item ? fetch.m_item->evaluate(0, nullptr) : *fetch.m_source;
    const Op *op = m_ops.data();
    double *sp = m_stack.data();
    double top = 0.0;
    for (;; ++op) {
        switch (op->m_code) {
        case Push: *++sp = top; top = *op->m_a; break;
        case AddSS: top = *sp-- + top; break;
        case AddSL: top = top + *op->m_b; break;
        case AddLS: top = *op->m_a + top; break;
        case AddLL: *++sp = top; top = *op->m_a + *op->m_b; break;
        case SubSS: top = *sp-- - top; break;
        case SubSL: top = top - *op->m_b; break;
        case SubLS: top = *op->m_a - top; break;
        case SubLL: *++sp = top; top = *op->m_a - *op->m_b; break;
        case MulSS: top = *sp-- * top; break;
        case MulSL: top = top * *op->m_b; break;
        case MulLS: top = *op->m_a * top; break;
        case MulLL: *++sp = top; top = *op->m_a * *op->m_b; break;
        case DivSS: top = *sp-- / top; break;
        case DivSL: top = top / *op->m_b; break;
        case DivLS: top = *op->m_a / top; break;
        case DivLL: *++sp = top; top = *op->m_a / *op->m_b; break;
        case NegS: top = -top; break;
        case NegL: *++sp = top; top = -*op->m_a; break;
        case SqrtS: top = std::sqrt(top); break;
        case SqrtL: *++sp = top; top = std::sqrt(*op->m_a); break;
        case Fn1S: top = op->m_fn1(top); break;
        case Fn1L: *++sp = top; top = op->m_fn1(*op->m_a); break;
        case Fn2SS: top = op->m_fn2(*sp--, top); break;
        case Fn2SL: top = op->m_fn2(top, *op->m_b); break;
        case Fn2LS: top = op->m_fn2(*op->m_a, top); break;
        case Fn2LL: *++sp = top; top = op->m_fn2(*op->m_a, *op->m_b); break;
        case CallItem: {
            *++sp = top;
            const unsigned n = op->m_nbArgs;
            sp -= n;
            top = op->m_item->evaluate(n, n ? sp + 1 : nullptr);
            break;
        }
        default:
            *m_resultSlot = top;
            return top;
        }
    }
}

#endif
