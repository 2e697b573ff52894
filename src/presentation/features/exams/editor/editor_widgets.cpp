/*
 * Builds the small widgets the question editor is made of. The EditorLook functions each return a
 * new widget with no parent, with plain-text labels, theme fonts and icons at two pixel densities;
 * the caller places it in a layout. EditorCard paints a rounded frame from theme tokens around a
 * vertical body layout. TextArea puts a plain-text edit between a dimmed caption and a hidden
 * error label. It keeps the edit's fixed height matched to its line count, measuring again when
 * the text, style or font changes.
 */
#include "presentation/features/exams/editor/editor_widgets.h"

#include "widgets/icons.h"
#include "widgets/svg_label_overlay.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace EditorLook {

QIcon icon(AppIcon glyph, const QColor& color, int size)
{
    QIcon result;
    // A pixmap at device-pixel ratios 1 and 2, so QIcon can use the sharper one on high-density
    // screens.
    for (const qreal ratio : {1.0, 2.0})
        result.addPixmap(Icons::pixmap(glyph, size, color, ratio));
    return result;
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    // Plain text, so a heading with characters such as "<" shows them as they are instead of being
    // read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(AppFonts::font(FontTokens::editorHeading));
    return label;
}

QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("editorNote"));
    label->setFont(AppFonts::font(FontTokens::detail));
    QPalette palette = label->palette();
    // The colour is taken from the label's own palette at 60% opacity rather than set to a fixed
    // colour, so the note stays a dimmed form of the current text colour.
    palette.setColor(QPalette::WindowText, withOpacity(palette.color(QPalette::WindowText), 0.6));
    label->setPalette(palette);
    return label;
}

QPushButton* textButton(AppIcon glyph, const QString& text)
{
    // The theme draws a flat button as accent text without a frame.
    auto* button = new QPushButton(icon(glyph, AppColors::primary), text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* outlinedButton(AppIcon glyph, const QString& text)
{
    // The theme draws a button outlined, with accent text.
    auto* button = new QPushButton(icon(glyph, AppColors::primary), text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton* iconButton(AppIcon glyph, const QColor& color, const QString& toolTip, int size)
{
    auto* button = new QToolButton;
    // The icon is 5/8 of the button's side: 20 pixels for the default 32, and 16 for 26, since
    // integer division turns 130/8 into 16.
    button->setIcon(icon(glyph, color, size * 5 / 8));
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    // The button shows no text, so the tooltip also serves as its accessible name.
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(size, size);
    button->setIconSize(QSize(size * 5 / 8, size * 5 / 8));
    return button;
}

QWidget* headingRow(const QString& title, QWidget* trailing)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(title), 1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

QWidget* picturePreview(const QString& imageUrl, bool isSvg, const QSize& size, const std::function<void()>& onClear)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("picturePreview"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::xxs);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("pictureBox"));
    // A width of 0 or less selects fill mode: only the height is fixed and the box stretches with
    // factor 1. A positive width fixes both sides, and the trailing stretch below pushes the box
    // and button to the left.
    const bool fillsTheRow = size.width() <= 0;
    if (fillsTheRow)
        box->setFixedHeight(size.height());
    else
        box->setFixedSize(size);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(renderImageOrSvg(imageUrl, isSvg, box, FigureView::editorLook()));
    layout->addWidget(box, fillsTheRow ? 1 : 0);
    auto* clear = iconButton(AppIcon::cross, AppColors::danger, QStringLiteral("Remove picture"), 26);
    clear->setObjectName(QStringLiteral("clearPicture"));
    // The lambda holds its own copy of onClear, so it outlives the caller's argument. The row is
    // the connection's context, so the connection ends when the row is destroyed.
    QObject::connect(clear, &QToolButton::clicked, row, [onClear] { onClear(); });
    layout->addWidget(clear);
    if (!fillsTheRow)
        layout->addStretch();
    return row;
}

QLineEdit* lineEdit(const QString& text, const QString& hint)
{
    auto* edit = new QLineEdit(text);
    edit->setPlaceholderText(hint);
    // With the cursor at the start, a long text shows its beginning rather than its end.
    edit->setCursorPosition(0);
    return edit;
}

NumberBadge* badge(const QString& text, const QColor& fill, int size)
{
    auto* badge = new NumberBadge(text, fill, size);
    // An 11/26 share: a 26-pixel badge gets text 11 pixels high, and a 24-pixel badge about 10.2.
    badge->setTextShare(11.0 / 26);
    return badge;
}

} // namespace EditorLook

EditorCard::EditorCard(QWidget* parent) : QFrame(parent), m_body(new QVBoxLayout(this))
{
    m_body->setContentsMargins(14, 12, 14, 12);
    m_body->setSpacing(Spacing::xs);
}

void EditorCard::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeTokens::editorCardEdge(theme), 1));
    painter.setBrush(ThemeTokens::editorCardFill(theme));
    // The rectangle is inset by half a pixel so the antialiased 1-pixel pen lies on pixel centres
    // and the edge is not clipped at the widget's border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::md, Radius::md);
}

