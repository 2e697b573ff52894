/*
 * Builds the student's performance page from the performance store: an overview card, an overall
 * card, a bar chart, and chapter cards added in slices as the page is scrolled. On its first
 * showing the screen subscribes to state changes, asks for a reload and renders. Each `render`
 * first drops any pending bar computation, then shows an error, a spinner or the empty view. When
 * the report has subjects, `render` computes the chart bars on a reading thread and builds the
 * cards in `showReport` once they arrive. Chapter cards go in before the column's closing stretch,
 * `chaptersPerSlice` at a time, as the scroll bar nears its end. The topic dialog slices its rows
 * the same way.
 */
#include "presentation/features/dashboard/student/student_performance_screen.h"

#include "core/app_scope.h"
#include "core/async/background.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/student/performance_chart.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student_performance_bloc.h"
#include "widgets/async_view.h"
#include "widgets/card.h"
#include "widgets/elided_text.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_view.h"
#include "widgets/info_chip.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// One decimal place: 87.26 gives "87.3%", and 100 gives "100.0%".
QString percent(double value) { return QString::number(value, 'f', 1) + u'%'; }

// Translates the look's stat icon into an app icon. The final return is reached only for a value
// outside the five named ones.
AppIcon iconOf(PerformanceLook::StatIcon icon)
{
    switch (icon) {
    case PerformanceLook::StatIcon::trophy: return AppIcon::trophy;
    case PerformanceLook::StatIcon::thumbUp: return AppIcon::thumbUp;
    case PerformanceLook::StatIcon::check: return AppIcon::checkCircle;
    case PerformanceLook::StatIcon::warning: return AppIcon::warning;
    case PerformanceLook::StatIcon::error: return AppIcon::errorOutline;
    }
    return AppIcon::errorOutline;
}

// A centred value in the primary colour above a small caption. The object name carries the label,
// so each figure can be told apart.
QWidget* figure(const QString& label, const QString& value)
{
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("figure ") + label);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* valueLabel = RecordWidgets::coloredText(value, fontStyleOf(TextRole::title), AppColors::primary);
    valueLabel->setObjectName(QStringLiteral("figureValue"));
    valueLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(valueLabel);
    auto* caption = new ThemedLabel(label, TextTone::text60);
    caption->setFont(AppFonts::font(FontTokens::smallPrint));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    return item;
}

// The icon is chosen from the value text itself through `statIconOf`. Value and icon share the
// given colour.
QWidget* overallStat(const QColor& color, const QString& value, const QString& label)
{
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("stat ") + label);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::xs);
    auto* icon = new TintedIcon(iconOf(PerformanceLook::statIconOf(value)), color, 56);
    icon->setObjectName(QStringLiteral("statIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* valueLabel = RecordWidgets::coloredText(OutsideText::cut(value, 40), FontTokens::cardScore, color);
    valueLabel->setObjectName(QStringLiteral("statValue"));
    valueLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(valueLabel);
    auto* caption = new ThemedLabel(label, TextTone::text60);
    caption->setFont(AppFonts::font(FontTokens::smallPrint));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    return item;
}

QLabel* mutedSmall(const QString& text)
{
    auto* label = new ThemedLabel(text, TextTone::text60);
    label->setFont(AppFonts::font(FontTokens::smallPrint));
    return label;
}

} // namespace

// Both valueChanged and rangeChanged call `addChaptersNearEnd`. The range change covers content
// that grows, or a page that becomes too short to scroll.
StudentPerformanceScreen::StudentPerformanceScreen(bool isEmbedded, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("My Performance"), .isEmbedded = isEmbedded,
                    .strip = ScreenTitleBar::Strip::glass, .maxWidth = 900, .sideMargin = 16, .scrolls = true},
                   parent),
      m_view(new AsyncView(new QWidget)), m_cards(new QVBoxLayout)
{
    setObjectName(QStringLiteral("studentPerformanceScreen"));
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    if (isEmbedded)
        titleBar()->hide();
    m_cards->setContentsMargins(0, Spacing::md, 0, Spacing::xxl);
    m_cards->setSpacing(Spacing::md);
    m_view->content()->setLayout(m_cards);
    m_view->setEmptyIcon(AppIcon::book);
    // This text is shown only for a loaded report with no subjects; see `render`.
    m_view->setEmptyText(QStringLiteral("No performance data available\nTake some exams to see your performance"));
    m_view->setOnRetry([this] { AppScope::read<StudentPerformanceBloc>(this).add(FetchStudentPerformance{}); });
    setBody(m_view);
    // The scroll hooks are made only when the scaffold provides a scroll area. Without one, only
    // the first slice of chapters ever shows.
    if (QScrollArea* scroll = scrollArea()) {
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &StudentPerformanceScreen::addChaptersNearEnd);
        connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &StudentPerformanceScreen::addChaptersNearEnd);
    }
}

