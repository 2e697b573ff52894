/*
 * Paints each submission as a fixed-height card built from the SubmissionCardText rules. A round
 * grade badge sits on the left, a tinted score box on the right, and two or three text lines
 * between them: name, WhatsApp number and an optional date. The score's band picks one colour for
 * both badge and score box. paint reads the record straight from SubmissionListModel and draws
 * nothing for rows of any other model.
 */
#include "presentation/features/exams/question_management/submission_card_delegate.h"

#include "presentation/features/exams/question_management/management_list_models.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QPainter>

namespace {

// Inset of the badge and the score box from the card's left and right edges.
constexpr int submissionCardPaddingX = 20;
constexpr qreal submissionBadgeSize = 48;
constexpr qreal submissionCardLineGap = 2;

QFont badgeFont() { return AppFonts::font(FontTokens::badgeText); }
QFont nameFont() { return AppFonts::font(FontTokens::cardTitle); }
QFont detailFont() { return AppFonts::font(FontTokens::detail); }
QFont dateFont() { return AppFonts::font(FontTokens::smallPrint); }
QFont scoreFont() { return AppFonts::font(FontTokens::cardScore); }

} // namespace

QColor SubmissionCardDelegate::bandColor(SubmissionCardText::Band band)
{
    switch (band) {
    case SubmissionCardText::Band::high:
        return AppColors::success;
    case SubmissionCardText::Band::middle:
        return AppColors::primary;
    case SubmissionCardText::Band::low:
        break;
    }
    // The low band, and any value outside the enum, falls through to orange.
    return AppColors::orange;
}

QSize SubmissionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every row has the same height whatever its text; the width follows the view.
    return {option.rect.width(), rowHeight};
}

void SubmissionCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const SubmissionListModel*>(index.model());
    // Rows of another model are left unpainted.
    if (!model)
        return;
    const AssessmentSubmission& submission = model->submissionAt(index.row());
    const QWidget* context = option.widget;
    const ThemeContextExtension theme(context);
    const QRect card = cardRect(option.rect);
    // The band comes from score over question count: 4 of 5 is 80 per cent, so high and green.
    const QColor band = bandColor(
        SubmissionCardText::bandOf(SubmissionCardText::percentage(submission.score(), submission.totalQuestions())));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintCard(*painter, card, context, bool(option.state & QStyle::State_MouseOver));

    // The grade badge.
    const QRectF badge(card.left() + submissionCardPaddingX, card.center().y() - submissionBadgeSize / 2, submissionBadgeSize, submissionBadgeSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ThemeTokens::tint(theme, band));
    painter->drawEllipse(badge);
    painter->setFont(badgeFont());
    painter->setPen(band);
    painter->drawText(badge, Qt::AlignCenter,
                      elided(SubmissionCardText::gradeBadge(submission), badgeFont(),
                                                            badge.width() - 4));

    // The score box at the end.
    const QString score = SubmissionCardText::scoreText(submission);
    // The box is the text's width plus 12 on each side, capped at a third of the card so a long
    // score cannot crowd out the text column.
    const qreal scoreWidth = qMin<qreal>(QFontMetricsF(scoreFont()).horizontalAdvance(score) + 24, card.width() / 3.0);
    // The box is 36 high, centred on the card's middle (18 above and 18 below).
    const QRectF scoreBox(card.right() - submissionCardPaddingX - scoreWidth, card.center().y() - 18, scoreWidth, 36);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ThemeTokens::tint(theme, band));
    painter->drawRoundedRect(scoreBox, 10, 10);
    painter->setFont(scoreFont());
    painter->setPen(band);
    painter->drawText(scoreBox, Qt::AlignCenter,
                      elided(score, scoreFont(), scoreBox.width() - 8));

    // The name, the number and the time of the test.
    const qreal left = badge.right() + 16;
    // The text column runs from 16 past the badge to 16 before the score box, and every line is
    // elided to this width.
    const qreal width = scoreBox.left() - 16 - left;
    const std::optional<QString> date = SubmissionCardText::dateLine(submission);
    // The block's height is summed first so the lines are centred as a group; the date's gap and
    // line count only when there is a date.
    qreal height = lineHeight(nameFont()) + submissionCardLineGap + lineHeight(detailFont());
    if (date)
        height += submissionCardLineGap + lineHeight(dateFont());
    qreal y = card.center().y() - height / 2;
    // Each call draws one elided line at y, then moves y down by that font's line height plus the
    // gap.
    auto line = [&](const QString& text, const QFont& font, const QColor& color) {
        drawLines(*painter, {elided(text, font, width)}, {left, y}, width, font, color);
        y += lineHeight(font) + submissionCardLineGap;
    };
    line(submission.name(), nameFont(), theme.textColor());
    line(QStringLiteral("WhatsApp: ") + submission.whatsappNumber(), detailFont(), theme.textColor70());
    if (date)
        line(*date, dateFont(), theme.textColor54());
    painter->restore();
}
