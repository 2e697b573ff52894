"""How students talk around a maths question: openers and fillers, what a
teacher or a book said, answers they got, what comes next, letters and parts of
a question, yes-or-no questions about shapes and rules, requests to go through
something again. Used by build_math_lm.py, which hands in its slot filler `s`
(numbers, shapes, expressions), a maker of whole maths questions, and its lists
of concepts and procedures.
"""

OPENERS = [
    "so", "okay", "okay so", "um", "uh", "well", "right", "right so", "hi", "hello", "hey", "excuse me",
    "sorry", "quick question", "i have a question", "i have a quick question", "can i ask", "can i ask you",
    "can you help me", "please help", "i need help", "i'm stuck", "i am stuck", "so basically", "actually",
    "one more question", "another question", "also", "and", "but", "wait", "hmm", "yes", "no", "thanks",
    "thank you", "i was wondering", "i wanted to ask", "i'm confused", "i am confused",
]
CLOSERS = [
    "please", "again", "step by step", "is that right", "is that true", "is that correct",
    "does that sound right", "does that make sense", "can you explain", "can you explain it",
    "can you explain why", "thanks", "thank you", "i don't get it", "i don't understand", "why",
    "with an example", "in simple words", "in simple terms", "simply", "for my homework", "for my test",
    "for the exam", "quickly", "one more time", "i think", "or not", "right", "for me", "please help",
    "if you can", "i'm not sure", "i am not sure", "by hand", "without a calculator", "on a calculator",
]
WHO = [
    "my teacher", "the teacher", "our teacher", "my tutor", "my maths teacher", "my math teacher",
    "my friend", "my mum", "my mom", "my dad", "my brother", "my sister", "the book", "the textbook",
    "the worksheet", "the question", "the answer key", "the answers", "the video", "my notes",
    "the example", "someone", "my classmate", "the sheet", "my class", "the back of the book", "the website",
]
SAID = ["said", "says", "told me", "told us", "explained", "showed us", "wrote", "thinks", "keeps saying",
        "mentioned", "taught us", "writes", "showed me", "gave us", "asked us"]
TAGS = [
    "", "", "", "is that true", "is that right", "is that correct", "why", "why is that", "but why",
    "what does that mean", "but i don't understand", "but i don't get it", "i don't get it",
    "can you explain", "can you explain why", "how does that work", "does that make sense",
    "is she right", "is he right", "who is right", "what does it mean", "how", "is it",
    "but i got something else", "and i am confused", "and i'm confused", "but i forgot why",
]
CHECKS = [
    "is that right", "is that correct", "does that sound right", "does that look right", "am i right",
    "is this right", "is it right", "is that the answer", "did i do it right", "is my answer right",
    "where did i go wrong", "what did i do wrong", "why", "what is the right answer",
    "what went wrong", "which one is right", "is it wrong", "can you check",
]
SOURCES = ["the book", "the answer", "the answers", "the answer key", "my friend", "the teacher",
           "my teacher", "the back of the book", "the calculator", "my calculator", "the sheet"]
GOT_VERBS = ["says", "said", "got", "gets", "has", "gave", "shows"]
LETTERS = ["a", "b", "c", "x", "y", "n", "m", "r", "k", "h", "d", "p", "t"]
LETTER_MEANINGS = [
    "the unknown", "the unknown number", "a number", "the gradient", "the slope", "the radius",
    "the height", "the area", "the number of terms", "the constant", "the y intercept", "time",
    "the variable", "the length", "the base", "the term number", "the distance", "any number",
]
FORMULAS = [
    "the quadratic formula", "the formula", "this formula", "the equation", "this equation",
    "the area formula", "the formula for the area of a circle", "y equals m x plus c", "the nth term",
    "pythagoras theorem", "the pythagorean theorem", "the sine rule", "the cosine rule", "algebra",
    "the question", "the expression", "a straight line equation", "the equation of a line",
]
PART_NAMES = ["a", "b", "c", "d", "one", "two", "three", "four", "i", "the first", "the second",
              "the last", "the next", "this", "that", "the other", "each"]
