#!/usr/bin/env bash
# Fails when a screen or a widget writes a colour value of its own instead of
# taking a named colour of the theme (widgets/theme/colors.h, ThemeContextExtension):
# a hexadecimal colour number, a colour in a style sheet, a QColor made from
# numbers or text, or one of Qt's named colours.
#
#   tests/check_colours.sh [REPOSITORY]
#
# A line whose colour is data rather than look (a stored label colour, a pen
# colour) carries the comment "colour data". The theme (src/widgets/theme/)
# is where the named colours are defined.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

rules=(
  '0x[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?[uUlL]*([^0-9A-Za-z]|$)'
  '(^|[^.A-Za-z_])(rgba?|hsla?|hsva?) *\('
  'qRgba? *\( *[0-9]'
  ': *#[0-9A-Fa-f]{3}'
  '(color|background)[-a-z]* *:[^;"]*(white|black|red|green|blue|gray|grey|yellow|orange|purple)'
  'QColor *[({] *([0-9"]|QStringLiteral|QLatin1String|u")'
  'QColor::from[A-Za-z]* *\( *[0-9"]'
  'Qt::(white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray|dark(Red|Green|Blue|Cyan|Magenta|Yellow))([^A-Za-z]|$)'
)
pattern=$(IFS='|'; echo "${rules[*]}")

files=$(find src/presentation src/widgets \( -name '*.cpp' -o -name '*.h' \) -not -path 'src/widgets/theme/*' | sort)
[[ -n "$files" ]] || { echo "check_colours: no sources below $root/src" >&2; exit 1; }

found=$(grep -nE "$pattern" $files | grep -v 'colour data' || true)
if [[ -n "$found" ]]; then
  echo "Colours written in place of the theme's named colours:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check_colours: $(echo "$files" | wc -l) files take their colours from the theme"
