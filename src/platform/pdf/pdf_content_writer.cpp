/*
 * Builds a content stream as text. Each operator method writes its numbers, each followed by a
 * space, then the operator and a newline, and returns the writer so calls can be chained. All
 * numbers pass through number(), which fixes their form.
 */
#include "platform/pdf/pdf_content_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string PdfContentWriter::number(double value)
{
    // Far beyond any page; keeps a stray value from writing hundreds of digits.
    constexpr double limit = 1e7;
    // NaN and infinities are written as 0.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, -limit, limit);
    char buffer[32];
    // to_chars ignores the locale, and the fixed format with three decimals turns 2 into "2.000".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, written.ptr);
    // Trailing zeros go, then a bare point: "2.000" becomes "2" and "1.500" becomes "1.5". The
    // point stops the trim, so "100.000" keeps the zeros of its whole part.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    // A small negative value such as -0.0001 rounds to "-0", which is written as "0".
    return text == "-0" ? "0" : text;
}

PdfContentWriter& PdfContentWriter::numbers(std::initializer_list<double> values, std::string_view op)
{
    for (const double value : values) {
        m_text += number(value);
        m_text += ' ';
    }
    m_text += op;
    m_text += '\n';
    return *this;
}

PdfContentWriter& PdfContentWriter::saveState() { return numbers({}, "q"); }
PdfContentWriter& PdfContentWriter::restoreState() { return numbers({}, "Q"); }

PdfContentWriter& PdfContentWriter::strokeColour(const QColor& colour)
{
    return numbers({colour.redF(), colour.greenF(), colour.blueF()}, "RG");
}

PdfContentWriter& PdfContentWriter::fillColour(const QColor& colour)
{
    return numbers({colour.redF(), colour.greenF(), colour.blueF()}, "rg");
}

PdfContentWriter& PdfContentWriter::lineWidth(double width) { return numbers({width}, "w"); }
PdfContentWriter& PdfContentWriter::roundEndsAndJoins() { return numbers({1}, "J").numbers({1}, "j"); }

PdfContentWriter& PdfContentWriter::graphicsState(std::string_view resourceName)
{
    m_text += '/';
    m_text += resourceName;
    // The operator string starts with a space, so the line reads "/GS0 gs".
    return numbers({}, " gs");
}

PdfContentWriter& PdfContentWriter::moveTo(const QPointF& point) { return numbers({point.x(), point.y()}, "m"); }
PdfContentWriter& PdfContentWriter::lineTo(const QPointF& point) { return numbers({point.x(), point.y()}, "l"); }
PdfContentWriter& PdfContentWriter::closePath() { return numbers({}, "h"); }
PdfContentWriter& PdfContentWriter::stroke() { return numbers({}, "S"); }
PdfContentWriter& PdfContentWriter::fill() { return numbers({}, "f"); }
PdfContentWriter& PdfContentWriter::fillAndStroke() { return numbers({}, "B"); }
