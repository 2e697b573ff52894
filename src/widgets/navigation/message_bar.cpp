#include "widgets/navigation/message_bar.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QEvent>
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

MessageBar::MessageBar(QWidget* window, const QString& text, const QColor& background, int durationMs)
    : QWidget(window), m_label(new QLabel(text, this)), m_background(background)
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

    window->installEventFilter(this);
    place();
    QWidget::show();
    raise();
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

void MessageBar::place()
{
    const QWidget* window = parentWidget();
    const int width = qMin(window->width() - 2 * margin, maxWidth);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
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
