/*
 * Paints the student overview's pieces: an attendance ring, quick action tiles with the grid that
 * places them, and a preview of active assignments. `QuickActionGrid` positions its tiles by hand
 * in columns chosen from the window's width. It also watches the window's resizes, so a change of
 * column count re-lays it out. `ActiveAssignmentsPreview` owns an `ActiveAssignmentsModel` and
 * rebuilds its single child on every `changed` signal: a spinner card while loading, a card of
 * rows when there are assignments, or nothing, in which case it hides itself.
 */
#include "presentation/features/dashboard/student/overview_widgets.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/student/active_assignments_model.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student/student_layout.h"
#include "providers/auth_provider.h"
#include "widgets/card.h"
#include "widgets/elided_text.h"
#include "widgets/icon_view.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

AttendanceRing::AttendanceRing(double percentage, QWidget* parent) : QWidget(parent), m_percentage(percentage)
{
    // Fixed at 100×100; the text boxes in `paintEvent` are placed around this size's vertical
    // centre.
    setFixedSize(100, 100);
}

double AttendanceRing::fill() const
{
    // NaN or infinity gives an empty ring; otherwise 75 gives 0.75, 130 gives a full ring and
    // anything below zero gives none.
    return std::isfinite(m_percentage) ? std::clamp(m_percentage / 100.0, 0.0, 1.0) : 0.0;
}

// Shows the raw value with one decimal, so 130 reads "130.0%" even though the ring is capped full.
QString AttendanceRing::percentageText() const { return QString::number(m_percentage, 'f', 1) + u'%'; }

void AttendanceRing::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int stroke = 10;
    // Insets by half the stroke so the pen's whole width stays inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2.0, stroke / 2.0, -stroke / 2.0, -stroke / 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(theme.textColor(), 0.1), stroke, Qt::SolidLine, Qt::RoundCap));
    // A faint full circle as the track, with the green arc drawn over it.
    painter.drawEllipse(ring);
    if (fill() > 0) {
        painter.setPen(QPen(AppColors::emerald, stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in sixteenths of a degree. The arc starts at the top (90°) and a negative
        // span runs clockwise, so 0.75 gives a span of −4320.
        painter.drawArc(ring, 90 * 16, -int(std::round(fill() * 360 * 16)));
    }
    painter.setPen(theme.textColor());
    painter.setFont(AppFonts::font(FontTokens::cardScore));
    // The percentage sits just above the centre and "Attendance" just below it.
    const QRectF upper(0, height() / 2.0 - 20, width(), 22);
    painter.drawText(upper, Qt::AlignCenter, percentageText());
    painter.setPen(theme.textColor60());
    painter.setFont(AppFonts::font(FontTokens::smallPrint));
    painter.drawText(QRectF(0, height() / 2.0 + 2, width(), 16), Qt::AlignCenter, QStringLiteral("Attendance"));
}

QuickActionTile::QuickActionTile(const QString& label, AppIcon icon, const QColor& color, QWidget* parent)
    : QWidget(parent), m_label(label), m_icon(icon), m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(label);
}

void QuickActionTile::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // While hovered, the border turns half the tile's colour; otherwise it uses the theme's glass
    // edge.
    painter.setPen(QPen(m_hovered ? withOpacity(m_color, 0.5) : theme.glassBorder(), 1));
    painter.setBrush(theme.glassBg());
    painter.drawRoundedRect(box, Radius::xl, Radius::xl);

    // The circle is 42% of the tile's shorter side, kept between 32 and 56: a 100px tile gets 42,
    // a 200px tile gets 56.
    const int circle = std::clamp(int(std::min(width(), height()) * 0.42), 32, 56);
    const QFont font = AppFonts::font(FontTokens::strongText);
    const int textHeight = QFontMetrics(font).height();
    // Centres the circle, the gap and one text line together as a block.
    const int top = (height() - circle - Spacing::xs - textHeight) / 2;
    const QRectF disc((width() - circle) / 2.0, top, circle, circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(m_color, 0.15));
    painter.drawEllipse(disc);
    // The icon fills half the circle, centred on it.
    const qreal iconSize = circle * 0.5;
    Icons::paint(painter, m_icon, QRectF(disc.center().x() - iconSize / 2, disc.center().y() - iconSize / 2, iconSize, iconSize),
                 m_color);
    painter.setPen(theme.textColor());
    painter.setFont(font);
    const QRect textBox(Spacing::xxs, int(disc.bottom()) + Spacing::xs, width() - 2 * Spacing::xxs, textHeight);
    // The label is elided on the right to the tile's width less the small side margins.
    painter.drawText(textBox, Qt::AlignCenter, QFontMetrics(font).elidedText(m_label, Qt::ElideRight, textBox.width()));
}

