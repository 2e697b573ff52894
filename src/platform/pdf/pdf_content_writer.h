#pragma once

#include <QColor>
#include <QPointF>

#include <string>
#include <string_view>

// Writes the operators of a PDF content stream. Numbers are written the
// same in every locale (a point, never a comma; no exponent), with at most
// three decimals.
class PdfContentWriter {
public:
    PdfContentWriter& saveState();
    PdfContentWriter& restoreState();
    PdfContentWriter& strokeColour(const QColor& colour);
    PdfContentWriter& fillColour(const QColor& colour);
    PdfContentWriter& lineWidth(double width);
    PdfContentWriter& roundEndsAndJoins();
    PdfContentWriter& graphicsState(std::string_view resourceName);  // "GS0" for /GS0
    PdfContentWriter& moveTo(const QPointF& point);
    PdfContentWriter& lineTo(const QPointF& point);
    PdfContentWriter& closePath();
    PdfContentWriter& stroke();
    PdfContentWriter& fill();
    PdfContentWriter& fillAndStroke();

    const std::string& text() const { return m_text; }

    // One number as it is written.
    static std::string number(double value);

private:
    PdfContentWriter& numbers(std::initializer_list<double> values, std::string_view op);

    std::string m_text;
};
