#include "widgets/card_list/card_list_view.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QCache>
#include <QTextLayout>
#include <QTimer>

namespace {

constexpr qreal cardRadius = Radius::lg;

const CardListView* viewOf(const QStyleOptionViewItem& option)
{
    return qobject_cast<const CardListView*>(option.widget);
}

} // namespace

void CardDelegate::paintCard(QPainter& painter, const QRectF& card, const QWidget* context, bool hovered)
{
    const ThemeContextExtension theme(context);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft shadow under the card, then the card and its edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppColors::shadow, theme.isDark() ? 0.22 : 0.05));
    painter.drawRoundedRect(card.translated(0, 2), cardRadius, cardRadius);
    QColor fill = theme.surface();
    if (theme.isDark())
        fill = withOpacity(fill, 0.92);
    painter.setBrush(fill);
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
    if (hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppColors::primary, 0.04));
        painter.drawRoundedRect(card, cardRadius, cardRadius);
    }
    painter.restore();
}

std::optional<int> CardDelegate::hoveredAction(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const CardListView* view = viewOf(option);
    if (!view || !view->hoveredAction() || view->hoveredAction()->first != index.row())
        return std::nullopt;
    return view->hoveredAction()->second;
}

qreal CardDelegate::entrance(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const CardListView* view = viewOf(option);
    return view ? view->entranceProgress(index.row()) : 1.0;
}

qreal CardDelegate::lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

QStringList CardDelegate::wrapLines(const QString& text, qreal width, const QFont& font, int maxLines)
{
    // Wrapping shapes the text: the lines of the cards on screen are kept for
    // the next paint, by text, width, font and line count.
    static QCache<QString, QStringList> wrapped(4000);
    const QString key = QString::number(width, 'f', 1) + QLatin1Char('|') + QString::number(maxLines) + QLatin1Char('|')
                        + font.key() + QLatin1Char('|') + text;
    if (const QStringList* lines = wrapped.object(key))
        return *lines;

    const QString flat = text.simplified();
    QStringList lines;
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // The last line takes the rest, elided.
            lines.append(QFontMetricsF(font).elidedText(flat.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(flat.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    wrapped.insert(key, new QStringList(lines));
    return lines;
}

qreal CardDelegate::drawLines(QPainter& painter, const QStringList& lines, const QPointF& topLeft, qreal width,
                              const QFont& font, const QColor& color)
{
    const qreal height = lineHeight(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    qreal y = topLeft.y();
    for (const QString& line : lines) {
        painter.drawText(QRectF(topLeft.x(), y, width, height), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += height;
    }
    painter.restore();
    return y - topLeft.y();
}

CardListView::CardListView(QWidget* parent) : QListView(parent), m_entranceTicker(new QTimer(this))
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(24);
    // The page shows through between the cards.
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    Look::setSurface(this, Surface::clear);

    m_entranceTicker->setInterval(16);
    connect(m_entranceTicker, &QTimer::timeout, this, [this] {
        viewport()->update();
        if (!isEntrancePlaying())
            m_entranceTicker->stop();
    });
}

void CardListView::setCardDelegate(CardDelegate* delegate)
{
    m_delegate = delegate;
    setItemDelegate(delegate);
}

QRect CardListView::actionRect(int row, int id) const
{
    if (!m_delegate || !model() || row < 0 || row >= model()->rowCount(rootIndex()))
        return {};
    const QModelIndex index = model()->index(row, 0, rootIndex());
    for (const CardAction& action : m_delegate->actions(visualRect(index), index)) {
        if (action.id == id)
            return action.rect;
    }
    return {};
}

std::optional<std::pair<int, int>> CardListView::actionAt(const QPoint& position) const
{
    if (!m_delegate)
        return std::nullopt;
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return std::nullopt;
    for (const CardAction& action : m_delegate->actions(visualRect(index), index)) {
        if (action.rect.contains(position))
            return std::pair(index.row(), action.id);
    }
    return std::nullopt;
}

void CardListView::setHovered(std::optional<std::pair<int, int>> hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    viewport()->setCursor(hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
}

void CardListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    m_pressedAction = actionAt(position);
    m_pressedCard = indexAt(position);
    if (m_pressedCard.isValid())
        setCurrentIndex(m_pressedCard);
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CardListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    const auto pressedAction = std::exchange(m_pressedAction, std::nullopt);
    const QPersistentModelIndex pressedCard = std::exchange(m_pressedCard, QPersistentModelIndex());
    event->accept();
    if (pressedAction) {
        if (actionAt(position) == pressedAction)
            Q_EMIT actionTriggered(model()->index(pressedAction->first, 0, rootIndex()), pressedAction->second);
        return;
    }
    if (pressedCard.isValid() && indexAt(position) == pressedCard)
        Q_EMIT cardClicked(pressedCard);
}

void CardListView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(actionAt(event->position().toPoint()));
    event->accept();
}

void CardListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click of a quick pair counts as a click of its own.
    mousePressEvent(event);
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && currentIndex().isValid()) {
        Q_EMIT cardClicked(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void CardListView::leaveEvent(QEvent* event)
{
    setHovered(std::nullopt);
    QListView::leaveEvent(event);
}

void CardListView::playEntrance(int staggerMs, int durationMs, int staggerCycle)
{
    m_staggerMs = staggerMs;
    m_staggerCycle = qMax(0, staggerCycle);
    m_entranceMs = durationMs;
    // The rows that can be on screen now come in; rows further down, reached
    // only by scrolling, are there already.
    const int rowHeight = model() && model()->rowCount(rootIndex()) > 0 ? qMax(1, sizeHintForRow(0)) : 1;
    m_entranceRows = qMax(1, viewport()->height() / rowHeight + 1);
    m_entranceClock.start();
    m_entranceTicker->start();
    viewport()->update();
}

qreal CardListView::entranceProgress(int row) const
{
    if (!m_entranceClock.isValid() || m_entranceMs <= 0 || row >= m_entranceRows)
        return 1.0;
    const int place = m_staggerCycle > 0 ? row % m_staggerCycle : row;
    const qreal elapsed = qreal(m_entranceClock.elapsed() - qint64(place) * m_staggerMs);
    const qreal linear = qBound<qreal>(0, elapsed / m_entranceMs, 1);
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(linear);
}

bool CardListView::isEntrancePlaying() const
{
    const int lastPlace = m_staggerCycle > 0 ? qMin(m_entranceRows, m_staggerCycle) - 1 : m_entranceRows - 1;
    return m_entranceClock.isValid() && m_entranceClock.elapsed() < qint64(lastPlace) * m_staggerMs + m_entranceMs;
}
