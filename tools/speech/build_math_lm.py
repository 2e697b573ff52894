#!/usr/bin/env python3
"""Builds the speech recogniser's language model of school-maths questions.

Writes, into resources/speech/ unless told otherwise:
  math-questions.lm    a trigram language model in ARPA text form
  math-questions.dict  the pronunciations of exactly the model's words

Training sentences come from templates of spoken maths questions filled with
random numbers, shapes and topics, from templates of how students talk around
them (conversation.py), and, for a small share, from everyday English sampled
from the general model of Debian's pocketsphinx-en-us over its most common words
(general_english.py); a fixed seed, so a run always writes the same files. No
sentence of the recognition benchmark (bench/speech/questions*.txt) is ever
kept: any generated sentence equal to one, or within one word of one (a word
changed, added or left out), is dropped, and the run says how many were.

Pronunciations come from the US English dictionary of Debian's
pocketsphinx-en-us; the few maths words it lacks are written out below, and
so are other ways of saying words it has in one way only.

Usage: tools/speech/build_math_lm.py [--out DIR] [--sentences N] [--dump FILE]
"""

import argparse
import collections
import math
import random
import re
import sys
from pathlib import Path

import conversation
import general_english

ROOT = Path(__file__).resolve().parents[2]
CMUDICT = Path("/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict")
BENCHMARK_QUESTIONS = sorted((ROOT / "bench" / "speech").glob("questions*.txt"))

# Maths words missing from the US English dictionary, in its phone set.
OWN_PRONUNCIATIONS = {
    "antiderivative": ["AE N T IY D ER IH V AH T IH V", "AE N T AY D ER IH V AH T IH V"],
    "bidmas": ["B IH D M AE S", "B IH D M AE Z"],
    "bisect": ["B AY S EH K T"],
    "bisector": ["B AY S EH K T ER"],
    "commutative": ["K AH M Y UW T AH T IH V"],
    "cosine": ["K OW S AY N"],
    "cuboid": ["K Y UW B OY D"],
    "decagon": ["D EH K AH G AA N"],
    "denominators": ["D IH N AA M AH N EY T ER Z"],
    "discriminant": ["D IH S K R IH M AH N AH N T"],
    "equilateral": ["IY K W AH L AE T ER AH L", "IY K W IH L AE T ER AH L", "IY K W AH L AE T R AH L",
                    "EH K W AH L AE T ER AH L"],
    "factorial": ["F AE K T AO R IY AH L"],
    "factorise": ["F AE K T ER AY Z"],
    "factorize": ["F AE K T ER AY Z"],
    "factorisation": ["F AE K T ER AH Z EY SH AH N"],
    "factorization": ["F AE K T ER AH Z EY SH AH N"],
    "factorised": ["F AE K T ER AY Z D"],
    "factorized": ["F AE K T ER AY Z D"],
    "factorising": ["F AE K T ER AY Z IH NG"],
    "factorizing": ["F AE K T ER AY Z IH NG"],
    "hcf": ["EY CH S IY EH F"],
    "heptagon": ["HH EH P T AH G AA N"],
    "hypotenuse": ["HH AY P AA T AH N UW S", "HH AY P AA T AH N Y UW S", "HH AY P AA T AH N UW Z",
                   "HH AY P AA T AH N Y UW Z"],
    "interquartile": ["IH N T ER K W AO R T AY L"],
    "lcm": ["EH L S IY EH M"],
    "maths": ["M AE TH S"],
    "nonagon": ["N AA N AH G AA N"],
    "parallelogram": ["P EH R AH L EH L AH G R AE M", "P AE R AH L EH L AH G R AE M"],
    "pemdas": ["P EH M D AA S", "P EH M D AE S"],
    "polygons": ["P AA L IY G AA N Z"],
    "protractor": ["P R OW T R AE K T ER"],
    "quadratics": ["K W AA D R AE T IH K S"],
    "quadrilateral": ["K W AA D R AH L AE T ER AH L", "K W AA D R IH L AE T ER AH L", "K W AA D R AH L AE T R AH L"],
    "quadrilaterals": ["K W AA D R AH L AE T ER AH L Z", "K W AA D R IH L AE T ER AH L Z"],
    "radian": ["R EY D IY AH N"],
    "radians": ["R EY D IY AH N Z"],
    "rhombus": ["R AA M B AH S"],
    "scalene": ["S K EY L IY N"],
    "semicircle": ["S EH M IY S ER K AH L"],
    "surd": ["S ER D"],
    "trapezium": ["T R AH P IY Z IY AH M"],
    "trapezoid": ["T R AE P AH Z OY D", "T R AE P IH Z OY D"],
    "trigonometry": ["T R IH G AH N AA M AH T R IY"],
    "trigonometric": ["T R IH G AH N AH M EH T R IH K"],
    "twelfths": ["T W EH L F TH S"],
}

# Further ways of saying words the dictionary has, added to its own.
OTHER_PRONUNCIATIONS = {
    "pythagoras": ["P AY TH AE G ER AH S", "P AY TH AE G AH R AH S", "P IH TH AE G ER AH S"],
    "pythagorean": ["P AY TH AE G ER IY AH N", "P AY TH AE G AO R IY AH N", "P IH TH AE G AO R IY AH N"],
    "theorem": ["TH IY R AH M", "TH IY ER AH M", "TH IH ER AH M"],
}

# Maths words that speakers of British and other non-rhotic English say
# without their R before a consonant or at the end ("faw" for four, "numbuh"):
# each gets that pronunciation too.
NON_RHOTIC_WORDS = [
    "four", "fourteen", "forty", "fourth", "fourths", "quarter", "quarters", "number", "numbers",
    "square", "squared", "squares", "over", "power", "powers", "perimeter", "diameter", "answer", "order",
    "factor", "factors", "sector", "centimeters", "meters", "millimeters", "kilometers", "integer",
    "integers", "numerator", "denominator", "third", "thirds", "thirty", "thirteen", "circle",
    "circumference", "more", "after", "parallelogram", "before", "first", "per", "percent", "percentage",
]
VOWELS = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY", "OW", "OY", "UH", "UW"}


def non_rhotic(pronunciation):
    phones = pronunciation.split()
    out = []
    for i, phone in enumerate(phones):
        following = phones[i + 1] if i + 1 < len(phones) else None
        before_consonant = following is None or following not in VOWELS
        if phone == "R" and out and out[-1] in VOWELS and before_consonant:
            continue
        if phone == "ER" and before_consonant:
            phone = "AH"
        out.append(phone)
    return " ".join(out)


