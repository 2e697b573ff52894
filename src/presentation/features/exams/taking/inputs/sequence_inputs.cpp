/*
 * Builds the ordering and matching answer inputs, both on a ReorderList whose rows come from
 * buildRows. Each input gives the list a mover that passes a finished drag to the answer context,
 * and a lock that asks isLocked, so drags stop once the input is locked. sync rebuilds every row
 * from the context's current shown order. After submission, sync marks each place right or wrong
 * against the correct answers. The matching input builds its left column once in the constructor
 * and never rebuilds it; only its right column is reordered.
 */
#include "presentation/features/exams/taking/inputs/sequence_inputs.h"

#include "widgets/theme/metrics.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/option_content.h"
#include "presentation/features/exams/taking/inputs/reorder_list.h"
#include "widgets/icon_view.h"
#include "widgets/number_badge.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

namespace {

using AnswerMarks::Mark;

// The trailing mark of a row: the drag handle before grading, the result after it.
QWidget* trailingMark(bool graded, bool right, int size)
{
    if (graded)
        return new StatusMark(right, size);
    auto* handle = new IconView(AppIcon::dragIndicator, size);
    handle->setTone(TextTone::text54);
    // The handle lets presses through to the row box under it, so a drag can start on the handle
    // as anywhere else on the row.
    handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    return handle;
}

// A row's content when it stands in a fixed height: the text above the picture, centred.
QVBoxLayout* stackedContent(const QuestionOption& option, const QWidget* context)
{
    auto* content = new QVBoxLayout;
    content->setSpacing(Spacing::xxs);
    // The stretches above and below centre the text and picture vertically within the row's fixed
    // height.
    content->addStretch();
    // Text is added only when textOf returns a widget, and the picture only when pictureOf does,
    // so either part may be absent.
    if (LatexRichText* text = OptionContent::textOf(option, OptionContent::optionText(context, FontTokens::smallLabel)))
        content->addWidget(text);
    if (QWidget* picture = OptionContent::pictureOf(option, 40))
        content->addWidget(picture);
    content->addStretch();
    return content;
}

// Fills a row of a reorderable list: its box, its layout, its place and its mark.
using RowContent = std::function<void(AnswerBox* box, QHBoxLayout* row, int place, Mark mark)>;

// Builds the rows of `list` for the items shown in order, each a box named
// `name` + place, marked once graded: the place is right when its answer
// entry (the position of the item shown there) is the correct entry.
void buildRows(ReorderList* list, const AnswerInputContext& context, const QList<QuestionOption>& shown, const QString& name,
               qreal radius, const RowContent& content)
{
    const QStringList answers = context.currentAnswers();
    const QStringList correct = context.currentQuestion().correctAnswers();
    const bool graded = context.hasSubmitted();
    // The row count is what AnswerInput::shownItems gives for the number of shown items, not that
    // number itself.
    list->setRows(AnswerInput::shownItems(shown.size()), [&](int place) -> QWidget* {
        // Before submission every row stays neutral. After it, AnswerMarks::placeIsRight judges
        // the answer entry at the row's place against the correct answers; for example, place 2 is
        // judged with entry 2 of the current answers.
        Mark mark = Mark::neutral;
        if (graded)
            mark = AnswerMarks::placeIsRight(correct, place, AnswerMarks::entry(answers, place)) ? Mark::right : Mark::wrong;
        auto* box = new AnswerBox;
        // Names run in place order, e.g. "place0" for the first ordering row and "rightItem0" for
        // the first matching row.
        box->setObjectName(name + QString::number(place));
        box->setLook(AnswerBox::marked(box, mark, radius, 1.5, 0.12, 0.4));
        box->setCursor(graded ? Qt::ArrowCursor : Qt::OpenHandCursor);
        auto* row = new QHBoxLayout(box);
        row->setSpacing(Spacing::sm);
        // The caller's content fills the row after its margins and spacing are set here, and the
        // box becomes the list's row for this place.
        content(box, row, place, mark);
        return box;
    });
}

} // namespace

OrderingInput::OrderingInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("orderingList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shownItems(context.orderingOptions().size(), QLatin1String("items to order"));
    // The mover changes only the stored order in the context; no widget is moved here, and the
    // rows show the new order when sync rebuilds them.
    m_list = new ReorderList(
        12, [this](int from, int to) { this->context().moveOrderingOption(from, to); }, [this] { return isLocked(); });
    layout->addWidget(m_list);
    sync();
}

void OrderingInput::sync()
{
    const QList<QuestionOption> shown = context().orderingOptions();
    // shown is read by place, so the row for place k shows shown.at(k).
    buildRows(m_list, context(), shown, QStringLiteral("place"), 16, [&](AnswerBox* box, QHBoxLayout* row, int place, Mark mark) {
        const bool graded = mark != Mark::neutral;
        row->setContentsMargins(14, 12, 14, 12);
        // Badges count from 1, so place 0 shows 1. Once graded, the badge takes the mark's colour;
        // before that it takes the chosen accent.
        row->addWidget(new NumberBadge(place + 1, graded ? AnswerLook::colorOf(mark) : AnswerLook::chosen, 28), 0,
                       Qt::AlignVCenter);
        OptionContent::addTextAndPicture(row, shown.at(place), OptionContent::optionText(box), QSize(80, 50));
        row->addWidget(trailingMark(graded, mark == Mark::right, 22), 0, Qt::AlignVCenter);
    });
}

MatchingInput::MatchingInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("matchingColumns"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(Spacing::sm);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(Spacing::sm);
    // The left items come straight from the question's options in stored order rather than from a
    // shown order in the context, so dragging the right column never moves them.
    const QList<QuestionOption> options = context.currentQuestion().options();
    // leftShown, the count shownItems returns for the options, bounds the left rows built below.
    const int leftShown = shownItems(options.size(), QLatin1String("items to match"));
    shownItems(context.matchingRightOptions().size(), QLatin1String("items to match them with"));
    for (int k = 0; k < leftShown; ++k) {
        auto* box = new AnswerBox;
        box->setObjectName(QStringLiteral("leftItem%1").arg(k));
        // Left rows get the same fixed rowHeight that sync gives each right row.
        box->setFixedHeight(rowHeight);
        box->setLook(AnswerBox::neutral(box, 12));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
        row->setSpacing(10);
        row->addWidget(new NumberBadge(k + 1, AnswerLook::chosen, 26), 0, Qt::AlignVCenter);
        row->addLayout(stackedContent(options.at(k), box), 1);
        leftLayout->addWidget(box);
    }
    leftLayout->addStretch();
    // Both columns get equal stretch and top alignment, so they share the width alike and start at
    // the same top edge.
    columns->addWidget(left, 1, Qt::AlignTop);

    m_right = new ReorderList(
        12, [this](int from, int to) { this->context().moveMatchingRightOption(from, to); }, [this] { return isLocked(); });
    columns->addWidget(m_right, 1, Qt::AlignTop);
    sync();
}

void MatchingInput::sync()
{
    const QList<QuestionOption> shown = context().matchingRightOptions();
    buildRows(m_right, context(), shown, QStringLiteral("rightItem"), 12, [&](AnswerBox* box, QHBoxLayout* row, int place, Mark mark) {
        box->setFixedHeight(rowHeight);
        row->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
        row->addLayout(stackedContent(shown.at(place), box), 1);
        // The mark is neutral before submission, so the drag handle shows until grading.
        row->addWidget(trailingMark(mark != Mark::neutral, mark == Mark::right, 20), 0, Qt::AlignVCenter);
    });
}
