#pragma once

#include <QFont>

// The text sizes of the coursework screens, in one place.
namespace CourseworkFonts {

QFont heading();   // a sheet's or dialog's heading
QFont title();     // a card's or row's title
QFont body();      // running text, a slide's content
QFont caption();   // a due line, a footer, a chip
QFont button();    // a button's text

} // namespace CourseworkFonts
