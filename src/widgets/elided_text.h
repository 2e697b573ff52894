#pragma once

#include "widgets/themed_label.h"

#include <QColor>
#include <QWidget>

// One line of plain text cut with "…" when it does not fit, in a tone of the
// theme or a fixed colour. Cheaper to lay out than a label: its height never
// depends on its width, and only as much of the text as could fill the line
// is measured or laid out, so a text of megabytes costs what a line does.
class ElidedText : public QWidget {
    Q_OBJECT

public:
    explicit ElidedText(const QString& text, TextTone tone = TextTone::text, QWidget* parent = nullptr);
    ElidedText(const QString& text, const QFont& font, TextTone tone = TextTone::text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTone(TextTone tone);
    // Draws the text in `color` whatever the theme.
    void setColor(const QColor& color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    TextTone m_tone;
    QColor m_color;
};
