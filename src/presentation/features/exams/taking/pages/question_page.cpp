/*
 * Shows the current question of an AssessmentRunModel and drives the run from its buttons.
 * rebuildQuestion builds fresh scroll content whenever the model signals questionChanged. refresh,
 * called on stateChanged, on resizes and after rebuilding, updates the counter, score, progress
 * bar, pad-button label and feedback banner, and shows exactly one of Submit, Next or Finish. It
 * also schedules the celebration at most once per correctly answered question index. The writing
 * pad appears as a panel beside the column in wide windows and as a bottom sheet otherwise. A
 * question figure opens a zoom dialog on click or through its zoom button.
 */
#include "presentation/features/exams/taking/pages/question_page.h"

#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/breakpoints.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/taking/answer_inputs.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "presentation/features/exams/taking/pages/feedback_banner.h"
#include "presentation/features/exams/taking/pages/figure_zoom_dialog.h"
#include "presentation/features/exams/taking/pages/page_effects.h"
#include "widgets/writing_pad/writing_pad_widget.h"
#include "domain/records/assessment_question_rules.h"
#include "widgets/card.h"
#include "widgets/celebration_view.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_button.h"
#include "widgets/latex_rich_text.h"
#include "widgets/primary_button.h"
#include "widgets/svg_label_overlay.h"
#include "widgets/themed_label.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Milliseconds between a correct grade and the start of the celebration animation.
constexpr int celebrationDelayMs = 30;

// The 8-pixel bar of how far the run has come.
class ProgressLine : public QWidget {
public:
    explicit ProgressLine(QWidget* parent = nullptr) : QWidget(parent) { setFixedHeight(8); }
    void setFraction(qreal fraction)
    {
        // The fraction is clamped to 0..1, so the filled part never exceeds the track.
        m_fraction = qBound<qreal>(0, fraction, 1);
        update();
    }
    qreal fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeContextExtension(this).glassBorder());
        painter.drawRoundedRect(QRectF(rect()), Radius::xs, Radius::xs);
        painter.setBrush(AppColors::primary);
        // The filled width is the fraction of the bar's width: question 3 of 10 on a 400-pixel bar
        // fills 120 pixels.
        painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), Radius::xs, Radius::xs);
    }

private:
    qreal m_fraction = 0;
};

// Only three types have their own wording; all others share "Choose one answer:", and the return
// after the switch covers values outside the enumeration.
QString instructionFor(QuestionType type)
{
    switch (type) {
    case QuestionType::mcqMulti:
        return QStringLiteral("Select all correct answers:");
    case QuestionType::shortAnswer:
        return QStringLiteral("Write your answer:");
    case QuestionType::statementDropdown:
        return QStringLiteral("Select correct statements:");
    case QuestionType::mcqSingle:
    case QuestionType::ordering:
    case QuestionType::matching:
    case QuestionType::geometric:
    case QuestionType::matrixMcq:
    case QuestionType::matrixInput:
    case QuestionType::equation:
    case QuestionType::inlineSelect:
    case QuestionType::unknown:
        return QStringLiteral("Choose one answer:");
    }
    return QStringLiteral("Choose one answer:");
}

} // namespace

