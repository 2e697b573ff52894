#!/usr/bin/env bash
# Fails when a screen or a widget writes its own look instead of taking it
# from the design system (src/widgets/theme/):
#
#   colour value  a hexadecimal colour number, a colour in a style sheet, a
#                 QColor made from numbers or text, one of Qt's named colours
#                 (take a named colour: AppColors, ThemeContextExtension)
#   font size     a font of a literal size: AppFonts::outfit(13, ...),
#                 FontTokens::make::outfit(11), setPixelSize(9),
#                 setPointSize(12), "font-size:" in a text
#                 (take a text role or a font token: AppFonts::font(...))
#   style sheet   any setStyleSheet call (take a button variant or a surface:
#                 Look::setButton, Look::setSurface, Look::setTextColor)
#   theme choice  a look picked by the theme in place, by a dark flag
#                 (isDark(), or a variable or member that holds it: dark,
#                 isDark, m_isDark, scene.isDark): a conditional on one that
#                 picks a colour (on a line that names a colour) or a number
#                 (an opacity, a strength), or an if on one whose line or next
#                 line names a colour (take a token of the theme that differs
#                 by theme, ThemeTokens or ThemeContextExtension, with both its
#                 values in src/widgets/theme/); choosing something else by the
#                 theme (an icon, a text, a key of a cache) passes
#
#   tests/check_design.sh [REPOSITORY]
#
# A line whose colour is data rather than look (a stored label colour, a pen
# colour) carries the comment "colour data". A size worked out from a
# widget's own size (setPixelSize(side / 2)) is not a literal and passes.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

join() { local IFS='|'; echo "$*"; }

colours=$(join \
  '0x[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?[uUlL]*([^0-9A-Za-z]|$)' \
  '(^|[^.A-Za-z_])(rgba?|hsla?|hsva?) *\(' \
  'qRgba? *\( *[0-9]' \
  ': *#[0-9A-Fa-f]{3}' \
  '(color|background)[-a-z]* *:[^;"]*(white|black|red|green|blue|gray|grey|yellow|orange|purple)' \
  'QColor *[({] *([0-9"]|QStringLiteral|QLatin1String|u")' \
  'QColor::from[A-Za-z]* *\( *[0-9"]' \
  'Qt::(white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray|dark(Red|Green|Blue|Cyan|Magenta|Yellow))([^A-Za-z]|$)')

fontSizes=$(join \
  'AppFonts::[A-Za-z]+ *\( *[0-9]' \
  'FontTokens::make::' \
  'set(Pixel|Point)Size(F)? *\( *[0-9.]+ *\)' \
  'font-size *:' \
  'QFont *[({][^;]*, *[0-9]+ *[,)}]')

styleSheets='setStyleSheet *\('

# A dark flag, what a conditional on one looks like, one that picks between
# numbers, an if on one, and the words that name a colour.
darkFlag='(m_)?(is)?[Dd]ark(Mode)?( *\( *\))?'
export THEME_CHOICE="(^|[^A-Za-z0-9_])$darkFlag *\)? *\?"
export THEME_NUMBER='\? *[-+]?[0-9][0-9.]*[fF]? *:'
export THEME_BRANCH="(^|[^A-Za-z0-9_])if *\( *!? *([A-Za-z_][A-Za-z0-9_]*(\.|->))?$darkFlag *\)"
export THEME_COLOUR='AppColors::|withOpacity|QColor|[Cc]olou?r|glass|surface\(|Theme\(\)'

# The worked example of docs/adding-a-feature.md is held to the same rules.
examples=$([[ -d docs/example ]] && echo docs/example || true)
files=$(find src/presentation src/widgets $examples \( -name '*.cpp' -o -name '*.h' \) -not -path 'src/widgets/theme/*' | sort)
[[ -n "$files" ]] || { echo "check_design: no sources below $root/src" >&2; exit 1; }

found=0
report() {
  local kind="$1" pattern="$2" hits
  hits=$(grep -nE "$pattern" $files | { [[ "$kind" == "colour value" ]] && grep -v 'colour data' || cat; } || true)
  if [[ -n "$hits" ]]; then
    sed "s/^/$kind: /" <<<"$hits" >&2
    found=1
  fi
}
report "colour value" "$colours"
report "font size" "$fontSizes"
report "style sheet" "$styleSheets"
# As grep -n prints them: FILE:LINE:TEXT (an if's line when the next names the colour).
hits=$(awk '
  FNR == 1 { branch = "" }
  branch != "" { if ($0 ~ ENVIRON["THEME_COLOUR"]) print branch; branch = "" }
  $0 ~ ENVIRON["THEME_CHOICE"] && ($0 ~ ENVIRON["THEME_COLOUR"] || $0 ~ ENVIRON["THEME_NUMBER"]) { print FILENAME ":" FNR ":" $0; next }
  $0 ~ ENVIRON["THEME_BRANCH"] { if ($0 ~ ENVIRON["THEME_COLOUR"]) print FILENAME ":" FNR ":" $0; else branch = FILENAME ":" FNR ":" $0 }
' $files)
if [[ -n "$hits" ]]; then
  sed "s/^/theme choice: /" <<<"$hits" >&2
  found=1
fi

if [[ "$found" == 1 ]]; then
  echo "check_design: a look written in place of the design system's (src/widgets/theme/), above" >&2
  exit 1
fi
echo "check_design: $(echo "$files" | wc -l) files take their colours, fonts and style sheets from the theme"
