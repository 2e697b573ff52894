#include "presentation/features/exams/exam_management/question_checklist.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/question_bank/question_card_delegate.h"
#include "widgets/icons.h"

#include <QPainter>

QuestionChecklistModel::QuestionChecklistModel(const QList<CourseQuestion>& questions, ExamDraft* draft, QObject* parent)
    : QAbstractListModel(parent), m_questions(questions), m_draft(draft)
{
}

bool QuestionChecklistModel::isTicked(int row) const { return m_draft->isTicked(m_questions.at(row).id()); }

void QuestionChecklistModel::toggle(int row)
{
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

QSize QuestionChecklistDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

void QuestionChecklistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const QuestionChecklistModel*>(index.model());
    if (!model)
        return;
    const QFont titleFont = AppFonts::font(FontTokens::checklistTitle);
    const QFont metaFont = AppFonts::font(FontTokens::cardDetail);
    const ThemeContextExtension theme(option.widget);
    const CourseQuestion& question = model->questionAt(index.row());
    const bool ticked = model->isTicked(index.row());
    const QRect row = cardRect(option.rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (ticked || (option.state & QStyle::State_MouseOver) || (option.state & QStyle::State_HasFocus)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(AppColors::primary, ticked ? 0.10 : 0.05));
        painter->drawRoundedRect(QRectF(row), 10, 10);
    }
    constexpr int box = 24;
    const QRectF tick(row.left() + 10, row.center().y() + 0.5 - box / 2.0, box, box);
    Icons::paint(*painter, ticked ? AppIcon::checkBox : AppIcon::checkBoxBlank, tick,
                 ticked ? AppColors::primary : theme.textColor60());

    const qreal left = tick.right() + 14;
    const qreal width = row.right() - 10 - left;
    const qreal height = lineHeight(titleFont) + 2 + lineHeight(metaFont);
    qreal y = row.center().y() + 0.5 - height / 2;
    y += drawLines(*painter, {QFontMetricsF(titleFont).elidedText(question.text().simplified(), Qt::ElideRight, width)},
                   {left, y}, width, titleFont, theme.textColor());
    y += 2;
    const QString meta = QuestionCardDelegate::typeAndMarks(question.typeText(), question.marksText());
    drawLines(*painter, {QFontMetricsF(metaFont).elidedText(meta, Qt::ElideRight, width)}, {left, y}, width, metaFont,
              theme.textColor60());
    painter->restore();
}
