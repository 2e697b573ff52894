#pragma once

#include "widgets/theme/typography.h"

#include <QFont>
#include <QString>

// The two typefaces of the client, compiled into the program: "Outfit" for
// running text and "SpaceGrotesk" for display texts. Screens take their fonts
// from the text roles and tokens of typography.h:
//
//     label->setFont(AppFonts::font(TextRole::heading));
namespace AppFonts {

// Registers the typefaces with Qt; call once after the application object
// exists and before any text in them is laid out (the program does so right
// after its first frame, which shows no text).
void load();

QString outfit();
QString spaceGrotesk();

// The font of a role or a token. Fonts are made once each and kept.
QFont font(TextRole role);
QFont font(const FontStyle& style);
// The distance between baselines of a role's lines.
inline int lineHeight(TextRole role) { return fontStyleOf(role).lineHeight; }

// A font of the family at a pixel size and weight, for a size worked out
// from a widget's own size (a badge that scales with its disc).
QFont outfit(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont spaceGrotesk(int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace AppFonts
