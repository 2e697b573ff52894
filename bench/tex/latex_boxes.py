#!/usr/bin/env python3
"""Every corpus formula's box as LaTeX sets it, measured exactly.

Usage: latex_boxes.py [--engine lualatex|pdflatex] [--corpus FILE] [--out FILE] [--pictures DIR] [--size PX]
                      [--keep DIR]

One document per run, one box per formula: each formula is set in display style inside a
\\sbox (`$\\displaystyle ...$` with amsmath's display flag on, so that \\pmod takes its display
space: the style tex-render sets) and its \\wd, \\ht and \\dp are written in scaled points to a
file, then turned into ems of the 10pt font. The engines:

- lualatex: unicode-math with Latin Modern Math (the OpenType MATH table our layout reads),
  text in Latin Modern Roman through fontspec;
- pdflatex: amsmath and amssymb with lmodern (TFM metrics).

Both load amsmath, cancel, xcolor and gensymb, as MathJax's packages for the sheet do. A formula
that raises a TeX error is reported and left out. Writes {"NNN": [width, height, depth], ...}
to --out (default: standard output). --pictures also ships every box out as a page of its own
and turns the pages into DIR/NNN.png at --size pixels per em (pdftoppm), with the same margin
as tex-render's. Needs TeX Live and poppler-utils: bench/tex/setup-latex.sh installs them.
"""
import argparse
import json
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
FONT_SIZE_PT = 10  # the article class's 10pt
SCALED_POINTS_PER_PT = 65536
MARGIN_PX = 12     # as tex-render's: room for ink beyond the box (slanted letters, large operators)

PREAMBLES = {
    "lualatex": r"""
\usepackage{amsmath}
\usepackage{cancel}
\usepackage{xcolor}
\usepackage{gensymb}
\usepackage{unicode-math}
\setmathfont{Latin Modern Math}
% amsmath's slanted capital Greek (unicode-math would take the legacy font's or set them upright)
\AtBeginDocument{\def\do#1{\expandafter\renewcommand\csname var#1\endcsname{\symit{\csname #1\endcsname}}}%
  \do{Gamma}\do{Delta}\do{Theta}\do{Lambda}\do{Xi}\do{Pi}\do{Sigma}\do{Upsilon}\do{Phi}\do{Psi}\do{Omega}}
% the font has no U+29F5 nor unicode-math's \square: the glyphs amssymb draws
\AtBeginDocument{\renewcommand\setminus{\smallsetminus}\providecommand\square{\mdlgwhtsquare}}
\newcommand\setpagesize[2]{\pagewidth=#1\relax\pageheight=#2\relax}
""",
    "pdflatex": r"""
\usepackage[T1]{fontenc}
\usepackage{lmodern}
\usepackage{amsmath}
\usepackage{amssymb}
\usepackage{cancel}
\usepackage{xcolor}
\usepackage{gensymb}
\newcommand\setpagesize[2]{\pdfpagewidth=#1\relax\pdfpageheight=#2\relax}
""",
}

# \formula{NNN} measures box 0 and, with pictures, ships it out on a page of its own with
# \margin around it.
BODY_START = r"""
\newwrite\boxesout
\immediate\openout\boxesout=\jobname.boxes
\newdimen\margin
\newif\ifpictures
\makeatletter
\newcommand\formula[1]{%
  \immediate\write\boxesout{#1 \number\wd0 \space\number\ht0 \space\number\dp0}%
  \ifpictures
    \setpagesize{\dimexpr\wd0+2\margin}{\dimexpr\ht0+\dp0+2\margin}%
    \shipout\vbox{\kern\margin\hbox{\kern\margin\box0\kern\margin}\kern\margin}%
  \fi}
\newcommand\displayon{\@displaytrue}
\makeatother
\hoffset=-1in \voffset=-1in
\begin{document}
"""


def read_formulas(corpus):
    lines = (l.strip() for l in corpus.read_text(encoding="utf-8").splitlines())
    return [l for l in lines if l and not l.startswith("#")]