// m_row is created with this page as parent, so it becomes the page's own layout. The question
// column sits in it with stretch 1, and the side writing pad may join it later.
QuestionPage::QuestionPage(AssessmentRunModel& run, QWidget* parent)
    : QWidget(parent), m_run(run), m_column(new QWidget), m_row(new QHBoxLayout(this)),
      m_padButton(new QPushButton), m_progress(new ProgressLine), m_scroll(new QScrollArea), m_bottom(new QVBoxLayout),
      m_submit(new PrimaryButton(QStringLiteral("Submit Answer"))),
      m_next(new PrimaryButton(QStringLiteral("Next Question"))),
      m_finish(new PrimaryButton(QStringLiteral("Finish Assessment"))), m_celebration(new CelebrationView(this))
{
    setObjectName(QStringLiteral("questionPage"));
    m_column->setObjectName(QStringLiteral("questionColumn"));
    m_padButton->setObjectName(QStringLiteral("writingPadButton"));
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_submit->setObjectName(QStringLiteral("submitAnswer"));
    m_next->setObjectName(QStringLiteral("nextQuestion"));
    m_finish->setObjectName(QStringLiteral("finishAssessment"));
    m_celebration->setObjectName(QStringLiteral("celebration"));
    // Next and Finish are styled green; Submit keeps its primary style.
    makeGreen(m_next);
    makeGreen(m_finish);

    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(Spacing::md);
    m_row->addWidget(m_column, 1);

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::sm);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    // A preview run gets a back button and no counter or score label, so m_counter and m_score
    // stay unset, and refresh checks both before use.
    if (m_run.isPreview()) {
        auto* back = new IconButton(AppIcon::arrowBack);
        back->setObjectName(QStringLiteral("previewBack"));
        back->setToolTip(QStringLiteral("Back"));
        back->setIconColor(ThemeContextExtension(this).textColor());
        connect(back, &IconButton::clicked, this, [this] { Navigator::of(this).pop(); });
        header->addWidget(back);
    } else {
        m_counter = new ThemedLabel(QString());
        m_counter->setObjectName(QStringLiteral("questionCounter"));
        m_counter->setFont(AppFonts::font(FontTokens::questionCounter));
        header->addWidget(m_counter);
    }
    header->addStretch(1);
    m_padButton->setCursor(Qt::PointingHandCursor);
    m_padButton->setIcon(tintedIcon(AppIcon::pencil, AppColors::primary));
    Look::setButton(m_padButton, ButtonVariant::tonal, ButtonShape::chip);
    header->addWidget(m_padButton);
    if (!m_run.isPreview()) {
        m_score = new QLabel;
        m_score->setObjectName(QStringLiteral("score"));
        m_score->setTextFormat(Qt::PlainText);
        m_score->setFont(AppFonts::font(FontTokens::runScore));
        Look::setTextColor(m_score, AppColors::success);
        header->addWidget(m_score);
    }
    column->addLayout(header);
    column->addWidget(m_progress);

    m_scroll->setObjectName(QStringLiteral("questionScroll"));
    makeTransparentScroll(m_scroll);
    column->addWidget(m_scroll, 1);

    m_bottom->setSpacing(Spacing::sm);
    m_bottom->addWidget(m_submit);
    m_bottom->addWidget(m_next);
    m_bottom->addWidget(m_finish);
    column->addLayout(m_bottom);

    connect(m_padButton, &QPushButton::clicked, this, [this] {
        // Wide windows toggle the side panel, while narrow ones always open a sheet, so
        // m_showWritingPad only affects wide layouts.
        if (isWide())
            setWritingPadShown(!m_showWritingPad);
        else
            openWritingPadSheet();
    });
    connect(m_submit, &PrimaryButton::clicked, this, [this] { m_run.submitAnswer(); });
    connect(m_next, &PrimaryButton::clicked, this, [this] { m_run.nextQuestion(); });
    // Finish also calls nextQuestion; what happens after the last question is left to the model.
    connect(m_finish, &PrimaryButton::clicked, this, [this] { m_run.nextQuestion(); });
    connect(&m_run, &AssessmentRunModel::stateChanged, this, &QuestionPage::refresh);
    connect(&m_run, &AssessmentRunModel::questionChanged, this, &QuestionPage::rebuildQuestion);

    // The column is hidden when the run has no questions, as refresh also does from questionCount.
    m_column->setVisible(!m_run.questions().isEmpty());
    rebuildQuestion();
    EntryEffect::play(m_column, {.ms = 400});
}

bool QuestionPage::isWide() const { return Breakpoints::isWide(window()->width()); }

void QuestionPage::setWritingPadShown(bool shown)
{
    // The pad is placed first so that refresh sets the button label for the new placement.
    m_showWritingPad = shown;
    placeWritingPad();
    refresh();
}

