/*
 * Lays out and paints one schedule card per row, and reports where its clickable parts are.
 * layOut() is the one place that places everything. sizeHint(), paint() and actions() all call it
 * for the same card and box, so the measured height, the drawn shapes and the hit areas match.
 * Text widths come from a per-font cache, because the same labels repeat across many cards and
 * every card is laid out again when the view's width changes. The Join button's moving light is
 * driven by a timer started in the constructor and read as a phase on each paint.
 */
#include "presentation/features/academic/schedules/schedule_card_delegate.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QAbstractScrollArea>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <utility>
#include <vector>

namespace {

// Pixel sizes shared by layOut() and the painters. Changing one moves both the drawing and the hit
// areas, because both read the same layout.
constexpr int padding = 20;
constexpr int headerHeight = 34;
constexpr int chipHeight = 30;
constexpr int menuSize = 32;
constexpr int sectionGap = 14;
constexpr int joinHeight = 48;
constexpr int buttonHeight = 40;
constexpr int flowGap = 10;
constexpr int scheduleIconSize = 18;
// With a 2000 ms period and a sweep of 0.6, the light crosses for 1.2 s and the button stays plain
// for 0.8 s.
constexpr int shimmerPeriodMs = 2000;
// The share of each period the light takes to cross the button.
constexpr qreal shimmerSweep = 0.6;

const QFont& dateFont()
{
    // The font is built on first use and then kept for the life of the program.
    static const QFont font = AppFonts::font(TextRole::heading);
    return font;
}
const QFont& struckDateFont()
{
    // A copy of the date font with strike-out turned on, used for cancelled days.
    static const QFont font = [] {
        QFont struck = dateFont();
        struck.setStrikeOut(true);
        return struck;
    }();
    return font;
}
const QFont& chipFont()
{
    static const QFont font = AppFonts::font(TextRole::caption);
    return font;
}
const QFont& badgeFont()
{
    static const QFont font = AppFonts::font(FontTokens::cardTag);
    return font;
}
const QFont& lineFont()
{
    static const QFont font = AppFonts::font(TextRole::body);
    return font;
}
const QFont& buttonFont()
{
    static const QFont font = AppFonts::font(FontTokens::compactLabel);
    return font;
}

// The widths of texts in one font, each measured once: the labels and time
// chips repeat from card to card, and a year of sessions is laid out again
// whenever the list's width changes.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : m_metrics(font) {}

    // A hit returns the stored width. A miss measures the text once and stores the result.
    qreal of(const QString& text)
    {
        const auto found = m_widths.constFind(text);
        if (found != m_widths.constEnd())
            return *found;
        // When the cache reaches 8192 entries it is emptied completely rather than trimmed one by
        // one. This caps memory for lists of unusual texts at the cost of measuring again.
        if (m_widths.size() >= maxKept)
            m_widths.clear();
        return *m_widths.insert(text, m_metrics.horizontalAdvance(text));
    }

private:
    static constexpr qsizetype maxKept = 8192;
    QFontMetricsF m_metrics;
    QHash<QString, qreal> m_widths;
};

// Finds the cache for this font by comparing with QFont equality. It is a linear scan, which is
// cheap only while the number of fonts stays small.
qreal advance(const QFont& font, const QString& text)
{
    // One cache per font the cards use (a handful, made once and kept).
    static std::vector<std::pair<QFont, TextWidths>> byFont;
    for (auto& [known, widths] : byFont) {
        if (known == font)
            return widths.of(text);
    }
    // An unseen font gets its own cache, appended and kept for later calls.
    byFont.emplace_back(font, TextWidths(font));
    return byFont.back().second.of(text);
}

// One button or badge in the card's action area.
struct Item {
    enum class Kind { filled, outlined, badge };
    // Zero marks an item that is shown but has no hit area. actions() skips it, and paint() never
    // draws it hovered.
    int action = 0;   // 0 for a badge
    Kind kind = Kind::outlined;
    QString label;
    AppIcon icon = AppIcon::check;
    QColor tint;      // badges: their colour
    QRect rect;
};

// Where everything of one card goes.
struct CardLayout {
    QRectF date;
    QRectF cancelledBadge;
    QRectF chip;
    QRect menu;
    QRectF batchLine;
    // A value of -1 means "no divider". paint() draws one only when the value is 0 or more.
    qreal joinDivider = -1;
    QRect join;
    qreal actionsDivider = -1;
    QList<Item> items;
    int bottom = 0;
};

