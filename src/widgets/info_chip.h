#pragma once

#include "widgets/icons.h"
#include "widgets/theme/typography.h"
#include "widgets/themed_label.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

// A rounded chip tinted with its colour, one line of plain text. Three looks:
// `Style::tinted` (the staff homes' facts: a fixed height, an optional icon,
// the text in the theme's text colour over a faint tint), `Style::outlined`
// (the record pages' scores and marks: as tall as its font, the text and a
// firmer edge in the chip's colour) and `Style::filled` (a question's type in
// the editor's AI variations: as tall as its font, a fill of the colour
// without an edge, the text in a tone of the theme). A chip without text
// stays hidden.
class InfoChip : public QWidget {
    Q_OBJECT

public:
    enum class Style { tinted, outlined, filled };

    // A tinted chip, with `icon` before the text when given.
    InfoChip(const QString& text, const QColor& color, std::optional<AppIcon> icon = std::nullopt, QWidget* parent = nullptr);
    // An outlined chip in `font`.
    InfoChip(const QString& text, const QColor& color, const FontStyle& font, QWidget* parent = nullptr);
    // A filled chip in `font`, its text in `tone`.
    InfoChip(const QString& text, const QColor& color, TextTone tone, const FontStyle& font, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    void setText(const QString& text, const QColor& color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The tinted look, for views that paint many chips themselves.
    static constexpr int tintedHeight = 26;
    static QFont tintedFont();
    static int tintedWidth(const QFontMetrics& metrics, const QString& text, bool withIcon);
    // Paints a tinted chip in `box` with the painter's font, the text in `textColor`.
    static void paintTinted(QPainter& painter, const QRectF& box, const QString& text, const QColor& color,
                            const std::optional<AppIcon>& icon, const QColor& textColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    QString m_text;
    QColor m_color;
    std::optional<AppIcon> m_icon;
    TextTone m_tone = TextTone::text;
};