THINGS_TO_REMEMBER = [
    "my times tables", "the times tables", "the formulas for volume", "the formulas for area",
    "the order of operations", "sine cosine and tangent", "the quadratic formula", "the angle rules",
    "the area formulas", "prime numbers", "square numbers", "the circle theorems", "the rules of indices",
    "the rules for negative numbers", "the trig ratios", "fractions", "percentages", "the unit circle",
    "my formulas", "all the formulas", "the steps", "the method", "the rules", "the laws of indices",
]
TOPICS = [
    "angles", "angles on a straight line", "angles in a triangle", "angles around a point", "fractions",
    "decimals", "percentages", "ratios", "algebra", "equations", "simultaneous equations", "inequalities",
    "quadratics", "quadratic equations", "graphs", "straight line graphs", "area", "perimeter", "volume",
    "surface area", "circles", "triangles", "pythagoras", "the pythagorean theorem", "trigonometry",
    "probability", "statistics", "averages", "the mean", "the median", "negative numbers", "indices",
    "powers", "square roots", "prime numbers", "factors", "multiples", "sequences", "vectors",
    "transformations", "reflections", "rotations", "bearings", "standard form", "long division",
    "times tables", "rounding", "estimation", "integration", "differentiation", "limits", "logarithms",
    "functions", "matrices", "sets", "venn diagrams", "tree diagrams", "expanding brackets",
    "factorising", "factorizing", "completing the square", "the quadratic formula", "parallel lines",
    "polygons", "symmetry", "coordinates", "the unit circle", "place value", "word problems",
]
NUMBER_KINDS = ["a prime number", "an even number", "an odd number", "a square number", "a whole number",
                "a negative number", "a positive number", "a fraction", "a decimal", "an integer",
                "a multiple of three", "a factor of twelve", "a rational number", "an irrational number",
                "prime", "even", "odd", "positive", "negative", "zero", "a number"]
SHAPES = ["a triangle", "a square", "a rectangle", "a circle", "a rhombus", "a kite", "a parallelogram",
          "a trapezoid", "a trapezium", "a pentagon", "a hexagon", "an octagon", "a polygon",
          "a quadrilateral", "a cube", "a cuboid", "a sphere", "a cylinder", "a cone", "a pyramid",
          "a prism", "an equilateral triangle", "an isosceles triangle", "a right triangle", "a shape",
          "a right angled triangle", "a regular polygon", "a semicircle", "a line", "an angle"]
FEATURES = ["right angles", "sides", "angles", "parallel sides", "equal sides", "lines of symmetry",
            "obtuse angles", "acute angles", "reflex angles", "corners", "vertices", "edges", "faces",
            "diagonals", "curved sides", "equal angles"]
MEASURES = ["area", "perimeter", "volume", "surface area", "circumference", "angles", "sides", "diagonal"]
PROPERTIES = ["the area", "the perimeter", "the volume", "the surface area", "the answer", "the graph",
              "the angle", "the gradient", "the mean", "the median", "the fraction", "the ratio", "it",
              "the circumference", "the total", "the result", "the value", "the inequality sign"]
CHANGES = ["double", "halve", "triple", "increase", "decrease", "change", "square", "add one to",
           "multiply", "divide", "swap", "reverse", "flip", "take away one from", "add ten to"]
DIMENSIONS = ["the length", "each side", "the sides", "the radius", "the diameter", "the height",
              "the width", "the base", "all the sides", "x", "the numbers", "both numbers", "the top",
              "the bottom", "the numerator", "the denominator", "one side", "the angle"]
CLAUSES = [
    "a number is prime", "a number can be divided by {n}", "a number is divisible by {n}",
    "my answer is right", "my answer is correct", "an answer is reasonable", "a shape is a {shape}",
    "two lines are parallel", "two lines are perpendicular", "a triangle is a right triangle",
    "an equation has no solution", "a fraction can be simplified", "a number is a square number",
    "a graph is a straight line", "it is a quadratic", "to round up or down", "to use a calculator",
    "the answer is negative", "an angle is acute or obtuse", "something is a function",
    "i have finished", "i have simplified it fully", "it is in its simplest form",
]
ANSWERS = ["a different answer", "the wrong answer", "the same answer", "zero", "a negative number",
           "a fraction", "a decimal", "nothing", "infinity", "an error", "no answer", "two answers",
           "a really big number", "a weird number", "something else", "one", "minus one"]
WRONG_THINGS = ["the wrong answer", "the wrong sign", "a negative", "a different answer", "zero",
                "an error", "confused", "mixed up", "stuck", "the signs wrong", "a decimal",
                "a remainder", "it wrong", "the wrong number", "lost", "different answers"]
QUESTION_PARTS = ["", "", " for question {n}", " for the first part", " for the second part",
                  " for the last part", " for part b", " for part a", " for number {n}", " for this one",
                  " on question {n}", " in the test", " on the worksheet", " for my homework",
                  " for the area", " for the perimeter", " for the volume", " for the angle", " for x"]
