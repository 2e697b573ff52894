#include "widgets/navigation/message_bar.h"

#include "core/text/outside_text.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>

namespace {
const char* const barName = "korvaniMessageBar";
constexpr int margin = 16;
constexpr int maxWidth = 640;
} // namespace

MessageBar::MessageBar(const QWidget* context, const QString& text, const QColor& background, int durationMs)
    : WindowOverlay(context, Layer::message), m_label(new QLabel(this)), m_text(OutsideText::cut(text)),
      m_background(background)
{
    setObjectName(QString::fromLatin1(barName));
    setAttribute(Qt::WA_TranslucentBackground);
    m_label->setTextFormat(Qt::PlainText);   // messages may quote the server or the user
    m_label->setWordWrap(true);
    m_label->setFont(AppFonts::font(TextRole::body));
    Look::setTextColor(m_label, AppColors::onAccent);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_label);

    m_label->installEventFilter(this);   // a screen may set its own font
    openOverWindow();
    QTimer::singleShot(durationMs, this, &QObject::deleteLater);
}

MessageBar* MessageBar::show(const QWidget* context, const QString& text, const QColor& background, int durationMs)
{
    QWidget* window = context->window();
    if (MessageBar* old = current(window)) {
        old->hide();
        old->deleteLater();
        old->setObjectName(QString());
    }
    return new MessageBar(window, text, background, durationMs);
}

MessageBar* MessageBar::current(const QWidget* context)
{
    return context->window()->findChild<MessageBar*>(QString::fromLatin1(barName), Qt::FindDirectChildrenOnly);
}

void MessageBar::place(const QRect& window)
{
    const int width = qMin(window.width() - 2 * margin, maxWidth);
    const QMargins margins = layout()->contentsMargins();
    m_label->setText(shownText(width - margins.left() - margins.right()));
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window.width() - width) / 2, window.height() - height - margin, width, height);
}

QString MessageBar::shownText(int width) const
{
    m_label->ensurePolished();
    QString laidText = m_text;
    laidText.replace(u'\n', QChar::LineSeparator);
    QTextLayout textLayout(laidText, m_label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);
    textLayout.beginLayout();
    QString shown;
    for (int line = 0; line < maxLines; ++line) {
        QTextLine laid = textLayout.createLine();
        if (!laid.isValid())
            break;
        laid.setLineWidth(qMax(1, width));
        if (line < maxLines - 1 || laid.textStart() + laid.textLength() >= laidText.size()) {
            shown += m_text.mid(laid.textStart(), laid.textLength());
            continue;
        }
        // The last line: the rest of the message, cut where it no longer fits.
        const QString rest = m_text.mid(laid.textStart()).simplified();
        textLayout.endLayout();
        return shown + QFontMetrics(m_label->font()).elidedText(rest, Qt::ElideRight, qMax(1, width));
    }
    textLayout.endLayout();
    return shown;
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::FontChange)
        place(parentWidget()->rect());
    return WindowOverlay::eventFilter(watched, event);
}

void MessageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppColors::shadow, 40 / 255.0));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 0), 8, 8);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), Radius::sm, Radius::sm);
}