void QuestionPage::rebuildQuestion()
{
    // The banner belongs to the previous question. Removing it lets refresh create a new one only
    // if the new question is already graded.
    delete m_banner;
    m_banner = nullptr;
    // A celebration belongs to its question.
    m_celebration->stop();
    const AssessmentQuestion& question = m_run.currentQuestion();
    const QuestionType type = question.type();
    const ThemeContextExtension theme(this);

    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, Spacing::xxs, Spacing::xs, Spacing::xs);
    layout->setSpacing(14);

    auto* card = new Card(Card::Fill::surface);
    card->setObjectName(QStringLiteral("questionCard"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 18, 20, 18);
    cardLayout->setSpacing(14);
    const QString descriptive = question.descriptiveText().trimmed();
    if (!descriptive.isEmpty())
        cardLayout->addWidget(new LatexRichText(descriptive, fontStyleOf(TextRole::bodyLarge).withColor(theme.textColor70())));

    m_answerArea = nullptr;
    // Geometric questions put their answer inputs inside the card in place of a figure and get no
    // instruction line. Other types that have an image show a figure thumbnail instead.
    if (type == QuestionType::geometric) {
        m_answerArea = buildAnswerInputs(m_run, nullptr);
        cardLayout->addWidget(m_answerArea);
    } else if (!question.questionImage().isEmpty()) {
        // A tap on the figure opens the zoom dialog; the zoom icon sits on its lower right corner.
        constexpr int figureHeight = 180;
        auto* figureBox = new QWidget;
        // The box is 240 pixels wide, 4:3 of the 180-pixel height, matching the overlay's aspect.
        // The zoom button shares the figure's grid cell, aligned to the box's lower-right corner.
        figureBox->setFixedWidth(figureHeight * 4 / 3);
        auto* grid = new QGridLayout(figureBox);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* figure = new SvgLabelOverlay(question.questionImage(), question.isSvg(), question.svgLabels(), 4.0 / 3, figureHeight);
        figure->setObjectName(QStringLiteral("questionFigure"));
        figure->setCursor(Qt::PointingHandCursor);
        // The page filters the figure's mouse events so that a click opens the zoom dialog; see
        // eventFilter.
        figure->installEventFilter(this);
        m_figure = figure;
        grid->addWidget(figure, 0, 0);
        auto* zoom = new IconButton(AppIcon::zoomIn);
        zoom->setObjectName(QStringLiteral("zoomFigure"));
        zoom->setToolTip(QStringLiteral("Zoom"));
        zoom->setIconColor(AppColors::primary);
        connect(zoom, &IconButton::clicked, this, &QuestionPage::openZoom);
        grid->addWidget(zoom, 0, 0, Qt::AlignRight | Qt::AlignBottom);
        cardLayout->addWidget(figureBox, 0, Qt::AlignHCenter);
    }
    // Inline-select questions carry their text inside the answer inputs, so it is not repeated
    // here.
    if (type != QuestionType::inlineSelect) {
        auto* text = new LatexRichText(question.questionText(), FontTokens::runQuestion.withColor(theme.textColor()));
        text->setObjectName(QStringLiteral("questionText"));
        cardLayout->addWidget(text);
    }
    layout->addWidget(card);

    if (type != QuestionType::inlineSelect && type != QuestionType::geometric) {
        auto* instruction = new ThemedLabel(instructionFor(type), TextTone::text70);
        instruction->setObjectName(QStringLiteral("instruction"));
        instruction->setFont(AppFonts::font(TextRole::label));
        layout->addWidget(instruction);
    }
    if (type != QuestionType::geometric) {
        // The inputs are built without a parent; the layout reparents them into the content
        // widget.
        m_answerArea = buildAnswerInputs(m_run, nullptr);
        layout->addWidget(m_answerArea);
    }
    // Both branches above set m_answerArea: geometric questions inside the card, all other types
    // below the card.
    m_answerArea->setObjectName(QStringLiteral("answerInputs"));
    layout->addStretch(1);

    // With no questions the content is built and then thrown away, leaving the scroll area as it
    // was.
    if (!m_run.questions().isEmpty())
        m_scroll->setWidget(content);   // the previous question's content goes
    else
        delete content;
    // refresh brings the buttons, banner and counters in line with the new question's state.
    refresh();
}

