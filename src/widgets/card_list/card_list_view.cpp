#include "widgets/card_list/card_list_view.h"

#include "widgets/text/visible_text.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

#include <cmath>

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
    // Clipped to a rectangle around all it draws: the raster engine strokes
    // the thin edge many times faster so, with the very same pixels.
    painter.setClipRect(card.adjusted(-1, -1, 1, 3).toAlignedRect(), Qt::IntersectClip);
    // A soft shadow under the card, then the card and its edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeTokens::cardShadow(theme));
    painter.drawRoundedRect(card.translated(0, 2), cardRadius, cardRadius);
    painter.setBrush(ThemeTokens::listCardFill(theme));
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

int CardDelegate::listWidth(const QStyleOptionViewItem& option)
{
    if (const auto* view = qobject_cast<const QAbstractScrollArea*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

QSize CardDelegate::measuredSize(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = listWidth(option);
    if (const CardListView* view = viewOf(option); view && view->hasMeasuredRows())
        return {width, view->rowHeight(index.row())};
    return {width, cardHeight(index, width)};
}

qreal CardDelegate::lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

QStringList CardDelegate::wrapLines(const QString& text, qreal width, const QFont& font, int maxLines)
{
    maxLines = qMax(1, maxLines);
    // Only what could fill the lines is laid out, however long the text.
    const QString flat = VisibleText::flatPrefix(text, VisibleText::fitting(font, width, maxLines));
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
    return lines;
}

QStringList CardDelegate::rowLines(const QStyleOptionViewItem& option, const QModelIndex& index, int field,
                                   const QString& text, qreal width, const QFont& font, int maxLines)
{
    const CardListView* view = viewOf(option);
    if (!view || !index.isValid())
        return wrapLines(text, width, font, maxLines);
    const CardListView::LinesKey key{index.row(), field, int(std::lround(width * 4)), maxLines};
    if (const QStringList* lines = view->keptLines(key))
        return *lines;
    const QStringList lines = wrapLines(text, width, font, maxLines);
    view->keepLines(key, lines);
    return lines;
}

QString CardDelegate::elided(const QString& text, const QFont& font, qreal width)
{
    return VisibleText::elided(text, font, width);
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
    if (m_delegate)
        disconnect(m_delegate, &QAbstractItemDelegate::sizeHintChanged, this, nullptr);
    m_delegate = delegate;
    setItemDelegate(delegate);
    // A card whose content changed is measured again when it is next in view.
    if (delegate) {
        connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this, [this](const QModelIndex& index) {
            if (index.isValid() && index.parent() == rootIndex())
                forgetHeights(index.row(), index.row());
        });
    }
    forgetAllHeights();
}

void CardListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    watchModel();
    forgetAllHeights();
}

void CardListView::watchModel()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_modelWatch))
        disconnect(connection);
    m_modelWatch.clear();
    QAbstractItemModel* watched = model();
    if (!watched)
        return;
    auto atRoot = [this](const QModelIndex& parent) { return parent == rootIndex(); };
    m_modelWatch = {
        connect(watched, &QAbstractItemModel::modelReset, this, &CardListView::forgetAllHeights),
        connect(watched, &QAbstractItemModel::layoutChanged, this, &CardListView::forgetAllHeights),
        connect(watched, &QAbstractItemModel::rowsMoved, this, &CardListView::forgetAllHeights),
        connect(watched, &QAbstractItemModel::rowsInserted, this,
                [this, atRoot](const QModelIndex& parent, int first, int last) {
                    m_lines.clear();
                    if (!hasMeasuredRows())
                        return;
                    if (atRoot(parent) && first <= m_heights.size())
                        m_heights.insert(first, last - first + 1, 0);
                    else if (atRoot(parent))
                        forgetAllHeights();
                }),
        connect(watched, &QAbstractItemModel::rowsRemoved, this,
                [this, atRoot](const QModelIndex& parent, int first, int last) {
                    m_lines.clear();
                    if (!hasMeasuredRows())
                        return;
                    if (atRoot(parent) && last < m_heights.size())
                        m_heights.remove(first, last - first + 1);
                    else if (atRoot(parent))
                        forgetAllHeights();
                }),
        connect(watched, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                    // Any role may hold a text a card shows.
                    if (topLeft.parent() == rootIndex())
                        forgetLines(topLeft.row(), bottomRight.row());
                    // A tick or a colour changes no height; a text may.
                    if (topLeft.parent() != rootIndex()
                        || !(roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::SizeHintRole)))
                        return;
                    if (forgetHeights(topLeft.row(), bottomRight.row()))
                        scheduleDelayedItemsLayout();
                }),
    };
}

void CardListView::setMeasuredRows(int estimate)
{
    m_estimate = qMax(1, estimate);
    setUniformItemSizes(false);
    forgetAllHeights();
    scheduleDelayedItemsLayout();
}

int CardListView::rowHeight(int row) const
{
    const int measured = row >= 0 && row < m_heights.size() ? m_heights.at(row) : 0;
    return measured > 0 ? measured : m_estimate;
}

bool CardListView::isRowMeasured(int row) const { return row >= 0 && row < m_heights.size() && m_heights.at(row) > 0; }

