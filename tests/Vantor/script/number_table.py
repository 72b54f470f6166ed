# Prints the page functions' integer results for awkward inputs, one line
# per input: the script literal, then Round, Floor, Ceil and Frac.
import math

LO, HI = -2**31, 2**31 - 1


def clamp(x):
    if math.isnan(x):
        return 0
    if x >= HI:
        return HI
    if x <= LO:
        return LO
    return int(x)


def trunc(x):
    return x if math.isinf(x) or math.isnan(x) else float(math.trunc(x))


def round_(v):
    if math.isnan(v):
        return 0
    if math.isinf(v):
        return clamp(v)
    if v >= 0:
        return clamp(trunc(v + 0.5))
    i = trunc(v - 1)
    return clamp(i + trunc(v - i + 0.5))


def floor_(v):
    return 0 if math.isnan(v) else clamp(v if math.isinf(v) else float(math.floor(v)))


def ceil_(v):
    return 0 if math.isnan(v) else clamp(v if math.isinf(v) else float(math.ceil(v)))


def frac(v):
    if math.isnan(v) or math.isinf(v):
        return 0
    return clamp(trunc(100.0 * (v - math.floor(v)) + 0.5))


INPUTS = [
    ("NaN", float("nan")), ("Infinity", float("inf")), ("-Infinity", float("-inf")),
    ("2147483648", 2.0**31), ("-2147483648", -2.0**31), ("2147483647", 2.0**31 - 1),
    ("-2147483649", -2.0**31 - 1), ("2147483647.6", 2147483647.6), ("-2147483648.6", -2147483648.6),
    ("1e300", 1e300), ("-1e300", -1e300), ("2.5", 2.5), ("-2.5", -2.5), ("-2.6", -2.6),
    ("-0.5", -0.5), ("0.49999", 0.49999), ("3.14159", 3.14159), ("-1.25", -1.25), ("0.995", 0.995),
    ("5", 5.0), ("'12.7'", 12.7), ("'12.2'", 12.2), ("-7.5", -7.5), ("1e-9", 1e-9),
]

for text, v in INPUTS:
    print(text, round_(v), floor_(v), ceil_(v), frac(v), sep="\t")
