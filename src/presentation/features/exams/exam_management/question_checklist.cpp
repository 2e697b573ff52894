/*
 * Lists course questions as tickable rows backed by a shared ExamDraft. The model reads each tick
 * from the draft by question id, and toggle writes it back, so the draft keeps the order in which
 * questions were ticked. The delegate measures each row by wrapping the question text to the
 * column right of the tick box. It paints the box, the wrapped text and one type-and-marks line,
 * centred vertically. cardHeight and paint use the same fonts, text column and line formula, so
 * the measured height matches the painted one.
 */
#include "presentation/features/exams/exam_management/question_checklist.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/question_bank/question_card_delegate.h"
#include "widgets/icons.h"

#include <QPainter>

#include <cmath>

QuestionChecklistModel::QuestionChecklistModel(const QList<CourseQuestion>& questions, ExamDraft* draft, QObject* parent)
    : QAbstractListModel(parent), m_questions(questions), m_draft(draft)
{
}

// Ticks live in the draft rather than the model, so whatever reads the draft sees them.
bool QuestionChecklistModel::isTicked(int row) const { return m_draft->isTicked(m_questions.at(row).id()); }

void QuestionChecklistModel::toggle(int row)
{
    // Rows out of range are ignored, so a stale index changes nothing.
    if (row < 0 || row >= m_questions.size())
        return;
    m_draft->setTicked(m_questions.at(row).id(), !isTicked(row));
    // A question listed twice shows its tick on both rows.
    Q_EMIT dataChanged(index(0), index(int(m_questions.size()) - 1), {Qt::CheckStateRole});
}

int QuestionChecklistModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_questions.size()); }

QVariant QuestionChecklistModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_questions.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return m_questions.at(index.row()).text();
    case Qt::CheckStateRole:
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

namespace {

// The side of the tick box, and the space kept above and below the text block when measuring.
constexpr int tickBox = 24;
constexpr qreal paddingY = 8;

QFont checklistTitleFont() { return AppFonts::font(FontTokens::checklistTitle); }
QFont checklistMetaFont() { return AppFonts::font(FontTokens::detail); }

// The text's left edge and width in `row`, right of the tick box.
std::pair<qreal, qreal> textColumn(const QRect& row)
{
    // 10 px of inset, the box, then a 14 px gap, with 10 px kept on the right. Example: a row from
    // 0 to 399 gives left 48 and width 399 − 10 − 48 = 341.
    const qreal left = row.left() + 10 + tickBox + 14;
    return {left, row.right() - 10 - left};
}

} // namespace

QSize QuestionChecklistDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return measuredSize(option, index);
}

int QuestionChecklistDelegate::cardHeight(const QModelIndex& index, int width) const
{
    const auto* model = qobject_cast<const QuestionChecklistModel*>(index.model());
    // Without the checklist model, or past the last row, the row falls back to the minimum height.
    if (!model || index.row() >= model->rowCount())
        return rowHeight;
    // Measured in a nominal 1000-high rect so the card's inset can be found. cardRect trims 2 px
    // at the top and 2 at the bottom, leaving 996, and the 4 px difference is added back at the
    // end.
    const QRect row = cardRect(QRect(0, 0, width, 1000));
    const qsizetype lines = qMax<qsizetype>(
        1, wrapTitle(model->questionAt(index.row()).text(), textColumn(row).second, checklistTitleFont()).size());
    const qreal height = lines * lineHeight(checklistTitleFont()) + 2 + lineHeight(checklistMetaFont()) + 2 * paddingY;
    return qMax(rowHeight, int(std::ceil(height)) + (1000 - row.height()));
}

void QuestionChecklistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const QuestionChecklistModel*>(index.model());
    if (!model)
        return;
    const QFont titleFont = checklistTitleFont();
    const QFont metaFont = checklistMetaFont();
    const ThemeContextExtension theme(option.widget);
    const CourseQuestion& question = model->questionAt(index.row());
    const bool ticked = model->isTicked(index.row());
    const QRect row = cardRect(option.rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // The tint is stronger when the row is ticked (10%) than on hover or focus alone (5%).
    if (ticked || (option.state & QStyle::State_MouseOver) || (option.state & QStyle::State_HasFocus)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(AppColors::primary, ticked ? 0.10 : 0.05));
        painter->drawRoundedRect(QRectF(row), 10, 10);
    }
    const QRectF tick(row.left() + 10, row.center().y() + 0.5 - tickBox / 2.0, tickBox, tickBox);
    Icons::paint(*painter, ticked ? AppIcon::checkBox : AppIcon::checkBoxBlank, tick,
                 ticked ? AppColors::primary : theme.textColor60());

    const auto [left, width] = textColumn(row);
    const QStringList title = wrapTitle(question.text(), width, titleFont);
    // The same text-block height cardHeight counts, without the padding, so the block can be
    // centred in the row.
    const qreal height = lineHeight(titleFont) * qMax<qsizetype>(1, title.size()) + 2 + lineHeight(metaFont);
    qreal y = row.center().y() + 0.5 - height / 2;
    y += drawLines(*painter, title, {left, y}, width, titleFont, theme.textColor());
    // Empty text still takes one line, so the meta line sits where cardHeight placed it.
    if (title.isEmpty())
        y += lineHeight(titleFont);
    y += 2;
    const QString meta = QuestionCardDelegate::typeAndMarks(question.typeText(), question.marksText());
    // Elided to a single line, because cardHeight counts only one meta line.
    drawLines(*painter, {elided(meta, metaFont, width)}, {left, y}, width, metaFont,
              theme.textColor60());
    painter->restore();
}
