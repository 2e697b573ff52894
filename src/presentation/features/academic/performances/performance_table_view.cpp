/*
 * Draws the performance grid: a QTableView whose two header views and cell delegate paint type
 * marks, names and scores straight from the model's roles, with a corner label laid over the spot
 * where the headers meet. The constructor fixes every section's size and makes the grid read-only.
 * After the base class paints, the view's own paintEvent lays the cell hairlines over the cells,
 * clipped to the filled part of the viewport. Pending cells read the view's pendingOpacity on each
 * paint, and playPendingFade restarts an animation that drives that value from 0 to 1 and repaints
 * the viewport at each step.
 */
#include "presentation/features/academic/performances/performance_table_view.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/performances/performance_table_model.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme_context_extension.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVariantAnimation>

namespace {

// Side of a task header's type mark, in pixels; the title starts 6 pixels below the mark's bottom.
constexpr int tableMarkSize = 26;

// A task type's mark: videos a red play, slides a pink slideshow, practice a
// green check-list, anything else a grey task.
std::pair<AppIcon, QColor> markOf(const QString& type)
{
    // Matches are exact and case-sensitive, so "Video" or an empty type falls through to the grey
    // task.
    if (type == QLatin1String("video"))
        return {AppIcon::playCircle, AppColors::error};
    if (type == QLatin1String("slide"))
        return {AppIcon::slideshow, AppColors::pink};
    if (type == QLatin1String("practice_question"))
        return {AppIcon::checklist, AppColors::success};
    return {AppIcon::task, AppColors::neutral};
}

// Each font is built on its first call and then reused, so headers and cells don't rebuild a font
// for every section or cell they paint.
const QFont& headerFont()
{
    static const QFont font = AppFonts::font(FontTokens::strongText);
    return font;
}
const QFont& nameFont()
{
    static const QFont font = AppFonts::font(FontTokens::compactLabel);
    return font;
}
const QFont& scoreFont()
{
    static const QFont font = AppFonts::font(FontTokens::strongText);
    return font;
}

// Only the bottom and right edges are drawn; the next section paints its own right edge, so two
// neighbours share one line instead of doubling it.
void paintHairlines(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.setPen(QPen(color, 1));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

// The tasks' headers: the type mark above the title, centred.
class TaskHeaderView : public QHeaderView {
public:
    explicit TaskHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const ThemeContextExtension theme(this);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillRect(rect, theme.surface());
        paintHairlines(*painter, rect, theme.glassBorder());
        // The task type comes from the model's taskTypeRole for this column and picks the icon and
        // its colour.
        const auto [icon, color] = markOf(model()->headerData(section, Qt::Horizontal, PerformanceTableModel::taskTypeRole).toString());
        // The mark is centred one pixel right of the QRect centre: for a section at x 0 and 150
        // wide, center().x() is 74, so the mark spans 62 to 88, and it sits 12 pixels below the
        // top.
        const QRectF mark(rect.center().x() + 1 - tableMarkSize / 2.0, rect.top() + 12, tableMarkSize, tableMarkSize);
        Icons::paint(*painter, icon, mark, color);
        // The title is first cut to one line's worth of characters, then elided to the pixel width
        // below.
        const QString title = OutsideText::cut(model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(),
                                               OutsideText::lineChars);
        // No wider than titleWidth, and it keeps 4 pixels on each side: a 150 column gives 130, a
        // 100 column gives 92.
        const int width = qMin(PerformanceTableView::titleWidth, rect.width() - 8);
        painter->setFont(headerFont());
        painter->setPen(theme.textColor());
        // The 22-pixel title box starts at top + 12 + 26 + 6 = top + 44, so it ends at 66, inside
        // the 76-pixel header.
        painter->drawText(QRectF(rect.center().x() + 1 - width / 2.0, mark.bottom() + 6, width, 22), Qt::AlignCenter,
                          QFontMetricsF(headerFont()).elidedText(title, Qt::ElideRight, width));
        painter->restore();
    }
};

// The students' names down the left.
class StudentHeaderView : public QHeaderView {
public:
    explicit StudentHeaderView(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const ThemeContextExtension theme(this);
        painter->save();
        painter->fillRect(rect, theme.surface());
        paintHairlines(*painter, rect, theme.glassBorder());
        const QString name = OutsideText::cut(model()->headerData(section, Qt::Vertical, Qt::DisplayRole).toString(),
                                              OutsideText::lineChars);
        // The name is inset 16 on the left and 8 on the right, so a 220-wide header leaves 196
        // pixels before eliding.
        const QRect text = rect.adjusted(16, 0, -8, 0);
        painter->setFont(nameFont());
        painter->setPen(theme.textColor());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(nameFont()).elidedText(name, Qt::ElideRight, text.width()));
        painter->restore();
    }
};

