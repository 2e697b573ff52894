#pragma once

#include "core/json/json_record.h"
#include "domain/text_style.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A label over a question figure (a question's "svgLabels" list holds them in
// drawing order):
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
// A number given as text is read as that number, and `isVisible` given as
// the text "false" hides the label; the editor never writes such values. The
// editor changes values in place, so a label keeps every key it came with.
class FigureLabel : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // The box width at which a label is drawn at its nominal fontSize.
    static constexpr qreal nominalBoxWidth = 400;
    static constexpr qreal defaultFontSize = 14;

    // A new label at (x, y) percent, made at `createdMs` since the epoch.
    static FigureLabel create(qreal x, qreal y, qint64 createdMs);

    QString id() const { return text(QLatin1String("id")); }
    QString labelText() const { return textOf(QLatin1String("text")); }
    qreal x() const { return numberOr(QLatin1String("x"), 0); }
    qreal y() const { return numberOr(QLatin1String("y"), 0); }
    // A position as stored, for the editor's read-outs ("30", "37.5", "50.0").
    QString storedX() const { return textOf(QLatin1String("x")); }
    QString storedY() const { return textOf(QLatin1String("y")); }
    // The colour text; none when missing or null.
    std::optional<QString> color() const;
    qreal fontSize() const { return numberOr(QLatin1String("fontSize"), defaultFontSize); }
    bool isBold() const { return text(QLatin1String("fontWeight")) == QLatin1String("bold"); }
    QString alignment() const { return textOf(QLatin1String("alignment")); }
    bool isVisible() const;

    void setLabelText(const QString& value) { set(QLatin1String("text"), value); }
    void setPosition(qreal x, qreal y);
    void setColor(const QString& hex) { set(QLatin1String("color"), hex); }
    void setFontSize(int size) { set(QLatin1String("fontSize"), size); }
    void setBold(bool bold) { set(QLatin1String("fontWeight"), bold ? QStringLiteral("bold") : QStringLiteral("normal")); }
    void setAlignment(const QString& alignment) { set(QLatin1String("alignment"), alignment); }

    // The label's font size in a box `boxWidth` pixels wide: fontSize × width / 400.
    qreal fontSizeAt(qreal boxWidth) const { return fontSize() * boxWidth / nominalBoxWidth; }
    // The anchor in pixels from the box's top-left corner.
    QPointF anchorIn(const QSizeF& box) const { return {x() / 100 * box.width(), y() / 100 * box.height()}; }
    // The style a label's text is drawn with in a box `boxWidth` wide; a missing
    // colour reads as `missingColor` ("#000000" in the overlay, "#FFFFFF" in the editor).
    TextStyle styleAt(qreal boxWidth, const QString& missingColor) const;

    // Colour text to colour, never failing: "#" signs are dropped, six digits get
    // an opaque alpha, the rest is read as a hexadecimal AARRGGBB number (so short
    // texts come out transparent); empty or non-hexadecimal text gives opaque black.
    static QColor parseHexColor(const QString& text);
    // The shift applied to a laid-out label, in fractions of its own width and
    // height: "left" (0, -0.5), "right" (-1, -0.5), anything else (-0.5, -0.5).
    static QPointF getAlignmentOffset(const QString& alignment);
    // Where a label of `size` goes: laid out at `anchor`, then shifted by the
    // alignment rule in fractions of `size`.
    static QRectF placedRect(const QPointF& anchor, const QSizeF& size, const QString& alignment);

private:
    // A number under `key`; a number given as text is read too; `fallback` otherwise.
    qreal numberOr(QLatin1String key, qreal fallback) const;
};
