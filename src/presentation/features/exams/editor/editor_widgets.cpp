#include "presentation/features/exams/editor/editor_widgets.h"

#include "core/navigation/message_bar.h"
#include "core/theme/colors.h"
#include "core/theme/theme_context_extension.h"
#include "widgets/icons.h"
#include "widgets/svg_label_overlay.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace EditorLook {

QColor accent() { return QColor::fromRgba(0xFF6366F1); }
QColor danger() { return MessageBar::errorColor(); }
QColor success() { return MessageBar::successColor(); }
QColor fixedPoint() { return QColor::fromRgba(0xFF2196F3); }
QColor targetPoint() { return QColor::fromRgba(0xFF000000); }

namespace {

// The glyphs on a 24-unit grid, in the outlined style of the shared icons.
void drawGlyph(QPainter& p, Glyph glyph, const QColor& color)
{
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::add:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case Glyph::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case Glyph::upload:
        p.drawLine(QPointF(12, 15), QPointF(12, 4));
        p.drawPolyline(QPolygonF({{7.5, 8.5}, {12, 4}, {16.5, 8.5}}));
        p.drawPolyline(QPolygonF({{4, 15}, {4, 20}, {20, 20}, {20, 15}}));
        break;
    case Glyph::label: {
        QPainterPath tag;
        tag.moveTo(3.5, 6.5);
        tag.lineTo(15.5, 6.5);
        tag.lineTo(20.5, 12);
        tag.lineTo(15.5, 17.5);
        tag.lineTo(3.5, 17.5);
        tag.closeSubpath();
        p.drawPath(tag);
        break;
    }
    case Glyph::image:
        p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        p.drawPolyline(QPolygonF({{5.5, 17}, {10, 12}, {13, 15}, {15.5, 12.5}, {18.5, 16}}));
        p.drawEllipse(QPointF(15.5, 8.5), 1.3, 1.3);
        break;
    case Glyph::info:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        p.drawPoint(QPointF(12, 7.8));
        break;
    case Glyph::addBox:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        break;
    case Glyph::arrowForward:
        p.drawLine(QPointF(4.5, 12), QPointF(19, 12));
        p.drawPolyline(QPolygonF({{13, 6}, {19, 12}, {13, 18}}));
        break;
    case Glyph::bin:
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawPolyline(QPolygonF({{9, 6.5}, {9.5, 4}, {14.5, 4}, {15, 6.5}}));
        p.drawPolyline(QPolygonF({{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}}));
        p.drawLine(QPointF(10, 10), QPointF(10, 16.5));
        p.drawLine(QPointF(14, 10), QPointF(14, 16.5));
        break;
    }
}

} // namespace

QIcon icon(Glyph glyph, const QColor& color, int size)
{
    // Drawn once per glyph, colour and size: a section shows the same few many times.
    static QHash<QString, QIcon> cache;
    const QString key = QString::number(int(glyph)) + QLatin1Char('/') + color.name(QColor::HexArgb) + QLatin1Char('/')
                        + QString::number(size);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QIcon result;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 24.0, size / 24.0);
        drawGlyph(painter, glyph, color);
        painter.end();
        result.addPixmap(pixmap);
    }
    cache.insert(key, result);
    return result;
}

QFont scaled(QFont font, qreal factor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = scaled(label->font(), 1.1);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("editorNote"));
    QFont font = scaled(label->font(), 0.92);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, withOpacity(palette.color(QPalette::WindowText), 0.6));
    label->setPalette(palette);
    return label;
}

QPushButton* textButton(Glyph glyph, const QString& text)
{
    // The theme draws a flat button as accent text without a frame.
    auto* button = new QPushButton(icon(glyph, accent()), text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* outlinedButton(Glyph glyph, const QString& text)
{
    // The theme draws a button outlined, with accent text.
    auto* button = new QPushButton(icon(glyph, accent()), text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton* iconButton(Glyph glyph, const QColor& color, const QString& toolTip, int size)
{
    auto* button = new QToolButton;
    button->setIcon(icon(glyph, color, size * 5 / 8));
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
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
    layout->setSpacing(4);
    auto* box = new QWidget;
    box->setFixedSize(size);
    renderImageOrSvg(imageUrl, isSvg, box)->setGeometry(QRect(QPoint(), size));
    layout->addWidget(box);
    auto* clear = iconButton(Glyph::close, danger(), QStringLiteral("Remove picture"), 26);
    clear->setObjectName(QStringLiteral("clearPicture"));
    QObject::connect(clear, &QToolButton::clicked, row, [onClear] { onClear(); });
    layout->addWidget(clear);
    layout->addStretch();
    return row;
}

QLineEdit* lineEdit(const QString& text, const QString& hint)
{
    auto* edit = new QLineEdit(text);
    edit->setPlaceholderText(hint);
    edit->setCursorPosition(0);
    return edit;
}

} // namespace EditorLook

EditorCard::EditorCard(QWidget* parent) : QFrame(parent), m_body(new QVBoxLayout(this))
{
    m_body->setContentsMargins(14, 12, 14, 12);
    m_body->setSpacing(8);
}

void EditorCard::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(theme.textColor(), theme.isDark() ? 0.12 : 0.10), 1));
    painter.setBrush(withOpacity(theme.textColor(), theme.isDark() ? 0.04 : 0.025));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

Badge::Badge(const QString& text, const QColor& fill, int size, QWidget* parent)
    : QWidget(parent), m_text(text), m_fill(fill)
{
    setFixedSize(size, size);
}

void Badge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawEllipse(QRectF(rect()));
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(qMax(9, height() * 11 / 26));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

TextArea::TextArea(const QString& label, int maxLines, QWidget* parent)
    : QWidget(parent), m_edit(new QPlainTextEdit), m_error(new QLabel), m_maxLines(maxLines)
{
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
    m_edit->setTabChangesFocus(true);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_edit);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, QColor::fromRgba(0xFFFF5252));
    m_error->setPalette(errorPalette);
    m_error->hide();
    layout->addWidget(m_error);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        Q_EMIT textChanged(text());
    });
    fitHeight();
}

QString TextArea::text() const { return m_edit->toPlainText(); }

void TextArea::setText(const QString& text) { m_edit->setPlainText(text); }

void TextArea::setErrorText(const QString& text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void TextArea::fitHeight()
{
    // One to `maxLines` lines of text; more scroll.
    const int lineHeight = m_edit->fontMetrics().lineSpacing();
    const int lines = qBound(1, m_edit->document()->lineCount(), m_maxLines);
    const int margins = int(2 * m_edit->document()->documentMargin()) + 2 * m_edit->frameWidth() + 2 * 12 + 6;
    m_edit->setFixedHeight(lines * lineHeight + margins);
}