// "STUDENTS" over the names, in the corner the two headers meet in.
class CornerLabel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Uses the same 16-pixel inset as the names below it, in the 60% text colour, over the same
    // surface and hairlines as the headers.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const ThemeContextExtension theme(this);
        painter.fillRect(rect(), theme.surface());
        paintHairlines(painter, rect(), theme.glassBorder());
        painter.setFont(headerFont());
        painter.setPen(theme.textColor60());
        painter.drawText(rect().adjusted(16, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("STUDENTS"));
    }
};

// Paints the cells by their kind.
class CellDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the view, which owns and deletes it; m_view is kept only to read
    // pendingOpacity while painting.
    CellDelegate(const PerformanceTableView* view) : QStyledItemDelegate(const_cast<PerformanceTableView*>(view)), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ThemeContextExtension theme(option.widget);
        // The cell's kind, read through cellRole, picks one of the five drawings below.
        const PerformanceCell cell = index.data(PerformanceTableModel::cellRole).value<PerformanceCell>();
        const QRect rect = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // A 28-pixel square centred on the cell; the badges and the pending mark are drawn in it.
        const QRectF square(rect.center().x() + 1 - 14, rect.center().y() + 1 - 14, 28, 28);
        switch (cell.kind) {
        case PerformanceCell::Kind::notAssigned:
            painter->setFont(scoreFont());
            painter->setPen(theme.textColor54());
            painter->drawText(rect, Qt::AlignCenter, QStringLiteral("-"));
            break;
        case PerformanceCell::Kind::videoWatched:
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(AppColors::blue, 0.16));
            painter->drawRoundedRect(square, 6, 6);
            Icons::paint(*painter, AppIcon::check, square.adjusted(5, 5, -5, -5), AppColors::blue);
            break;
        case PerformanceCell::Kind::slidesRead:
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(AppColors::pink, 0.16));
            painter->drawRoundedRect(square, 6, 6);
            Icons::paint(*painter, AppIcon::slideshow, square.adjusted(5, 5, -5, -5), AppColors::pink);
            break;
        case PerformanceCell::Kind::score:
            painter->setFont(scoreFont());
            // Low scores are orange and the rest green; what counts as low is decided by
            // PerformanceCell::isLow.
            painter->setPen(cell.isLow() ? AppColors::orange : AppColors::success);
            painter->drawText(rect, Qt::AlignCenter, QString::number(cell.percent));
            break;
        case PerformanceCell::Kind::pending:
            // Only pending cells take the fade's opacity, and the restore at the end keeps it from
            // reaching the next cell painted.
            painter->setOpacity(m_view->pendingOpacity());
            painter->setPen(QPen(withOpacity(AppColors::danger, 0.7), 1));
            painter->setBrush(withOpacity(AppColors::danger, 0.12));
            // The half-pixel inset puts the 1-pixel border on pixel centres, so it stays sharp
            // under antialiasing.
            painter->drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            // The minus, as a rounded bar.
            painter->setPen(QPen(AppColors::danger, 2.5, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QPointF(square.center().x() - 6, square.center().y()), QPointF(square.center().x() + 6, square.center().y()));
            break;
        }
        painter->restore();
    }

private:
    const PerformanceTableView* m_view;
};

} // namespace

