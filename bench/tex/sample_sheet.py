#!/usr/bin/env python3
"""The sample sheet: every corpus formula as our typesetter draws it beside LaTeX's and MathJax's.

Usage: sample_sheet.py --out DIR [--corpus FILE] [--size PX] [--per-page N] [--tex-render PATH]
                       [--boxes-only] [--no-latex]

Writes DIR/mathjax/NNN.svg and .png (MathJax through bench/tex/mathjax/mathjax_bench.js and
rsvg-convert), DIR/ours/NNN.png (tex-render, when PATH is given and exists), DIR/lualatex/NNN.png
(LuaLaTeX through latex_boxes.py, where TeX Live is installed) and the pages DIR/sheet-01.png,
...: one row per formula, ours on the left, then LuaLaTeX, then MathJax, the TeX source and how
far the boxes are from LuaLaTeX's in small text under the row. All sides use a font of --size
pixels.

The box comparison: per formula, our box (DIR/ours/boxes.json from tex-render: the box alone,
as TeX measures it) against MathJax's (its SVG viewBox, in thousandths of an em) and against
LuaLaTeX's with Latin Modern Math (\wd, \ht and \dp, exact); MathJax's and pdfLaTeX's against
LuaLaTeX's too: the width and the height plus depth, each as a relative difference, and the
larger of the two. It prints their median and 90th percentile and the formulas that differ
most, and writes DIR/boxes.tsv. --boxes-only stops there (no pictures, no pages); --no-latex
leaves LaTeX out.
Needs node, rsvg-convert (librsvg2-bin) and ImageMagick's convert; for LaTeX, what
bench/tex/setup-latex.sh installs.
"""
import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import latex_boxes

HERE = Path(__file__).resolve().parent
LABEL_FONT = "DejaVu-Sans-Mono"
HEADER_FONT = "DejaVu-Sans"


def read_formulas(corpus):
    lines = (l.strip() for l in corpus.read_text(encoding="utf-8").splitlines())
    return [l for l in lines if l and not l.startswith("#")]


VIEWBOX = re.compile(r'<svg[^>]*\sviewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"')


def mathjax_box(svg_path):
    """(width, height + depth) in ems from MathJax's viewBox, or None."""
    match = VIEWBOX.search(svg_path.read_text(encoding="utf-8"))
    return (float(match.group(3)) / 1000, float(match.group(4)) / 1000) if match else None


