/*
 * Shows one AnswerBox row per option, each holding an OptionIndicator followed by the option's
 * text and picture. The input filters each box's mouse releases. tap asks AnswerMarks::tapOption
 * for the new answer list for this question type and stores it only when it differs. sync
 * recomputes each row's Mark from the chosen and correct answers and whether the answers are
 * graded, then restyles the box, the indicator and the cursor.
 */
#include "presentation/features/exams/taking/inputs/option_list_input.h"

#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/option_content.h"
#include "widgets/icons.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using AnswerMarks::Mark;

OptionIndicator::OptionIndicator(bool round, QWidget* parent) : QWidget(parent), m_round(round)
{
    setFixedSize(size, size);
    // The indicator ignores the mouse, so a click on it reaches its box.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OptionIndicator::setState(bool chosen, Mark mark)
{
    // Avoids a repaint when nothing has changed.
    if (chosen == m_chosen && mark == m_mark)
        return;
    m_chosen = chosen;
    m_mark = mark;
    update();
}

void OptionIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A right or wrong mark replaces the ring entirely with the status mark.
    if (m_mark == Mark::right || m_mark == Mark::wrong) {
        paintStatusMark(painter, rect(), m_mark == Mark::right);
        return;
    }
    const ThemeContextExtension theme(this);
    // Any other mark draws the ring: in the chosen colour when chosen, otherwise in the theme's
    // option ring colour.
    const QColor ring = m_chosen ? AnswerLook::chosen : ThemeTokens::optionRing(theme);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    // The 1-pixel inset keeps the 2-pixel pen inside the 20-pixel widget.
    const QRectF box(1, 1, s - 2, s - 2);
    if (m_round) {
        painter.drawEllipse(box);
        if (m_chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AnswerLook::chosen);
            // The dot is 10 pixels wide and centred; with s = 20 it spans 5 to 15 on both axes.
            painter.drawEllipse(QRectF(s / 2 - 5, s / 2 - 5, 10, 10));
        }
        return;
    }
    painter.drawRoundedRect(box, Radius::xs, Radius::xs);
    if (m_chosen) {
        Icons::paint(painter, AppIcon::check, QRectF(1, 1, s - 2, s - 2), AnswerLook::chosen);
    }
}

OptionListInput::OptionListInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("optionList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::sm);
    const AssessmentQuestion& question = context.currentQuestion();
    // Only single-choice questions get round indicators.
    const bool round = question.type() == QuestionType::mcqSingle;
    const QList<QuestionOption> options = question.options();
    // Only as many options as shownItems allows are built.
    const int shown = shownItems(options.size(), QLatin1String("options"));
    for (int k = 0; k < shown; ++k) {
        auto* box = new AnswerBox;
        box->setObjectName(QStringLiteral("option%1").arg(k));
        box->setCursor(Qt::PointingHandCursor);
        // The box's clicks reach tap through this input's eventFilter.
        box->installEventFilter(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(Spacing::sm);
        auto* indicator = new OptionIndicator(round);
        row->addWidget(indicator, 0, Qt::AlignVCenter);
        OptionContent::addTextAndPicture(row, options.at(k), OptionContent::optionText(box), QSize(80, 50));
        layout->addWidget(box);
        m_rows.append({box, indicator});
    }
    sync();
}

bool OptionListInput::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left release inside the box counts, so pressing and then dragging off cancels the
    // tap. The event is still passed on, not consumed.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < m_rows.size(); ++k) {
            if (m_rows.at(k).box == watched && m_rows.at(k).box->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                tap(k);
        }
    }
    return AnswerInput::eventFilter(watched, event);
}

void OptionListInput::tap(int k)
{
    if (isLocked())
        return;
    const QStringList answers = context().currentAnswers();
    // The question type decides how tapping option k changes the list, for example choosing it
    // alone or toggling it.
    const QStringList next = AnswerMarks::tapOption(context().currentQuestion().type(), answers, k);
    if (next != answers)
        context().setCurrentAnswers(next);
}

void OptionListInput::sync()
{
    const QStringList answers = context().currentAnswers();
    const QStringList correct = context().currentQuestion().correctAnswers();
    const bool graded = context().hasSubmitted();
    for (int k = 0; k < m_rows.size(); ++k) {
        const bool chosen = AnswerMarks::holdsPosition(answers, k);
        // The mark comes from whether row k is chosen, whether it is correct, and whether the
        // answers are graded.
        const Mark mark = AnswerMarks::optionMark(chosen, AnswerMarks::holdsPosition(correct, k), graded);
        // Before grading a chosen row has a solid indigo border; after it the border is the mark at 40 %.
        m_rows.at(k).box->setLook(AnswerBox::marked(m_rows.at(k).box, mark, 16, 1.5, 0.12, mark == Mark::chosen ? 1.0 : 0.4));
        // Each indicator shows the same state as its row's box.
        m_rows.at(k).indicator->setState(chosen, mark);
        m_rows.at(k).box->setCursor(graded ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
}
