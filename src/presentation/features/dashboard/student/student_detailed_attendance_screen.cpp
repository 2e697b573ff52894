/*
 * Builds the detailed attendance page from one AttendanceSummary: a month overview card, a
 * recent-sessions card, a sideways-scrolling strip of monthly trend cards and a tappable session
 * card, each played in with a staggered entry effect. The recent entries and the months are copied
 * into member lists and added in slices of rowsPerSlice. addRecentNearEnd follows the page's
 * vertical scroll bar and addMonthsNearEnd follows the strip's horizontal one. Each adds its next
 * slice once its bar comes within sliceDistance of its maximum. Both also react to rangeChanged,
 * so slices keep arriving without any scrolling until the content reaches past that distance.
 */
#include "presentation/features/dashboard/student/student_detailed_attendance_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "widgets/card.h"
#include "widgets/elided_text.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_view.h"
#include "widgets/info_chip.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"
#include "widgets/zubbly_avatar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared duration of every section's entrance and of the title bar's slide.
constexpr int entranceMs = 400;

// A 56-pixel circle with a value inside, tinted with its colour.
class FigureCircle : public QWidget {
public:
    // Fixed at 56 by 56 so every figure circle matches, whatever its value's length.
    FigureCircle(const QString& value, const QColor& color) : m_value(value), m_color(color) { setFixedSize(56, 56); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Ring at half opacity over a 15% fill, text at full colour; the ellipse is inset by one
        // pixel so the 2-pixel pen is not clipped at the widget's edge.
        painter.setPen(QPen(withOpacity(m_color, 0.5), 2));
        painter.setBrush(withOpacity(m_color, 0.15));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(m_color);
        painter.setFont(AppFonts::font(FontTokens::cardScore));
        // The value is elided to the width less 6 pixels, so an over-long count ends in an
        // ellipsis inside the circle instead of spilling over it.
        painter.drawText(rect(), Qt::AlignCenter, QFontMetrics(painter.font()).elidedText(m_value, Qt::ElideRight, width() - 6));
    }

private:
    QString m_value;
    QColor m_color;
};

// A figure circle above its caption. The object name is "figure " plus the label, for example
// "figure Present", which tells the four figures apart.
QWidget* figure(const QString& label, const QString& value, const QColor& color)
{
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("figure ") + label);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::xs);
    auto* circle = new FigureCircle(value, color);
    // The circle paints its text rather than holding a label, so the value is set as its
    // accessible name.
    circle->setAccessibleName(value);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto* caption = new ThemedLabel(label, TextTone::text60);
    caption->setFont(AppFonts::font(FontTokens::smallNote));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    return item;
}

QLabel* heading(const QString& text)
{
    // A section heading, nudged slightly right and down from the column's edge.
    auto* label = RecordWidgets::text(text, fontStyleOf(TextRole::heading));
    label->setContentsMargins(Spacing::xxs, Spacing::xs, 0, 0);
    return label;
}

