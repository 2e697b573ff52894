#!/usr/bin/env python3
"""Lists every command of the typesetter's coverage list that the corpus never uses.

Usage: check_coverage.py [corpus.txt]    (exit status 1 when something is missing)
"""
import re
import sys
from pathlib import Path

COVERAGE = r"""
^ _ \frac \dfrac \tfrac \sqrt \sqrt[n] \binom \left \right \middle \overset \underset \stackrel
\overline \underline \overbrace \underbrace \boxed \cancel \not
\text \textbf \mathrm \mathbf \mathit \mathbb \mathcal \operatorname \color \textcolor
\, \: \; \! \quad \qquad ~
\% \$ \# \& \{ \} \_
\alpha \beta \gamma \delta \epsilon \varepsilon \zeta \eta \theta \vartheta \iota \kappa \varkappa
\lambda \mu \nu \xi \pi \varpi \rho \varrho \sigma \varsigma \tau \upsilon \phi \varphi \chi \psi \omega
\Gamma \Delta \Theta \Lambda \Xi \Pi \Sigma \Upsilon \Phi \Psi \Omega
\cdot \times \div \pm \mp \ast \circ \bullet \oplus
= \ne \neq < > \le \leq \ge \geq \approx \equiv \sim \simeq \cong \propto \parallel \perp \mid
\in \notin \ni \subset \subseteq \supset \supseteq
\cup \cap \setminus \emptyset \varnothing
\to \rightarrow \leftarrow \leftrightarrow \Rightarrow \Leftarrow \Leftrightarrow \implies \iff
\mapsto \uparrow \downarrow
\angle \measuredangle \triangle \square \degree ^\circ \overrightarrow \overleftrightarrow
\vec \hat \widehat \bar \tilde \dot \ddot \frown
\infty \partial \nabla \forall \exists \neg \land \lor \therefore \because
\ldots \cdots \vdots \ddots \prime
\sum \prod \int \iint \oint \bigcup \bigcap \lim
\sin \cos \tan \cot \sec \csc \arcsin \arccos \arctan \sinh \cosh \tanh \log \ln \exp
\min \max \gcd \det \mod \bmod \pmod
( ) [ ] | \| \langle \rangle \lfloor \rfloor \lceil \rceil
"""
ENVIRONMENTS = "matrix pmatrix bmatrix vmatrix Vmatrix cases array aligned".split()

TOKEN = re.compile(r"\\[A-Za-z]+|\\.|.", re.S)


def tokens(text):
    return [t for t in TOKEN.findall(text) if not t.isspace()]


def main():
    path = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).with_name("corpus.txt"))
    lines = [l.strip() for l in path.read_text(encoding="utf-8").splitlines()]
    formulas = [l for l in lines if l and not l.startswith("#")]
    used = set()
    pairs = set()
    for formula in formulas:
        toks = tokens(formula)
        used.update(toks)
        pairs.update(zip(toks, toks[1:]))

    missing = []
    for item in COVERAGE.split():
        if item == r"\sqrt[n]":
            found = (r"\sqrt", "[") in pairs
        elif item == r"^\circ":
            found = ("^", r"\circ") in pairs
        else:
            found = item in used
        if not found:
            missing.append(item)
    for env in ENVIRONMENTS:
        if not any("\\begin{%s}" % env in f for f in formulas):
            missing.append("\\begin{%s}" % env)

    print(f"{len(formulas)} formulas in {path}")
    if missing:
        print("missing from the corpus: " + " ".join(missing))
        return 1
    print("every command of the coverage list is used")
    return 0


if __name__ == "__main__":
    sys.exit(main())
