#!/usr/bin/python3
"""Writes mapmode_oracle.txt: scaling and logic-to-pixel cases with results
computed exactly with Python's integers and fractions.

Run: /usr/bin/python3 mapmode_oracle.py > mapmode_oracle.txt

Lines:
  five <value> <a> <b> <c> <d> <result>   value*a*b/(c*d), halves away from 0
  three <value> <a> <b> <result>          value*a/b, halves away from 0
  l2p <n> <dpi> <num> <den> <result>      n*dpi*num/den, halves up
Results are exact; beyond the 32-bit range the big-integer path gives 0.
"""
import math
import random
from fractions import Fraction

rng = random.Random(20261217)


def half_away(q):
    r = math.floor(abs(q) + Fraction(1, 2))
    return r if q >= 0 else -r


def term(big):
    if big:
        return rng.choice([-1, 1]) * rng.randrange(1, 2 ** 40)
    return rng.choice([-1, 1]) * rng.randrange(1, 100000)



def divisor_for(product):
    """A divisor that brings the product back into the 32-bit range,
    mostly; every tenth case overflows on purpose."""
    if rng.randrange(10) == 0:
        return rng.randrange(1, 1000)
    return abs(product) // rng.randrange(1, 2 ** 30) + 1


for i in range(120):
    big = i % 2 == 1
    v, a, b = term(big), term(False), term(big and i % 4 == 1)
    d = abs(term(False))
    c = max(1, divisor_for(v * a * b) // d) if big else abs(term(False))
    print("five", v, a, b, c, d, half_away(Fraction(v * a * b, c * d)))
for i in range(80):
    v, a = term(i % 2 == 1), term(False)
    b = divisor_for(v * a)
    print("three", v, a, b, half_away(Fraction(v * a, b)))
for i in range(80):
    n = rng.choice([-1, 1]) * rng.randrange(0, 2 ** (20 if i % 2 else 40))
    dpi = rng.choice([72, 96, 300, 600])
    num = rng.randrange(1, 60)
    den = divisor_for(n * dpi * num) if i % 2 == 0 else rng.randrange(1, 3000)
    print("l2p", n, dpi, num, den, math.floor(Fraction(n * dpi * num, den) + Fraction(1, 2)))