// A centred, muted italic line that stands in for a section with nothing to list; the name tells
// the placeholders apart.
QLabel* mutedItalic(const QString& text, const QString& name)
{
    auto* label = new ThemedLabel(text, TextTone::text54);
    label->setObjectName(name);
    QFont font = AppFonts::font(TextRole::body);
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The page is scrollable and capped at 760 pixels wide with 16-pixel side margins; the title is
// centred on a glass strip.
StudentDetailedAttendanceScreen::StudentDetailedAttendanceScreen(const AttendanceSummary& summary, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Detailed Attendance"), .strip = ScreenTitleBar::Strip::glass, .maxWidth = 760,
                    .sideMargin = 16, .scrolls = true},
                   parent)
{
    setObjectName(QStringLiteral("detailedAttendanceScreen"));
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, Spacing::md, 0, Spacing::xxl);
    column->setSpacing(Spacing::md);
    // The sections come in one after another: the headings only fade, the
    // monthly row comes from the right and the cards rise from below.
    const auto add = [column](QWidget* block, int delayMs, QPointF slideFrom) {
        column->addWidget(block);
        EntryEffect::play(block, {.ms = entranceMs, .delayMs = delayMs, .slideFrom = slideFrom});
    };
    const QPointF rise(0, 0.1);
    add(buildOverview(summary), 0, rise);
    add(heading(QStringLiteral("Recent Sessions")), 100, {});
    add(buildRecent(summary), 150, rise);
    add(heading(QStringLiteral("Monthly Trend")), 200, {});
    add(buildTrend(summary), 250, QPointF(0.1, 0));

    // The last card only shows a "coming soon" message bar when tapped; it opens no screen.
    auto* session = new TapCard(TapCard::Fill::glass);
    session->setObjectName(QStringLiteral("viewSessionAttendance"));
    auto* sessionRow = new QHBoxLayout(session);
    sessionRow->setContentsMargins(Spacing::lg, Spacing::md, Spacing::lg, Spacing::md);
    sessionRow->addWidget(RecordWidgets::coloredText(QStringLiteral("View Session Attendance"), FontTokens::cardTitle, AppColors::secondary), 1);
    auto* arrow = new IconView(AppIcon::arrowForward, 22);
    arrow->setIconColor(AppColors::secondary);
    sessionRow->addWidget(arrow);
    connect(session, &TapCard::clicked, this, [this] { MessageBar::show(this, QStringLiteral("Session Dashboard coming soon!"), AppColors::slate800); });
    add(session, 300, rise);
    // The trailing stretch keeps the sections at the top when the page is shorter than the window.
    column->addStretch();
    setBody(body);
    // Connected after setBody so the listeners sit on the page's own scroll bar. rangeChanged
    // matters on a short page: with a maximum of 400 the value 0 is already past 400 − 600, so
    // every range change adds another slice until the page is tall enough.
    if (QScrollArea* page = scrollArea()) {
        connect(page->verticalScrollBar(), &QScrollBar::valueChanged, this, &StudentDetailedAttendanceScreen::addRecentNearEnd);
        connect(page->verticalScrollBar(), &QScrollBar::rangeChanged, this, &StudentDetailedAttendanceScreen::addRecentNearEnd);
    }
    // The title bar slides in from above while the sections start their own entrances.
    EntryEffect::play(titleBar(), {.ms = entranceMs, .slideFrom = {0, -0.5}});
}

// Thresholds are inclusive: 75 gives emerald, 74.9 amber, 60 amber, 59.9 the error colour.
QColor StudentDetailedAttendanceScreen::rateColor(double percentage)
{
    if (percentage >= 75)
        return AppColors::emerald;
    if (percentage >= 60)
        return AppColors::amber;
    return AppColors::error;
}

QWidget* StudentDetailedAttendanceScreen::buildOverview(const AttendanceSummary& summary)
{
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::lg);
    card->setObjectName(QStringLiteral("monthOverview"));
    auto* top = new QHBoxLayout;
    top->addWidget(RecordWidgets::text(QStringLiteral("Current Month Overview"), FontTokens::cardTitle), 1);
    // The pill uses pillText with one decimal, and its colour comes from rateColor for the same
    // percentage.
    auto* pill = new InfoChip(pillText(summary.percentage()), rateColor(summary.percentage()), FontTokens::cardTag);
    pill->setObjectName(QStringLiteral("ratePill"));
    top->addWidget(pill);
    column->addLayout(top);
    auto* figures = new QHBoxLayout;
    // Each figure is cut to OutsideText::lineChars before it reaches the circle, which elides it
    // further to fit.
    const auto shown = [](const QString& value) { return OutsideText::cut(value, OutsideText::lineChars); };
    figures->addWidget(figure(QStringLiteral("Present"), shown(summary.present()), AppColors::emerald), 1);
    figures->addWidget(figure(QStringLiteral("Absent"), shown(summary.absent()), AppColors::error), 1);
    figures->addWidget(figure(QStringLiteral("Leave"), shown(summary.leave()), AppColors::amber), 1);
    figures->addWidget(figure(QStringLiteral("Total"), shown(summary.total()), AppColors::blue), 1);
    column->addLayout(figures);
    return card;
}

