#pragma once

#include "widgets/theme/typography.h"

#include <QColor>
#include <QWidget>

#include <optional>

// A short text in white on a disc (or a rounded square) of its colour, `size`
// pixels across: the number of an option, a pair, an ordered item or a
// question, a matrix's column letter, a figure point's name. The text is in
// Outfit bold at half the badge's size unless `setTextShare` or
// `setTextFont` says otherwise. The pointer passes through it to what holds it.
class NumberBadge : public QWidget {
    Q_OBJECT

public:
    enum class Shape { circle, roundedSquare };

    NumberBadge(const QString& text, const QColor& fill, int size, QWidget* parent = nullptr);
    NumberBadge(int number, const QColor& fill, int size, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setNumber(int number) { setText(QString::number(number)); }
    void setShape(Shape shape);
    // The text's pixel size as a share of the badge's, rounded down.
    void setTextShare(qreal share);
    // The text in a font of its own, whatever the badge's size.
    void setTextFont(const FontStyle& font);
    // The font the text is drawn in.
    QFont textFont() const;
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_fill;
    int m_size;
    Shape m_shape = Shape::circle;
    qreal m_textShare = 0.5;
    std::optional<FontStyle> m_font;
};