// The width the view lays its rows out in: its viewport's.
int viewWidth(const QStyleOptionViewItem& option)
{
    // Uses the viewport width rather than the item rect, so a row's height follows the width the
    // view will actually lay the row out in.
    if (const auto* view = qobject_cast<const QAbstractScrollArea*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

const ScheduleCard* cardOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const ScheduleCardModel*>(index.model());
    // Returns null for a model other than ScheduleCardModel or for a row past its end. Callers
    // then give zero height, no actions and no painting.
    return model && index.row() < model->rowCount() ? &model->cardAt(index.row()) : nullptr;
}

QColor leaveColour(LeaveStatus status)
{
    switch (status) {
    case LeaveStatus::approved:
        return AppColors::success;
    case LeaveStatus::rejected:
        return AppColors::danger;
    case LeaveStatus::pending:
    case LeaveStatus::unknown:
        return AppColors::orange;
    }
    // Reached only for a value outside the listed enumerators; it falls back to the pending
    // colour.
    return AppColors::orange;
}

AppIcon leaveIcon(LeaveStatus status)
{
    switch (status) {
    case LeaveStatus::approved:
        return AppIcon::checkCircle;
    case LeaveStatus::rejected:
        return AppIcon::cancel;
    case LeaveStatus::pending:
    case LeaveStatus::unknown:
        return AppIcon::hourglass;
    }
    return AppIcon::hourglass;
}

// Order of the result is the order the items flow in: note upload or its badge, then leave state,
// then the staff buttons.
QList<Item> itemsOf(const ScheduleCard& card)
{
    using D = ScheduleCardDelegate;
    const ScheduleCardControls& c = card.controls;
    QList<Item> items;
    if (c.noteUpload) {
        if (card.noteUploaded)
            items.append({0, Item::Kind::badge, QStringLiteral("Note Uploaded"), AppIcon::checkCircle, AppColors::success, {}});
        else
            items.append({D::uploadNote, Item::Kind::outlined, QStringLiteral("Upload Note"), AppIcon::uploadFile, {}, {}});
    }
    if (c.leaveBadge)
        items.append({0, Item::Kind::badge, card.leaveText, leaveIcon(card.leaveStatus), leaveColour(card.leaveStatus), {}});
    if (c.applyForLeave)
        items.append({D::applyForLeave, Item::Kind::outlined, QStringLiteral("Apply for Leave"), AppIcon::eventBusy, {}, {}});
    if (c.markAttendance)
        items.append({D::markAttendance, Item::Kind::filled, QStringLiteral("Mark Attendance"), AppIcon::howToReg, {}, {}});
    if (c.leaveRequests)
        items.append({D::leaveRequests, Item::Kind::outlined, QStringLiteral("Leave Requests"), AppIcon::eventBusy, {}, {}});
    if (c.editLink)
        items.append({D::editLink, Item::Kind::outlined, QStringLiteral("Edit Link"), AppIcon::link, {}, {}});
    return items;
}

int itemWidth(const Item& item)
{
    // Label width rounded up, plus icon, gap and side padding: 28 for a badge, 36 for a button. A
    // 100.3-px label gives 101 + 18 + 8 + 36 = 163 as a button, or 155 as a badge.
    return int(std::ceil(advance(buttonFont(), item.label))) + scheduleIconSize + 8 + (item.kind == Item::Kind::badge ? 28 : 36);
}

CardLayout layOut(const ScheduleCard& card, const QRect& box)
{
    CardLayout layout;
    const int left = box.left() + padding;
    // The +1 turns QRect's inclusive right edge into an exclusive one, so inner is the true usable
    // width.
    const int right = box.right() + 1 - padding;
    const int inner = right - left;
    int y = box.top() + padding;

    // Header: the day, then the time chip and the menu at the right; the chip
    // goes under the day when the row is too narrow for both.
    const int menuWidth = card.controls.menu ? menuSize + 4 : 0;
    // Adds room to the time text for the clock icon, its gap and the chip's side padding, which
    // paint() removes again before drawing the text.
    const qreal chipWidth = std::ceil(advance(chipFont(), card.time)) + 16 + 6 + 24;
    const qreal badgeWidth = card.cancelled ? std::ceil(advance(badgeFont(), QStringLiteral("CANCELLED"))) + 16 : 0;
    const qreal dateWidth = std::ceil(advance(dateFont(), card.date)) + 2;
    // Example: a 202-px date, no badge, a 100-px chip and a 36-px menu need 202 + 12 + 100 + 36 =
    // 350. With inner at 320 the chip drops below the day.
    const qreal wanted = dateWidth + (card.cancelled ? badgeWidth + 8 : 0) + 12 + chipWidth + menuWidth;
    const bool oneRow = wanted <= inner;
    const qreal dateRoom = inner - menuWidth - (oneRow ? chipWidth + 12 : 0) - (card.cancelled ? badgeWidth + 8 : 0);
    // The day never takes more than its own text width, and never less than 40 px even when
    // crowded. Text past its room is elided at paint time.
    layout.date = QRectF(left, y, qMin(dateWidth, qMax<qreal>(dateRoom, 40)), headerHeight);
    if (card.cancelled)
        layout.cancelledBadge = QRectF(layout.date.right() + 8, y + (headerHeight - 22) / 2.0, badgeWidth, 22);
    if (card.controls.menu)
        layout.menu = QRect(right - menuSize, y + (headerHeight - menuSize) / 2, menuSize, menuSize);
    if (oneRow) {
        layout.chip = QRectF(right - menuWidth - chipWidth, y + (headerHeight - chipHeight) / 2.0, chipWidth, chipHeight);
        y += headerHeight;
    } else {
        // The extra 6 px separates the wrapped chip from the day above it.
        y += headerHeight + 6;
        layout.chip = QRectF(left, y, qMin<qreal>(chipWidth, inner), chipHeight);
        y += chipHeight;
    }

    if (card.controls.batchLine) {
        y += 8;
        layout.batchLine = QRectF(left, y, inner, 20);
        y += 20;
    }
    if (card.controls.joinLive) {
        y += sectionGap;
        layout.joinDivider = y;
        y += sectionGap;
        layout.join = QRect(left, y, inner, joinHeight);
        y += joinHeight;
    }

    layout.items = itemsOf(card);
    if (!layout.items.isEmpty()) {
        y += sectionGap;
        // The divider above the buttons appears only when the card carries staff buttons. A
        // student's items follow the previous section without one.
        if (card.controls.staffButtons()) {
            layout.actionsDivider = y;
            y += sectionGap;
        }
        int x = left;
        for (Item& item : layout.items) {
            // Clamping to inner keeps one over-long item on its own line instead of overflowing
            // the card.
            const int width = qMin(itemWidth(item), inner);
            // An item wraps only when the line already holds something, so the first item of a
            // line is always placed even if it fills the line.
            if (x > left && x + width > right) {
                x = left;
                y += buttonHeight + flowGap;
            }
            // Badges are 34 px tall inside the 40-px line and centred in it, so they sit 3 px
            // lower than the buttons beside them.
            const int height = item.kind == Item::Kind::badge ? 34 : buttonHeight;
            item.rect = QRect(x, y + (buttonHeight - height) / 2, width, height);
            x += width + flowGap;
        }
        y += buttonHeight;
    }
    layout.bottom = y + padding;
    return layout;
}

void paintItem(QPainter& painter, const Item& item, bool hovered, const ThemeContextExtension& theme)
{
    // The half-pixel inset puts the 1-px outline on pixel centres, so it draws crisp with
    // antialiasing.
    const QRectF shape = QRectF(item.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = item.rect.height() / 2.0;
    QColor ink;
    switch (item.kind) {
    case Item::Kind::filled:
        painter.setPen(Qt::NoPen);
        painter.setBrush(hovered ? AppColors::primaryHover : AppColors::primary);
        ink = AppColors::onAccent;
        break;
    case Item::Kind::outlined:
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.6), 1));
        painter.setBrush(hovered ? withOpacity(AppColors::primary, 0.08) : QColor(Qt::transparent));
        ink = theme.accentText();
        break;
    case Item::Kind::badge:
        painter.setPen(QPen(withOpacity(item.tint, 0.5), 1));
        painter.setBrush(withOpacity(item.tint, 0.14));
        ink = item.tint;
        break;
    }
    painter.drawRoundedRect(shape, radius, radius);
    const qreal textWidth = advance(buttonFont(), item.label);
    // Icon and text are centred as one block. The block is capped at the item width minus 24 so a
    // long label elides inside the padding.
    const qreal content = qMin<qreal>(textWidth + scheduleIconSize + 8, item.rect.width() - 24);
    const qreal x = item.rect.center().x() + 0.5 - content / 2;
    Icons::paint(painter, item.icon, QRectF(x, item.rect.center().y() + 0.5 - scheduleIconSize / 2.0, scheduleIconSize, scheduleIconSize), ink);
    painter.setFont(buttonFont());
    painter.setPen(ink);
    const qreal textRoom = content - scheduleIconSize - 8;
    // The elide width and the text rect get one or two pixels of slack, so a label that just fits
    // is not cut.
    painter.drawText(QRectF(x + scheduleIconSize + 8, item.rect.top(), textRoom + 2, item.rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(buttonFont()).elidedText(item.label, Qt::ElideRight, textRoom + 1));
}

