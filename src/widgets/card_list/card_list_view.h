#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QListView>
#include <QStyledItemDelegate>

#include <optional>

class QTimer;

// A clickable place painted on a card (a button, an icon), in the view's
// viewport coordinates.
struct CardAction {
    int id;
    QRect rect;
};

// Paints the cards of a CardListView. A card fills its row but a margin; a
// delegate paints the content and names the clickable places on it.
class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The card inside a row: the row less the gaps between cards.
    virtual QRect cardRect(const QRect& row) const { return row.adjusted(0, 6, 0, -6); }
    // The clickable places of the card of `index` whose row is `row`.
    virtual QList<CardAction> actions(const QRect& row, const QModelIndex& index) const
    {
        Q_UNUSED(row);
        Q_UNUSED(index);
        return {};
    }
    // The height of the row of `index` in a list `width` wide, its card's
    // content in full. A list with measured rows asks only for the rows that
    // come into view (see CardListView::setMeasuredRows).
    virtual int cardHeight(const QModelIndex& index, int width) const
    {
        Q_UNUSED(index);
        Q_UNUSED(width);
        return 0;
    }

protected:
    // The size of the row of `index` for a delegate whose rows grow with
    // their content: on a list with measured rows, the height kept for the
    // row (its estimate until it has been in view); elsewhere `cardHeight`.
    QSize measuredSize(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The width of the list's viewport, where the option names it.
    static int listWidth(const QStyleOptionViewItem& option);
    // The rounded card: the theme's surface with its thin edge, a little
    // brighter under the pointer.
    static void paintCard(QPainter& painter, const QRectF& card, const QWidget* context, bool hovered);
    // The action of `index` under the pointer, as the view tracks it.
    static std::optional<int> hoveredAction(const QStyleOptionViewItem& option, const QModelIndex& index);
    // How far the card of `index` has come in (0 to 1), for a view that plays an entrance.
    static qreal entrance(const QStyleOptionViewItem& option, const QModelIndex& index);
    // `text` wrapped at word boundaries into at most `maxLines` lines of
    // `width`, the last one elided; line breaks in the text count as spaces.
    // Only as much of the text as could fill the lines is laid out.
    static QStringList wrapLines(const QString& text, qreal width, const QFont& font, int maxLines);
    // `text` wrapped at word boundaries into as many lines of `width` as it
    // takes (line breaks in the text count as spaces): a title shown in full,
    // up to `maxTitleLines` lines, the last one elided.
    static constexpr int maxTitleLines = 40;
    static QStringList wrapTitle(const QString& text, qreal width, const QFont& font)
    {
        return wrapLines(text, width, font, maxTitleLines);
    }
    // wrapLines for the text `field` (a number of the delegate's own) of the
    // card of `index`, kept by its CardListView for that row and width until
    // the row, the rows or the font change; elsewhere wrapped at each call.
    static QStringList rowLines(const QStyleOptionViewItem& option, const QModelIndex& index, int field,
                                const QString& text, qreal width, const QFont& font, int maxLines);
    // `text` on one line of `width`, elided, having laid out no more of it than could show.
    static QString elided(const QString& text, const QFont& font, qreal width);
    // Draws each line as plain text from `topLeft` down; returns the height taken.
    static qreal drawLines(QPainter& painter, const QStringList& lines, const QPointF& topLeft, qreal width,
                           const QFont& font, const QColor& color);
    // The height of one line of `font`.
    static qreal lineHeight(const QFont& font);
};

// A list of cards over a model: only the rows in view are painted, so a
// list of thousands scrolls as fast as one of ten. Clicks on a card's
// actions are reported with the action's id; clicks elsewhere on a card, and
// Space or Enter on the current card, as a card click.
//
// A row is as wide as the viewport, whatever width the delegate's size hint
// gave when the rows were laid out (a scroll bar that came since narrows the
// viewport without laying the rows out again): visualRect() is the rect the
// delegate paints the row in, so painting, clicks, hovering and tooltips all
// find the card's places where they are drawn. The list never scrolls sideways.
class CardListView : public QListView {
    Q_OBJECT

public:
    explicit CardListView(QWidget* parent = nullptr);