void QuickActionTile::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Emits `clicked` only when the release lands inside the tile, so dragging off it cancels the
    // tap.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void QuickActionTile::enterEvent(QEnterEvent*)
{
    // `m_hovered` drives the border colour; `update` repaints with it.
    m_hovered = true;
    update();
}

void QuickActionTile::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

QuickActionGrid::QuickActionGrid(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets the parent layout ask `heightForWidth` how tall the rows need to be.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void QuickActionGrid::addTile(QuickActionTile* tile)
{
    // Tiles have no layout and are positioned by `place`; `updateGeometry` makes the parent ask
    // for the new height.
    tile->setParent(this);
    m_tiles.append(tile);
    updateGeometry();
}

// Columns follow the top-level window's width, not the grid's own.
int QuickActionGrid::windowWidth() const { return window() ? window()->width() : width(); }

int QuickActionGrid::columns() const { return StudentLayout::quickActionColumns(windowWidth()); }

int QuickActionGrid::heightForWidth(int width) const
{
    const int cols = columns();
    // Ceiling division: 5 tiles in 4 columns give 2 rows.
    const int rows = (int(m_tiles.size()) + cols - 1) / cols;
    if (rows == 0)
        return 0;
    // Example: at width 600 with 4 columns, each tile is (600 − 3 gaps) / 4 wide, and its height
    // is that width divided by the aspect.
    const double tileWidth = double(width - (cols - 1) * StudentLayout::quickActionGap) / cols;
    const int tileHeight = int(std::round(tileWidth / StudentLayout::quickActionAspect(windowWidth())));
    return rows * tileHeight + (rows - 1) * StudentLayout::quickActionGap;
}

QSize QuickActionGrid::sizeHint() const { return {600, heightForWidth(600)}; }

void QuickActionGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

bool QuickActionGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Acts only when the window's width has changed the column count since the last `place`; other
    // resizes pass through untouched.
    if (event->type() == QEvent::Resize && columns() != m_placedColumns) {
        updateGeometry();
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void QuickActionGrid::place()
{
    // Installed here rather than in the constructor because `window()` is only the real window
    // once the grid sits in its hierarchy.
    if (window() && window() != this)
        window()->installEventFilter(this);   // the columns follow the window's width
    const int cols = columns();
    // Remembered so `eventFilter` can tell when the column count changes.
    m_placedColumns = cols;
    const double tileWidth = double(width() - (cols - 1) * StudentLayout::quickActionGap) / cols;
    const int tileHeight = int(std::round(tileWidth / StudentLayout::quickActionAspect(windowWidth())));
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / cols, col = i % cols;
        // Each tile's left and right edges are rounded from exact positions, so rounding never
        // builds up and adjacent tiles keep an even gap.
        const int x = int(std::round(col * (tileWidth + StudentLayout::quickActionGap)));
        const int right = int(std::round(col * (tileWidth + StudentLayout::quickActionGap) + tileWidth));
        m_tiles[i]->setGeometry(x, row * (tileHeight + StudentLayout::quickActionGap), right - x, tileHeight);
    }
    // If the tiles' total height differs from the grid's current height, asks the layout to resize
    // it.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

namespace {

struct AssignmentLook {
    AppIcon icon;
    QColor color;
};

// Picks an icon and colour per item type. Topic and unknown items fall through to the default
// assignment look.
AssignmentLook lookOf(AssignmentItemType itemType)
{
    switch (itemType) {
    case AssignmentItemType::video:
        return {AppIcon::playCircle, AppColors::error};
    case AssignmentItemType::slide:
        return {AppIcon::slideshow, AppColors::materialPink};
    case AssignmentItemType::practiceQuestion:
        return {AppIcon::assignmentDone, AppColors::success};
    case AssignmentItemType::topic:
    case AssignmentItemType::unknown:
        break;
    }
    return {AppIcon::assignment, AppColors::materialIndigo};
}

} // namespace

ActiveAssignmentsPreview::ActiveAssignmentsPreview(std::function<void()> onViewAll, QWidget* parent)
    : QWidget(parent), m_onViewAll(std::move(onViewAll)), m_model(new ActiveAssignmentsModel(this)),
      m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("activeAssignments"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(m_model, &ActiveAssignmentsModel::changed, this, &ActiveAssignmentsPreview::render);
    // With no signed-in user id, the load is made with an empty id.
    m_model->load(AppScope::read<AuthProvider>(this).userId().value_or(QString()));
}

void ActiveAssignmentsPreview::render()
{
    // Each `changed` rebuilds from scratch, so the previous card and its children are deleted
    // first.
    delete m_shown;
    m_shown = nullptr;
    // While loading: a glass card fixed at 100px high with a centred spinner.
    if (m_model->isLoading()) {
        auto* box = new Card(Card::Fill::glass);
        box->setFixedHeight(100);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new Spinner, 0, Qt::AlignCenter);
        m_shown = box;
    } else if (!m_model->assignments().isEmpty()) {
        QVBoxLayout* layout = nullptr;
        Card* card = RecordWidgets::glassCard(&layout, Spacing::md, Spacing::xs);
        auto* header = new QHBoxLayout;
        header->addWidget(RecordWidgets::text(QStringLiteral("Active Assignments"), fontStyleOf(TextRole::heading)));
        header->addStretch();
        auto* viewAll = new QPushButton(QStringLiteral("View All"));
        viewAll->setObjectName(QStringLiteral("viewAllAssignments"));
        Look::setButton(viewAll, ButtonVariant::text, ButtonShape::compact);
        // "View All" and every row call the same callback; a row does not open its own assignment.
        connect(viewAll, &QPushButton::clicked, this, [this] { m_onViewAll(); });
        header->addWidget(viewAll);
        layout->addLayout(header);
        for (const Assignment& assignment : m_model->assignments()) {
            const AssignmentLook look = lookOf(assignment.itemType());
            auto* row = new TapCard(TapCard::Fill::none);
            row->setObjectName(QStringLiteral("activeAssignmentRow"));
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(Spacing::xs, Spacing::xs, Spacing::xs, Spacing::xs);
            rowLayout->setSpacing(Spacing::sm);
            rowLayout->addWidget(new TintedIcon(look.icon, look.color, 40, TintedIcon::Shape::roundedSquare));
            // The title is cut to one line's length first; the label then elides it to the row's
            // width.
            const QString title = OutsideText::cut(assignment.shownTitle(), OutsideText::lineChars);
            rowLayout->addWidget(RecordWidgets::elidedLine(title, FontTokens::compactLabel), 1);
            auto* chevron = new IconView(AppIcon::chevronRight, 20);
            chevron->setIconColor(AppColors::neutral);
            rowLayout->addWidget(chevron);
            connect(row, &TapCard::clicked, this, [this] { m_onViewAll(); });
            layout->addWidget(row);
        }
        m_shown = card;
    }
    if (m_shown)
        m_layout->addWidget(m_shown);
    // When not loading and there are no assignments to show, no child is added and the preview
    // hides.
    setVisible(m_shown != nullptr);
}
