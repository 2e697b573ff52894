/*
 * Reads and builds figure labels kept as JSON objects: each reader tolerates missing or mistyped
 * values and falls back to a fixed default, and the layout helpers turn percent anchors, nominal
 * font sizes and alignment names into pixels for a given box. styleAt and placedRect combine the
 * smaller readers for drawing.
 */
#include "widgets/figure_label.h"

#include <QJsonValue>

namespace FigureLabel {

QColor parseHexColor(const QString& text)
{
    const QColor black(0xFF000000u);
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    if (digits.isEmpty())
        return black;
    // Example: "#3366CC" becomes "FF3366CC", opaque; "#80FF0000" stays as it is and reads as
    // half-transparent red; "ABC" reads as 0x00000ABC, whose alpha is 0.
    if (digits.size() == 6)
        digits.prepend(QLatin1String("FF"));
    // Strictly hexadecimal digits: no sign, prefix or white space. Beyond
    // 32 bits only the low bits count, as the colour takes bits 0 to 31.
    if (digits.size() > 16)
        return black;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return black;
    }
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok)
        return black;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

QPointF getAlignmentOffset(const QString& alignment)
{
    if (alignment == QLatin1String("left"))
        return {0, -0.5};
    if (alignment == QLatin1String("right"))
        return {-1, -0.5};
    return {-0.5, -0.5};
}

qreal number(const QJsonObject& label, const QString& key, qreal fallback)
{
    const QJsonValue value = label.value(key);
    if (value.isDouble())
        return value.toDouble();
    // The text is trimmed and must read as a finite number, so " 12.5 " gives 12.5 while "abc" or
    // "inf" fall back.
    if (value.isString()) {
        bool ok = false;
        const double read = value.toString().trimmed().toDouble(&ok);
        if (ok && qIsFinite(read))
            return read;
    }
    return fallback;
}

QString text(const QJsonObject& label)
{
    const QJsonValue value = label.value(QLatin1String("text"));
    // A number shows in Qt's default form, 2.5 as "2.5"; any other non-string, null included,
    // reads as "".
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString();
}

bool isVisible(const QJsonObject& label)
{
    const QJsonValue value = label.value(QLatin1String("isVisible"));
    if (value.isBool())
        return value.toBool();
    // A non-bool hides the label only when it is exactly the text "false"; a missing key reads as
    // "" and stays visible, and so do "False" or 0.
    return value.toString() != QLatin1String("false");
}

bool isBold(const QJsonObject& label) { return label.value(QLatin1String("fontWeight")).toString() == QLatin1String("bold"); }

qreal fontSizeAt(const QJsonObject& label, qreal boxWidth)
{
    // Example: fontSize 14 in a box 200 wide gives 7.
    return number(label, QStringLiteral("fontSize"), defaultFontSize) * boxWidth / nominalBoxWidth;
}

QPointF anchorIn(const QJsonObject& label, const QSizeF& box)
{
    // Example: x 25, y 50 in a 400 × 300 box gives (100, 150).
    return {number(label, QStringLiteral("x"), 0) / 100 * box.width(), number(label, QStringLiteral("y"), 0) / 100 * box.height()};
}

TextStyle styleAt(const QJsonObject& label, qreal boxWidth, const QString& missingColor)
{
    const QJsonValue color = label.value(QLatin1String("color"));
    TextStyle style;
    // Only a missing or null colour takes missingColor; a present non-string, such as a number,
    // reads as "" and so comes out opaque black.
    style.color = parseHexColor(color.isUndefined() || color.isNull() ? missingColor : color.toString());
    style.fontSize = fontSizeAt(label, boxWidth);
    style.weight = isBold(label) ? 700 : 400;
    return style;
}

QRectF placedRect(const QPointF& anchor, const QSizeF& size, const QString& alignment)
{
    const QPointF shift = getAlignmentOffset(alignment);
    // Example: anchor (100, 150), size 80 × 20, "right" shifts by (-80, -10), giving a rect from
    // (20, 140).
    return QRectF(anchor + QPointF(shift.x() * size.width(), shift.y() * size.height()), size);
}

QJsonObject newLabel(qreal x, qreal y, qint64 createdMs)
{
    // The new label is white, size 14, centred and visible, with the text "Label Text".
    return QJsonObject{
        {QStringLiteral("id"), QStringLiteral("lbl_%1").arg(createdMs)},
        {QStringLiteral("text"), QStringLiteral("Label Text")},
        {QStringLiteral("x"), x},
        {QStringLiteral("y"), y},
        {QStringLiteral("color"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("fontSize"), 14},
        {QStringLiteral("fontWeight"), QStringLiteral("normal")},
        {QStringLiteral("alignment"), QStringLiteral("center")},
        {QStringLiteral("isVisible"), true},
    };
}

} // namespace FigureLabel