QWidget* StudentDetailedAttendanceScreen::buildRecent(const AttendanceSummary& summary)
{
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::sm);
    card->setObjectName(QStringLiteral("recentSessions"));
    // The list is copied so slices can be added later. m_recentColumn is set only when there are
    // entries, so for an empty list addRecentNearEnd stays a no-op and the placeholder line is all
    // the card shows.
    m_recent = summary.recentAttendance();
    if (m_recent.isEmpty()) {
        column->addWidget(mutedItalic(QStringLiteral("No recent attendance records"), QStringLiteral("noRecent")));
        return card;
    }
    m_recentColumn = column;
    addRecentNearEnd();   // the first slice; the page's scrolling brings the others
    return card;
}

void StudentDetailedAttendanceScreen::addRecentNearEnd()
{
    // Nothing to do before buildRecent has run, for an empty list, or once every entry is shown.
    if (!m_recentColumn || m_shownRecent >= m_recent.size())
        return;
    const QScrollBar* bar = scrollArea() ? scrollArea()->verticalScrollBar() : nullptr;
    // The first slice always goes in, and so does every slice when there is no scroll area. After
    // that the end must be near: with a maximum of 2000, a value of 1300 is below 1400 and adds
    // nothing, while 1400 adds the next rows.
    if (m_shownRecent > 0 && bar && bar->value() < bar->maximum() - sliceDistance)
        return;
    // The slice stops at the list's end: 75 entries arrive as 30, then 60, then 75.
    const qsizetype end = qMin(m_recent.size(), m_shownRecent + rowsPerSlice);
    // m_shownRecent advances with each row, so the next call resumes where this one stopped.
    for (; m_shownRecent < end; ++m_shownRecent)
        m_recentColumn->addWidget(recentRow(m_recent.at(m_shownRecent)));
}