// m_corner is created before the header views, which is why it is raised again below and in
// updateGeometries.
PerformanceTableView::PerformanceTableView(PerformanceTableModel* model, QWidget* parent)
    : QTableView(parent), m_model(model), m_fade(new QVariantAnimation(this)), m_corner(new CornerLabel(this))
{
    setObjectName(QStringLiteral("performanceGrid"));
    Look::setSurface(this, Surface::table);
    setHorizontalHeader(new TaskHeaderView(this));
    setVerticalHeader(new StudentHeaderView(this));
    setModel(model);
    setItemDelegate(new CellDelegate(this));
    setShowGrid(false);
    // No selection, editing or focus: the grid only shows data.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed resize mode with default sizes gives every column 150 pixels and every row 48, under a
    // 76-pixel header and beside a 220-pixel names column.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(columnWidth);
    horizontalHeader()->setFixedHeight(headerHeight);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setFixedWidth(namesWidth);
    verticalHeader()->setHighlightSections(false);
    setCornerButtonEnabled(false);
    // Where the two scroll bars meet: empty, over the page's background.
    setCornerWidget(new QWidget(this));
    // Raised so the label stays above the header views created after it.
    m_corner->raise();

    // 0 to 1 over 300 ms; each step stores the value and repaints the viewport so pending cells
    // pick up the new opacity. Until the first fade, m_pendingOpacity is 1 and the marks are fully
    // opaque.
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(300);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pendingOpacity = value.toReal();
        viewport()->update();
    });
}

// The cells' hairlines, all at once over the cells: along each row's bottom
// and each column's right edge a band of two pixels in the theme's glass
// border at half its strength, where an antialiased line of one pixel on
// the edge between them lands. Filled rectangles, a few dozen a frame,
// rather than two stroked lines a cell.
void PerformanceTableView::paintEvent(QPaintEvent* event)
{
    // The base class paints the cells first; the bands are then laid over them.
    QTableView::paintEvent(event);
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    // An empty model has nothing to line, and the column - 1 and rows - 1 lookups below would be
    // out of range.
    if (rows == 0 || columns == 0)
        return;
    QColor line = ThemeContextExtension(this).glassBorder();
    line.setAlpha(hairlineAlpha(line.alpha()));
    const QRect area = viewport()->rect();
    // The four bounds clip the bands to where the viewport and the cells overlap, so no band runs
    // past the last row or column. With three 48-pixel rows starting at 0, bottom is at most 143.
    const int left = std::max(area.left(), columnViewportPosition(0));
    const int right = std::min(area.right(), columnViewportPosition(columns - 1) + QTableView::columnWidth(columns - 1) - 1);
    const int top = std::max(area.top(), rowViewportPosition(0));
    const int bottom = std::min(area.bottom(), rowViewportPosition(rows - 1) + QTableView::rowHeight(rows - 1) - 1);
    // Everything filled has been scrolled out of view.
    if (left > right || top > bottom)
        return;
    QPainter painter(viewport());
    // rowAt gives -1 outside the rows; the first row then falls back to 0 and the last to the
    // final row.
    const int firstRow = std::max(0, rowAt(top));
    const int lastRow = rowAt(bottom) < 0 ? rows - 1 : rowAt(bottom);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int edge = rowViewportPosition(row) + QTableView::rowHeight(row) - 1;
        painter.fillRect(QRect(left, edge - 1, right - left + 1, 2), line);
    }
    const int firstColumn = std::max(0, columnAt(left));
    const int lastColumn = columnAt(right) < 0 ? columns - 1 : columnAt(right);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // The same for columns: a column at 0 and 150 wide gives an edge at 149 and a band on 148
        // and 149.
        const int edge = columnViewportPosition(column) + QTableView::columnWidth(column) - 1;
        painter.fillRect(QRect(edge - 1, top, 2, bottom - top + 1), line);
    }
}

// The integer division truncates: 255 gives 128, 100 gives 50 and 1 gives 0.
int PerformanceTableView::hairlineAlpha(int alpha)
{
    // Half covered: the rasteriser's coverage of 128 in 255.
    return alpha * 128 / 255;
}

void PerformanceTableView::playPendingFade()
{
    // Stopping first and setting zero at once means a fade already running starts over from
    // transparent rather than from its current value.
    m_fade->stop();
    m_pendingOpacity = 0;
    m_fade->start();
}

void PerformanceTableView::updateGeometries()
{
    QTableView::updateGeometries();
    // Lays the corner label over the header corner: at the frame's inner top left, as wide as the
    // names and as high as the task headers, so 220 by 76 with no frame.
    m_corner->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    m_corner->raise();
}
