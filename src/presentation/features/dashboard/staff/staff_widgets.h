#pragma once

#include "widgets/icons.h"
#include "widgets/themed_label.h"

#include <QAbstractButton>
#include <QColor>
#include <QStringList>
#include <QWidget>

#include <optional>

// The small painted pieces of the tutor's and the mentor's dashboards. Each
// paints itself from the theme's colours; texts from the server are drawn as
// plain text.

// Many small chips in one widget, wrapped onto as many lines as the width
// needs: a batch's students. Painted rather than one widget per chip, so a
// card of thirty students costs one widget.
class ChipCloud : public QWidget {
    Q_OBJECT

public:
    ChipCloud(const QStringList& texts, const QColor& color, std::optional<AppIcon> icon = std::nullopt, QWidget* parent = nullptr);

    const QStringList& texts() const { return m_texts; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chips' boxes for `width`, left to right and line by line.
    QList<QRect> arrange(int width) const;

    QStringList m_texts;
    QList<int> m_widths;   // each chip's width, measured once
    QColor m_color;
    std::optional<AppIcon> m_icon;
};

// A rounded glass panel: the theme's glass fill and edge, or an edge tinted
// with `accent`, with a soft shadow of it when asked.
class GlassPanel : public QWidget {
    Q_OBJECT

public:
    explicit GlassPanel(QWidget* parent = nullptr);

    void setAccentEdge(const QColor& accent, bool withShadow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_accent;
    bool m_shadow = false;
};

// The welcome card of a staff home: a glass panel edged in `accent`, the
// school icon in a circle of it, "Welcome back," and under it `name`, the
// label the home writes the name in.
class WelcomeCard : public GlassPanel {
    Q_OBJECT

public:
    WelcomeCard(const QColor& accent, ThemedLabel* name, QWidget* parent = nullptr);

    // The card's row, for what the home adds at its end.
    class QHBoxLayout* row() const { return m_row; }

private:
    class QHBoxLayout* m_row;
};

// A tile of the quick actions: a rounded card tinted with its colour, the
// icon in a tinted circle and the label below it, centred.
class StaffActionTile : public QAbstractButton {
    Q_OBJECT

public:
    StaffActionTile(const QString& label, AppIcon icon, const QColor& color, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon m_icon;
    QColor m_color;
};

// A batch card's button: its icon and label in its colour on a tint of it
// (`tinted`), or white on its colour (`filled`).
class BatchActionButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Style { tinted, filled };

    BatchActionButton(const QString& label, AppIcon icon, const QColor& color, Style style, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon m_icon;
    QColor m_color;
    Style m_style;
};