# ---------------------------------------------------------------------------
# Words for numbers

ONES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
        "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def number_words(n, r=None):
    """Spoken form of 0 <= n < 1,000,000; with a random source, sometimes the
    British "one hundred and five"."""
    if n < 20:
        return ONES[n]
    if n < 100:
        return TENS[n // 10] + ("" if n % 10 == 0 else " " + ONES[n % 10])
    if n < 1000:
        head = ONES[n // 100] + " hundred"
        if n % 100 == 0:
            return head
        joint = " and " if r is not None and r.random() < 0.3 else " "
        return head + joint + number_words(n % 100, r)
    head = number_words(n // 1000, r) + " thousand"
    return head if n % 1000 == 0 else head + " " + number_words(n % 1000, r)


ORDINAL_PLURALS = {2: "halves", 3: "thirds", 4: "quarters", 5: "fifths", 6: "sixths", 7: "sevenths",
                   8: "eighths", 9: "ninths", 10: "tenths", 12: "twelfths", 100: "hundredths"}
ORDINALS = {2: "half", 3: "third", 4: "quarter", 5: "fifth", 6: "sixth", 7: "seventh", 8: "eighth",
            9: "ninth", 10: "tenth", 12: "twelfth", 100: "hundredth"}


class Slots:
    """Random fillers for the templates."""

    def __init__(self, r):
        self.r = r

    def pick(self, *options):
        choice = self.r.choice(options)
        return choice() if callable(choice) else choice

    def maybe(self, text, p=0.5):
        return text if self.r.random() < p else ""

    # numbers
    def small(self):
        return number_words(self.r.randint(0, 20))

    def number(self):
        r = self.r
        roll = r.random()
        if roll < 0.45:
            n = r.randint(0, 20)
        elif roll < 0.8:
            n = r.randint(21, 100)
        elif roll < 0.95:
            n = r.randint(101, 999)
        else:
            n = r.choice([1000, 2000, 5000, 10000, r.randint(1001, 99999)])
        return number_words(n, r)

    def signed(self):
        return self.pick("negative ", "minus ", "", "", "", "") + self.number()

    def decimal(self):
        digits = " ".join(ONES[self.r.randint(0, 9)] for _ in range(self.r.randint(1, 2)))
        return f"{self.number()} point {digits}"

    def fraction(self):
        r = self.r
        d = r.choice(list(ORDINALS))
        n = r.randint(1, 9 if d > 9 else d - 1 if d > 2 else 1)
        if r.random() < 0.25:
            return f"{number_words(n)} over {number_words(d)}"
        word = ORDINALS[d] if n == 1 else ORDINAL_PLURALS[d]
        article = self.pick("one", "a") if n == 1 else number_words(n)
        return f"{article} {word}"

    def quantity(self):
        return self.pick(self.number, self.number, self.number, self.decimal, self.fraction, self.signed)

    def number_list(self):
        items = [self.number() for _ in range(self.r.randint(2, 6))]
        return " ".join(items[:-1]) + " and " + items[-1]

    # algebra
    def variable(self):
        return self.pick("x", "x", "x", "y")

    def term(self, var=None):
        var = var or "x"
        coefficient = self.pick("", "", "two ", "three ", "four ", "five ", "six ", "seven ", "ten ",
                                "negative ", "a half ", lambda: self.small() + " ")
        power = self.pick("", "", " squared", " squared", " cubed", " to the power of four",
                          lambda: " to the power of " + self.small())
        return coefficient + var + power

    def polynomial(self, var=None):
        var = var or self.variable()
        parts = [self.term(var)]
        for _ in range(self.r.randint(0, 2)):
            parts.append(self.pick("plus", "minus") + " " + self.term(var))
        if self.r.random() < 0.7:
            parts.append(self.pick("plus", "minus") + " " + self.number())
        return " ".join(parts)

    def linear(self, var="x"):
        coefficient = self.pick("", "", "two ", "three ", "four ", "five ", lambda: self.small() + " ")
        return f"{coefficient}{var} {self.pick('plus', 'minus')} {self.small()}"

    def equation(self):
        var = self.variable()
        return self.pick(
            lambda: f"{self.polynomial(var)} equals {self.signed()}",
            lambda: f"{self.linear(var)} equals {self.linear(var)}",
            lambda: f"{self.linear(var)} equals {self.number()}",
            lambda: f"{self.term(var)} equals {self.number()}",
            lambda: f"{self.polynomial(var)} equals zero",
        )

    def function(self):
        return self.pick(
            self.polynomial,
            lambda: self.term("x"),
            "sine x", "sine of x", "cosine x", "cosine of x", "tan x", "tangent of x",
            "e to the x", "e to the power of x", "e to the power of two x",
            "the natural log of x", "log x", "log of x", "one over x", "one over x squared",
            "the square root of x", lambda: f"{self.small()} over x",
            lambda: f"x times {self.pick('sine x', 'e to the x', 'cosine x')}",
            lambda: f"sine of {self.small()} x", lambda: f"cosine of {self.small()} x",
        )

    # geometry
    SHAPES_2D = {
        "circle": [("radius",), ("diameter",)],
        "square": [("side",), ("side length",), ("side of length",)],
        "rectangle": [("length", "width"), ("length", "breadth"), ("base", "height")],
        "triangle": [("base", "height"), ("sides",)],
        "right triangle": [("legs",), ("base", "height"), ("sides",)],
        "right angled triangle": [("base", "height"), ("sides",)],
        "equilateral triangle": [("side",), ("side length",)],
        "isosceles triangle": [("base", "height"), ("equal sides",)],
        "interquartile": ["IH N T ER K W AO R T AY L"],
    "lcm": ["EH L S IY EH M"],
    "maths": ["M AE TH S"],
    "nonagon": ["N AA N AH G AA N"],
    "parallelogram": [("base", "height")],
        "trapezoid": [("parallel sides",), ("bases",), ("height",)],
        "trapezium": [("parallel sides",), ("height",)],
        "rhombus": [("diagonals",), ("side",)],
        "kite": [("diagonals",)],
        "semicircle": [("radius",), ("diameter",)],
        "regular hexagon": [("side",)],
        "regular pentagon": [("side",)],
        "sector": [("radius", "angle")],
    }
    SHAPES_3D = {
        "cube": [("side",), ("edge",), ("side length",)],
        "cuboid": [("length", "width"), ("length", "height")],
        "rectangular prism": [("length", "width"), ("length", "height")],
        "cylinder": [("radius", "height"), ("diameter", "height")],
        "cone": [("radius", "height"), ("radius", "slant height")],
        "sphere": [("radius",), ("diameter",)],
        "hemisphere": [("radius",)],
        "pyramid": [("base", "height")],
        "square based pyramid": [("base", "height")],
        "triangular prism": [("base", "height"), ("length",)],
    }
    POLYGONS = ["triangle", "square", "rectangle", "quadrilateral", "pentagon", "hexagon", "heptagon",
                "octagon", "nonagon", "decagon", "polygon", "parallelogram", "rhombus", "trapezoid", "kite",
                "regular hexagon", "regular pentagon", "regular octagon", "right triangle"]

    def unit(self):
        return self.pick("", "", "", " centimeters", " meters", " inches", " units", " feet",
                         " millimeters", " kilometers")

    def measured(self, dims):
        parts = []
        for dim in dims:
            parts.append(f"{self.pick('a', 'the', '')} {dim} {self.pick('', '', 'of ')}{self.quantity()}{self.unit()}"
                         .replace("  ", " ").strip())
        return " and ".join(parts)

    def shape2d(self):
        return self.r.choice(list(self.SHAPES_2D))

    def shape3d(self):
        return self.r.choice(list(self.SHAPES_3D))

    @staticmethod
    def article(phrase):
        return ("an " if phrase[0] in "aeiou" else "a ") + phrase


# ---------------------------------------------------------------------------
# Question templates

CONCEPTS = [
    "a prime number", "a composite number", "a function", "a fraction", "a decimal", "an integer",
    "a whole number", "a natural number", "a rational number", "an irrational number",
    "a real number", "a complex number", "an imaginary number", "a ratio", "a proportion",
    "a percentage", "an equation", "an expression", "an inequality", "a variable", "a constant",
    "a coefficient", "a polynomial", "a quadratic equation", "a linear equation", "a quadratic",
    "a matrix", "a vector", "a logarithm", "an exponent", "a power", "a derivative", "an integral",
    "a limit", "a set", "a subset", "probability", "the mean", "the median", "the mode", "the range",
    "the average", "standard deviation", "variance", "the slope", "the gradient", "the y intercept",
    "a coordinate", "the x axis", "a graph", "a circle", "a triangle", "an angle", "a right angle",
    "an acute angle", "an obtuse angle", "a reflex angle", "a straight angle",
    "parallel lines", "perpendicular lines", "a perpendicular bisector", "symmetry",
    "line symmetry", "rotational symmetry", "congruent triangles", "similar triangles",
    "an equilateral triangle", "an isosceles triangle", "a scalene triangle", "a right triangle",
    "the hypotenuse", "a polygon", "a regular polygon", "a quadrilateral", "a parallelogram",
    "a trapezoid", "a rhombus", "a kite", "a cuboid", "a prism", "a vertex", "an edge", "a face",
    "pythagoras theorem", "the pythagoras theorem", "the pythagorean theorem", "trigonometry",
    "calculus", "algebra", "geometry", "statistics", "arithmetic", "pi", "infinity", "a square root",
    "a cube root", "a square number", "a cube number", "a factorial", "a sequence",
    "an arithmetic sequence", "a geometric sequence", "a series", "the distributive property",
    "the commutative property", "the associative property", "place value", "the order of operations",
    "scientific notation", "standard form", "a factor", "a multiple", "a prime factor",
    "the least common multiple", "the highest common factor", "the greatest common factor",
    "the greatest common divisor", "the lowest common denominator", "a numerator", "a denominator",
    "an improper fraction", "a mixed number", "an equivalent fraction", "a reciprocal",
    "the unit circle", "a radian", "sine", "cosine", "tangent", "the sine rule", "the cosine rule",
    "the quadratic formula", "completing the square", "a simultaneous equation",
    "simultaneous equations", "the circumference", "the area", "the perimeter", "the volume",
    "the surface area", "a radius", "a diameter", "a chord", "an arc", "a sector", "a tangent line",
    "the discriminant", "a root of an equation", "a turning point", "a domain", "a range of a function",
    "an inverse function", "a composite function", "an exponential function", "a linear function",
    "a quadratic function", "differentiation", "integration", "the chain rule", "the product rule",
    "the quotient rule", "an antiderivative", "a histogram", "a bar graph", "a pie chart",
    "a scatter graph", "a frequency table", "a quartile", "the interquartile range", "a percentile",
    "a permutation", "a combination", "an outlier", "a bearing", "a transformation", "a reflection",
    "a rotation", "a translation", "an enlargement", "a scale factor", "a negative number",
    "an even number", "an odd number", "a remainder", "long division", "rounding",
    "significant figures", "decimal places", "an estimate", "compound interest", "simple interest",
    "speed distance and time", "density", "a ratio table", "a unit rate", "an identity",
    "a proof", "a theorem", "an axiom", "a binomial", "the binomial theorem", "a tree diagram",
    "a venn diagram", "factorisation", "factorization", "the mean value theorem",
]

PROCEDURES = [
    "add fractions", "subtract fractions", "multiply fractions", "divide fractions",
    "simplify fractions", "simplify a fraction", "add fractions with different denominators",
    "convert a fraction to a decimal", "convert a decimal to a fraction",
    "convert a fraction to a percentage", "convert a percentage to a fraction",
    "convert a decimal to a percentage", "convert a percentage to a decimal",
    "convert an improper fraction to a mixed number", "find a percentage of a number",
    "calculate percentage increase", "calculate percentage decrease", "work out percentages",
    "complete the square", "solve a quadratic equation", "solve quadratic equations",
    "solve linear equations", "solve an equation", "solve equations with fractions",
    "solve simultaneous equations", "solve inequalities", "factorise a quadratic",
    "factorise quadratics", "factor a quadratic", "factorize expressions", "expand brackets",
    "expand double brackets", "simplify expressions", "simplify algebraic expressions",
    "collect like terms", "find the slope of a line", "find the gradient of a line",
    "find the gradient of a curve", "find the equation of a line", "find the equation of a straight line",
    "find the midpoint of a line", "find the distance between two points",
    "find the slope between two points", "calculate the mean", "find the mean",
    "find the median", "find the mode", "find the range", "find the average", "calculate the average",
    "calculate standard deviation", "use the quadratic formula", "use the sine rule",
    "use the cosine rule", "use pythagoras theorem", "use the pythagorean theorem", "find the hypotenuse",
    "find the missing angle", "find the missing side", "find a missing angle in a triangle",
    "find the missing side of a right triangle", "round to the nearest ten",
    "round to two decimal places", "round decimals", "do long division", "multiply decimals",
    "divide decimals", "find the lowest common denominator", "find the least common multiple",
    "find the highest common factor", "find prime factors", "find the prime factorization",
    "write a number in standard form", "write numbers in scientific notation", "draw a graph",
    "plot points on a graph", "plot a straight line graph", "draw a pie chart",
    "differentiate a function", "integrate a function", "find the derivative", "find the integral",
    "find the limit", "find the inverse of a function", "find the inverse of a matrix",
    "multiply matrices", "add vectors", "find the determinant", "calculate compound interest",
    "calculate simple interest", "calculate speed", "find the nth term of a sequence",
    "find the sum of an arithmetic series", "measure an angle", "use a protractor",
    "bisect an angle", "find the area of a compound shape", "find the angles in a triangle",
    "find the interior angles of a polygon", "find the exterior angle of a polygon",
    "solve word problems", "check my answer", "find the value of x", "solve for x", "solve for y",
    "find the roots of a quadratic", "graph a quadratic function", "find the turning point",
    "calculate probability", "find the probability of an event", "use a tree diagram",
    "find the square root of a number", "find the cube root", "work out ratios",
    "share an amount in a ratio", "simplify a ratio", "calculate the scale factor",
]

CONSTANTS = ["pi", "e", "x", "y", "the golden ratio", "the square root of two", "zero factorial",
             "infinity minus infinity", "zero divided by zero"]

COMPARISONS = [
    ("mean", "median"), ("mean", "mode"), ("median", "mode"), ("mean", "average"), ("area", "perimeter"),
    ("area", "volume"), ("volume", "surface area"), ("radius", "diameter"), ("sine", "cosine"),
    ("a square", "a rectangle"), ("a square", "a rhombus"), ("a rhombus", "a parallelogram"),
    ("a factor", "a multiple"), ("a prime number", "a composite number"), ("an equation", "an expression"),
    ("an equation", "an inequality"), ("a fraction", "a ratio"), ("a fraction", "a decimal"),
    ("permutations", "combinations"), ("a permutation", "a combination"), ("speed", "velocity"),
    ("a derivative", "an integral"), ("slope", "gradient"), ("rational", "irrational numbers"),
    ("a circle", "a sphere"), ("a cylinder", "a cone"), ("a prism", "a pyramid"),
    ("similar", "congruent triangles"), ("an acute angle", "an obtuse angle"),
    ("a linear equation", "a quadratic equation"), ("mass", "weight"), ("a chord", "a diameter"),
    ("the highest common factor", "the least common multiple"), ("integers", "whole numbers"),
    ("a trapezoid", "a parallelogram"), ("x", "y"), ("sine", "tangent"), ("cosine", "tangent"),
]

EVENTS = [
    "getting heads", "getting tails", "getting two heads", "getting a head and a tail",
    "rolling a six", "rolling a three", "rolling an even number", "rolling an odd number",
    "rolling two sixes", "rolling a number greater than four", "drawing a red card",
    "drawing an ace", "drawing a king", "drawing a heart", "picking a red ball",
    "picking a blue ball", "picking a vowel", "it raining tomorrow", "winning the game",
]
EVENT_CONTEXTS = ["", "", " when tossing a coin", " when flipping a coin", " when i flip a coin",
                  " when rolling a dice", " with a fair dice", " when rolling a die",
                  " from a deck of cards", " from a bag", " with two coins", " on a spinner",
                  " if i toss a coin twice", " with two dice"]

WHATS = "what's"
ASK_VALUE = ["what is", "what is", "what is", "what's", "calculate", "work out", "find",
             "how much is", "can you calculate", "can you work out", "please calculate", "tell me",
             "what do you get for", "solve", "evaluate", "help me with", "what does", "i need"]
ASK_EXPLAIN = ["explain", "can you explain", "please explain", "could you explain", "tell me about",
               "help me understand", "teach me", "i don't understand", "i do not understand",
               "describe", "define", "give me an example of", "what is meant by"]
HOW = ["how do i", "how do you", "how do we", "how to", "how can i", "how would i", "how should i",
       "can you show me how to", "explain how to", "please explain how to", "what are the steps to",
       "teach me how to", "show me how to", "i need help to", "what is the best way to",
       "what is the easiest way to", "is there an easy way to"]


def arithmetic(s):
    op = s.pick("plus", "minus", "times", "multiplied by", "divided by", "over", "add", "take away",
                "plus", "minus", "times", "divided by")
    value = s.pick(lambda: f"{s.quantity()} {op} {s.quantity()}",
                   lambda: f"{s.signed()} {op} {s.signed()}",
                   lambda: f"{s.number()} {op} {s.number()} {s.pick('plus', 'minus', 'times', 'divided by')} {s.number()}")
    tail = s.pick("", "", "", "", " please", " exactly", " in fractions", " as a decimal", " as a fraction")
    return f"{s.pick(*ASK_VALUE)} {value}{tail}"


def powers_and_roots(s):
    a = s.number()
    return s.pick(
        lambda: f"{s.pick(*ASK_VALUE)} {a} squared",
        lambda: f"{s.pick(*ASK_VALUE)} {a} cubed",
        lambda: f"{s.pick(*ASK_VALUE)} {s.small()} to the power of {s.small()}",
        lambda: f"{s.pick(*ASK_VALUE)} {s.small()} to the {s.pick('second', 'third', 'fourth', 'fifth', 'power of')} {s.maybe('power')}".strip(),
        lambda: f"{s.pick(*ASK_VALUE)} the {s.pick('square', 'square', 'cube', 'fourth')} root of {a}",
        lambda: f"{s.pick(*ASK_VALUE)} the square root of {a} {s.pick('plus', 'times', 'minus')} {s.number()}",
        lambda: f"{s.pick(*ASK_VALUE)} {s.small()} factorial",
        lambda: f"{s.pick(*ASK_VALUE)} {a} percent of {s.number()}",
        lambda: f"{s.pick(*ASK_VALUE)} {a} as a percentage of {s.number()}",
        lambda: f"{s.pick('increase', 'decrease', 'reduce')} {s.number()} by {s.number()} percent",
        lambda: f"{s.pick(*ASK_VALUE)} log {s.pick('base', '')} {s.small()} of {a}".replace("  ", " "),
        lambda: f"{s.pick(*ASK_VALUE)} the {s.pick('log', 'natural log', 'logarithm')} of {a}",
        lambda: f"is {a} a {s.pick('prime', 'square', 'cube', 'prime', 'perfect square', 'even', 'odd')} number",
        lambda: f"is {a} divisible by {s.small()}",
        lambda: f"{s.pick('what are', 'find', 'list', 'tell me')} the {s.pick('factors', 'prime factors', 'multiples', 'first five multiples')} of {a}",
        lambda: f"{s.pick('what is', 'find', 'calculate')} the {s.pick('least common multiple', 'lowest common multiple', 'highest common factor', 'greatest common factor', 'greatest common divisor', 'lcm', 'hcf')} of {s.number()} and {s.number()}",
        lambda: f"{s.pick('write', 'express', 'convert')} {s.number()} in {s.pick('standard form', 'scientific notation', 'roman numerals', 'binary', 'words')}",
        lambda: f"round {s.decimal()} to {s.pick('the nearest whole number', 'one decimal place', 'two decimal places', 'the nearest ten', 'the nearest tenth', 'the nearest hundred')}",
        lambda: f"what is the {s.pick('reciprocal', 'inverse', 'opposite', 'absolute value', 'square', 'cube', 'double', 'half')} of {s.quantity()}",
    )


def fractions(s):
    return s.pick(
        lambda: f"{s.pick('convert', 'change', 'write', 'turn')} {s.fraction()} {s.pick('to', 'into', 'as')} a {s.pick('decimal', 'percentage', 'percent', 'fraction', 'mixed number')}",
        lambda: f"{s.pick('convert', 'change', 'write')} {s.decimal()} {s.pick('to', 'into', 'as')} a {s.pick('fraction', 'percentage')}",
        lambda: f"{s.pick('convert', 'change', 'write')} {s.number()} percent {s.pick('to', 'into', 'as')} a {s.pick('fraction', 'decimal')}",
        lambda: f"{s.pick(*ASK_VALUE)} {s.fraction()} {s.pick('plus', 'minus', 'times', 'divided by', 'of', 'add')} {s.fraction()}",
        lambda: f"{s.pick(*ASK_VALUE)} {s.fraction()} of {s.number()}",
        lambda: f"simplify {s.fraction()}",
        lambda: f"simplify {s.number()} over {s.number()}",
        lambda: f"which is bigger {s.fraction()} or {s.fraction()}",
        lambda: f"is {s.fraction()} {s.pick('bigger', 'smaller', 'greater', 'less')} than {s.fraction()}",
        lambda: f"what fraction of {s.number()} is {s.number()}",
        lambda: f"what is {s.fraction()} as a {s.pick('decimal', 'percentage')}",
    )


def algebra(s):
    verb_on_expression = s.pick("simplify", "factorise", "factorize", "factor", "expand", "evaluate",
                                "differentiate", "integrate", "graph", "plot", "solve")
    return s.pick(
        lambda: f"{s.pick('solve', 'solve', 'how do i solve', 'how do you solve', 'can you solve', 'help me solve', 'find x if', 'find x when', 'solve for x', 'what is x if', 'what is x when')} {s.equation()}",
        lambda: f"{s.pick('solve', 'solve for y', 'find y if')} {s.linear('y')} equals {s.number()}",
        lambda: f"{verb_on_expression} {s.polynomial()}",
        lambda: f"{s.pick('expand', 'expand the brackets', 'multiply out', 'simplify')} {s.linear()} times {s.linear()}",
        lambda: f"{s.pick('expand', 'simplify')} {s.linear()} all squared",
        lambda: f"{s.pick('factorise', 'factorize', 'factor')} x squared {s.pick('plus', 'minus')} {s.number()} x {s.pick('plus', 'minus')} {s.number()}",
        lambda: f"{s.pick('factorise', 'factorize', 'factor')} x squared minus {s.number()}",
        lambda: f"{s.pick('what is', 'find', 'calculate')} the {s.pick('slope', 'gradient', 'y intercept', 'x intercept')} of {s.pick('the line', 'the graph of', '')} y equals {s.linear()}".replace("  ", " "),
        lambda: f"{s.pick('what is', 'find')} the {s.pick('vertex', 'turning point', 'roots', 'axis of symmetry', 'minimum', 'maximum')} of y equals {s.polynomial('x')}",
        lambda: f"if x equals {s.signed()} what is {s.polynomial('x')}",
        lambda: f"{s.pick('what is', 'evaluate', 'find')} {s.polynomial('x')} when x {s.pick('equals', 'is')} {s.signed()}",
        lambda: f"{s.pick('solve', 'solve the simultaneous equations')} {s.linear('x')} plus y equals {s.number()} and x minus y equals {s.number()}",
        lambda: f"solve {s.linear()} is {s.pick('greater than', 'less than', 'more than', 'greater than or equal to')} {s.number()}",
        lambda: f"what is the {s.pick('quadratic formula', 'formula for the roots of a quadratic', 'discriminant of', 'equation of the line through')} {s.maybe(s.polynomial())}".strip(),
        lambda: f"find the {s.pick('nth term', 'next term', 'sum', 'common difference', 'tenth term')} of {s.number()} {s.number()} {s.number()} {s.number()}",
        lambda: f"find the {s.pick('equation of the line', 'gradient of the line', 'distance', 'midpoint')} {s.pick('through', 'between')} {s.small()} {s.small()} and {s.small()} {s.small()}",
    )


def calculus(s):
    f = s.function()
    return s.pick(
        lambda: f"{s.pick('find', 'what is', 'calculate', 'work out')} the {s.pick('derivative', 'first derivative', 'second derivative', 'integral', 'antiderivative', 'derivative', 'integral')} of {f}",
        lambda: f"{s.pick('differentiate', 'integrate', 'how do i differentiate', 'how do you integrate', 'how to differentiate', 'how do i integrate')} {f}",
        lambda: f"{s.pick('what is', 'find', 'calculate', 'evaluate')} the limit of {f} as x {s.pick('approaches', 'tends to', 'goes to')} {s.pick('zero', 'infinity', 'infinity', 'one', s.small(), 'negative infinity')}",
        lambda: f"integrate {f} from {s.small()} to {s.small()}",
        lambda: f"what is the {s.pick('definite integral', 'area under the curve')} of {f} from {s.small()} to {s.small()}",
        lambda: f"{s.pick('find', 'what is')} the {s.pick('gradient', 'slope', 'equation of the tangent')} of {s.pick('the curve', '')} y equals {f} at x equals {s.small()}".replace("  ", " "),
        lambda: f"what is d y by d x {s.pick('if', 'when')} y equals {f}",
        lambda: f"{s.pick('find', 'what are')} the {s.pick('stationary points', 'turning points', 'maximum', 'minimum')} of {f}",
    )


def geometry(s):
    shape2, shape3 = s.shape2d(), s.shape3d()
    prop2 = "circumference" if shape2 in ("circle",) and s.r.random() < 0.4 else s.pick("area", "area", "perimeter")
    prop3 = s.pick("volume", "volume", "surface area")
    dims2 = s.r.choice(Slots.SHAPES_2D[shape2])
    dims3 = s.r.choice(Slots.SHAPES_3D[shape3])
    ask = s.pick("what is", "what is", "find", "calculate", "work out", "how do i find", "how do you find",
                 "how do i calculate", "how do you calculate", "how to find", "how to calculate",
                 "what is the formula for", "what's", "tell me", "can you find", "help me find")
    polygon = s.r.choice(Slots.POLYGONS)
    return s.pick(
        lambda: f"{ask} the {prop2} of {Slots.article(shape2)}",
        lambda: f"{ask} the {prop2} of {Slots.article(shape2)} with {s.measured(dims2)}",
        lambda: f"{ask} the {prop2} of {Slots.article(shape2)} {s.pick('whose', 'if the', 'when the')} {dims2[0]} is {s.quantity()}{s.unit()}",
        lambda: f"{ask} the {prop3} of {Slots.article(shape3)}",
        lambda: f"{ask} the {prop3} of {Slots.article(shape3)} with {s.measured(dims3)}",
        lambda: f"{ask} the {s.pick('radius', 'diameter', 'area', 'circumference')} of a circle {s.pick('with', 'of')} {s.pick('radius', 'diameter', 'area', 'circumference')} {s.quantity()}{s.unit()}",
        lambda: f"{ask} the {s.pick('hypotenuse', 'missing side', 'third side', 'length of the hypotenuse', 'missing angle')} of a {s.pick('right triangle', 'right angled triangle', 'triangle')}{s.maybe(' with sides ' + s.number() + ' and ' + s.number())}",
        lambda: f"{ask} the {s.pick('diagonal', 'side', 'side length', 'area')} of a {s.pick('square', 'rectangle', 'cube')} {s.pick('with', 'of')} {s.pick('side', 'area', 'length', 'perimeter')} {s.number()}{s.unit()}",
        lambda: f"how many {s.pick('degrees are', 'degrees are there', 'sides are', 'sides are there', 'angles are', 'diagonals are')} in {Slots.article(polygon)}",
        lambda: f"how many {s.pick('sides', 'angles', 'vertices', 'edges', 'faces', 'corners', 'lines of symmetry', 'diagonals')} does {Slots.article(s.pick(polygon, shape3))} have",
        lambda: f"what is the sum of the {s.pick('', 'interior ', 'exterior ', 'inside ')}angles {s.pick('in', 'of')} {Slots.article(polygon)}",
        lambda: f"{s.pick('what is', 'find', 'what is the size of')} {s.pick('each interior angle', 'each exterior angle', 'one angle', 'the third angle')} {s.pick('in', 'of')} {Slots.article(polygon)}",
        lambda: f"{s.pick('find', 'what is', 'calculate')} the missing angle {s.pick('if', 'when')} the other {s.pick('two angles are', 'angles are')} {s.number()} and {s.number()}{s.maybe(' degrees')}",
        lambda: f"what is the {s.pick('sine', 'cosine', 'tangent', 'tan', 'sine', 'cosine')} of {s.pick('thirty', 'forty five', 'sixty', 'ninety', 'zero', 'one hundred eighty', s.number)} {s.pick('degrees', 'degrees', 'radians', '')}".strip(),
        lambda: f"{s.pick('convert', 'change')} {s.number()} {s.pick('degrees to radians', 'radians to degrees', 'centimeters to meters', 'meters to centimeters', 'inches to centimeters', 'kilometers to meters', 'minutes to hours')}",
        lambda: f"if two angles are {s.pick('complementary', 'supplementary', 'equal')} and one is {s.number()} degrees what is the other",
        lambda: f"is a {s.pick('square', 'rhombus', 'rectangle', 'kite')} a {s.pick('rectangle', 'parallelogram', 'rhombus', 'square', 'quadrilateral')}",
        lambda: f"{s.pick('prove', 'show', 'explain why')} the angles in a {s.pick('triangle', 'quadrilateral')} add up to {s.pick('one hundred eighty', 'three hundred sixty', 'one hundred and eighty', 'three hundred and sixty')} degrees",
    )


def statistics(s):
    measure = s.pick("mean", "median", "mode", "range", "average", "standard deviation", "mean", "median",
                     "interquartile range", "variance")
    return s.pick(
        lambda: f"{s.pick('find', 'what is', 'calculate', 'work out', WHATS)} the {measure} of {s.number_list()}",
        lambda: f"{s.pick('how do i find', 'how do you calculate', 'how to find', 'how do you find', 'what is')} the {measure}{s.maybe(' of a set of numbers')}",
        lambda: f"what is the probability of {s.r.choice(EVENTS)}{s.r.choice(EVENT_CONTEXTS)}",
        lambda: f"{s.pick('if i', 'when you', 'if you')} {s.pick('toss a coin', 'flip a coin', 'roll a dice', 'roll two dice', 'roll a die')} {s.pick('what is the probability of', 'what are the chances of', 'how likely is')} {s.r.choice(EVENTS)}",
        lambda: f"{s.pick('how many ways', 'in how many ways')} can {s.number()} {s.pick('people', 'books', 'letters', 'students')} be {s.pick('arranged', 'chosen', 'seated')}",
        lambda: f"what is {s.small()} {s.pick('choose', 'permute')} {s.small()}",
    )


def concepts(s):
    concept = s.r.choice(CONCEPTS)
    a, b = s.r.choice(COMPARISONS)
    return s.pick(
        lambda: f"what is {concept}",
        lambda: f"what is {concept}",
        lambda: f"{s.pick(*ASK_EXPLAIN)} {concept}",
        lambda: f"{s.pick('explain', 'can you explain', 'tell me', 'please tell me')} what {concept} is",
        lambda: f"what does {concept} mean",
        lambda: f"what is {concept} used for",
        lambda: f"why do we {s.pick('use', 'need', 'learn')} {concept}",
        lambda: f"how does {concept} work",
        lambda: f"{s.pick('what are the rules of', 'what is the formula for', 'what is the definition of', 'what are the properties of', 'give an example of')} {concept}",
        lambda: f"what is the difference between {a} and {b}",
        lambda: f"{s.pick('what is', WHATS)} the value of {s.r.choice(CONSTANTS)}",
        lambda: f"{s.pick('who', 'when')} {s.pick('invented', 'discovered')} {concept}",
        lambda: f"is {s.pick('zero', 'one', 'two', 'pi', 'infinity', 'the square root of two', s.number)} {s.pick('a prime number', 'an even number', 'a rational number', 'an irrational number', 'an integer', 'a number', 'a whole number')}",
    )


def procedures(s):
    return f"{s.pick(*HOW)} {s.r.choice(PROCEDURES)}"


def homework(s):
    return s.pick(
        lambda: f"{s.pick('i need help with', 'help me with', 'can you help me with', 'i am stuck on', 'i am confused about', 'i have a question about')} {s.pick('my', 'this', 'a')} {s.pick('maths', 'math', 'algebra', 'geometry', 'fractions', 'trigonometry', 'calculus', 'statistics', 'probability')} {s.pick('homework', 'question', 'problem', 'test', 'exam', 'worksheet')}",
        lambda: f"{s.pick('a', 'the', 'one')} {s.pick('train', 'car', 'bus', 'cyclist')} {s.pick('travels', 'goes', 'moves')} {s.number()} {s.pick('kilometers', 'miles', 'meters')} in {s.number()} {s.pick('hours', 'minutes', 'seconds')} what is its {s.pick('speed', 'average speed')}",
        lambda: f"if {s.pick('a shirt', 'a book', 'a pen', 'a toy', 'a bag')} costs {s.number()} {s.pick('dollars', 'rupees', 'pounds')} {s.pick('and is', 'with a')} {s.number()} percent {s.pick('discount', 'off', 'tax')} what is the {s.pick('price', 'final price', 'new price', 'cost')}",
        lambda: f"{s.pick('john', 'sara', 'ali', 'maya', 'tom', 'a student')} has {s.number()} {s.pick('apples', 'sweets', 'marbles', 'pencils', 'books')} and {s.pick('gives away', 'eats', 'buys', 'loses', 'shares')} {s.number()} how many {s.pick('are left', 'does he have', 'does she have', 'remain')}",
        lambda: f"{s.pick('share', 'divide', 'split')} {s.number()} in the ratio {s.small()} to {s.small()}",
        lambda: f"what is {s.pick('the simple interest', 'the compound interest')} on {s.number()} at {s.number()} percent for {s.small()} years",
        lambda: f"{s.pick('is', 'is this', 'check if')} {s.pick('my answer', 'the answer', 'it')} {s.pick('right', 'correct', 'wrong')}",
    )


MATHS_FAMILIES = [  # (weight, template)
    (14, arithmetic), (12, powers_and_roots), (8, fractions), (16, algebra), (8, calculus),
    (18, geometry), (7, statistics), (14, concepts), (10, procedures), (3, homework),
]


def maths_question(s):
    return s.r.choices([t for _, t in MATHS_FAMILIES], [w for w, _ in MATHS_FAMILIES])[0](s)


def talk(s):
    return conversation.talk(s, lambda: maths_question(s), CONCEPTS, PROCEDURES)


FAMILIES = MATHS_FAMILIES + [(30, talk)]


def normalise(sentence):
    words = re.sub(r"[^a-z' ]", " ", sentence.lower()).split()
    return " ".join(words)


class BenchmarkQuestions:
    """The benchmark's questions, which no training sentence may equal or come
    within one word of (one word changed, added or left out)."""

    def __init__(self, files):
        self.questions = collections.defaultdict(list)
        for questions in files:
            for line in questions.read_text(encoding="utf-8").splitlines():
                if line.strip() and not line.startswith("#"):
                    words = normalise(line).split()
                    self.questions[len(words)].append(words)

    @staticmethod
    def _one_apart(longer, shorter):
        for i in range(len(shorter)):
            if longer[i] != shorter[i]:
                return longer[i + 1:] == shorter[i:]
        return True

    def near(self, sentence):
        words = sentence.split()
        n = len(words)
        for question in self.questions.get(n, ()):
            if sum(a != b for a, b in zip(words, question)) <= 1:
                return True
        return any(self._one_apart(words, q) for q in self.questions.get(n - 1, ())) or \
            any(self._one_apart(q, words) for q in self.questions.get(n + 1, ()))


def generate(count, seed, excluded):
    r = random.Random(seed)
    s = Slots(r)
    weights = [w for w, _ in FAMILIES]
    templates = [t for _, t in FAMILIES]
    sentences, seen = [], set()
    dropped = 0
    attempts = 0
    while len(sentences) < count and attempts < count * 50:
        attempts += 1
        sentence = normalise(conversation.wrap(s, r.choices(templates, weights)[0](s)))
        if not sentence or sentence in seen:
            continue
        seen.add(sentence)
        if excluded.near(sentence):
            dropped += 1
            continue
        sentences.append(sentence)
    return sentences, dropped


# ---------------------------------------------------------------------------
# The ARPA trigram model: absolute discounting with back-off

def count_ngrams(sentences):
    counts = [collections.Counter() for _ in range(3)]
    for sentence in sentences:
        words = ["<s>"] + sentence.split() + ["</s>"]
        for i in range(len(words)):
            for order in range(1, 4):
                if i + order <= len(words):
                    gram = tuple(words[i:i + order])
                    if order == 1 and gram == ("<s>",):
                        continue
                    counts[order - 1][gram] += 1
    return counts


def discount_for(counter):
    """Ney's estimate D = n1 / (n1 + 2 n2), from how many n-grams occur once and twice."""
    n1 = sum(1 for c in counter.values() if c == 1)
    n2 = sum(1 for c in counter.values() if c == 2)
    return 0.5 if n1 + n2 == 0 else max(0.05, min(0.95, n1 / (n1 + 2 * n2)))


def build_model(sentences, min_trigram_count):
    unigrams, bigrams, all_trigrams = count_ngrams(sentences)
    trigrams = collections.Counter({g: c for g, c in all_trigrams.items() if c >= min_trigram_count})

    total = sum(unigrams.values())
    prob = {1: {g: c / total for g, c in unigrams.items()}}
    prob[1][("<s>",)] = 0.0  # written as -99: never predicted, only a history

    def conditional(counter, lower_prob, lower_key):
        discount = discount_for(counter)
        history_totals, followers = collections.Counter(), collections.defaultdict(list)
        for gram, c in counter.items():
            history_totals[gram[:-1]] += c
            followers[gram[:-1]].append(gram)
        # The history totals come from the full counts of the next lower order so
        # that pruned n-grams leave their mass to the back-off.
        probabilities, backoffs = {}, {}
        for history, grams in followers.items():
            history_count = history_totals[history]
            full = full_history_counts.get(history, history_count)
            for gram in grams:
                probabilities[gram] = (counter[gram] - discount) / full
            left = 1.0 - sum(probabilities[g] for g in grams)
            lower_mass = sum(lower_prob(lower_key(g)) for g in grams)
            backoffs[history] = left / max(1e-12, 1.0 - lower_mass)
        return probabilities, backoffs

    # How often each history is followed by anything (its count as a prefix).
    full_history_counts = collections.Counter()
    for gram, c in bigrams.items():
        full_history_counts[gram[:1]] += c
    for gram, c in all_trigrams.items():
        full_history_counts[gram[:2]] += c

    prob[2], backoff1 = conditional(bigrams, lambda g: prob[1][g], lambda g: g[1:])

    def bigram_or_backoff(gram):
        if gram in prob[2]:
            return prob[2][gram]
        return backoff1.get(gram[:1], 1.0) * prob[1][gram[1:]]

    prob[3], backoff2 = conditional(trigrams, bigram_or_backoff, lambda g: g[1:])
    return prob, {1: backoff1, 2: backoff2}


def write_arpa(path, prob, backoff):
    def log10(p):
        return -99.0 if p <= 0 else math.log10(p)

    lines = ["\\data\\"]
    for order in (1, 2, 3):
        lines.append(f"ngram {order}={len(prob[order])}")
    for order in (1, 2, 3):
        lines.append("")
        lines.append(f"\\{order}-grams:")
        for gram in sorted(prob[order]):
            text = f"{log10(prob[order][gram]):.4f}\t{' '.join(gram)}"
            if order < 3 and gram in backoff[order]:
                text += f"\t{log10(backoff[order][gram]):.4f}"
            lines.append(text)
    lines.append("")
    lines.append("\\end\\")
    path.write_text("\n".join(lines) + "\n", encoding="ascii")


def check_model(prob, backoff):
    """Every history's next-word distribution sums to one (within rounding)."""
    vocabulary = [g[0] for g in prob[1] if g != ("<s>",)]

    def p(w, history):
        gram = history + (w,)
        if gram in prob[len(gram)]:
            return prob[len(gram)][gram]
        return backoff[len(history)].get(history, 1.0) * p(w, history[1:])

    histories = [("<s>",), ("what",), ("the", "area"), ("<s>", "what"), ("square", "root")]
    for history in histories:
        if history not in backoff[len(history)]:
            continue
        total = sum(p(w, history) for w in vocabulary)
        if abs(total - 1.0) > 1e-3:
            sys.exit(f"model check failed: P(. | {' '.join(history)}) sums to {total:.5f}")


# ---------------------------------------------------------------------------
# The dictionary

def dictionary_words():
    with CMUDICT.open(encoding="utf-8") as source:
        return {line.split(None, 1)[0].split("(")[0] for line in source if line.strip()}


def write_dictionary(path, words):
    entries = collections.defaultdict(list)
    pattern = re.compile(r"^(\S+?)(\(\d+\))?\s+(.+)$")
    with CMUDICT.open(encoding="utf-8") as source:
        for line in source:
            match = pattern.match(line.strip())
            if match and match.group(1) in words:
                entries[match.group(1)].append(match.group(3).strip())
    for word, pronunciations in OWN_PRONUNCIATIONS.items():
        if word in words and not entries[word]:
            entries[word] = list(pronunciations)
    for word, pronunciations in OTHER_PRONUNCIATIONS.items():
        if word in words:
            entries[word] += [p for p in pronunciations if p not in entries[word]]
    for word in NON_RHOTIC_WORDS:
        if word in words:
            entries[word] += [p for p in map(non_rhotic, entries[word]) if p not in entries[word]]
    missing = sorted(w for w in words if not entries[w])
    if missing:
        sys.exit("no pronunciation for: " + ", ".join(missing))
    lines = []
    for word in sorted(words):
        for i, pronunciation in enumerate(entries[word]):
            name = word if i == 0 else f"{word}({i + 1})"
            lines.append(f"{name} {pronunciation}")
    path.write_text("\n".join(lines) + "\n", encoding="ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=ROOT / "resources" / "speech")
    parser.add_argument("--sentences", type=int, default=40000)
    parser.add_argument("--seed", type=int, default=20240611)
    parser.add_argument("--min-trigram-count", type=int, default=2)
    parser.add_argument("--general-words", type=int, default=1200,
                        help="how many of the most common everyday words join the vocabulary")
    parser.add_argument("--general-share", type=float, default=0.15,
                        help="the share of training sentences sampled from everyday English")
    parser.add_argument("--dump", type=Path, help="also write the training sentences to this file")
    args = parser.parse_args()

    excluded = BenchmarkQuestions(BENCHMARK_QUESTIONS)
    general_count = round(args.sentences * args.general_share) if args.general_words > 0 else 0
    sentences, dropped = generate(args.sentences - general_count, args.seed, excluded)
    if general_count:
        general = general_english.GeneralModel()
        pronounced = dictionary_words()
        vocabulary = {w for sentence in sentences for w in sentence.split()}
        vocabulary |= set(general.most_common(args.general_words,
                                              lambda w: w in pronounced and re.fullmatch(r"[a-z']+", w)))
        everyday = [normalise(line) for line in
                    general_english.sample_sentences(general, vocabulary, general_count, random.Random(args.seed))]
        kept = [line for line in everyday if line and not excluded.near(line)]
        dropped += len(everyday) - len(kept)
        sentences += kept
    assert not any(excluded.near(sentence) for sentence in sentences)

    prob, backoff = build_model(sentences, args.min_trigram_count)
    check_model(prob, backoff)
    args.out.mkdir(parents=True, exist_ok=True)
    write_arpa(args.out / "math-questions.lm", prob, backoff)
    words = {g[0] for g in prob[1] if g[0] not in ("<s>", "</s>")}
    write_dictionary(args.out / "math-questions.dict", words)
    if args.dump:
        args.dump.write_text("\n".join(sentences) + "\n", encoding="ascii")
    print(f"{len(sentences)} training sentences ({general_count} of them everyday English; "
          f"{dropped} equal to or within one word of a benchmark question dropped), "
          f"{len(words)} words, n-grams {len(prob[1])} / {len(prob[2])} / {len(prob[3])}")


if __name__ == "__main__":
    main()
