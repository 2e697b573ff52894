#include "widgets/navigation/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
const char* const barName = "korvaniMessageBar";
constexpr int margin = 16;
constexpr int maxWidth = 640;
} // namespace

MessageBar::MessageBar(const QWidget* context, const QString& text, const QColor& background, int durationMs)
    : WindowOverlay(context, Layer::message), m_label(new QLabel(text, this)), m_background(background)
{
    setObjectName(QString::fromLatin1(barName));
    setAttribute(Qt::WA_TranslucentBackground);
    m_label->setTextFormat(Qt::PlainText);   // messages may quote the server or the user
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; background: transparent;").arg(cssColor(AppColors::onAccent)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_label);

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

QString MessageBar::text() const { return m_label->text(); }

void MessageBar::place(const QRect& window)
{
    const int width = qMin(window.width() - 2 * margin, maxWidth);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window.width() - width) / 2, window.height() - height - margin, width, height);
}

void MessageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppColors::shadow, 40 / 255.0));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 0), 8, 8);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 8, 8);
}