// The store is reached through the window, so once on screen; each opening loads the report again.
void StudentPerformanceScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    if (m_attached)
        return;
    m_attached = true;
    auto& bloc = AppScope::read<StudentPerformanceBloc>(this);
    connect(&bloc, &BlocBase::stateChanged, this, &StudentPerformanceScreen::render);
    // The reload says it is loading within this call: the report the store
    // still holds would be read into bars only to give way to the spinner.
    bloc.add(FetchStudentPerformance{});
    render();
}

void StudentPerformanceScreen::render()
{
    const StudentPerformanceState& state = AppScope::read<StudentPerformanceBloc>(this).state();
    // Any bars request still pending is dropped first. A slow computation from an earlier state
    // therefore cannot later replace an error or a spinner shown by this render.
    m_requests.drop(QStringLiteral("bars"));
    if (const auto* error = std::get_if<StudentPerformanceError>(&state)) {
        m_view->showError(OutsideText::cut(error->message, OutsideText::pageChars));
        return;
    }
    const auto* loaded = std::get_if<StudentPerformanceLoaded>(&state);
    if (!loaded) {
        m_view->showLoading();
        return;
    }
    const PerformanceReport& report = loaded->report;
    // A report without subjects clears the old cards and fades in the empty view over 600 ms.
    if (!report.hasSubjects()) {
        clearCards();
        m_view->showEmpty();
        EntryEffect::play(m_view->emptyLabel()->parentWidget(), {.ms = 600});
        return;
    }
    // The chart's bars read every chapter: on a reading thread, so a report
    // of 100,000 chapters costs the window's thread no more than the cards it
    // shows. The spinner stays until they are in.
    m_view->showLoading();
    // The report is copied into both lambdas, so neither the background task nor the callback
    // reads the store's state after it changes.
    m_requests.latest(QStringLiteral("bars"),
                      inBackground([report] { return PerformanceLook::barsOf(report.subjects()); }, readingThreads()),
                      [this, report](const QList<PerformanceLook::Bar>& bars) { showReport(report, bars); });
}

// Removes every item, including the heading and the stretch. Resetting the subject list and count
// also stops `addChaptersNearEnd` from adding cards from the old report.
void StudentPerformanceScreen::clearCards()
{
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_subjects.clear();
    m_shownSubjects = 0;
}

void StudentPerformanceScreen::showReport(const PerformanceReport& report, const QList<PerformanceLook::Bar>& bars)
{
    clearCards();
    // The cards rise in one after another; the chapters' cards all after 300 ms.
    const auto addEntering = [this](QWidget* block, int delayMs) {
        m_cards->addWidget(block);
        EntryEffect::play(block, {.ms = 400, .delayMs = delayMs, .slideFrom = {0, 0.1}});
    };
    addEntering(overviewCard(report), 0);
    addEntering(overallCard(report), 100);
    // The three top cards enter at 0, 100 and 200 ms. The heading that follows is added without an
    // entry effect.
    addEntering(new PerformanceChartCard(bars), 200);
    auto* heading = RecordWidgets::text(QStringLiteral("Chapter-wise Performance"), fontStyleOf(TextRole::heading));
    heading->setContentsMargins(Spacing::xxs, Spacing::xs, 0, 0);
    m_cards->addWidget(heading);
    // The stretch must be last: `addChapterSlice` inserts each card just before it.
    m_cards->addStretch();
    // The subjects are kept so later slices can be built as the page scrolls.
    m_subjects = report.subjects();
    m_shownSubjects = 0;
    // Only the first slice animates in. Slices added while scrolling appear at once.
    addChapterSlice(true);
    m_view->showContent();
}

qsizetype StudentPerformanceScreen::shownChapterCards() const { return m_shownSubjects; }

void StudentPerformanceScreen::addChapterSlice(bool entering)
{
    // The end is capped by the list size. With 45 subjects and 40 shown, `end` is 45 even if a
    // slice would reach further.
    const qsizetype end = qMin(m_subjects.size(), m_shownSubjects + chaptersPerSlice);
    for (; m_shownSubjects < end; ++m_shownSubjects) {
        QWidget* card = subjectCard(m_subjects.at(m_shownSubjects));
        // Before the stretch that ends the column.
        m_cards->insertWidget(m_cards->count() - 1, card);
        if (entering)
            EntryEffect::play(card, {.ms = 400, .delayMs = 300, .slideFrom = {0, 0.1}});
    }
}