TextArea::TextArea(const QString& label, int maxLines, QWidget* parent)
    : QWidget(parent), m_edit(new QPlainTextEdit), m_error(new QLabel), m_maxLines(maxLines)
{
    // A Maximum vertical policy keeps the widget from growing past its hint, so the edit's fixed
    // height decides the widget's height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new QLabel(label);
    caption->setTextFormat(Qt::PlainText);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, withOpacity(palette.color(QPalette::WindowText), 0.7));
    caption->setPalette(palette);
    layout->addWidget(caption);
    // Tab moves focus to the next field instead of typing a tab character.
    m_edit->setTabChangesFocus(true);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_edit);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, AppColors::error);
    m_error->setPalette(errorPalette);
    m_error->hide();
    layout->addWidget(m_error);
    // The height is fitted before the signal, so listeners already see the edit at its new fixed
    // height.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        Q_EMIT textChanged(text());
    });
    // The widget watches the edit's events so that style and font changes reach eventFilter and
    // start a new measurement.
    m_edit->installEventFilter(this);
    // This first measurement runs before any style is applied. childEvent measures again when the
    // edit is polished.
    fitHeight();
}

QString TextArea::text() const { return m_edit->toPlainText(); }

void TextArea::setText(const QString& text) { m_edit->setPlainText(text); }

void TextArea::setErrorText(const QString& text)
{
    m_error->setText(text);
    // An empty message hides the label, so no gap is left under the edit.
    m_error->setVisible(!text.isEmpty());
}

void TextArea::fitHeight()
{
    // One to `maxLines` lines of text; more scroll. The frame's margins hold
    // the style's border and padding, so the height is measured again
    // whenever the style or the font changes (the first time when the edit
    // is polished, before it is shown), never first at a keystroke.
    const int lineHeight = m_edit->fontMetrics().lineSpacing();
    // Clamped to between 1 and m_maxLines: an empty document still gets one line, and a sixth line
    // in a five-line area scrolls.
    const int lines = qBound(1, m_edit->document()->lineCount(), m_maxLines);
    const QMargins frame = m_edit->contentsMargins();
    const int margins = int(2 * m_edit->document()->documentMargin()) + frame.top() + frame.bottom() + 6;
    // Example: line spacing 18, three lines, document margin 4, frame top and bottom 1 each gives
    // 3*18 + (8 + 2 + 6) = 70 pixels.
    m_edit->setFixedHeight(lines * lineHeight + margins);
}

bool TextArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        QMetaObject::invokeMethod(this, &TextArea::fitHeight, Qt::QueuedConnection);
    // The base result is returned, so the event is never swallowed and the edit still handles it.
    return QWidget::eventFilter(watched, event);
}

void TextArea::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->type() == QEvent::ChildPolished && event->child() == m_edit)
        fitHeight();
}
