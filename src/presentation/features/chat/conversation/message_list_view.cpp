#include "presentation/features/chat/conversation/message_list_view.h"

#include "presentation/features/chat/conversation/message_bubble_delegate.h"
#include "presentation/features/chat/conversation/message_list_model.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

namespace {

constexpr int glideMs = 300;
constexpr int scrollBarLane = 10;

} // namespace

MessageListView::MessageListView(MessageListModel* model, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(new MessageBubbleDelegate(model, this)),
      m_glide(new QVariantAnimation(this)), m_entranceTicker(new QTimer(this))
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setItemDelegate(m_delegate);
    setModel(model);

    m_glide->setDuration(glideMs);
    m_glide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { verticalScrollBar()->setValue(value.toInt()); });

    // Repaint while new rows come in.
    m_entranceTicker->setInterval(16);
    connect(m_entranceTicker, &QTimer::timeout, this, [this] {
        viewport()->update();
        if (!m_model->isEntrancePlaying())
            m_entranceTicker->stop();
    });
    const auto startEntrance = [this] {
        if (!m_entranceTicker->isActive())
            m_entranceTicker->start();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, startEntrance);
    connect(model, &QAbstractItemModel::modelReset, this, startEntrance);
}

void MessageListView::scrollToEnd()
{
    // The layout of rows just added is due: do it now, so the end is known.
    executeDelayedItemsLayout();
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() == bar->maximum() && !m_glide->state())
        return;
    m_glide->stop();
    m_glide->setStartValue(bar->value());
    m_glide->setEndValue(bar->maximum());
    m_glide->start();
}

void MessageListView::jumpToEnd()
{
    executeDelayedItemsLayout();
    m_glide->stop();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool MessageListView::isGliding() const { return m_glide->state() == QAbstractAnimation::Running; }

void MessageListView::resizeEvent(QResizeEvent* event)
{
    // The scroll bar's lane is kept whether it shows or not, so its coming
    // and going never measures the conversation again.
    m_delegate->setRowWidth(width() - 2 * frameWidth() - scrollBarLane);
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();
}

QRect MessageListView::showWholeRect(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return {};
    const QRectF more = m_delegate->layoutOf(row).more;
    if (more.isEmpty())
        return {};
    const QRect box = visualRect(m_model->index(row));
    return more.translated(box.left(), box.top() + m_delegate->topSpace(row)).toAlignedRect();
}

void MessageListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && showWholeRect(index.row()).contains(event->position().toPoint()))
        Q_EMIT wholeMessageRequested(index.row());
}