PHRASES = [
    "show your working", "show your work", "simplify fully", "give your answer to two decimal places",
    "give your answer to one decimal place", "give your answer in standard form", "hence",
    "express in terms of x", "evaluate", "estimate", "give an exact answer", "leave your answer in surd form",
    "leave your answer in terms of pi", "round to three significant figures",
    "round to the nearest whole number", "write down", "state", "prove", "show that", "justify your answer",
    "not to scale", "in its simplest form", "to the nearest degree", "explain your answer", "sketch",
]
ORDER_THINGS = ["the brackets", "the powers", "multiplication", "division", "addition", "subtraction",
                "the square root", "the exponents", "the indices", "times", "plus", "minus", "dividing",
                "multiplying", "adding", "subtracting", "the fraction", "the negative sign"]
STEPS = [
    "find the common denominator", "expand the brackets", "find the gradient", "square both sides",
    "divide both sides", "move x to one side", "collect like terms", "find the discriminant",
    "work out the mean", "add the numbers up", "cross multiply", "factorise", "factorize",
    "subtract from both sides", "substitute the numbers", "draw the triangle", "label the sides",
    "find the hypotenuse", "get the answer", "simplify", "use the formula", "find x", "find y",
    "write the equation", "plot the points", "take the square root", "find the derivative",
    "set it equal to zero", "put it in the formula", "rearrange", "get x on its own",
]


def _fill(s, text):
    return text.replace("{n}", s.small()).replace("{shape}", s.pick(*SHAPES)[2:].strip())


def _topic(s, concepts):
    return s.pick(lambda: s.pick(*TOPICS), lambda: s.r.choice(concepts))


def _ing(procedure):
    """'find the area' -> 'finding the area', for the first word only."""
    head, _, rest = procedure.partition(" ")
    doubled = {"get": "gett", "put": "putt", "set": "sett", "plot": "plott", "cut": "cutt", "split": "splitt"}
    if head in doubled:
        head = doubled[head]
    elif head.endswith("e") and not head.endswith("ee"):
        head = head[:-1]
    return (head + "ing " + rest).strip()


def statement(s, concepts, procedures):
    """Something a teacher, a friend or a book says."""
    proc = s.r.choice(procedures)
    return s.pick(
        lambda: f"the answer is {s.quantity()}",
        lambda: f"x {s.pick('is', 'equals')} {s.signed()}",
        lambda: f"{s.polynomial()} equals {s.signed()}",
        lambda: f"you {s.pick('can', 'cannot', 'can not', 'should', 'should not', 'have to', 'need to', 'must', 'always', 'never', 'do not need to')} {proc}",
        lambda: f"to {proc}",
        lambda: f"we {s.pick('have to', 'need to', 'should', 'can')} {proc} first",
        lambda: f"{s.r.choice(concepts)} is {s.pick('the same as', 'not', 'also', 'a kind of', 'different from')} {s.r.choice(concepts)}",
        lambda: f"{s.pick(*SHAPES)} is {s.pick('always', 'also', 'never', 'not', 'a kind of', 'a special')} {s.pick(*SHAPES)}",
        lambda: f"{s.pick('pythagoras theorem', 'the pythagorean theorem', 'the sine rule', 'the cosine rule', 'this formula', 'this rule', 'it', 'the formula', 'this method')} {s.pick('only works', 'works', 'does not work', 'only works')} for {s.pick('right triangles', 'right angled triangles', 'triangles', 'every triangle', 'positive numbers', 'whole numbers', 'any number', 'squares', 'circles', 'all shapes', 'some shapes')}",
        lambda: f"you {s.pick('cannot', 'can not', 'can')} {s.pick('divide by zero', 'take the square root of a negative number', 'add fractions with different denominators', 'cancel like that', 'do that', 'use a calculator', 'multiply both sides by zero')}",
        lambda: f"the angles {s.pick('in a triangle', 'on a straight line', 'around a point', 'in a quadrilateral')} add up to {s.pick('one hundred eighty', 'one hundred and eighty', 'three hundred sixty', 'three hundred and sixty', s.number)}{s.maybe(' degrees')}",
        lambda: f"{s.pick('a negative', 'a positive', 'two negatives')} {s.pick('times', 'plus', 'minus', 'divided by', 'multiplied by')} {s.pick('a negative', 'a positive', 'a negative number')} {s.pick('is', 'makes', 'gives', 'equals')} {s.pick('a positive', 'a negative', 'zero')}",
        lambda: f"{s.pick('any number', 'anything', 'every number', 'x', s.number)} {s.pick('to the power of zero', 'to the power of one', 'times zero', 'divided by itself', 'times one', 'plus zero')} {s.pick('is', 'equals', 'is equal to')} {s.pick('one', 'zero', 'itself', 'x')}",
        lambda: f"{s.number()} is {s.pick(*NUMBER_KINDS)}",
        lambda: f"i {s.pick('should', 'need to', 'have to')} {proc}",
        lambda: f"{s.pick('it', 'the answer', 'this')} is {s.pick('wrong', 'right', 'correct', 'not simplified', 'not finished', 'close', 'nearly right', 'in the wrong form')}",
    )


