#!/usr/bin/python3
"""Writes yplfraction_oracle.txt: big-integer and fraction cases with their
exact results, computed with Python's integers and fractions module.

Run: /usr/bin/python3 yplfraction_oracle.py > yplfraction_oracle.txt

Lines:
  big <x> <op> <y> <result>      x, y: sums of products of 32-bit factors
  frac <op> <n/d> <n/d> <result> result: n/d, "invalid" or 0/1 for compares
  frac4 <n1> <n2> <d1> <d2> <n/d>
"""
import random
from fractions import Fraction

rng = random.Random(20261217)
LIMIT = 2 ** 31
RANGE = 2 ** 128


def factor():
    kind = rng.randrange(6)
    if kind == 0:
        v = rng.randrange(0, 100)
    elif kind == 1:
        v = rng.choice([32767, 32768, 40000, 50000, 65535, 65536, 65537,
                        1073741823, 1073741824, LIMIT - 1])
    elif kind == 2:
        v = rng.randrange(0, 65536)
    else:
        v = rng.randrange(0, LIMIT)
    return v if rng.random() < 0.6 else -v


def operand(nfactors):
    """Returns (text, value) of a product, sometimes plus a small term."""
    fs = [factor() for _ in range(nfactors)]
    value = 1
    for f in fs:
        value *= f
    text = "*".join(str(f) for f in fs)
    if rng.random() < 0.3:
        extra = factor()
        value += extra
        text += "+" + str(extra)
    return text, value


def trunc_divmod(a, b):
    q = abs(a) // abs(b)
    if (a < 0) != (b < 0):
        q = -q
    return q, a - q * b


def big_rows():
    rows = []
    # Cases that reach the add-back step and the estimate correction of the
    # long division.
    specials = [
        ("32768*65535*65536*65536", "/", "32768*65536*65536+1"),
        ("32768*65535*65536*65536", "%", "32768*65536*65536+1"),
        ("65535*65536*65536*65536+65535", "/", "65535*65536+65535"),
        ("32767*65536*65536*65536", "/", "32768*65536+1"),
        ("32767*65536*65536*65536", "%", "32768*65536+1"),
        ("2147483647", "+", "1"),
        ("-2147483647", "-", "1"),
        ("40000", "*", "40000"),
        ("50000", "*", "50000"),
        ("-50000", "*", "50000"),
        ("-7", "%", "3"),
        ("7", "%", "-3"),
        ("-7", "/", "3"),
        ("65536*65536", "/", "-65535"),
        ("-65536*65536", "%", "65535"),
    ]
    for x, op, y in specials:
        rows.append((x, op, y))
    for _ in range(400):
        op = rng.choice("+-*/%")
        nx = rng.randrange(1, 4)
        ny = rng.randrange(1, 4)
        if op == "*":
            nx, ny = min(nx, 2), min(ny, 2)
        rows.append((operand(nx)[0], op, operand(ny)[0]))
    out = []
    for x, op, y in rows:
        a, b = evaluate(x), evaluate(y)
        if op == "+":
            r = a + b
        elif op == "-":
            r = a - b
        elif op == "*":
            r = a * b
        else:
            if b == 0:
                continue
            q, m = trunc_divmod(a, b)
            r = q if op == "/" else m
        if abs(a) >= RANGE or abs(b) >= RANGE or abs(r) >= RANGE:
            continue
        out.append("big %s %s %s %d" % (x, op, y, r))
    return out


def evaluate(text):
    total = 0
    for term in text.split("+"):
        v = 1
        for f in term.split("*"):
            v *= int(f)
        total += v
    return total


def small_fraction():
    kind = rng.randrange(3)
    top = [50, 70000, LIMIT][kind]
    n = 0
    while n == 0:
        n = rng.randrange(-top + 1, top)
    d = rng.randrange(1, top)
    return n, d


def fits(f):
    return abs(f.numerator) < LIMIT and f.denominator < LIMIT


def frac_rows():
    out = []
    for _ in range(300):
        op = rng.choice(["+", "-", "*", "/", "<", ">", "=="])
        (n1, d1), (n2, d2) = small_fraction(), small_fraction()
        a, b = Fraction(n1, d1), Fraction(n2, d2)
        if op in "<>=" or op == "==":
            r = {"<": a < b, ">": a > b, "==": a == b}[op]
            res = "1/1" if r else "0/1"
        else:
            r = {"+": a + b, "-": a - b, "*": a * b, "/": a / b}[op]
            if r == 0:
                continue  # a zero result keeps its unreduced denominator
            res = "%d/%d" % (r.numerator, r.denominator) if fits(r) else "invalid"
        out.append("frac %s %d/%d %d/%d %s" % (op, n1, d1, n2, d2, res))
    for _ in range(60):
        terms = []
        for _ in range(4):
            v = 0
            while v == 0:
                v = rng.randrange(-70000, 70000)
            terms.append(v)
        n1, n2, d1, d2 = terms
        r = Fraction(n1 * n2, d1 * d2)
        if not fits(r):
            continue  # the halving path has its own hand-made cases
        out.append("frac4 %d %d %d %d %d/%d" % (n1, n2, d1, d2, r.numerator, r.denominator))
    return out


if __name__ == "__main__":
    for line in big_rows() + frac_rows():
        print(line)
