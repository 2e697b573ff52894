#!/usr/bin/env node
// MathJax's side of the TeX benchmark: typesets every corpus formula in display
// mode to SVG and times it.
//
//   node bench/tex/mathjax/mathjax_bench.js [--corpus FILE] [--out DIR] [--em PX]
//                                           [--warmup N] [--passes N]
//
// --out DIR writes NNN.svg per formula (NNN: the formula's 1-based number in the
// corpus, blank and # lines not counted), each standing alone (glyphs as paths)
// and sized in pixels for a font of --em pixels (default 22).
// Prints one JSON line: {"count", "medianMicroseconds", "totalMilliseconds", "errors"}.
// medianMicroseconds: each formula's median time over the timed passes, then the
// median of those over the corpus; totalMilliseconds: the median time of a whole
// pass. The time is TeX in, SVG tree out (MathJax's convert), without writing text.
'use strict';

const fs = require('fs');
const path = require('path');
const { mathjax } = require('mathjax-full/js/mathjax.js');
const { TeX } = require('mathjax-full/js/input/tex.js');
const { SVG } = require('mathjax-full/js/output/svg.js');
const { liteAdaptor } = require('mathjax-full/js/adaptors/liteAdaptor.js');
const { RegisterHTMLHandler } = require('mathjax-full/js/handlers/html.js');
require('mathjax-full/js/input/tex/ams/AmsConfiguration.js');
require('mathjax-full/js/input/tex/cancel/CancelConfiguration.js');
require('mathjax-full/js/input/tex/color/ColorConfiguration.js');
require('mathjax-full/js/input/tex/gensymb/GensymbConfiguration.js');

function parseArgs(argv) {
  const options = {
    corpus: path.join(__dirname, '..', 'corpus.txt'),
    out: null,
    em: 22,
    warmup: 3,
    passes: 10,
  };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in options) || i + 1 >= argv.length) {
      throw new Error(`unknown option or missing value: ${argv[i]}`);
    }
    options[key] = ['em', 'warmup', 'passes'].includes(key) ? Number(argv[i + 1]) : argv[i + 1];
  }
  if (!(options.passes >= 1) || !(options.warmup >= 0) || !(options.em > 0)) {
    throw new Error('--passes must be at least 1, --warmup at least 0, --em above 0');
  }
  return options;
}

function readCorpus(file) {
  const formulas = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, index) => {
    const tex = raw.trim();
    if (tex && !tex.startsWith('#')) formulas.push({ line: index + 1, tex });
  });
  return formulas;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// MathJax sizes its SVG in ex of the surrounding text; give it pixels instead.
const X_HEIGHT_EM = 0.442;
function svgInPixels(svg, em) {
  return svg.replace(/ (width|height)="(-?[\d.]+)ex"/g,
    (_, name, value) => ` ${name}="${(Number(value) * X_HEIGHT_EM * em).toFixed(2)}px"`);
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  const formulas = readCorpus(options.corpus);

  const adaptor = liteAdaptor();
  RegisterHTMLHandler(adaptor);
  const tex = new TeX({
    packages: ['base', 'ams', 'cancel', 'color', 'gensymb'],
    formatError: (jax, error) => { throw error; },
  });
  const svg = new SVG({ fontCache: 'none' });
  const document = mathjax.document('', { InputJax: tex, OutputJax: svg });
  const convert = (source) => document.convert(source, { display: true, em: options.em, ex: options.em * X_HEIGHT_EM });

  const errors = [];
  const accepted = [];
  const files = [];
  formulas.forEach((formula, index) => {
    try {
      const node = convert(formula.tex);
      accepted.push(formula);
      files.push({ name: `${String(index + 1).padStart(3, '0')}.svg`, svg: adaptor.innerHTML(node) });
    } catch (error) {
      errors.push({ number: index + 1, line: formula.line, tex: formula.tex, message: error.message });
    }
  });
  if (options.out) {
    // Table rules and frames take their stroke width from MathJax's style sheet: carry it along.
    const style = `<defs><style>${adaptor.textContent(svg.styleSheet(document))}</style></defs>`;
    fs.mkdirSync(options.out, { recursive: true });
    for (const file of files) {
      const text = svgInPixels(file.svg, options.em).replace(/^(<svg[^>]*>)/, `$1${style}`);
      fs.writeFileSync(path.join(options.out, file.name), text + '\n');
    }
  }

  for (let pass = 0; pass < options.warmup; ++pass) accepted.forEach((f) => convert(f.tex));
  const perFormula = accepted.map(() => []);
  const passTotals = [];
  for (let pass = 0; pass < options.passes; ++pass) {
    let total = 0n;
    accepted.forEach((formula, i) => {
      const start = process.hrtime.bigint();
      convert(formula.tex);
      const elapsed = process.hrtime.bigint() - start;
      total += elapsed;
      perFormula[i].push(Number(elapsed) / 1000);
    });
    passTotals.push(Number(total) / 1e6);
  }

  const round = (value, digits) => Number(value.toFixed(digits));
  console.log(JSON.stringify({
    count: accepted.length,
    medianMicroseconds: accepted.length ? round(median(perFormula.map(median)), 1) : 0,
    totalMilliseconds: round(median(passTotals), 2),
    errors,
  }));
  return errors.length ? 1 : 0;
}

try {
  process.exitCode = main();
} catch (error) {
  console.error(`mathjax_bench: ${error.message}`);
  process.exitCode = 2;
}
