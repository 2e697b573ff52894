#include "widgets/text_area_field.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/colors.h"
#include "core/theme/theme_context_extension.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int textPixelSize = 15;
constexpr int floatingLabelPixelSize = 12;
constexpr int labelHeadroom = 7;
constexpr int paddingX = 12;
constexpr int paddingY = 10;
constexpr qreal gapStart = 12;
constexpr qreal gapPadding = 4;

} // namespace

TextAreaField::TextAreaField(const QString& label, int visibleLines, QWidget* parent)
    : QWidget(parent), m_label(label), m_editor(new QPlainTextEdit)
{
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(AppFonts::outfit(textPixelSize));
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0px; }"));
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setTabChangesFocus(true);
    m_editor->installEventFilter(this);
    m_editor->setAccessibleName(label);
    connect(m_editor, &QPlainTextEdit::textChanged, this, qOverload<>(&QWidget::update));

    const int top = labelHeadroom + (label.isEmpty() ? paddingY : paddingY + 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(paddingX, top, paddingX - 4, paddingY);
    layout->addWidget(m_editor);
    if (visibleLines > 0) {
        const int lineHeight = QFontMetrics(m_editor->font()).lineSpacing();
        setFixedHeight(top + paddingY + visibleLines * lineHeight + 2 * int(m_editor->document()->documentMargin()));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    setFocusProxy(m_editor);
    setCursor(Qt::IBeamCursor);
}

QString TextAreaField::text() const { return m_editor->toPlainText(); }

void TextAreaField::setText(const QString& text) { m_editor->setPlainText(text); }

bool TextAreaField::isLabelFloating() const { return m_editor->hasFocus() || !m_editor->document()->isEmpty(); }

bool TextAreaField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void TextAreaField::mousePressEvent(QMouseEvent* event)
{
    m_editor->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TextAreaField::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    const InputDecorationTheme decoration =
        (theme.isDark() ? AppTheme::darkTheme() : AppTheme::lightTheme()).inputDecoration;
    const bool focused = m_editor->hasFocus();
    const bool floating = isLabelFloating();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF outline(0.5, labelHeadroom, width() - 1.0, height() - labelHeadroom - 0.5);
    const qreal radius = decoration.borderRadius;
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    painter.fillPath(shape, decoration.fill);

    const QFont labelFont = AppFonts::outfit(floating ? floatingLabelPixelSize : textPixelSize);
    const QFontMetricsF metrics(labelFont);
    painter.save();
    if (floating && !m_label.isEmpty()) {
        QPainterPath visible;
        visible.addRect(QRectF(rect()).adjusted(-2, -2, 2, 2));
        QPainterPath gap;
        gap.addRect(QRectF(gapStart, 0, metrics.horizontalAdvance(m_label) + 2 * gapPadding, labelHeadroom + 3));
        painter.setClipPath(visible.subtracted(gap));
    }
    const int borderWidth = focused ? decoration.focusedBorderWidth : decoration.borderWidth;
    painter.setPen(QPen(focused ? decoration.focusedBorder : decoration.border, borderWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = borderWidth / 2.0 - 0.5;
    painter.drawRoundedRect(outline.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.restore();

    if (m_label.isEmpty())
        return;
    painter.setFont(labelFont);
    painter.setPen(focused ? decoration.focusedBorder : decoration.label);
    if (floating) {
        painter.drawText(QPointF(gapStart + gapPadding, outline.top() + (metrics.ascent() - metrics.descent()) / 2), m_label);
    } else {
        const QRect editor = m_editor->geometry();
        painter.drawText(QPointF(editor.left() + 4, editor.top() + 4 + metrics.ascent()), m_label);
    }
}
