/*
 * Implements the label reads, which accept missing or text-typed values, and the colour and
 * placement helpers. styleAt combines parseHexColor with fontSizeAt, and placedRect applies
 * getAlignmentOffset to a size that is already laid out.
 */
#include "domain/records/figure_label.h"

#include <cmath>

FigureLabel FigureLabel::create(qreal x, qreal y, qint64 createdMs)
{
    // The id is built from the creation time, so a createdMs of 42 gives "lbl_42".
    return FigureLabel(JsonObject{
        {QStringLiteral("id"), QStringLiteral("lbl_%1").arg(createdMs)},
        {QStringLiteral("text"), QStringLiteral("Label Text")},
        {QStringLiteral("x"), double(x)},
        {QStringLiteral("y"), double(y)},
        {QStringLiteral("color"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("fontSize"), 14},
        {QStringLiteral("fontWeight"), QStringLiteral("normal")},
        {QStringLiteral("alignment"), QStringLiteral("center")},
        {QStringLiteral("isVisible"), true},
    });
}

std::optional<QString> FigureLabel::color() const
{
    const JsonValue color = value(QLatin1String("color"));
    // Undefined and null both read as none, so styleAt falls back to the caller's missingColor.
    // Any other kind, a number included, is turned into text by Json::textOf.
    if (color.isUndefined() || color.isNull())
        return std::nullopt;
    return Json::textOf(color);
}

bool FigureLabel::isVisible() const
{
    const JsonValue visible = value(QLatin1String("isVisible"));
    // A real boolean decides by itself. Any other kind shows the label, including missing, null,
    // numbers and the text "true". Only the exact text "false" hides it.
    if (visible.isBool())
        return visible.toBool();
    return !(visible.isString() && visible.toString() == QLatin1String("false"));
}

void FigureLabel::setPosition(qreal x, qreal y)
{
    set(QLatin1String("x"), double(x));
    set(QLatin1String("y"), double(y));
}

qreal FigureLabel::numberOr(QLatin1String key, qreal fallback) const
{
    // Numbers are tried first. A text such as " 37.5 " is then trimmed and read. Unparsable text,
    // or a result that is not finite, gives the fallback.
    if (const auto number = optionalNumber(key))
        return *number;
    const JsonValue field = value(key);
    if (field.isString()) {
        bool ok = false;
        const double read = field.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(read))
            return read;
    }
    return fallback;
}

TextStyle FigureLabel::styleAt(qreal boxWidth, const QString& missingColor) const
{
    TextStyle style;
    style.color = parseHexColor(color().value_or(missingColor));
    // For example, fontSize 14 in an 800-pixel box gives 14 × 800 / 400 = 28.
    style.fontSize = fontSizeAt(boxWidth);
    style.weight = isBold() ? 700 : 400;
    return style;
}

QColor FigureLabel::parseHexColor(const QString& text)
{
    const QColor black(0xFF000000u);
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    if (digits.isEmpty())
        return black;
    // Six digits such as "FF8000" become "FFFF8000", which is opaque. Other lengths stay as
    // written, so "F00" reads as 0x00000F00 with zero alpha.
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
    // With at most 16 hexadecimal digits the value fits in 64 bits. The mask keeps the low 32
    // bits, so "1FF000000" reads as 0xFF000000.
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok)
        return black;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

QPointF FigureLabel::getAlignmentOffset(const QString& alignment)
{
    if (alignment == QLatin1String("left"))
        return {0, -0.5};
    if (alignment == QLatin1String("right"))
        return {-1, -0.5};
    return {-0.5, -0.5};
}

QRectF FigureLabel::placedRect(const QPointF& anchor, const QSizeF& size, const QString& alignment)
{
    const QPointF shift = getAlignmentOffset(alignment);
    // Example: a 100×20 label anchored at (200, 50) with "right" is shifted by (-100, -10), giving
    // the rectangle from (100, 40) to (200, 60).
    return QRectF(anchor + QPointF(shift.x() * size.width(), shift.y() * size.height()), size);
}