QWidget* StudentDetailedAttendanceScreen::recentRow(const RecentAttendance& entry)
{
    const bool present = entry.isPresent();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("recentRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
    line->setSpacing(Spacing::sm);
    // Green dot for present, error-coloured for absent.
    line->addWidget(new Dot(present ? AppColors::emerald : AppColors::error, 12, true));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The date is cut to lineChars and then elided to the row's width.
    auto* date = RecordWidgets::elidedLine(OutsideText::cut(entry.date(), OutsideText::lineChars), FontTokens::compactLabel);
    date->setObjectName(QStringLiteral("recentDate"));
    texts->addWidget(date);
    // The remarks line exists only when there are remarks, so rows without them are one line tall.
    if (!entry.remarks().isEmpty()) {
        auto* remarks = RecordWidgets::elidedLine(OutsideText::cut(entry.remarks(), OutsideText::lineChars),
                                                  FontTokens::smallPrint, TextTone::text54);
        remarks->setObjectName(QStringLiteral("recentRemarks"));
        texts->addWidget(remarks);
    }
    line->addLayout(texts, 1);
    // Sweets show only on present rows that have at least one.
    if (present && entry.sweets() > 0) {
        // One candy per sweet; a row holds at most what fits, the rest as a count.
        const qint64 sweets = entry.sweets();
        // At most 10 candies are drawn: 14 sweets give ten candies followed by " +4".
        const int drawn = int(std::min<qint64>(sweets, 10));
        QString candies = QString(QStringLiteral("🍬")).repeated(drawn);
        if (sweets > drawn)
            candies += QStringLiteral(" +") + QString::number(sweets - drawn);
        auto* pill = new InfoChip(candies, AppColors::amber, FontTokens::smallPrint);
        // A colour-emoji font so the candies render as emoji rather than as plain glyphs.
        pill->setFont(withColourEmoji(AppFonts::font(FontTokens::smallPrint)));
        pill->setObjectName(QStringLiteral("sweetsPill"));
        // The candy string is hard to read aloud, so the full count is given as the pill's
        // accessible name.
        pill->setAccessibleName(QString::number(sweets));
        line->addWidget(pill);
    }
    auto* mark = new InfoChip(present ? QStringLiteral("Present") : QStringLiteral("Absent"),
                          present ? AppColors::emerald : AppColors::error, FontTokens::cardTag);
    mark->setObjectName(QStringLiteral("markPill"));
    line->addWidget(mark);
    return row;
}

QWidget* StudentDetailedAttendanceScreen::buildTrend(const AttendanceSummary& summary)
{
    // The months are copied for slicing. When there are none, the placeholder is returned and
    // m_monthRow stays null, so addMonthsNearEnd returns at once.
    m_months = summary.monthlyTrend();
    if (m_months.isEmpty())
        return mutedItalic(QStringLiteral("No trend data available"), QStringLiteral("noTrend"));
    auto* strip = new QWidget;
    m_monthRow = new QHBoxLayout(strip);
    m_monthRow->setContentsMargins(0, 0, 0, 0);
    m_monthRow->setSpacing(Spacing::sm);
    // A trailing stretch keeps the cards at the left; addMonthsNearEnd inserts each card before
    // it.
    m_monthRow->addStretch();
    m_monthScroll = new QScrollArea;
    m_monthScroll->setObjectName(QStringLiteral("monthlyTrend"));
    Look::setSurface(m_monthScroll, Surface::clear);
    m_monthScroll->setFrameShape(QFrame::NoFrame);
    // The strip resizes with the area, and only horizontal scrolling is offered.
    m_monthScroll->setWidgetResizable(true);
    m_monthScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_monthScroll->setWidget(strip);
    // The first slice is added before the height is fixed, so sizeHint includes the cards' height.
    addMonthsNearEnd();
    // The height is fixed once, at the strip's height plus Spacing::md; later slices use the same
    // card shape and do not change it.
    m_monthScroll->setFixedHeight(strip->sizeHint().height() + Spacing::md);
    connect(m_monthScroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &StudentDetailedAttendanceScreen::addMonthsNearEnd);
    connect(m_monthScroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &StudentDetailedAttendanceScreen::addMonthsNearEnd);
    return m_monthScroll;
}

void StudentDetailedAttendanceScreen::addMonthsNearEnd()
{
    if (!m_monthRow || m_shownMonths >= m_months.size())
        return;
    const QScrollBar* bar = m_monthScroll->horizontalScrollBar();
    // The same rule as for the recent rows, on the strip's horizontal bar. It is never null here
    // because the bar's scroll area always exists once m_monthRow is set.
    if (m_shownMonths > 0 && bar->value() < bar->maximum() - sliceDistance)
        return;
    const qsizetype end = qMin(m_months.size(), m_shownMonths + rowsPerSlice);
    for (; m_shownMonths < end; ++m_shownMonths)
        m_monthRow->insertWidget(m_monthRow->count() - 1, trendCard(m_months.at(m_shownMonths)));   // before the stretch
}

QWidget* StudentDetailedAttendanceScreen::trendCard(const MonthlyTrend& month)
{
    // A month without a percentage counts as 0, so it shows "0%" in the error colour.
    const double rate = month.percentage().value_or(0);
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::sm, Spacing::xxs);
    card->setObjectName(QStringLiteral("trendCard"));
    // Fixed 100-pixel cards keep the strip a regular row however long the month names are.
    card->setFixedWidth(100);
    // Month names are cut to 20 characters, a tighter limit than lineChars, to fit the narrow
    // card.
    auto* name = RecordWidgets::text(OutsideText::cut(month.month(), 20), FontTokens::strongText);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    // No decimals here: 66.7 shows as "67%" in amber, though the overview pill reads "66.7%".
    auto* rateLabel = RecordWidgets::coloredText(trendText(rate), FontTokens::monthRate, rateColor(rate));
    rateLabel->setObjectName(QStringLiteral("trendRate"));
    rateLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(rateLabel);
    // Present over total classes for the month, for example "18/20".
    auto* counts = new ThemedLabel(QString::number(month.present()) + u'/' + QString::number(month.total()), TextTone::text54);
    counts->setFont(AppFonts::font(FontTokens::smallPrint));
    counts->setAlignment(Qt::AlignCenter);
    column->addWidget(counts);
    return card;
}
