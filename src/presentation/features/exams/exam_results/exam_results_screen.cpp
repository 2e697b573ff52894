/*
 * Shows an exam's submissions as clickable cards, added in slices as the scroll nears the end, and
 * opens a grading dialog for each. ExamResultsModel drives the screen. changed rebuilds the column
 * from the first slice, gradesSaved accepts the open dialog, and gradesFailed turns the dialog's
 * saving state off and shows an error. A click builds a GradingSheet. A fully auto-graded sheet
 * only shows a note; any other opens a GradeDialog, whose save requests go through the model while
 * the dialog is marked as saving.
 */
#include "presentation/features/exams/exam_results/exam_results_screen.h"

#include "presentation/features/exams/exam_results/grade_dialog.h"
#include "widgets/async_view.h"
#include "widgets/icons.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int resultsContentWidth = 880;
// Every card has this fixed height, whatever its text.
constexpr int cardHeight = 76;

// One submission: the student's name, the state in its colour, the grading icon.
class SubmissionCard : public QAbstractButton {
public:
    explicit SubmissionCard(const ExamSubmission& submission)
        : m_name(submission.studentName()),
          m_state(submission.isGraded() ? QStringLiteral("Score: ") + submission.totalScoreText()
                                        : QStringLiteral("Pending Review")),
          m_stateColor(submission.isGraded() ? AppColors::greenAccent : AppColors::orangeAccent)
    {
        setObjectName(QStringLiteral("submissionCard"));
        setAccessibleName(m_name);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(cardHeight);
    }

    QString stateText() const { return m_state; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeContextExtension theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(theme.glassBorder(), 1));
        // The hover tint depends on underMouse, which is why event repaints on Enter and Leave.
        painter.setBrush(underMouse() ? withOpacity(AppColors::primary, 0.08) : ThemeTokens::raisedGlass(theme));
        painter.drawRoundedRect(box, Radius::lg, Radius::lg);
        // 64 px are kept clear on the right for the grading icon.
        const QRectF text = box.adjusted(20, 14, -64, -14);
        painter.setFont(AppFonts::font(FontTokens::cardTitle));
        painter.setPen(theme.textColor());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                         QFontMetrics(painter.font()).elidedText(m_name, Qt::ElideRight, int(text.width())));
        painter.setFont(AppFonts::font(FontTokens::compactLabel));
        painter.setPen(m_stateColor);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, m_state);
        Icons::paint(painter, AppIcon::grading, QRectF(box.right() - 48, box.center().y() - 13, 26, 26),
                     theme.accentText());
    }
    bool event(QEvent* event) override
    {
        // Hover does not trigger a repaint by itself, so the tint would otherwise lag behind the
        // mouse.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            update();
        return QAbstractButton::event(event);
    }

private:
    QString m_name;
    QString m_state;
    QColor m_stateColor;
};

} // namespace

ExamResultsScreen::ExamResultsScreen(const Exam& exam, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Results: ") + exam.title().value_or(QString()),
                    .strip = ScreenTitleBar::Strip::glass, .maxWidth = resultsContentWidth, .sideMargin = 0, .scrolls = true},
                   parent),
      m_model(exam), m_cards(new QVBoxLayout), m_view(new AsyncView(new QWidget))
{
    setObjectName(QStringLiteral("examResultsScreen"));
    m_cards->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    m_cards->setSpacing(Spacing::sm);
    m_view->content()->setLayout(m_cards);
    m_view->setEmptyText(QStringLiteral("No submissions yet"));
    setBody(m_view);

    connect(&m_model, &ExamResultsModel::changed, this, &ExamResultsScreen::render);
    connect(&m_model, &ExamResultsModel::gradesSaved, this, [this] {
        if (m_dialog)
            m_dialog->accept();
    });
    connect(&m_model, &ExamResultsModel::gradesFailed, this, [this](const QString& message) {
        // The dialog stays open with the marks as entered.
        if (m_dialog)
            m_dialog->setSaving(false);
        MessageBar::showError(this, message);
    });
    // Without a scroll area no further slices are added, and only the first slice is ever shown.
    if (QScrollArea* scroll = scrollArea()) {
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ExamResultsScreen::addCardsNearEnd);
        // rangeChanged covers a slice too short to scroll. Adding cards changes the range, which
        // checks again and adds more until the view fills or the list ends.
        connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ExamResultsScreen::addCardsNearEnd);
    }
    render();
    fetchSubmissions();
}

QWidget* ExamResultsScreen::card(int index) const
{
    // An index out of range gives null, and so does the stretch item, which holds no widget.
    QLayoutItem* item = index >= 0 && index < m_cards->count() ? m_cards->itemAt(index) : nullptr;
    return item ? item->widget() : nullptr;
}

void ExamResultsScreen::fetchSubmissions()
{
    m_model.fetchSubmissions();
}

void ExamResultsScreen::render()
{
    // A failure leaves the list as it was: empty on the first fetch.
    m_view->showState(m_model.isLoading(), std::nullopt, m_model.submissions().isEmpty());
    if (m_model.isLoading())
        return;
    // The column is rebuilt from scratch: every card is deleted, along with the old stretch.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The stretch stays last, so the cards stack at the top.
    m_cards->addStretch(1);
    m_shownCards = 0;
    addCards();
}

void ExamResultsScreen::addCards()
{
    const QList<ExamSubmission>& submissions = m_model.submissions();
    // The next slice is capped at the list's end. Example: with 45 submissions and 40 already
    // shown, end can be at most 45.
    const qsizetype end = qMin(submissions.size(), m_shownCards + cardsPerSlice);
    for (; m_shownCards < end; ++m_shownCards) {
        const ExamSubmission& submission = submissions.at(m_shownCards);
        auto* card = new SubmissionCard(submission);
        // The submission is captured by value, so the card's dialog does not depend on the model's
        // list staying the same.
        connect(card, &QAbstractButton::clicked, this, [this, submission] { showGradeDialog(submission); });
        // Before the stretch that ends the column.
        m_cards->insertWidget(m_cards->count() - 1, card);
    }
}

void ExamResultsScreen::addCardsNearEnd()
{
    const QScrollBar* bar = scrollArea() ? scrollArea()->verticalScrollBar() : nullptr;
    // Nothing is added while loading, once every submission is shown, or while the scroll is
    // further than sliceDistance from the bottom.
    if (!bar || m_model.isLoading() || m_shownCards >= m_model.submissions().size()
        || bar->value() < bar->maximum() - sliceDistance)
        return;
    addCards();
}

void ExamResultsScreen::showGradeDialog(const ExamSubmission& submission)
{
    const GradingSheet sheet(submission);
    if (sheet.isFullyAutoGraded()) {
        // The plain bar, neither success nor failure.
        MessageBar::show(this, QStringLiteral("This submission is fully auto-graded."), AppColors::slate800);
        return;
    }
    auto* dialog = new GradeDialog(sheet);
    // Kept so that the model's save signals reach the dialog opened most recently.
    m_dialog = dialog;
    // Only the id is kept for the save request, not the whole submission.
    const QString submissionId = submission.id();
    connect(dialog, &GradeDialog::saveRequested, this,
            [this, submissionId](const auto& grades) { saveGrades(submissionId, grades); });
    Dialogs::show(this, dialog);
}

void ExamResultsScreen::saveGrades(const QString& submissionId, const QList<std::pair<QString, JsonValue>>& grades)
{
    // The dialog stays in its saving state until gradesSaved accepts it or gradesFailed turns
    // saving off.
    if (m_dialog)
        m_dialog->setSaving(true);
    m_model.saveGrades(submissionId, grades);
}
