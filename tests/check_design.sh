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
#   theme choice  a colour picked by the theme in place (isDark() ? ... : ...
#                 on a line that names a colour: take a colour of the theme
#                 that differs by theme, ThemeContextExtension, or AppTheme::at);
#                 choosing something else by the theme (an icon) passes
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

themeChoice='isDark\(\) *\?'
colourWords='AppColors::|withOpacity|QColor|[Cc]olou?r|glass|surface\(|Theme\(\)'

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
hits=$(grep -nE "$themeChoice" $files | grep -E "$colourWords" || true)
if [[ -n "$hits" ]]; then
  sed "s/^/theme choice: /" <<<"$hits" >&2
  found=1
fi

if [[ "$found" == 1 ]]; then
  echo "check_design: a look written in place of the design system's (src/widgets/theme/), above" >&2
  exit 1
fi
echo "check_design: $(echo "$files" | wc -l) files take their colours, fonts and style sheets from the theme"
