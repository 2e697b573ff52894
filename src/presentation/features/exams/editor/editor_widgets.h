#pragma once

#include "widgets/theme/colors.h"
#include "widgets/icons.h"
#include "widgets/number_badge.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// The small pieces the question editor's sections are built from: their
// colours, headings, notes, cards, badges and buttons.
namespace EditorLook {

// Fixed points of a geometric question are blue and targets black.
inline constexpr QColor fixedPoint = AppColors::fixedPoint;
inline constexpr QColor targetPoint = AppColors::black;

// `icon` in `color` at `size` logical pixels, for buttons and labels.
QIcon icon(AppIcon icon, const QColor& color, int size = 18);

// A bold section heading.
QLabel* heading(const QString& text);
// A small note in the theme's muted text colour, wrapped.
QLabel* note(const QString& text);
// A flat text button in the accent, with an icon in front ("Add Option").
QPushButton* textButton(AppIcon glyph, const QString& text);
// An outlined button with an icon in front ("Add SVG/Image option").
QPushButton* outlinedButton(AppIcon glyph, const QString& text);
// A small round icon button (a red bin, a red cancel mark).
QToolButton* iconButton(AppIcon glyph, const QColor& color, const QString& toolTip, int size = 32);
// A heading at the left and a widget at the right.
QWidget* headingRow(const QString& title, QWidget* trailing);

// A picture of an option or pair item drawn into a `size` box, with a small
// red cancel button at its right that runs `onClear`; a width of 0 fills the
// row, the button at its right end.
QWidget* picturePreview(const QString& imageUrl, bool isSvg, const QSize& size, const std::function<void()>& onClear);

// A line edit with `hint` as its placeholder.
QLineEdit* lineEdit(const QString& text, const QString& hint);

// A small filled circle with a short text (a position number, a column
// letter, a point's label), its text at 11/26 of its size.
NumberBadge* badge(const QString& text, const QColor& fill, int size = 26);

} // namespace EditorLook

// A rounded card with the theme's faint fill and edge that holds one
// option, pair, row or point.
class EditorCard : public QFrame {
    Q_OBJECT

public:
    explicit EditorCard(QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_body;
};


// A labelled text area of up to `maxLines` lines, with a message under it
// when a check fails.
class TextArea : public QWidget {
    Q_OBJECT

public:
    TextArea(const QString& label, int maxLines, QWidget* parent = nullptr);

    QPlainTextEdit* edit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);
    void setErrorText(const QString& text);
    QString errorText() const { return m_error->text(); }

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void fitHeight();

    QPlainTextEdit* m_edit;
    QLabel* m_error;
    int m_maxLines;
};
