#pragma once

#include <QFont>
#include <QString>

// The two typefaces of the client, compiled into the program: "Outfit" for
// running text and "SpaceGrotesk" for display texts.
namespace AppFonts {

// Registers the typefaces with Qt; call once after the application object
// exists and before any text in them is laid out (the program does so right
// after its first frame, which shows no text).
void load();

QString outfit();
QString spaceGrotesk();

// A font of the family at a pixel size and weight.
QFont outfit(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont spaceGrotesk(int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace AppFonts