void QuestionPage::refresh()
{
    const int count = m_run.questionCount();
    m_column->setVisible(count > 0);
    if (count == 0)
        return;
    const int index = m_run.currentIndex();
    if (m_counter)
        m_counter->setText(QStringLiteral("Question %1 of %2").arg(index + 1).arg(count));
    if (m_score)
        m_score->setText(QStringLiteral("Score: %1").arg(m_run.score()));
    // The cast relies on m_progress being created as a ProgressLine in the constructor. The bar
    // counts the current question as reached, so index 0 of 4 gives 0.25.
    static_cast<ProgressLine*>(m_progress)->setFraction(qreal(index + 1) / count);
    // Narrow windows always read "Writing Pad" because the button opens a sheet; wide ones switch
    // between showing and hiding the side panel.
    m_padButton->setText(!isWide()          ? QStringLiteral("Writing Pad")
                         : m_showWritingPad ? QStringLiteral("Hide Writing Screen")
                                            : QStringLiteral("Writing Screen"));

    const bool graded = m_run.hasSubmitted();
    // The banner is made once per graded state and inserted at the top of m_bottom, above the
    // buttons. Missing feedback counts as incorrect.
    if (graded && !m_banner) {
        m_banner = new FeedbackBanner(m_run.currentQuestion(), m_run.currentFeedback().value_or(false));
        m_bottom->insertWidget(0, m_banner);
        // The banner slides in over 300 ms from a small vertical offset, without fading.
        EntryEffect::play(m_banner, {.ms = 300, .fades = false, .slideFrom = {0, 0.1}});
    } else if (!graded && m_banner) {
        delete m_banner;
        m_banner = nullptr;
    }
    m_submit->setVisible(!graded);
    // Before grading only Submit shows; after grading, Next shows unless this is the last
    // question, in which case Finish shows.
    m_next->setVisible(graded && !m_run.isLastQuestion());
    m_finish->setVisible(graded && m_run.isLastQuestion());
    // Both buttons follow isSubmitting, so the one that is visible shows the loading state while
    // the model is busy.
    m_next->setLoading(m_run.isSubmitting());
    m_finish->setLoading(m_run.isSubmitting());

    // refresh runs often, on every state change and resize, so m_celebratedIndex limits the
    // celebration to once per question index.
    if (graded && m_run.currentFeedback().value_or(false) && m_celebratedIndex != index) {
        m_celebratedIndex = index;
        // Loading the animation waits for the banner's first frame; it fades in from nothing anyway.
        QTimer::singleShot(celebrationDelayMs, m_celebration, [this, index, asset = m_run.currentCelebration()] {
            // If the question changed or the grade was withdrawn during the delay, nothing plays.
            if (m_run.currentIndex() != index || !m_run.hasSubmitted())
                return;
            placeCelebration();
            m_celebration->play(asset);
            // Raising keeps the animation above the question column and the side pad, which are
            // its siblings on the page.
            m_celebration->raise();
        });
    }
}

void QuestionPage::placeWritingPad()
{
    // The side panel exists only when the window is wide and the pad is toggled on. Narrowing the
    // window deletes the panel but keeps m_showWritingPad, so widening brings it back.
    const bool beside = isWide() && m_showWritingPad;
    if (beside && !m_pad) {
        m_pad = new WritingPadWidget([this] { setWritingPadShown(false); });
        m_pad->setObjectName(QStringLiteral("writingPadBeside"));
        // The pad gets the same stretch as the column, so the row's width is split between them.
        m_row->addWidget(m_pad, 1, Qt::AlignTop);
    } else if (!beside && m_pad) {
        delete m_pad;
        m_pad = nullptr;
    }
    if (m_pad)
        m_pad->setFixedHeight(int(window()->height() * 0.85));
}

void QuestionPage::openWritingPadSheet()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("writingPadSheet"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, Spacing::sm);
    // The pad's close action closes the sheet that holds it, not the side panel.
    auto* pad = new WritingPadWidget([holder] { BottomSheet::close(holder); });
    pad->setFixedHeight(int(window()->height() * 0.85));
    layout->addWidget(pad);
    BottomSheet::Options options;
    options.fullHeight = true;
    // The sheet takes the full height and may be as wide as the window.
    options.maxWidth = window()->width();
    BottomSheet::show(this, holder, options);
}

bool QuestionPage::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    // Only left-button press and release on the figure are handled here; other buttons fall
    // through with false. The press is consumed, and the release opens the zoom only if the
    // pointer is still over the figure, so dragging off the figure cancels the click.
    if (watched == m_figure && (press || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (!press && m_figure->rect().contains(mouse->position().toPoint()))
            openZoom();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuestionPage::openZoom()
{
    auto* dialog = new FigureZoomDialog(m_run.currentQuestion());
    // The dialog covers 90 percent of the window in each direction; a 1000x700 window gives
    // 900x630.
    dialog->resize(window()->size() * 0.9);
    Dialogs::show(this, dialog);
}

void QuestionPage::placeCelebration()
{
    const int size = CelebrationView::boxSize;
    // The box is centred horizontally, with its bottom edge 60 pixels above the page's bottom
    // edge.
    m_celebration->setGeometry((width() - size) / 2, height() - 60 - size, size, size);
}

void QuestionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can cross the wide breakpoint, so the pad placement, the celebration position and
    // the pad-button label are all redone.
    placeWritingPad();
    placeCelebration();
    refresh();
}
