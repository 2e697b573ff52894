#include "presentation/features/exams/taking/inputs/sequence_inputs.h"

#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/option_content.h"
#include "presentation/features/exams/taking/inputs/reorder_list.h"
#include "widgets/icon_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The trailing mark of a row: the drag handle before grading, the result after it.
QWidget* trailingMark(bool graded, bool right, int size)
{
    if (graded)
        return new StatusMark(right, size);
    auto* handle = new IconView(AppIcon::dragIndicator, size);
    handle->setTone(TextTone::text54);
    handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    return handle;
}

AnswerMarks::Mark placeMark(const QStringList& correct, int place, const QString& position, bool graded)
{
    if (!graded)
        return AnswerMarks::Mark::neutral;
    return AnswerMarks::placeIsRight(correct, place, position) ? AnswerMarks::Mark::right : AnswerMarks::Mark::wrong;
}

} // namespace

OrderingInput::OrderingInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("orderingList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ReorderList(
        12, [this](int from, int to) { this->context().moveOrderingOption(from, to); }, [this] { return isLocked(); });
    layout->addWidget(m_list);
    sync();
}

void OrderingInput::sync()
{
    const AssessmentQuestion& question = context().currentQuestion();
    const QList<QuestionOption> shown = context().orderingOptions();
    const QStringList answers = context().currentAnswers();
    const QStringList correct = question.correctAnswers();
    const bool graded = context().hasSubmitted();
    m_list->setRows(int(shown.size()), [&](int place) -> QWidget* {
        // The answer entry of a place is the position of the item shown there.
        const AnswerMarks::Mark mark = placeMark(correct, place, AnswerMarks::entry(answers, place), graded);
        auto* box = new AnswerBox;
        box->setObjectName(QStringLiteral("place%1").arg(place));
        box->setLook(AnswerBox::marked(box, mark, 16, 1.5, 0.12, 0.4));
        box->setCursor(graded ? Qt::ArrowCursor : Qt::OpenHandCursor);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        row->addWidget(new NumberBadge(place + 1, graded ? AnswerLook::colorOf(mark) : AnswerLook::chosen, 28), 0,
                       Qt::AlignVCenter);
        OptionContent::addTextAndPicture(row, shown.at(place), OptionContent::optionText(box), QSize(80, 50));
        row->addWidget(trailingMark(graded, mark == AnswerMarks::Mark::right, 22), 0, Qt::AlignVCenter);
        return box;
    });
}

MatchingInput::MatchingInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("matchingColumns"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(12);
    const QList<QuestionOption> options = context.currentQuestion().options();
    for (int k = 0; k < options.size(); ++k) {
        auto* box = new AnswerBox;
        box->setObjectName(QStringLiteral("leftItem%1").arg(k));
        box->setFixedHeight(rowHeight);
        box->setLook(AnswerBox::neutral(box, 12));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        row->addWidget(new NumberBadge(k + 1, AnswerLook::chosen, 26), 0, Qt::AlignVCenter);
        auto* content = new QVBoxLayout;
        content->setSpacing(4);
        if (LatexRichText* text = OptionContent::textOf(options.at(k), OptionContent::optionText(box, 13, QFont::DemiBold)))
            content->addWidget(text);
        if (QWidget* picture = OptionContent::pictureOf(options.at(k), 40))
            content->addWidget(picture);
        row->addLayout(content, 1);
        leftLayout->addWidget(box);
    }
    leftLayout->addStretch();
    columns->addWidget(left, 1, Qt::AlignTop);

    m_right = new ReorderList(
        12, [this](int from, int to) { this->context().moveMatchingRightOption(from, to); }, [this] { return isLocked(); });
    columns->addWidget(m_right, 1, Qt::AlignTop);
    sync();
}

void MatchingInput::sync()
{
    const AssessmentQuestion& question = context().currentQuestion();
    const QList<QuestionOption> shown = context().matchingRightOptions();
    const QStringList answers = context().currentAnswers();
    const QStringList correct = question.correctAnswers();
    const bool graded = context().hasSubmitted();
    m_right->setRows(int(shown.size()), [&](int place) -> QWidget* {
        // The answer entry of a place is the position of the item shown there.
        const AnswerMarks::Mark mark = placeMark(correct, place, AnswerMarks::entry(answers, place), graded);
        auto* box = new AnswerBox;
        box->setObjectName(QStringLiteral("rightItem%1").arg(place));
        box->setFixedHeight(rowHeight);
        box->setLook(AnswerBox::marked(box, mark, 12, 1.5, 0.12, 0.4));
        box->setCursor(graded ? Qt::ArrowCursor : Qt::OpenHandCursor);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        auto* content = new QVBoxLayout;
        content->setSpacing(4);
        if (LatexRichText* text = OptionContent::textOf(shown.at(place), OptionContent::optionText(box, 13, QFont::DemiBold)))
            content->addWidget(text);
        if (QWidget* picture = OptionContent::pictureOf(shown.at(place), 40))
            content->addWidget(picture);
        row->addLayout(content, 1);
        row->addWidget(trailingMark(graded, mark == AnswerMarks::Mark::right, 20), 0, Qt::AlignVCenter);
        return box;
    });
}
