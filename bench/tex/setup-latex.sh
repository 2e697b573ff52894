#!/usr/bin/env bash
# Installs LaTeX for the sample sheet's reference boxes (bench/tex/latex_boxes.py): LuaLaTeX with
# unicode-math and Latin Modern Math, pdfLaTeX with lmodern, the packages the corpus needs
# (amsmath, cancel, xcolor, gensymb) and pdftoppm for the pictures. Optional and large: neither
# scripts/setup.sh nor CI runs it.
set -euo pipefail
PACKAGES=(texlive-luatex texlive-latex-recommended texlive-latex-extra texlive-science fonts-lmodern poppler-utils)
missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  SUDO=""; [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