void StudentPerformanceScreen::addChaptersNearEnd()
{
    // The next slice once the page is scrolled near its end (or is no taller than its view).
    const QScrollBar* bar = scrollArea() ? scrollArea()->verticalScrollBar() : nullptr;
    // It does nothing without a scroll bar, once every subject is shown, or while the value is
    // more than `sliceDistance` below the maximum. On a page that does not scroll, the maximum is
    // 0, so the check passes. Each added slice then changes the range and calls back here, filling
    // the page until it scrolls or the list ends.
    if (!bar || m_shownSubjects >= m_subjects.size() || bar->value() < bar->maximum() - sliceDistance)
        return;
    addChapterSlice(false);
}

// Shows total exams, chapters and average score side by side. The track is filled only when
// `overviewBar` has a value, scaled from percent: 75 gives 0.75.
QWidget* StudentPerformanceScreen::overviewCard(const PerformanceReport& report)
{
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::md);
    card->setObjectName(QStringLiteral("performanceOverview"));
    column->addWidget(RecordWidgets::text(QStringLiteral("Performance Overview"), FontTokens::cardTitle));
    auto* figures = new QHBoxLayout;
    figures->addWidget(figure(QStringLiteral("Total Exams"), OutsideText::cut(report.totalExams(), 40)), 1);
    figures->addWidget(figure(QStringLiteral("Chapters"), OutsideText::cut(report.chapters(), 40)), 1);
    figures->addWidget(figure(QStringLiteral("Avg Score"), percent(report.averageScore())), 1);
    column->addLayout(figures);
    auto* bar = new ProgressTrack(12);
    bar->setObjectName(QStringLiteral("overviewBar"));
    if (const auto overall = report.overviewBar())
        bar->setFill(*overall / 100, PerformanceLook::scoreColor(*overall));
    column->addWidget(bar);
    return card;
}

// The rating's colour comes from `ratingScore`, while its icon comes from the rating text, through
// `overallStat`.
QWidget* StudentPerformanceScreen::overallCard(const PerformanceReport& report)
{
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::md);
    card->setObjectName(QStringLiteral("overallPerformance"));
    column->addWidget(RecordWidgets::text(QStringLiteral("Overall Performance"), FontTokens::cardTitle));
    auto* stats = new QHBoxLayout;
    stats->addWidget(overallStat(PerformanceLook::scoreColor(report.ratingScore()), report.rating(), QStringLiteral("Performance")), 1);
    stats->addWidget(overallStat(AppColors::blue, percent(report.averageScore()), QStringLiteral("Average Score")), 1);
    stats->addWidget(overallStat(AppColors::emerald, report.marks(), QStringLiteral("Total Marks")), 1);
    column->addLayout(stats);
    return card;
}

// One colour, from the chapter's score, tints the pill, the bar, the rating and the topic button.
// The bar fill is score/100, so 62.5 fills 0.625 of the track.
QWidget* StudentPerformanceScreen::subjectCard(const SubjectPerformance& subject)
{
    const double score = subject.score();
    const QColor color = PerformanceLook::scoreColor(score);
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::sm);
    card->setObjectName(QStringLiteral("chapterCard"));
    auto* top = new QHBoxLayout;
    // `elidedLine` shortens the name with an ellipsis to fit the card's width.
    auto* name = RecordWidgets::elidedLine(OutsideText::cut(subject.name(), OutsideText::lineChars), FontTokens::cardTitle);
    name->setObjectName(QStringLiteral("chapterName"));
    top->addWidget(name, 1);
    auto* pill = new InfoChip(percent(score), color, FontTokens::cardTag);
    pill->setObjectName(QStringLiteral("chapterScore"));
    top->addWidget(pill);
    column->addLayout(top);
    auto* bar = new ProgressTrack(8);
    bar->setFill(score / 100, color);
    column->addWidget(bar);
    auto* facts = new QHBoxLayout;
    auto* exams = mutedSmall(QStringLiteral("Exams: ") + OutsideText::cut(subject.exams(), 40));
    exams->setObjectName(QStringLiteral("chapterExams"));
    facts->addWidget(exams, 1);
    facts->addWidget(mutedSmall(QStringLiteral("Marks: ") + OutsideText::cut(subject.marksObtained(), 40) + u'/'
                                + OutsideText::cut(subject.totalMarks(), 40)), 1);
    auto* rating = RecordWidgets::coloredText(OutsideText::cut(subject.rating(), OutsideText::lineChars), FontTokens::smallNote, color);
    rating->setObjectName(QStringLiteral("chapterRating"));
    rating->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    facts->addWidget(rating, 1);
    column->addLayout(facts);
    auto* topics = new TapCard(TapCard::Fill::none);
    topics->setObjectName(QStringLiteral("topicWise"));
    topics->setTint(color);
    auto* topicsRow = new QHBoxLayout(topics);
    topicsRow->setContentsMargins(Spacing::md, Spacing::xs, Spacing::md, Spacing::xs);
    topicsRow->addStretch();
    auto* listIcon = new IconView(AppIcon::list, 18);
    listIcon->setIconColor(color);
    topicsRow->addWidget(listIcon);
    topicsRow->addWidget(RecordWidgets::coloredText(QStringLiteral("Topic-wise Performance"), FontTokens::compactLabel, color));
    topicsRow->addStretch();
    // The subject is copied into the lambda, so the dialog shows the chapter as it was when the
    // card was built.
    connect(topics, &TapCard::clicked, this, [this, subject] { showTopics(subject); });
    column->addWidget(topics);
    return card;
}