void paintJoin(QPainter& painter, const QRect& box, bool hovered, qreal phase)
{
    const QRectF shape = QRectF(box);
    QPainterPath path;
    path.addRoundedRect(shape, 14, 14);
    QLinearGradient fill(shape.topLeft(), shape.topRight());
    fill.setColorAt(0, hovered ? AppColors::primaryHover : AppColors::primary);
    fill.setColorAt(1, AppColors::secondary);
    painter.fillPath(path, fill);
    // The light that sweeps across: a slanted band, over the first 60 % of each period.
    if (phase < shimmerSweep) {
        const qreal travel = phase / shimmerSweep;
        const qreal band = 90;
        // The band starts fully left of the button and ends fully right of it. For a 300-px button
        // at travel 0.5 its centre is at left − 90 + 0.5 × 480 = left + 150, the middle.
        const qreal x = shape.left() - band + travel * (shape.width() + 2 * band);
        QLinearGradient light(QPointF(x - band / 2, shape.top()), QPointF(x + band / 2, shape.bottom()));
        light.setColorAt(0, withOpacity(AppColors::sheen, 0));
        light.setColorAt(0.5, withOpacity(AppColors::sheen, 0.28));
        light.setColorAt(1, withOpacity(AppColors::sheen, 0));
        painter.save();
        // Clipping to the rounded path keeps the light inside the button's corners.
        painter.setClipPath(path);
        painter.fillRect(shape, light);
        painter.restore();
    }
    const QString label = QStringLiteral("Join Live Session");
    const QFont font = AppFonts::font(TextRole::button);
    const qreal textWidth = advance(font, label);
    const qreal x = box.center().x() + 0.5 - (textWidth + 22 + 10) / 2;
    Icons::paint(painter, AppIcon::videocam, QRectF(x, box.center().y() + 0.5 - 11, 22, 22), AppColors::onAccent);
    painter.setFont(font);
    painter.setPen(AppColors::onAccent);
    painter.drawText(QRectF(x + 32, box.top(), textWidth + 2, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace

// The timer starts once, so every card's shimmer shares one clock and all lit buttons sweep
// together.
ScheduleCardDelegate::ScheduleCardDelegate(QObject* parent) : CardDelegate(parent) { m_shimmer.start(); }

// Example: 2500 ms elapsed gives 500 % 2000 / 2000 = 0.25, which is under 0.6, so the button is
// lit.
qreal ScheduleCardDelegate::shimmerPhase() const { return qreal(m_shimmer.elapsed() % shimmerPeriodMs) / shimmerPeriodMs; }

bool ScheduleCardDelegate::isShimmerLit() const { return shimmerPhase() < shimmerSweep; }

QSize ScheduleCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = viewWidth(option);
    const ScheduleCard* card = cardOf(index);
    if (!card)
        return {width, 0};
    // The card is measured in a tall scratch row at y = 0 and at least 240 px wide, so the layout
    // never collapses in a tiny view. The reported width stays the view's own.
    const QRect row(0, 0, qMax(width, 240), 1000);
    const QRect box = cardRect(row);
    const CardLayout layout = layOut(*card, box);
    // Adds back the margin cardRect leaves below the card, so the hint covers the whole row and
    // not just the card.
    return {width, layout.bottom + (row.bottom() - box.bottom())};
}

QList<CardAction> ScheduleCardDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    const ScheduleCard* card = cardOf(index);
    if (!card)
        return {};
    // Hit rects come from the same layOut() that paint() uses, so each area lies where its item is
    // drawn.
    const CardLayout layout = layOut(*card, cardRect(row));
    QList<CardAction> places;
    if (!layout.menu.isEmpty())
        places.append({menu, layout.menu});
    if (!layout.join.isEmpty())
        places.append({joinLive, layout.join});
    for (const Item& item : layout.items) {
        if (item.action != 0)
            places.append({item.action, item.rect});
    }
    return places;
}

void ScheduleCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ScheduleCard* card = cardOf(index);
    if (!card)
        return;
    const qreal shown = entrance(option, index);
    // A row whose entrance has not started yet is not drawn at all.
    if (shown <= 0)
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    const CardLayout layout = layOut(*card, box);
    const std::optional<int> hovered = hoveredAction(option, index);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // Coming in: faded, and lower by up to a tenth of its height.
    painter->setOpacity(shown);
    // At shown 0.5 on a 200-px card the card sits 0.5 × 200 / 10 = 10 px lower; at shown 1 it is
    // in place.
    painter->translate(0, (1 - shown) * box.height() / 10.0);
    paintCard(*painter, box, option.widget, false);

    // The day; a cancelled one red, struck through, with its badge.
    painter->setFont(card->cancelled ? struckDateFont() : dateFont());
    painter->setPen(card->cancelled ? AppColors::danger : theme.textColor());
    // Elided to the width layOut() allowed, which may be narrower than the text when the header is
    // crowded.
    painter->drawText(layout.date, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(dateFont()).elidedText(card->date, Qt::ElideRight, layout.date.width()));
    if (card->cancelled) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppColors::danger);
        painter->drawRoundedRect(layout.cancelledBadge, 6, 6);
        painter->setFont(badgeFont());
        painter->setPen(AppColors::onAccent);
        painter->drawText(layout.cancelledBadge, Qt::AlignCenter, QStringLiteral("CANCELLED"));
    }

    // The time chip.
    painter->setPen(Qt::NoPen);
    painter->setBrush(ThemeTokens::accentChip(theme));
    painter->drawRoundedRect(layout.chip, chipHeight / 2.0, chipHeight / 2.0);
    Icons::paint(*painter, AppIcon::clock, QRectF(layout.chip.left() + 10, layout.chip.center().y() - 8, 16, 16), theme.accentText());
    painter->setFont(chipFont());
    painter->setPen(theme.accentText());
    const QRectF chipText = layout.chip.adjusted(10 + 16 + 6, 0, -12, 0);
    painter->drawText(chipText, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(chipFont()).elidedText(card->time, Qt::ElideRight, chipText.width()));

    if (!layout.menu.isEmpty()) {
        if (hovered == menu) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(theme.textColor(), 0.08));
            painter->drawEllipse(QRectF(layout.menu));
        }
        Icons::paint(*painter, AppIcon::moreVert, QRectF(layout.menu).adjusted(5, 5, -5, -5), theme.textColor70());
    }

    if (!layout.batchLine.isEmpty()) {
        painter->setFont(lineFont());
        painter->setPen(theme.textColor70());
        painter->drawText(layout.batchLine, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(lineFont()).elidedText(card->batchLine, Qt::ElideRight, layout.batchLine.width()));
    }

    const auto divider = [&](qreal y) {
        painter->setPen(QPen(theme.glassBorder(), 1));
        painter->drawLine(QPointF(box.left() + padding, y + 0.5), QPointF(box.right() + 1 - padding, y + 0.5));
    };
    if (layout.joinDivider >= 0) {
        divider(layout.joinDivider);
        // The phase is read at paint time, so the light moves only when the view repaints the row.
        paintJoin(*painter, layout.join, hovered == joinLive, shimmerPhase());
    }
    if (layout.actionsDivider >= 0)
        divider(layout.actionsDivider);
    for (const Item& item : layout.items)
        paintItem(*painter, item, item.action != 0 && hovered == item.action, theme);
    painter->restore();
}