def document(engine, formulas, margin_pt=None):
    parts = [r"\documentclass[10pt]{article}", PREAMBLES[engine], BODY_START]
    if margin_pt is not None:
        parts.append(f"\\picturestrue\\margin={margin_pt:.5f}pt\n")
    for number, tex in enumerate(formulas, start=1):
        key = f"{number:03d}"
        # The marker lets errors in the log be traced to their formula.
        parts.append(f"\\typeout{{<formula {key}>}}\n"
                     f"\\setbox0\\hbox{{$\\displaystyle\\displayon {tex}$}}\\formula{{{key}}}\n")
    parts.append("\\immediate\\closeout\\boxesout\n\\end{document}\n")
    return "".join(parts)


MARKER = re.compile(r"<formula (\d+)>")


def failed_formulas(log_text):
    """{number: first error message} for every formula whose typesetting raised an error."""
    failed = {}
    current = None
    for line in log_text.splitlines():
        marker = MARKER.search(line)
        if marker:
            current = marker.group(1)
        elif line.startswith("! ") and current is not None:
            failed.setdefault(current, line[2:].strip())
    return failed


def rasterise(work, count, pictures, size):
    """The pages of work/boxes.pdf as pictures/NNN.png at `size` pixels per em."""
    if shutil.which("pdftoppm") is None:
        raise RuntimeError("pdftoppm is not installed (bench/tex/setup-latex.sh installs poppler-utils)")
    pictures.mkdir(parents=True, exist_ok=True)
    dpi = size / FONT_SIZE_PT * 72.27  # TeX points: 72.27 an inch
    subprocess.run(["pdftoppm", "-r", f"{dpi:.4f}", "-png", str(work / "boxes.pdf"), str(work / "page")], check=True)
    pages = sorted(work.glob("page-*.png"), key=lambda p: int(p.stem.split("-")[1]))
    for number, page in enumerate(pages[:count], start=1):
        shutil.move(str(page), str(pictures / f"{number:03d}.png"))


def measure(engine, formulas, keep=None, pictures=None, size=22):
    """({number: [width, height, depth] in ems}, {number: error}) for `formulas`; with
    `pictures`, also a PNG of each box there."""
    if shutil.which(engine) is None:
        raise RuntimeError(f"{engine} is not installed (bench/tex/setup-latex.sh installs it)")
    work = Path(keep) if keep else Path(tempfile.mkdtemp(prefix=f"latex-boxes-{engine}-"))
    work.mkdir(parents=True, exist_ok=True)
    try:
        margin_pt = MARGIN_PX * FONT_SIZE_PT / size if pictures else None
        (work / "boxes.tex").write_text(document(engine, formulas, margin_pt), encoding="utf-8")
        result = subprocess.run([engine, "-interaction=nonstopmode", "boxes.tex"],
                                cwd=work, capture_output=True, text=True, errors="replace")
        boxes_file = work / "boxes.boxes"
        if not boxes_file.exists():
            tail = "\n".join(result.stdout.splitlines()[-15:])
            raise RuntimeError(f"{engine} wrote no boxes:\n{tail}")
        log = (work / "boxes.log").read_text(encoding="utf-8", errors="replace")
        failed = failed_formulas(log)
        em = FONT_SIZE_PT * SCALED_POINTS_PER_PT
        boxes = {}
        for line in boxes_file.read_text(encoding="utf-8").splitlines():
            fields = line.split()
            if len(fields) != 4 or fields[0] in failed:
                continue
            boxes[fields[0]] = [int(v) / em for v in fields[1:]]
        if pictures:
            rasterise(work, len(formulas), Path(pictures), size)
        return boxes, failed
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--engine", choices=sorted(PREAMBLES), default="lualatex")
    parser.add_argument("--corpus", type=Path, default=HERE / "corpus.txt")
    parser.add_argument("--out", type=Path)
    parser.add_argument("--pictures", type=Path, help="write DIR/NNN.png of every box")
    parser.add_argument("--size", type=int, default=22, help="pixels per em of the pictures (22)")
    parser.add_argument("--keep", type=Path, help="run in DIR and keep the document and its log")
    options = parser.parse_args()
    try:
        boxes, failed = measure(options.engine, read_formulas(options.corpus), options.keep, options.pictures,
                                options.size)
    except (RuntimeError, subprocess.CalledProcessError) as error:
        sys.exit(f"latex_boxes: {error}")
    for number, message in sorted(failed.items()):
        print(f"{options.engine}: {number}: {message}", file=sys.stderr)
    text = json.dumps(boxes, separators=(",", ":"))
    if options.out:
        options.out.write_text(text, encoding="utf-8")
    else:
        print(text)


if __name__ == "__main__":
    main()