bool CardListView::forgetHeights(int first, int last)
{
    forgetLines(first, last);
    bool forgot = false;
    for (int row = qMax(0, first); row <= last && row < m_heights.size(); ++row) {
        forgot = forgot || m_heights.at(row) > 0;
        m_heights[row] = 0;
    }
    return forgot;
}

const QStringList* CardListView::keptLines(const LinesKey& key) const
{
    const auto found = m_lines.constFind(key);
    return found == m_lines.constEnd() ? nullptr : &*found;
}

void CardListView::keepLines(const LinesKey& key, const QStringList& lines) const
{
    // The rows in view, a few widths: a bound keeps a long scroll from piling them up.
    if (m_lines.size() >= 2000)
        m_lines.clear();
    m_lines.insert(key, lines);
}

void CardListView::forgetLines(int first, int last)
{
    m_lines.removeIf([first, last](QHash<LinesKey, QStringList>::iterator kept) {
        return kept.key().row >= first && kept.key().row <= last;
    });
}

void CardListView::setBottomPadding(int pixels)
{
    m_bottomPadding = qMax(0, pixels);
    scheduleDelayedItemsLayout();
}

QRect CardListView::visualRect(const QModelIndex& index) const
{
    QRect rect = QListView::visualRect(index);
    if (!rect.isValid())
        return rect;
    // The list's rows were laid out at the width the delegate's size hint
    // gave; the list paints them at most as wide as its content, and that
    // need not be the viewport's width. Painting, clicks and tooltips all
    // take the row from here, so one rect serves them all: the viewport's
    // width, between the list's spacing.
    rect.setLeft(spacing());
    rect.setWidth(qMax(0, viewport()->width() - 2 * spacing()));
    return rect;
}

void CardListView::updateGeometries()
{
    QListView::updateGeometries();
    // Rows are as wide as the viewport: nothing lies beside them to scroll to.
    horizontalScrollBar()->setRange(0, 0);
}

void CardListView::layOutRows()
{
    QListView::doItemsLayout();
    // The content ends `m_bottomPadding` below the last card. It is part of
    // the content the list lays out, so the scroll range comes from one
    // place and settles at once: a range stretched after the list set its own
    // would let the scroll bar come and go without end when the cards fit
    // but not with the room below.
    if (m_bottomPadding <= 0 || !model() || model()->rowCount(rootIndex()) == 0)
        return;
    const QSize content = contentsSize();
    resizeContents(content.width(), content.height() + m_bottomPadding);
    updateGeometries();
}

void CardListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_lines.clear();
}

void CardListView::forgetAllHeights()
{
    m_lines.clear();
    // Lists of equal rows keep no heights.
    m_heights = QList<int>(hasMeasuredRows() && model() ? model()->rowCount(rootIndex()) : 0, 0);
    m_measuredWidth = viewport()->width();
}

void CardListView::doItemsLayout()
{
    const bool outermost = !m_laying;
    m_laying = true;
    layOutRows();
    m_laying = !outermost;
    if (outermost)
        measureRowsInView();
}

void CardListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (!hasMeasuredRows())
        return;
    const bool widthChanged = viewport()->width() != m_measuredWidth;
    if (m_laying || m_measuring) {
        // The scroll bar came or went while the list was laid out: the rows
        // in view are measured at the new width once that layout is done.
        if (widthChanged)
            forgetAllHeights();
        return;
    }
    if (!widthChanged) {
        // Taller: rows that came into view are measured.
        measureRowsInView();
        return;
    }
    // Another width wraps every card anew: the row at the top stays where it was.
    const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
    const int offset = top.isValid() ? visualRect(top).top() : 0;
    forgetAllHeights();
    doItemsLayout();
    if (top.isValid() && top.row() < m_heights.size()) {
        const QRect moved = visualRect(model()->index(top.row(), 0, rootIndex()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.top() - offset);
    }
}

void CardListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    measureRowsInView();
}

void CardListView::measureRowsInView()
{
    if (!hasMeasuredRows() || m_measuring || m_laying || !m_delegate || !model())
        return;
    const int rows = int(m_heights.size());
    if (viewport()->width() <= 0 || rows == 0 || rows != model()->rowCount(rootIndex()))
        return;
    m_measuring = true;
    // A list scrolled to its end stays there as the rows at its end grow.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->maximum() > 0 && bar->value() == bar->maximum();
    // Each pass lays the list out again with the heights it found, which may
    // bring more rows into view (or a scroll bar, which narrows the rows).
    for (int pass = 0; pass < 16; ++pass) {
        const int width = viewport()->width();
        const int viewHeight = viewport()->height();
        m_measuredWidth = width;
        // The first row whose bottom is in view, by halving (rows lie top to bottom).
        int low = 0;
        int high = rows - 1;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (visualRect(model()->index(middle, 0, rootIndex())).bottom() < 0)
                low = middle + 1;
            else
                high = middle;
        }
        bool changed = false;
        for (int row = low; row < rows; ++row) {
            const QModelIndex index = model()->index(row, 0, rootIndex());
            const QRect rect = visualRect(index);
            if (rect.top() >= viewHeight)
                break;
            if (m_heights.at(row) > 0)
                continue;
            const int height = qMax(1, m_delegate->cardHeight(index, width));
            m_heights[row] = height;
            changed = changed || height != rect.height();
        }
        if (!changed)
            break;
        layOutRows();
        if (atEnd)
            bar->setValue(bar->maximum());
    }
    m_measuring = false;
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