def percentile(values, fraction):
    """Linear interpolation between the closest ranks."""
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    position = fraction * (len(ordered) - 1)
    low = int(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def relative(box, reference):
    """(width, height+depth, larger of the two) of `box` against `reference`, as fractions."""
    dw = (box[0] - reference[0]) / reference[0]
    dh = (box[1] - reference[1]) / reference[1]
    return dw, dh, max(abs(dw), abs(dh))


def summary_line(name, differences):
    """One row of medians and 90th percentiles: width, height+depth, the larger."""
    cells = []
    for index in range(3):
        values = [abs(d[index]) for d in differences]
        cells.append(f"{100 * percentile(values, 0.5):6.2f} % {100 * percentile(values, 0.9):6.2f} %")
    return f"  {name:20}" + "   ".join(cells)


SUMMARY_HEADER = (f"  {'':20}{'width':^17}   {'height+depth':^17}   {'larger of the two':^17}\n"
                  f"  {'':20}" + "   ".join([f"{'median':>8}{'90th':>9}"] * 3))


def load_boxes(formulas, ours_dir, mathjax_dir, latex):
    """Every side's boxes as {number: (width, height + depth)} in ems."""
    sides = {}
    boxes_file = ours_dir / "boxes.json"
    if boxes_file.exists():
        # tex-render's box alone, as TeX measures one (not grown to the ink).
        ours = json.loads(boxes_file.read_text(encoding="utf-8"))
        sides["ours"] = {int(k): (v[3], v[4] + v[5]) for k, v in ours.items()}
    mathjax = {}
    for number in range(1, len(formulas) + 1):
        svg = mathjax_dir / f"{number:03d}.svg"
        box = mathjax_box(svg) if svg.exists() else None
        if box and box[0] > 0 and box[1] > 0:
            mathjax[number] = box
    sides["MathJax"] = mathjax
    for engine, boxes in latex.items():
        sides[engine] = {int(k): (v[0], v[1] + v[2]) for k, v in boxes.items() if v[0] > 0 and v[1] + v[2] > 0}
    return sides


def compare_boxes(formulas, sides, out_path, worst=12):
    """Prints the comparisons, writes out_path; returns {number: caption text}."""
    if "ours" not in sides:
        print("box comparison: no boxes.json from tex-render")
        return {}
    ours, mathjax = sides["ours"], sides["MathJax"]
    lua, pdf = sides.get("LuaLaTeX", {}), sides.get("pdfLaTeX", {})
    notes = {}

    def report(reference_name, reference, others):
        pairs = {name: {n: relative(side[n], reference[n]) for n in side if n in reference} for name, side in others}
        common = set.intersection(*(set(p) for p in pairs.values())) if pairs else set()
        if not common:
            print(f"box comparison against {reference_name}: no formula on both sides")
            return {}
        print(f"boxes against {reference_name} over {len(common)} formulas (relative difference, ems):")
        print(SUMMARY_HEADER)
        for name, differences in pairs.items():
            print(summary_line(name, [differences[n] for n in sorted(common)]))
        ours_differences = pairs["ours"]
        print("  differing most (ours):")
        for n in sorted(common, key=lambda n: -ours_differences[n][2])[:worst]:
            dw, dh, _ = ours_differences[n]
            print(f"    {n:03d}  width {100 * dw:+6.1f} %  height+depth {100 * dh:+6.1f} %  {formulas[n - 1]}")
        return ours_differences

    against_mathjax = report("MathJax", mathjax, [("ours", ours)])
    against_lua = {}
    if lua:
        print()
        others = [("ours", ours), ("MathJax", mathjax)] + ([("pdfLaTeX (lmodern)", pdf)] if pdf else [])
        against_lua = report("LuaLaTeX (Latin Modern Math)", lua, others)
        mathjax_lua = {n: relative(mathjax[n], lua[n]) for n in mathjax if n in lua}
        closer = [n for n in against_lua if n in mathjax_lua]
        ours_closer = sum(1 for n in closer if against_lua[n][2] < mathjax_lua[n][2] - 0.001)
        mathjax_closer = sum(1 for n in closer if mathjax_lua[n][2] < against_lua[n][2] - 0.001)
        print(f"  closer to LuaLaTeX: ours in {ours_closer} formulas, MathJax in {mathjax_closer}, "
              f"within 0.1 % of each other in {len(closer) - ours_closer - mathjax_closer}")
    print("  targets against LuaLaTeX: median within 2 %, 90th percentile within 6 % "
          f"({out_path.name} has every formula)")

    def cells(side, n):
        return [f"{v:.4f}" for v in side[n]] if n in side else ["", ""]

    def diffs(box, reference, n):
        return [f"{v:+.4f}" for v in relative(box[n], reference[n])[:2]] if n in box and n in reference else ["", ""]

    with open(out_path, "w", encoding="utf-8") as f:
        f.write("number\tour_width\tour_height\tmathjax_width\tmathjax_height\tlualatex_width\tlualatex_height"
                "\tpdflatex_width\tpdflatex_height\tours_vs_mathjax_width\tours_vs_mathjax_height"
                "\tours_vs_lualatex_width\tours_vs_lualatex_height\tmathjax_vs_lualatex_width"
                "\tmathjax_vs_lualatex_height\ttex\n")
        for n, tex in enumerate(formulas, start=1):
            row = [f"{n:03d}"] + cells(ours, n) + cells(mathjax, n) + cells(lua, n) + cells(pdf, n)
            row += diffs(ours, mathjax, n) + diffs(ours, lua, n) + diffs(mathjax, lua, n) + [tex]
            f.write("\t".join(row) + "\n")
    for n in range(1, len(formulas) + 1):
        parts = []
        if n in against_lua:
            dw, dh, _ = against_lua[n]
            parts.append(f"ours vs LuaLaTeX: width {100 * dw:+.1f} %, height+depth {100 * dh:+.1f} %")
            if n in mathjax and n in lua:
                mw, mh, _ = relative(mathjax[n], lua[n])
                parts.append(f"MathJax vs LuaLaTeX: {100 * mw:+.1f} %, {100 * mh:+.1f} %")
        elif n in against_mathjax:
            dw, dh, _ = against_mathjax[n]
            parts.append(f"box vs MathJax: width {100 * dw:+.1f} %, height+depth {100 * dh:+.1f} %")
        if parts:
            notes[n] = "; ".join(parts)
    return notes


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def im_text(text):
    """ImageMagick reads escapes and %-properties in label text; make both literal."""
    return text.replace("\\", "\\\\").replace("%", "%%")


def cell(image, width, height):
    if image is None:
        return ["(", "-size", f"{width}x{height}", "xc:white", "-font", HEADER_FONT, "-pointsize", "13",
                "-fill", "#b03030", "-gravity", "center", "-annotate", "+0+0", "not rendered", ")"]
    return ["(", str(image), "-background", "white", "-alpha", "remove", "-gravity", "center",
            "-extent", f"{width}x{height}", ")"]


def compose_page(headers, rows, cell_width, out_path):
    """rows: (number, tex, [picture or None per column], note)."""
    columns = len(headers)
    page_width = columns * cell_width + columns - 1
    args = ["convert", "-background", "white", "("]
    for index, header in enumerate(headers):
        if index:
            args += ["(", "-size", "1x28", "xc:#999999", ")"]
        args += ["(", "-size", f"{cell_width}x28", "xc:#eeeeee", "-font", HEADER_FONT, "-pointsize", "14",
                 "-gravity", "center", "-annotate", "+0+0", header, ")"]
    args += ["+append", ")"]
    for number, tex, pictures, note in rows:
        heights = [png_size(p)[1] for p in pictures if p is not None]
        height = max(heights + [24]) + 14
        args += ["("]
        for index, picture in enumerate(pictures):
            if index:
                args += ["(", "-size", f"1x{height}", "xc:#cccccc", ")"]
            args += cell(picture, cell_width, height)
        args += ["+append"]
        args += ["(", "-background", "white", "-fill", "#555555", "-font", LABEL_FONT, "-pointsize", "11",
                 "-size", f"{page_width - 12}x", "-gravity", "west",
                 f"caption:{number:03d}  {im_text(tex)}" + (f"\n{im_text(note)}" if note else ""),
                 "-gravity", "west", "-extent", f"{page_width}x", ")"]
        args += ["(", "-size", f"{page_width}x1", "xc:#cccccc", ")", "-append", ")"]
    args += ["-append", "+repage", "-bordercolor", "white", "-border", "8", "-depth", "8", str(out_path)]
    subprocess.run(args, check=True)


def measure_latex(formulas, out_dir, size, pictures):
    """LuaLaTeX's and pdfLaTeX's boxes where TeX Live is installed: {engine name: boxes}.
    With `pictures`, LuaLaTeX's drawings land in out_dir/lualatex/NNN.png."""
    measured = {}
    for engine, name in (("lualatex", "LuaLaTeX"), ("pdflatex", "pdfLaTeX")):
        if shutil.which(engine) is None:
            print(f"{engine} is not installed (bench/tex/setup-latex.sh): no {name} column")
            continue
        picture_dir = out_dir / "lualatex" if pictures and engine == "lualatex" else None
        try:
            boxes, failed = latex_boxes.measure(engine, formulas, pictures=picture_dir, size=size)
        except (RuntimeError, subprocess.CalledProcessError) as error:
            print(f"{name}: {error}")
            continue
        print(f"{name}: {len(boxes)} boxes" + (f", failed: {', '.join(sorted(failed))}" if failed else ""))
        measured[name] = boxes
    return measured


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--corpus", type=Path, default=HERE / "corpus.txt")
    parser.add_argument("--size", type=int, default=22)
    parser.add_argument("--per-page", type=int, default=24)
    parser.add_argument("--tex-render", type=Path)
    parser.add_argument("--boxes-only", action="store_true", help="compare the boxes; no pictures, no pages")
    parser.add_argument("--no-latex", action="store_true", help="leave LuaLaTeX and pdfLaTeX out")
    options = parser.parse_args()

    formulas = read_formulas(options.corpus)
    mathjax_dir = options.out / "mathjax"
    ours_dir = options.out / "ours"
    lualatex_dir = options.out / "lualatex"
    for folder in (mathjax_dir, ours_dir, lualatex_dir):  # no pictures left over from an earlier run
        folder.mkdir(parents=True, exist_ok=True)
        for old in list(folder.glob("*.png")) + list(folder.glob("*.svg")) + list(folder.glob("*.json")):
            old.unlink()

    # MathJax's SVG, one pass without timing; rejected formulas are listed, not fatal.
    result = subprocess.run(["node", str(HERE / "mathjax" / "mathjax_bench.js"), "--corpus", str(options.corpus),
                             "--out", str(mathjax_dir), "--em", str(options.size), "--warmup", "0", "--passes", "1"],
                            capture_output=True, text=True)
    if result.returncode not in (0, 1):
        sys.exit(f"sample_sheet: MathJax failed: {result.stderr.strip()}")
    print(f"MathJax: {result.stdout.strip()}")
    def rasterise(svg):
        subprocess.run(["rsvg-convert", "--background-color", "white", "-o", str(svg.with_suffix(".png")), str(svg)],
                       check=True)
    if not options.boxes_only:
        with ThreadPoolExecutor(os.cpu_count()) as pool:
            list(pool.map(rasterise, sorted(mathjax_dir.glob("*.svg"))))

    if options.tex_render and options.tex_render.exists():
        subprocess.run([str(options.tex_render), "--corpus", str(options.corpus), "--out", str(ours_dir),
                        "--size", str(options.size)], check=False)
    else:
        print("tex-render not given or not built: our column shows \"not rendered\"")
    latex = {} if options.no_latex else measure_latex(formulas, options.out, options.size, not options.boxes_only)
    sides = load_boxes(formulas, ours_dir, mathjax_dir, latex)
    notes = compare_boxes(formulas, sides, options.out / "boxes.tsv")
    if options.boxes_only:
        return

    def existing(path):
        return path if path.exists() else None

    folders = [ours_dir] + ([lualatex_dir] if any(lualatex_dir.glob("*.png")) else []) + [mathjax_dir]
    headers = ["ours (tex-render)"] + (["LuaLaTeX"] if len(folders) == 3 else []) + ["MathJax"]
    rows = [(n, tex, [existing(folder / f"{n:03d}.png") for folder in folders], notes.get(n))
            for n, tex in enumerate(formulas, start=1)]
    def page(number):
        chunk = rows[(number - 1) * options.per_page:number * options.per_page]
        widths = [png_size(p)[0] for row in chunk for p in row[2] if p is not None]
        out_path = options.out / f"sheet-{number:02d}.png"
        compose_page(headers, chunk, max(widths + [400]) + 24, out_path)
        return out_path
    pages = range(1, (len(rows) + options.per_page - 1) // options.per_page + 1)
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for out_path in pool.map(page, pages):
            print(out_path)


if __name__ == "__main__":
    main()
