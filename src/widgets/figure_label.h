#pragma once

#include "widgets/latex_rich_text.h"

#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A label over a question figure is kept as the JSON object it travels as
// (a question's "svgLabels" list holds them in drawing order):
//
//   id          "lbl_" + creation time in ms since the epoch
//   text        may hold TeX between "$" signs                ("" when missing)
//   x, y        the anchor, in percent of the box, one decimal (0 when missing)
//   color       "#RRGGBB" as the editor writes it
//   fontSize    size at a box 400 pixels wide                  (14 when missing)
//   fontWeight  "bold" or "normal"; only "bold" is bold
//   alignment   "left", "center" or "right": which point of the label sits on
//               the anchor; anything else acts as "center"
//   isVisible   false hides the label in the read-only overlay (true when missing)
//
// Views read labels through the routines below and never add or remove keys;
// the editor changes values in place.
namespace FigureLabel {

// The box width at which a label is drawn at its nominal fontSize.
constexpr qreal nominalBoxWidth = 400;
constexpr qreal defaultFontSize = 14;

// Colour text to colour, never failing: "#" signs are dropped, six digits get
// an opaque alpha, the rest is read as a hexadecimal AARRGGBB number (so short
// texts come out transparent); empty or non-hexadecimal text gives opaque black.
QColor parseHexColor(const QString& text);

// The shift applied to a laid-out label, in fractions of its own width and
// height: "left" (0, -0.5), "right" (-1, -0.5), anything else (-0.5, -0.5).
QPointF getAlignmentOffset(const QString& alignment);

// A number under `key`; a number given as text is read too; `fallback` otherwise.
qreal number(const QJsonObject& label, const QString& key, qreal fallback);
QString text(const QJsonObject& label);
bool isVisible(const QJsonObject& label);
bool isBold(const QJsonObject& label);

// The label's font size in a box `boxWidth` pixels wide: fontSize × width / 400.
qreal fontSizeAt(const QJsonObject& label, qreal boxWidth);
// The anchor in pixels from the box's top-left corner.
QPointF anchorIn(const QJsonObject& label, const QSizeF& box);
// The style a label's text is drawn with in a box `boxWidth` wide; a missing
// colour reads as `missingColor` ("#000000" in the overlay, "#FFFFFF" in the editor).
TextStyle styleAt(const QJsonObject& label, qreal boxWidth, const QString& missingColor);
// Where a label of `size` goes: laid out at `anchor`, then shifted by the
// alignment rule in fractions of `size`.
QRectF placedRect(const QPointF& anchor, const QSizeF& size, const QString& alignment);

// A new label at (x, y) percent, made at `createdMs` since the epoch.
QJsonObject newLabel(qreal x, qreal y, qint64 createdMs);

} // namespace FigureLabel