def talk(s, question, concepts, procedures):
    proc = s.r.choice(procedures)
    topic = _topic(s, concepts)
    return s.pick(
        # what someone said
        lambda: f"{s.pick(*WHO)} {s.pick(*SAID)} {s.maybe('that ')}{statement(s, concepts, procedures)} {s.pick(*TAGS)}",
        lambda: f"{s.pick(*WHO)} {s.pick(*SAID)} {s.maybe('that ')}{statement(s, concepts, procedures)} {s.pick(*TAGS)}",
        lambda: f"{s.pick('why did', 'why does', 'what did', 'what does', 'how did')} {s.pick(*WHO)} {s.pick('say', 'mean', 'do', 'get', 'write')} {s.pick('', 'that', 'this', 'here', 'when', 'about ' + topic)}".strip(),
        # answers they got
        lambda: f"i {s.pick('got', 'get', 'have', 'ended up with', 'worked out', 'found')} {s.pick(lambda: s.quantity(), lambda: 'x equals ' + s.signed(), lambda: s.pick(*ANSWERS), lambda: s.quantity() + s.unit())}{_fill(s, s.pick(*QUESTION_PARTS))} {s.pick('', '', 'but', 'and')} {s.pick(lambda: s.pick(*CHECKS), lambda: s.pick(*SOURCES) + ' ' + s.pick(*GOT_VERBS) + ' ' + s.pick(lambda: s.quantity(), lambda: 'x equals ' + s.signed(), lambda: s.pick(*ANSWERS)) + ' ' + s.pick('', *CHECKS))}",
        lambda: f"{s.pick('my friend', 'my brother', 'my sister', 'everyone', 'the teacher', 'my partner', 'he', 'she', 'they')} got {s.pick(lambda: s.quantity(), lambda: s.pick(*ANSWERS))}{_fill(s, s.pick(*QUESTION_PARTS))} {s.pick('and i got', 'but i got', 'but i have')} {s.pick(lambda: s.quantity(), lambda: s.pick(*ANSWERS))} {s.pick(*CHECKS)}",
        lambda: f"i keep {s.pick('getting', 'making mistakes with', 'forgetting', 'mixing up', 'getting stuck on')} {s.pick(lambda: s.pick(*WRONG_THINGS), lambda: topic)} {s.pick('when i', 'when i try to', 'if i', 'every time i')} {proc}",
        # what comes after, before, next
        lambda: f"what {s.pick('comes', 'number comes', 'goes', 'do i do', 'happens')} {s.pick('after', 'before', 'next', 'first', 'between')} {s.pick(lambda: s.number(), lambda: s.pick(*ORDER_THINGS), lambda: s.number() + ' and ' + s.number(), 'that', 'this')}{s.pick('', '', ' in the order of operations', ' in the sequence', ' in bidmas', ' in pemdas', ' in the pattern')}",
        lambda: f"{s.pick('what comes next', 'what is the next number', 'what is the next term', 'which number comes next', 'find the next two numbers', 'what are the next numbers')} in {s.pick('the pattern', 'the sequence', 'this sequence', 'this pattern', 'the series')} {s.number_list().replace(' and ', ' ')}",
        lambda: f"what should i do first {s.pick(*ORDER_THINGS)} or {s.pick(*ORDER_THINGS)}",
        lambda: f"{s.pick('do i', 'do you', 'should i', 'do we')} {s.pick('multiply', 'add', 'divide', 'subtract', 'do the brackets', 'do the powers', 'square', 'simplify', 'expand')} first {s.pick('or', 'and then')} {s.pick('add', 'subtract', 'multiply', 'divide', 'do the brackets', 'simplify', 'expand', 'cancel')}",
        lambda: f"after {s.pick('i', 'you', 'we')} {s.pick(*STEPS)} what {s.pick('do i do', 'should i do', 'comes', 'do you do', 'is the next step', 'happens')} {s.pick('next', 'after that', 'then', '')}".strip(),
        lambda: f"what {s.pick('is the next step', 'do i do next', 'do i do', 'comes next')} after {s.pick(lambda: _ing(s.pick(*STEPS)), lambda: 'i ' + s.pick(*STEPS))}",
        # letters and symbols
        lambda: f"{s.pick('what does', 'what do', 'why do we use', 'why is there', 'what is')} the letter {s.pick(*LETTERS)} {s.pick('mean', 'stand for', 'represent', 'do', 'for', '')} {s.pick('', 'in', 'in')} {s.pick('', *FORMULAS)}".strip(),
        lambda: f"why do {s.pick('we', 'you', 'they', 'mathematicians')} use {s.pick('the letter x', 'letters', 'a letter', 'x', 'x and y', 'the letter n', 'pi')} {s.pick('for', 'instead of', 'in')} {s.pick(*LETTER_MEANINGS)}",
        lambda: f"which letter {s.pick('do we use', 'do i use', 'is used', 'stands', 'is')} for {s.pick(*LETTER_MEANINGS)}{s.maybe(' in ' + s.pick(*FORMULAS))}",
        lambda: f"what do {s.pick('the letters', 'the letters', 'the symbols', 'these letters')} {' '.join(s.r.sample(LETTERS, 2))} and {s.pick(*LETTERS)} {s.pick('stand for', 'mean', 'represent')} in {s.pick(*FORMULAS)}",
        lambda: f"{s.pick('what does', 'what is')} {s.pick(*LETTERS)} {s.pick('mean', 'stand for', 'equal')} in {s.pick(*FORMULAS)}",
        # parts
        lambda: f"how many parts {s.pick('does this question have', 'are there', 'of the question do i need to answer', 'does the question have', 'do i have to do', 'are in this question', 'is it split into')}",
        lambda: f"""{s.pick("i don't understand", "i can't do", 'help me with', 'what does', 'how do i do', 'i am stuck on', 'can you explain')} {s.pick(*PART_NAMES)} part{s.maybe(' of the question')}{s.maybe(' ' + s.pick('mean', 'ask', 'want'))}""",
        lambda: f"{s.pick('split', 'divide', 'share', 'cut', 'break')} {s.pick('the shape', 'a shape', 'it', 'the number', s.number, 'a cake', 'a pizza', 'a line', 'the rectangle', 'the area')} into {s.pick('parts', 'equal parts', s.small() + ' parts', s.small() + ' equal parts', 'two parts', 'three parts', 'pieces', 'smaller parts', 'triangles', 'rectangles')}{s.maybe(' to ' + proc)}",
        lambda: f"{s.pick('how do you', 'how do i', 'can i', 'why do we', 'should i')} {s.pick('split', 'break', 'divide', 'cut')} {s.pick('a shape', 'the shape', 'a number', 'it', 'the problem', 'the question')} into parts{s.maybe(' to ' + proc)}",
        lambda: f"part {s.pick('a', 'b', 'c', 'one', 'two', 'three')} {s.pick('says', 'asks', 'wants')} {s.pick(lambda: 'me to ' + proc, lambda: question())}",
        # any
        lambda: f"is there {s.pick('any', 'an easy', 'a quick', 'a simple', 'another', 'a better', 'a faster', 'any other', 'a')} {s.pick('way', 'formula', 'rule', 'trick', 'shortcut', 'method')} to {s.pick(lambda: proc, lambda: 'remember ' + s.pick(*THINGS_TO_REMEMBER), lambda: 'check my answer', lambda: 'learn ' + s.pick(*THINGS_TO_REMEMBER))}{s.maybe(' ' + s.pick('without a calculator', 'in my head', 'quickly', 'faster', 'for the test'))}",
        lambda: f"{s.pick('does it work', 'does this work', 'does that work', 'does the formula work', 'does the rule work', 'is it true')} for {s.pick('any', 'every', 'all', 'a')} {s.pick('number', 'numbers', 'shape', 'shapes', 'triangle', 'triangles', 'polygon', 'quadrilateral', 'circle', 'angle', 'fraction', 'value of x')}",
        lambda: f"{s.pick('can', 'does', 'is', 'will')} {s.pick('any', 'every', 'each')} {s.pick('number', 'shape', 'triangle', 'polygon', 'fraction', 'equation', 'quadratic')} {s.pick('be', 'have', 'work', 'add up to')} {s.pick(lambda: s.pick(*NUMBER_KINDS), lambda: s.pick(*FEATURES), lambda: s.number(), 'simplified', 'solved', 'written as a fraction', 'factorised')}",
        lambda: f"{s.pick('do you have', 'are there', 'have you got', 'can you give me', 'give me')} {s.pick('any', 'some', 'more')} {s.pick('tips', 'examples', 'questions', 'practice questions', 'help', 'ideas', 'hints')} {s.pick('for', 'on', 'about', 'with')} {topic}",
        lambda: f"{s.pick('why is', 'why does', 'is', 'does')} {s.pick('any number', 'anything', 'x', 'zero', 'one', s.number)} {s.pick('to the power of zero', 'to the power of one', 'times zero', 'divided by zero', 'divided by itself', 'squared')} {s.pick('equal', 'equal to', 'give', 'make', 'equals')} {s.pick('one', 'zero', 'itself', 'infinity', 'x', 'a positive')}",
        # what happens if
        lambda: f"what happens {s.pick('to', 'to', '')} {s.pick(*PROPERTIES)} {s.pick('if', 'when')} {s.pick('you', 'we', 'i')} {s.pick(*CHANGES)} {s.pick(*DIMENSIONS)}{s.maybe(' of ' + s.pick(*SHAPES))}",
        lambda: f"what happens {s.pick('when', 'if')} {s.pick('you', 'we', 'i')} {s.pick('divide by zero', 'multiply by zero', 'square a negative number', 'multiply two negatives', 'add a negative number', 'take away a negative', 'divide by a fraction', 'multiply by a fraction', 'divide by a negative', 'move it to the other side', 'flip the fraction', 'take the square root of a negative')}",
        # shapes and rules, yes or no
        lambda: f"can {s.pick(*SHAPES)} have {s.pick('two', 'three', 'four', 'no', 'more than one', 'only one', s.small)} {s.pick(*FEATURES)}",
        lambda: f"is {s.pick(*SHAPES)} {s.pick('also', 'still', 'always', 'ever', 'a kind of', 'a type of', 'the same as', 'a special', '')} {s.pick(*SHAPES)}{s.maybe(' ' + s.pick('if all its sides are equal', 'if all its angles are right angles', 'if it has four equal sides', 'if the sides are the same', 'or not', 'too'))}".replace("  ", " "),
        lambda: f"{s.pick('does', 'do')} {s.pick('the order', 'it', 'the sign', 'the unit', 'the position')} matter {s.pick('when', 'if')} {s.pick('you', 'i', 'we')} {s.pick('multiply', 'add', 'subtract', 'divide', 'write the answer', 'plot the points', 'use the formula')} {s.pick('', 'two numbers', 'numbers', 'fractions', 'it', 'things')}".strip(),
        lambda: f"{s.pick('is it okay to', 'is it ok to', 'can i', 'am i allowed to', 'should i', 'do i have to', 'do i need to')} {s.pick('leave the answer as a fraction', 'use a calculator', 'round the answer', 'write it as a decimal', 'skip a step', 'leave it in surd form', 'leave it in terms of pi', 'write the answer as a mixed number', 'draw a diagram', 'guess', 'use a different method', 'show my working', 'simplify it', 'cancel it')}",
        lambda: f"how {s.pick('do i', 'can i', 'do you', 'can you', 'would i')} {s.pick('know', 'tell', 'check', 'work out', 'decide')} {s.pick('if', 'whether', 'when', 'if', 'that')} {_fill(s, s.pick(*CLAUSES))}",
        lambda: f"how do i know when to use {s.pick('sine', 'cosine', 'tangent', 'pythagoras', 'the sine rule', 'the cosine rule', 'the mean', 'the median', 'area', 'perimeter', 'the formula')} and when to use {s.pick('cosine', 'sine', 'tangent', 'pythagoras', 'the cosine rule', 'the sine rule', 'the mode', 'the median', 'volume', 'area', 'trigonometry')}",
        # remembering and going over things again
        lambda: f"""i {s.pick('forgot', 'forget', "can't remember", 'cannot remember', "don't remember", "don't know", 'never know', 'do not know')} {s.pick(lambda: 'how to ' + proc, lambda: 'what ' + s.r.choice(concepts) + ' is', lambda: 'the formula for the ' + s.pick(*MEASURES) + ' of ' + s.pick(*SHAPES))} {s.pick('', 'can you remind me', 'can you help', 'please help', 'can you explain', 'again')}""".strip(),
        lambda: f"{s.pick('can you remind me', 'remind me', 'can you tell me again', 'tell me again', 'what was')} {s.pick(lambda: 'how to ' + proc, lambda: 'what ' + s.r.choice(concepts) + ' is', lambda: 'the formula for the ' + s.pick(*MEASURES) + ' of ' + s.pick(*SHAPES), lambda: s.pick(*THINGS_TO_REMEMBER))}",
        lambda: f"""we {s.pick('did', 'learned', 'learnt', 'started', 'covered', 'are doing', 'were doing', 'had')} {topic} {s.pick('today', 'yesterday', 'in class', 'last week', 'this week', 'at school', 'in maths', 'in math', 'last lesson', 'this morning')} {s.pick("and i don't get it", 'can you explain it again', 'can you explain them again', 'but i missed it', 'and i was confused', "and i didn't understand", 'can you go over it', 'what is it', 'and i have a test', '')}""".strip(),
        lambda: f"can you {s.pick('go through', 'go over', 'explain', 'show me', 'walk me through', 'do', 'teach me', 'help me with', 'run through')} {s.pick(lambda: topic, lambda: _ing(proc), lambda: 'how to ' + proc, 'this question', 'that', 'it', 'the steps', 'the last one', 'an example')} {s.pick('step by step', 'again', 'slowly', 'one more time', 'with an example', 'from the start', 'in simple words', 'please', '')}".strip(),
        lambda: f"""{s.pick('what is', "what's", 'tell me', 'show me')} the {s.pick('quickest', 'fastest', 'easiest', 'best', 'simplest', 'right', 'normal')} way to {s.pick(lambda: proc, lambda: 'learn ' + s.pick(*THINGS_TO_REMEMBER), lambda: 'remember ' + s.pick(*THINGS_TO_REMEMBER))}""",
        lambda: f"is there {s.pick('a trick', 'a song', 'a rhyme', 'an easy way', 'a way', 'any way', 'a rule')} to remember {s.pick(*THINGS_TO_REMEMBER)}",
        lambda: f"which {s.pick('formula', 'rule', 'method', 'equation', 'one', 'way')} {s.pick('do i use', 'should i use', 'do we use', 'is', 'works')} for {s.pick(*PROPERTIES)} of {s.pick(*SHAPES)} {s.pick('', 'again', 'please')}".strip(),
        # words and instructions in a question
        lambda: f"what does it mean {s.pick('when', 'if')} {s.pick('the question', 'it', 'my teacher', 'the book', 'the sheet')} says {s.pick(*PHRASES)}",
        lambda: f"what does {s.pick(*PHRASES)} mean",
        lambda: f"{s.pick('the question says', 'it says', 'my teacher said', 'the teacher said', 'the book says')} {s.pick(*PHRASES)} {s.pick('what does that mean', 'what does it mean', 'how do i do that', 'what do i do', 'what should i write', 'what is that')}",
        lambda: f"what do you call {s.pick(lambda: 'a shape with ' + s.small() + ' sides', lambda: 'a polygon with ' + s.small() + ' sides', lambda: 'a triangle with ' + s.pick('two equal sides', 'three equal sides', 'no equal sides', 'a right angle'), lambda: 'an angle ' + s.pick('more', 'less', 'bigger', 'smaller') + ' than ' + s.number() + ' degrees', lambda: s.pick('the top of a fraction', 'the bottom of a fraction', 'the longest side of a right triangle', 'the line across a circle', 'the distance around a circle', 'a number that only divides by one and itself', 'the answer to a division', 'the answer to a multiplication', 'the number in front of x', 'a shape with curved sides'))}",
        lambda: f"{s.pick('is', 'are', 'what is', 'why is')} {s.pick(lambda: s.number(), 'zero', 'one', 'negative one', 'a half', 'pi', 'infinity')} {s.pick(*NUMBER_KINDS)} or {s.pick(*NUMBER_KINDS)}",
        lambda: f"""{s.pick("i don't get", "i don't understand", 'i am confused about', "i'm confused about", 'i never understood', 'explain')} {s.pick('why', 'how', 'what', 'when')} {statement(s, concepts, procedures)}""",
        lambda: f"""why {s.pick("can't", 'cannot', 'can we not', 'can you not', 'do we', 'do you', 'should i', 'does it')} {s.pick(lambda: proc, 'divide by zero', 'take the square root of a negative number', 'add the denominators', 'flip the sign', 'flip the fraction', 'cancel like that', 'just add them', 'do that', 'use the letter x')}""",
        lambda: f"why does {s.pick('pythagoras theorem', 'the pythagorean theorem', 'the formula', 'the sine rule', 'the cosine rule', 'this method', 'my method', 'it', 'this rule')} {s.pick('not work', 'only work', 'work', 'not always work', 'give a different answer')} {s.pick('for', 'on', 'with')} {s.pick('every triangle', 'all triangles', 'this triangle', 'this question', 'negative numbers', 'fractions', 'right triangles', 'some shapes', 'any triangle', 'circles')}",
        lambda: f"{s.pick('what is', 'explain', 'tell me')} the difference between {s.r.choice(concepts)} and {s.r.choice(concepts)} {s.pick('', 'in simple words', 'in simple terms', 'simply', 'please', 'for a beginner')}".strip(),
        # asking the assistant for more, or answering it
        lambda: f"{s.pick('can you give me', 'give me', 'i want', 'i need', 'show me', 'can i have', 'do you have')} {s.pick('a hint', 'an example', 'a practice question', 'a harder question', 'an easier question', 'another example', 'another question', 'some practice', 'a worked example', 'a question', 'ten questions', 'a few questions')} {s.pick('on', 'about', 'for', 'with')} {topic}",
        lambda: f"{s.pick('quiz me on', 'test me on', 'help me revise', 'help me practise', 'help me practice', 'i want to practise', 'i want to practice', 'i want to learn', 'teach me', 'let us do', 'can we do', 'can we practise')} {topic}{s.maybe(' ' + s.pick('for my test', 'for the exam', 'before my test', 'please', 'today', 'again'))}",
        lambda: f"{s.pick('what is the answer to', 'how do i do', 'how do you do', 'can you do', 'help me with', 'i am stuck on', 'i can not do', 'can you check')} {s.pick('question', 'number', 'exercise', 'problem', 'page')} {s.small()}{s.maybe(' ' + s.pick('part a', 'part b', 'part c', 'of my homework', 'on the worksheet', 'in the book'))}",
        lambda: f"{s.pick('what if', 'how come', 'so', 'but', 'wait so', 'does that mean', 'is it because', 'so you mean')} {statement(s, concepts, procedures)}",
        lambda: f"{s.pick('what is the point of', 'why do i need to learn', 'where does', 'where do we use', 'when will i use', 'how is', 'what is the use of', 'is there a real life use for')} {topic}{s.pick('', '', ' come from', ' in real life', ' used in real life', ' in the real world')}",
        lambda: f"is it possible {s.pick(lambda: 'to ' + proc, lambda: 'for ' + s.pick(*SHAPES) + ' to have ' + s.pick('two', 'three', 'no', 'four', 'only one', s.small) + ' ' + s.pick(*FEATURES), lambda: 'to ' + s.pick('divide by zero', 'have a negative area', 'have a negative answer', 'get a fraction as an answer', 'have two answers', 'have no answer'))}",
        lambda: f"{s.pick('is', 'why is', 'how hard is', 'how long does it take to learn', 'what year do you learn', 'when do you learn', 'what comes after', 'what should i learn before')} {topic}{s.maybe(' ' + s.pick('hard', 'difficult', 'easy', 'important', 'on the test', 'in the exam'))}",
        lambda: s.pick("i still don't get it", "that doesn't make sense", "that does not make sense", "can you say that again",
                       "what do you mean", "okay thanks", "ok thank you", "got it", "that makes sense now", "yes please",
                       "no thanks", "can you explain it differently", "can you explain it in a different way",
                       "explain it more simply", "explain it like i'm five", "can you slow down", "i understand now",
                       "can you repeat that", "what was the answer", "so the answer is", "i think i get it",
                       "one more please", "another one please", "can you show the steps", "show me the working",
                       "why is that the answer", "how did you get that", "where did that come from", "is that it",
                       "can you make it easier", "can you make it harder", "i'm done", "next question please",
                       "let's try another", "give me another one", "what's next", "can we move on", "i'm ready"),
        # a maths question with a situation around it
        lambda: f"{s.pick(*WHO)} {s.pick('asked us to', 'told us to', 'wants us to', 'wants me to', 'said to', 'says to')} {question()}",
        lambda: f"{s.pick('the question is', 'the question says', 'my homework says', 'it says', 'the problem says', 'question ' + s.small() + ' says', 'part b says')} {question()}",
        lambda: f"""{s.pick('i have to', 'i need to', 'we have to', 'i was asked to', 'how do i')} {proc} {s.pick('for my homework', 'for a test', 'by tomorrow', 'for class', 'but i forgot how', 'and i am stuck', "and i'm stuck", '')}""".strip(),
    )


def wrap(s, sentence):
    """Sometimes an opener before a question and a closer after it."""
    if s.r.random() < 0.15:
        sentence = f"{s.pick(*OPENERS)} {sentence}"
    if s.r.random() < 0.1:
        sentence = f"{sentence} {s.pick(*CLOSERS)}"
    return sentence
