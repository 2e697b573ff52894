/*
 * Supplies the rows and painting for a worksheet's submission list. The model turns each
 * submission into a student name, a score line and a graded flag, and the delegate paints a
 * fixed-height card from those roles, animated in and carrying a grading icon.
 */
#include "presentation/features/academic/worksheets/submission_cards.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

namespace {

// Also taken out of the text width so names stop before the icon.
constexpr int submissionIconSize = 26;

} // namespace

QVariant WorksheetSubmissionListModel::dataOf(const WorksheetSubmission& submission, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return submission.studentName();
    case scoreLineRole:
        // An ungraded submission shows "Needs Grading" instead of a score.
        return submission.isGraded() ? QStringLiteral("Score: ") + submission.totalScoreText() : QStringLiteral("Needs Grading");
    case gradedRole:
        return submission.isGraded();
    default:
        return {};
    }
}

QSize WorksheetSubmissionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

void WorksheetSubmissionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const qreal shown = entrance(option, index);
    // A card whose entrance has not begun is not painted at all.
    if (shown <= 0)
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setOpacity(shown);
    // Slides the card up into place: at shown 0.5 a 70-pixel box is drawn 3.5 pixels lower, and at
    // shown 1 it sits in place.
    painter->translate(0, (1 - shown) * box.height() / 10.0);
    paintCard(*painter, box, option.widget, option.state & QStyle::State_MouseOver);

    const qreal left = box.left() + Spacing::lg;
    // Text width is the box less lg padding on both sides, the icon and an md gap.
    const qreal width = box.width() - 2 * Spacing::lg - submissionIconSize - Spacing::md;
    QFont nameFont = AppFonts::font(TextRole::heading);
    nameFont.setBold(true);
    const QFont lineFont = AppFonts::font(TextRole::label);
    const qreal textHeight = lineHeight(nameFont) + Spacing::xxs + lineHeight(lineFont);
    // Centres the two-line block (name, gap, score line) vertically in the card.
    qreal y = box.center().y() + 0.5 - textHeight / 2;
    y += drawLines(*painter, rowLines(option, index, 0, index.data(Qt::DisplayRole).toString(), width, nameFont, 1), {left, y}, width,
                   nameFont, theme.textColor());
    y += Spacing::xxs;
    const bool graded = index.data(WorksheetSubmissionListModel::gradedRole).toBool();
    // Green once graded, orange while waiting.
    drawLines(*painter, rowLines(option, index, 1, index.data(WorksheetSubmissionListModel::scoreLineRole).toString(), width, lineFont, 1), {left, y},
              width, lineFont, graded ? AppColors::success : AppColors::orange);
    Icons::paint(*painter, AppIcon::grading,
                 QRectF(box.right() - Spacing::lg - submissionIconSize, box.center().y() + 0.5 - submissionIconSize / 2.0, submissionIconSize, submissionIconSize),
                 theme.accentText());
    painter->restore();
}