    void setCardDelegate(CardDelegate* delegate);
    void setModel(QAbstractItemModel* model) override;
    CardDelegate* cardDelegate() const { return m_delegate; }

    // The row of `index` on the viewport as it is painted: the viewport's width.
    QRect visualRect(const QModelIndex& index) const override;
    // Where the action `id` of the card at `row` is on the viewport; empty
    // when that card has no such action.
    QRect actionRect(int row, int id) const;

    // Room left below the last card, so that it can be scrolled clear of
    // what floats over the list's end (an "Add" button).
    void setBottomPadding(int pixels);
    int bottomPadding() const { return m_bottomPadding; }

    // The lines a delegate wrapped for a row (see CardDelegate::rowLines),
    // by row, field, width and line count: none when not kept.
    struct LinesKey {
        int row;
        int field;
        int width;   // in quarter pixels
        int maxLines;
        bool operator==(const LinesKey&) const = default;
    };
    const QStringList* keptLines(const LinesKey& key) const;
    void keepLines(const LinesKey& key, const QStringList& lines) const;
    // The row and action under the pointer.
    std::optional<std::pair<int, int>> hoveredAction() const { return m_hovered; }

    // Cards fade in and slide up from a tenth of their height over
    // `durationMs`, card i starting i * `staggerMs` after the call, or
    // (i mod `staggerCycle`) * `staggerMs` when a cycle is given.
    void playEntrance(int staggerMs, int durationMs, int staggerCycle = 0);
    // 0 to 1; 1 when no entrance plays.
    qreal entranceProgress(int row) const;
    bool isEntrancePlaying() const;

    // Rows as tall as their cards' content, measured lazily: a row is laid
    // out `estimate` pixels high until it first comes into view, then as
    // high as the delegate's `cardHeight` says at the list's width. A height
    // is kept until the width, the row's text or the rows change, so a list
    // of thousands lays out as fast as one of equal rows and measures only
    // what is seen. Rows in view are measured before they are painted.
    void setMeasuredRows(int estimate);
    bool hasMeasuredRows() const { return m_estimate > 0; }
    // The height the row is laid out at: measured, or the estimate.
    int rowHeight(int row) const;
    // Whether the row's height has been measured at the current width.
    bool isRowMeasured(int row) const;

    void doItemsLayout() override;

Q_SIGNALS:
    void actionTriggered(const QModelIndex& index, int action);
    void cardClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the rows out (QListView's layout) with the room below the last card.
    void layOutRows();
    // Measures the rows in view that have no height yet and lays the list
    // out again until every row in view has its own height.
    void measureRowsInView();
    // Forgets the heights of rows `first` to `last`; true when one was measured.
    bool forgetHeights(int first, int last);
    void forgetAllHeights();
    // Forgets the lines kept for rows `first` to `last`.
    void forgetLines(int first, int last);
    void watchModel();

    std::optional<std::pair<int, int>> actionAt(const QPoint& position) const;
    void setHovered(std::optional<std::pair<int, int>> hovered);

    CardDelegate* m_delegate = nullptr;
    std::optional<std::pair<int, int>> m_hovered;
    std::optional<std::pair<int, int>> m_pressedAction;
    QPersistentModelIndex m_pressedCard;
    QElapsedTimer m_entranceClock;
    int m_staggerMs = 0;
    int m_entranceMs = 0;
    int m_entranceRows = 0;
    int m_staggerCycle = 0;
    QTimer* m_entranceTicker;
    int m_estimate = 0;
    // Per row: its measured height, 0 until measured.
    QList<int> m_heights;
    int m_measuredWidth = -1;
    bool m_measuring = false;
    bool m_laying = false;
    QList<QMetaObject::Connection> m_modelWatch;
    int m_bottomPadding = 0;
    mutable QHash<LinesKey, QStringList> m_lines;
};

inline size_t qHash(const CardListView::LinesKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.row, key.field, key.width, key.maxLines);
}
