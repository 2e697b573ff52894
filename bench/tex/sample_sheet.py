#!/usr/bin/env python3
"""The sample sheet: every corpus formula as our typesetter draws it beside MathJax's drawing.

Usage: sample_sheet.py --out DIR [--corpus FILE] [--size PX] [--per-page N] [--tex-render PATH]
                       [--boxes-only]

Writes DIR/mathjax/NNN.svg and .png (MathJax through bench/tex/mathjax/mathjax_bench.js and
rsvg-convert), DIR/ours/NNN.png (tex-render, when PATH is given and exists) and the pages
DIR/sheet-01.png, ...: one row per formula, ours on the left, MathJax on the right, the TeX
source and how far our box is from MathJax's in small text under the row. Both sides use a
font of --size pixels.

The box comparison: per formula, our box (DIR/ours/boxes.json, from tex-render) against
MathJax's (its SVG viewBox, in thousandths of an em): the width and the height plus depth,
each as a relative difference, and the larger of the two. It prints their median and 90th
percentile and the formulas that differ most, and writes DIR/boxes.tsv. --boxes-only stops
there (no pictures, no pages).
Needs node, rsvg-convert (librsvg2-bin) and ImageMagick's convert.
"""
import argparse
import json
import os
import re
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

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


def compare_boxes(formulas, ours_dir, mathjax_dir, out_path, worst=12):
    """Per formula: our box against MathJax's. Returns {number: caption text}."""
    boxes_file = ours_dir / "boxes.json"
    if not boxes_file.exists():
        print("box comparison: no boxes.json from tex-render")
        return {}
    ours = json.loads(boxes_file.read_text(encoding="utf-8"))
    rows = []
    for number, tex in enumerate(formulas, start=1):
        key = f"{number:03d}"
        svg = mathjax_dir / f"{key}.svg"
        if key not in ours or not svg.exists():
            continue
        theirs = mathjax_box(svg)
        if not theirs or theirs[0] <= 0 or theirs[1] <= 0:
            continue
        width, ascent, descent = ours[key]
        dw = (width - theirs[0]) / theirs[0]
        dh = (ascent + descent - theirs[1]) / theirs[1]
        rows.append((number, tex, width, ascent + descent, theirs[0], theirs[1], dw, dh, max(abs(dw), abs(dh))))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("number\tour_width\tour_height\tmathjax_width\tmathjax_height\twidth_diff\theight_diff\tlarger\ttex\n")
        for number, tex, w, h, mw, mh, dw, dh, larger in rows:
            f.write(f"{number:03d}\t{w:.4f}\t{h:.4f}\t{mw:.4f}\t{mh:.4f}\t{dw:+.4f}\t{dh:+.4f}\t{larger:.4f}\t{tex}\n")
    if not rows:
        print("box comparison: no formula on both sides")
        return {}
    larger = [r[8] for r in rows]
    widths = [abs(r[6]) for r in rows]
    heights = [abs(r[7]) for r in rows]
    print(f"box against MathJax over {len(rows)} formulas (ems, relative difference):")
    for name, values in (("width", widths), ("height+depth", heights), ("larger of the two", larger)):
        print(f"  {name:18} median {100 * percentile(values, 0.5):5.2f} %   "
              f"90th percentile {100 * percentile(values, 0.9):5.2f} %")
    print(f"  targets: median within 2 %, 90th percentile within 6 % ({out_path.name} has every formula)")
    print("  differing most:")
    for number, tex, w, h, mw, mh, dw, dh, _ in sorted(rows, key=lambda r: -r[8])[:worst]:
        print(f"    {number:03d}  width {100 * dw:+6.1f} %  height+depth {100 * dh:+6.1f} %  {tex}")
    return {r[0]: f"box vs MathJax: width {100 * r[6]:+.1f} %, height+depth {100 * r[7]:+.1f} %" for r in rows}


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


def compose_page(rows, cell_width, out_path):
    """rows: (number, tex, our_png or None, mathjax_png or None, note)."""
    page_width = 2 * cell_width + 1
    args = ["convert", "-background", "white",
            "(", "-size", f"{cell_width}x28", "xc:#eeeeee", "-font", HEADER_FONT, "-pointsize", "14",
            "-gravity", "center", "-annotate", "+0+0", "ours (tex-render)", ")",
            "(", "-size", "1x28", "xc:#999999", ")",
            "(", "-size", f"{cell_width}x28", "xc:#eeeeee", "-font", HEADER_FONT, "-pointsize", "14",
            "-gravity", "center", "-annotate", "+0+0", "MathJax", ")", "+append"]
    for number, tex, ours, theirs, note in rows:
        heights = [png_size(p)[1] for p in (ours, theirs) if p is not None]
        height = max(heights + [24]) + 14
        args += ["("] + cell(ours, cell_width, height)
        args += ["(", "-size", f"1x{height}", "xc:#cccccc", ")"]
        args += cell(theirs, cell_width, height) + ["+append"]
        args += ["(", "-background", "white", "-fill", "#555555", "-font", LABEL_FONT, "-pointsize", "11",
                 "-size", f"{page_width - 12}x", "-gravity", "west",
                 f"caption:{number:03d}  {im_text(tex)}" + (f"\n{im_text(note)}" if note else ""),
                 "-gravity", "west", "-extent", f"{page_width}x", ")"]
        args += ["(", "-size", f"{page_width}x1", "xc:#cccccc", ")", "-append", ")"]
    args += ["-append", "+repage", "-bordercolor", "white", "-border", "8", "-depth", "8", str(out_path)]
    subprocess.run(args, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--corpus", type=Path, default=HERE / "corpus.txt")
    parser.add_argument("--size", type=int, default=22)
    parser.add_argument("--per-page", type=int, default=24)
    parser.add_argument("--tex-render", type=Path)
    parser.add_argument("--boxes-only", action="store_true", help="compare the boxes; no pictures, no pages")
    options = parser.parse_args()

    formulas = read_formulas(options.corpus)
    mathjax_dir = options.out / "mathjax"
    ours_dir = options.out / "ours"
    for folder in (mathjax_dir, ours_dir):  # no pictures left over from an earlier run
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
    notes = compare_boxes(formulas, ours_dir, mathjax_dir, options.out / "boxes.tsv")
    if options.boxes_only:
        return

    def existing(path):
        return path if path.exists() else None

    rows = [(n, tex, existing(ours_dir / f"{n:03d}.png"), existing(mathjax_dir / f"{n:03d}.png"), notes.get(n))
            for n, tex in enumerate(formulas, start=1)]
    def page(number):
        chunk = rows[(number - 1) * options.per_page:number * options.per_page]
        widths = [png_size(p)[0] for row in chunk for p in row[2:4] if p is not None]
        out_path = options.out / f"sheet-{number:02d}.png"
        compose_page(chunk, max(widths + [480]) + 24, out_path)
        return out_path
    pages = range(1, (len(rows) + options.per_page - 1) // options.per_page + 1)
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for out_path in pool.map(page, pages):
            print(out_path)


if __name__ == "__main__":
    main()
