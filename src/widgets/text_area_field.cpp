/*
 * Wraps a frameless QPlainTextEdit in a widget that paints the outlined box and the label itself.
 * The label floats while the editor has focus or holds text. Focus changes reach eventFilter from
 * the editor, and text changes reach the textChanged handler; both refresh the placeholder and
 * repaint. paintEvent lets FieldOutline draw the outline, with the label on its edge when
 * floating, and otherwise draws the label itself inside the editor's first line.
 */
#include "widgets/text_area_field.h"

#include "widgets/field_outline.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme_tokens.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int paddingX = 12;
constexpr int paddingY = 10;

// The hint shows only while the label floats; resting, the label alone fills the field.
void showHint(QPlainTextEdit* editor, const QString& hint, bool floating)
{
    // textChanged fires on every edit, so the placeholder is set only when it would actually
    // change.
    const QString shown = floating ? hint : QString();
    if (editor->placeholderText() != shown)
        editor->setPlaceholderText(shown);
}

} // namespace

TextAreaField::TextAreaField(const QString& label, int visibleLines, QWidget* parent)
    : QWidget(parent), m_label(label), m_editor(new QPlainTextEdit)
{
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(AppFonts::font(TextRole::bodyLarge));
    Look::setSurface(m_editor, Surface::bare);
    // The viewport paints no background of its own, so what this widget paints behind the editor
    // shows through.
    m_editor->viewport()->setAutoFillBackground(false);
    // Tab moves focus on to the next widget instead of inserting a tab character.
    m_editor->setTabChangesFocus(true);
    // Gives eventFilter the editor's FocusIn and FocusOut, which make the label float or rest.
    m_editor->installEventFilter(this);
    m_editor->setAccessibleName(label);
    // Text set or cleared from outside (a form reset after sending) moves the
    // label as typing does: the hint shows only while the label floats.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        showHint(m_editor, m_hint, isLabelFloating());
        update();
    });

    // A labelled field leaves 8 more pixels above the text than a bare one: with paddingY 10, the
    // top margin is labelHeadroom + 18 instead of labelHeadroom + 10.
    const int top = FieldOutline::labelHeadroom + (label.isEmpty() ? paddingY : paddingY + 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(paddingX, top, paddingX - 4, paddingY);
    layout->addWidget(m_editor);
    if (visibleLines > 0) {
        const int lineHeight = QFontMetrics(m_editor->font()).lineSpacing();
        // The height covers the top margin, the bottom padding, the lines and the document margin
        // on both sides. For example, 3 lines of spacing 20 with a margin of 4 give top + 10 + 60
        // + 8.
        setFixedHeight(top + paddingY + visibleLines * lineHeight + 2 * int(m_editor->document()->documentMargin()));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // Focusing the field, by tab or by code, focuses the editor.
    setFocusProxy(m_editor);
    setCursor(Qt::IBeamCursor);
}

QString TextAreaField::text() const { return m_editor->toPlainText(); }

void TextAreaField::setText(const QString& text) { m_editor->setPlainText(text); }

bool TextAreaField::isLabelFloating() const { return m_editor->hasFocus() || !m_editor->document()->isEmpty(); }

void TextAreaField::setHint(const QString& hint)
{
    m_hint = hint;
    showHint(m_editor, m_hint, isLabelFloating());
}



bool TextAreaField::eventFilter(QObject* watched, QEvent* event)
{
    // Only the editor's own focus changes matter. Both the hint and the label's place depend on
    // focus.
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        showHint(m_editor, m_hint, isLabelFloating());
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void TextAreaField::mousePressEvent(QMouseEvent* event)
{
    // Clicks on the padding around the editor still put the caret into it.
    m_editor->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TextAreaField::paintEvent(QPaintEvent*)
{
    const bool floating = isLabelFloating();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The outline starts labelHeadroom below the top, leaving room for the floating label. The
    // half-pixel offsets put a one-pixel stroke on pixel centres.
    const QRectF outline(0.5, FieldOutline::labelHeadroom, width() - 1.0, height() - FieldOutline::labelHeadroom - 0.5);
    FieldOutline::paint(painter, this, outline, m_editor->hasFocus(), floating ? m_label : QString());
    // FieldOutline::paint has already drawn a floating label on the edge, so only the resting
    // label is left to draw.
    if (m_label.isEmpty() || floating)
        return;
    // Resting in the first line, like a hint.
    const QColor label = ThemeTokens::themeAt(this).inputDecoration.label;
    const QFont restingFont = AppFonts::font(TextRole::bodyLarge);
    painter.setFont(restingFont);
    painter.setPen(label);
    const QRect editor = m_editor->geometry();
    // Placed 4 pixels right of and below the editor's corner, with its baseline one ascent lower,
    // so it reads as the first line of text.
    painter.drawText(QPointF(editor.left() + 4, editor.top() + 4 + QFontMetricsF(restingFont).ascent()), m_label);
}