// Opens a dialog listing the chapter's topics, or "No topic data available", with a Close button
// that accepts it.
void StudentPerformanceScreen::showTopics(const SubjectPerformance& subject)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("topicDialog"));
    const QString title = subject.name() + QStringLiteral(" - Topics");
    dialog->setWindowTitle(title);
    dialog->setMinimumWidth(460);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    // The name is a line already (the record cuts it), so " - Topics" always shows.
    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("topicDialogTitle"));
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    const QList<TopicPerformance> topics = subject.topics();
    if (topics.isEmpty()) {
        auto* none = new ThemedLabel(QStringLiteral("No topic data available"), TextTone::text60);
        none->setObjectName(QStringLiteral("noTopics"));
        none->setFont(AppFonts::font(TextRole::bodyLarge));
        layout->addWidget(none);
        layout->addStretch();
    } else {
        auto* rows = new QWidget;
        auto* list = new QVBoxLayout(rows);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(Spacing::xs);
        list->addStretch();
        // The rows come in slices as the list is scrolled near its end.
        auto shown = std::make_shared<qsizetype>(0);
        const auto addSlice = [list, topics, shown] {
            const qsizetype end = qMin(topics.size(), *shown + chaptersPerSlice);
            for (; *shown < end; ++*shown) {
                const TopicPerformance& topic = topics[*shown];
                // A divider goes before every row but the first, so n rows get n-1 dividers.
                if (*shown > 0) {
                    auto* line = new QWidget;
                    line->setFixedHeight(1);
                    Look::setSurface(line, Surface::divider);
                    // Dividers and rows are inserted before the list's stretch, which stays last.
                    list->insertWidget(list->count() - 1, line);
                }
                auto* row = new QWidget;
                row->setObjectName(QStringLiteral("topicRow"));
                auto* rowLayout = new QHBoxLayout(row);
                rowLayout->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
                auto* texts = new QVBoxLayout;
                texts->setSpacing(2);
                texts->addWidget(RecordWidgets::elidedLine(topic.topic(), FontTokens::compactLabel));
                texts->addWidget(mutedSmall(QStringLiteral("Marks: ") + OutsideText::cut(topic.marksObtained(), 40) + u'/'
                                            + OutsideText::cut(topic.totalMarks(), 40)));
                rowLayout->addLayout(texts, 1);
                auto* pill = new InfoChip(percent(topic.scorePercentage()), PerformanceLook::scoreColor(topic.scorePercentage()),
                                      FontTokens::cardTag);
                pill->setObjectName(QStringLiteral("topicScore"));
                rowLayout->addWidget(pill);
                list->insertWidget(list->count() - 1, row);
            }
        };
        addSlice();
        auto* scroll = new QScrollArea;
        Look::setSurface(scroll, Surface::clear);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(rows);
        // The minimum height fits the first slice's rows, but no more than 420 px.
        scroll->setMinimumHeight(qMin(rows->sizeHint().height(), 420));
        layout->addWidget(scroll, 1);
        // The same near-the-end rule as `addChaptersNearEnd`, applied to the dialog's own scroll
        // bar, with the topic count captured once.
        const auto nearEnd = [scroll, addSlice, shown, count = topics.size()] {
            const QScrollBar* bar = scroll->verticalScrollBar();
            if (*shown < count && bar->value() >= bar->maximum() - sliceDistance)
                addSlice();
        };
        // The rows widget is the context, so these connections end when the rows are destroyed.
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, rows, nearEnd);
        connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, rows, nearEnd);
    }
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeTopics"));
    Look::setButton(close, ButtonVariant::text, ButtonShape::pill);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    Dialogs::show(this, dialog);
}
