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
      m_glide(new QVariantAnimation(this)), m_entranceTicker(new QTimer(this)), m_olderCheck(new QTimer(this))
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

    // Older messages once the scroll (or a list shorter than the view) leaves the top near.
    m_olderCheck->setSingleShot(true);
    m_olderCheck->setInterval(0);
    connect(m_olderCheck, &QTimer::timeout, this, &MessageListView::showOlderIfNear);
    const auto checkOlder = [this] {
        if (m_model->hasOlder() && !m_olderCheck->isActive())
            m_olderCheck->start();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, checkOlder);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, checkOlder);
    connect(model, &QAbstractItemModel::modelReset, this, checkOlder);
}

void MessageListView::showOlderIfNear()
{
    if (!m_model->hasOlder() || !isVisible())
        return;
    executeDelayedItemsLayout();
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() > 2 * viewport()->height())
        return;
    // The row at the top of the view, and where it is, stay.
    const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
    const int topRow = top.isValid() ? top.row() : 0;
    const int topAt = visualRect(m_model->index(topRow, 0)).top();
    const int added = m_model->showOlder(olderRows);
    executeDelayedItemsLayout();
    const int movedBy = visualRect(m_model->index(topRow + added, 0)).top() - topAt;
    if (m_glide->state() == QAbstractAnimation::Running) {
        // A glide to the end goes on to the same end.
        m_glide->stop();
        m_glide->setStartValue(bar->value() + movedBy);
        m_glide->setEndValue(bar->maximum());
        m_glide->start();
    }
    bar->setValue(bar->value() + movedBy);
    // Still near the top (short messages, a tall window): more at the next turn.
    if (m_model->hasOlder() && bar->value() <= 2 * viewport()->height())
        m_olderCheck->start();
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
