/*
 * Measures and paints one assessment-question card for a card list view, with sizes built from the
 * same constants the painter steps through, so a measured height and a painted card agree.
 * `cardHeight` reads the row's content and expansion from an `AssessmentQuestionListModel` and
 * chooses `collapsedCardHeight` or `expandedHeight`. `actions` lays out the three buttons along
 * the bottom of an expanded card, and `paint` calls it again, so the buttons drawn are the same
 * rectangles that clicks hit. A row whose model is of another type is measured as
 * `collapsedHeight`, has no buttons and is not painted.
 */
#include "presentation/features/exams/question_management/assessment_question_card_delegate.h"

#include "presentation/features/exams/question_management/management_list_models.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int assessmentCardPaddingX = 20;
constexpr int assessmentCardPaddingY = 16;
constexpr int chevronBox = 28;
constexpr qreal tagHeight = 22;
constexpr qreal assessmentCardGap = 8;
constexpr qreal sectionGap = 12;
constexpr qreal optionRow = 28;
constexpr qreal assessmentCardIconSize = 18;
constexpr qreal assessmentCardButtonHeight = 36;
constexpr qreal assessmentCardButtonGap = 8;

QFont assessmentCardTitleFont() { return AppFonts::font(FontTokens::cardTitle); }
QFont tagFont() { return AppFonts::font(TextRole::caption); }
QFont bodyFont() { return AppFonts::font(TextRole::body); }
QFont strongFont() { return AppFonts::font(FontTokens::strongText); }
QFont headingFont() { return AppFonts::font(FontTokens::compactLabel); }

struct ButtonLook {
    AssessmentQuestionCardDelegate::Action id;
    AppIcon icon;
    QString label;
};

const QList<ButtonLook>& buttons()
{
    static const QList<ButtonLook> looks{
        {AssessmentQuestionCardDelegate::tryQuestion, AppIcon::play, QStringLiteral("Try")},
        {AssessmentQuestionCardDelegate::edit, AppIcon::pencil, QStringLiteral("Edit")},
        {AssessmentQuestionCardDelegate::remove, AppIcon::bin, QStringLiteral("Delete")}};
    return looks;
}

// The width left for the title beside the chevron, e.g. a card 600 wide leaves 600 - 40 - 28 - 8 =
// 524.
qreal textWidthIn(qreal cardWidth) { return cardWidth - 2 * assessmentCardPaddingX - chevronBox - assessmentCardGap; }

// The heights of the expanded card's parts between the meta row and the divider.
qreal detailsHeight(const QuestionCardText::Content& content)
{
    qreal height = 0;
    if (!content.figure.isEmpty())
        height += sectionGap + optionRow;
    if (!content.options.isEmpty())
        height += sectionGap + QFontMetricsF(headingFont()).height() + 4 + optionRow * content.options.size();
    if (content.shortAnswers)
        height += sectionGap + optionRow;
    return height;
}

} // namespace

int AssessmentQuestionCardDelegate::collapsedCardHeight(const QuestionCardText::Content& content, int width) const
{
    // Centred in the usual height, or as tall as a long text needs.
    const QRect card = cardRect(QRect(0, 0, width, 1000));
    // At least one line, so an empty text still keeps a title row.
    const int lines = qMax<int>(1, wrapTitle(content.text, textWidthIn(card.width()), assessmentCardTitleFont()).size());
    // E.g. two title lines of 24 px give 16 + 48 + 8 + 22 + 16 = 110, and `qMax` keeps any shorter
    // card at `collapsedHeight`.
    const qreal height = assessmentCardPaddingY + lines * lineHeight(assessmentCardTitleFont()) + assessmentCardGap + tagHeight + assessmentCardPaddingY;
    return qMax(collapsedHeight, int(std::ceil(height)) + (1000 - card.height()));
}

int AssessmentQuestionCardDelegate::expandedHeight(const QuestionCardText::Content& content, int width) const
{
    const QRect card = cardRect(QRect(0, 0, width, 1000));
    const int lines = qMax<int>(1, wrapTitle(content.text, textWidthIn(card.width()), assessmentCardTitleFont()).size());
    // After the details come a section gap, the 1 px divider, a gap and the button row, matching
    // the order `paint` draws them; unlike the collapsed card there is no minimum height.
    const qreal height = assessmentCardPaddingY + lines * lineHeight(assessmentCardTitleFont()) + assessmentCardGap + tagHeight + detailsHeight(content)
                         + sectionGap + 1 + assessmentCardGap + assessmentCardButtonHeight + assessmentCardPaddingY;
    return int(std::ceil(height)) + (1000 - card.height());
}

QSize AssessmentQuestionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return measuredSize(option, index);
}

int AssessmentQuestionCardDelegate::cardHeight(const QModelIndex& index, int width) const
{
    // `qobject_cast` yields null for any other model, which gets the standard collapsed height.
    const auto* model = qobject_cast<const AssessmentQuestionListModel*>(index.model());
    if (!model)
        return collapsedHeight;
    const QuestionCardText::Content& content = model->contentAt(index.row());
    return model->isExpanded(index.row()) ? expandedHeight(content, width) : collapsedCardHeight(content, width);
}

QList<CardAction> AssessmentQuestionCardDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const AssessmentQuestionListModel*>(index.model());
    if (!model || !model->isExpanded(index.row()))
        return {};
    const QRect card = cardRect(row);
    // `QRect::bottom()` is one less than top plus height, hence the `+ 1` to land the buttons
    // exactly on the bottom padding.
    const int top = card.bottom() - assessmentCardPaddingY - int(assessmentCardButtonHeight) + 1;
    const QFontMetrics metrics(headingFont());
    QList<CardAction> places;
    // Placement starts 8 px to the right of the inner padding edge and moves left.
    int right = card.right() - assessmentCardPaddingX + 8;
    // Walking the looks backwards puts "Delete" rightmost, while `prepend` keeps the result in
    // "Try", "Edit", "Delete" order; each width is 12 + icon 18 + 6 + label advance + 14, e.g. 90
    // for a 40 px label.
    for (auto look = buttons().crbegin(); look != buttons().crend(); ++look) {
        const int width = 12 + int(assessmentCardIconSize) + 6 + metrics.horizontalAdvance(look->label) + 14;
        places.prepend({look->id, QRect(right - width, top, width, int(assessmentCardButtonHeight))});
        right -= width + int(assessmentCardButtonGap);
    }
    return places;
}

void AssessmentQuestionCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    const auto* model = qobject_cast<const AssessmentQuestionListModel*>(index.model());
    if (!model)
        return;
    const QuestionCardText::Content& content = model->contentAt(index.row());
    const bool expanded = model->isExpanded(index.row());
    const QWidget* context = option.widget;
    const ThemeContextExtension theme(context);
    const QRect card = cardRect(option.rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintCard(*painter, card, context, bool(option.state & QStyle::State_MouseOver));

    const qreal left = card.left() + assessmentCardPaddingX;
    const qreal width = textWidthIn(card.width());
    const QStringList title = wrapTitle(content.text, width, assessmentCardTitleFont());
    const qreal titleHeight = lineHeight(assessmentCardTitleFont()) * qMax<qsizetype>(1, title.size());
    // A collapsed card centres its two rows; an expanded one starts at the top.
    qreal y = expanded ? card.top() + assessmentCardPaddingY : card.center().y() - (titleHeight + assessmentCardGap + tagHeight) / 2;
    drawLines(*painter, title, {left, y}, width, assessmentCardTitleFont(), theme.textColor());
    y += titleHeight + assessmentCardGap;

    // The chevron: down while collapsed, up while expanded.
    const QRectF chevron(card.right() - assessmentCardPaddingX - chevronBox + 4, expanded ? card.top() + assessmentCardPaddingY : card.center().y() - chevronBox / 2.0,
                         chevronBox, chevronBox);
    // Translating to the chevron's centre makes the 180° turn spin the icon in place instead of
    // about the card's corner.
    painter->save();
    painter->translate(chevron.center());
    if (expanded)
        painter->rotate(180);
    Icons::paint(*painter, AppIcon::dropDown, QRectF(-12, -12, 24, 24), theme.textColor54());
    painter->restore();

    // The type tag and the marks.
    qreal x = left;
    if (!content.type.isEmpty()) {
        // The tag is the type's width plus 16 but never wider than the text column; the text
        // inside is elided 8 px short of the tag's edge.
        const qreal tagWidth = QFontMetricsF(tagFont()).horizontalAdvance(content.type) + 16;
        const QRectF tag(x, y, qMin(tagWidth, width), tagHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ThemeTokens::tint(theme, AppColors::violet));
        painter->drawRoundedRect(tag, 6, 6);
        painter->setFont(tagFont());
        painter->setPen(ThemeTokens::violetText(theme));
        painter->drawText(tag, Qt::AlignCenter, elided(content.type, tagFont(), tag.width() - 8));
        x = tag.right() + 10;
    }
    painter->setFont(bodyFont());
    painter->setPen(theme.textColor60());
    // The marks take whatever width the tag leaves, clamped at zero when the tag fills the whole
    // column.
    painter->drawText(QRectF(x, y, qMax<qreal>(0, left + width - x), tagHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      content.marks);
    y += tagHeight;

    if (expanded) {
        const qreal fullWidth = card.width() - 2 * assessmentCardPaddingX;
        const QColor correctColor = AppColors::success;
        // Every line drawn through this lambda advances `y` by one `optionRow`, which is what
        // `detailsHeight` counts per figure or option.
        auto iconLine = [&](AppIcon icon, const QColor& iconColor, const QString& text, const QFont& font, const QColor& color) {
            Icons::paint(*painter, icon, QRectF(left, y + (optionRow - assessmentCardIconSize) / 2, assessmentCardIconSize, assessmentCardIconSize), iconColor);
            const qreal textLeft = left + assessmentCardIconSize + 10;
            painter->setFont(font);
            painter->setPen(color);
            painter->drawText(QRectF(textLeft, y, fullWidth - assessmentCardIconSize - 10, optionRow), Qt::AlignLeft | Qt::AlignVCenter,
                              elided(text, font, fullWidth - assessmentCardIconSize - 10));
            y += optionRow;
        };
        if (!content.figure.isEmpty()) {
            y += sectionGap;
            iconLine(AppIcon::image, theme.accentText(), content.figure, bodyFont(), theme.textColor70());
        }
        if (!content.options.isEmpty()) {
            y += sectionGap;
            drawLines(*painter, {QStringLiteral("Options:")}, {left, y}, fullWidth, headingFont(), theme.textColor());
            y += lineHeight(headingFont()) + 4;
            for (const QuestionCardText::OptionLine& line : content.options) {
                if (line.correct)
                    iconLine(AppIcon::checkCircle, correctColor, line.text, bodyFont(), correctColor);
                else
                    iconLine(AppIcon::radioOff, theme.textColor54(), line.text, bodyFont(), theme.textColor70());
            }
        }
        if (content.shortAnswers) {
            y += sectionGap;
            const QString label = QStringLiteral("Correct Answers: ");
            // The characters after the length of `label` are drawn bold in green, and the label
            // itself in the body font before them.
            const QString answers = content.shortAnswers->mid(label.size());
            const qreal labelWidth = QFontMetricsF(bodyFont()).horizontalAdvance(label);
            painter->setFont(bodyFont());
            painter->setPen(theme.textColor70());
            painter->drawText(QRectF(left, y, labelWidth, optionRow), Qt::AlignLeft | Qt::AlignVCenter, label);
            painter->setFont(strongFont());
            painter->setPen(correctColor);
            painter->drawText(QRectF(left + labelWidth, y, fullWidth - labelWidth, optionRow), Qt::AlignLeft | Qt::AlignVCenter,
                              elided(answers, strongFont(), fullWidth - labelWidth));
            y += optionRow;
        }

        // The divider, then the buttons at the end of the row.
        const QList<CardAction> places = actions(option.rect, index);
        // The half pixel keeps the 1 px line on a pixel row under antialiasing,
        // `assessmentCardGap` above the buttons.
        const qreal dividerY = places.isEmpty() ? y + sectionGap : places.first().rect.top() - assessmentCardGap - 0.5;
        painter->setPen(QPen(theme.glassBorder(), 1));
        painter->drawLine(QPointF(card.left() + assessmentCardPaddingX, dividerY), QPointF(card.right() - assessmentCardPaddingX, dividerY));
        const std::optional<int> hovered = hoveredAction(option, index);
        for (const CardAction& place : places) {
            const bool destructive = place.id == remove;
            const QColor color = destructive ? AppColors::danger : theme.accentText();
            if (hovered == place.id) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(withOpacity(color, 0.12));
                painter->drawRoundedRect(QRectF(place.rect), 10, 10);
            }
            // Every id that `actions` returns comes from `buttons()`, so the lookup finds its icon
            // and label.
            const auto look = std::find_if(buttons().begin(), buttons().end(), [&](const ButtonLook& b) { return b.id == place.id; });
            // The icon sits 12 px in from the button's left, centred vertically, matching the 12
            // px counted in `actions`.
            const QRectF icon(place.rect.left() + 12, place.rect.center().y() - assessmentCardIconSize / 2 + 0.5, assessmentCardIconSize, assessmentCardIconSize);
            Icons::paint(*painter, look->icon, icon, color);
            painter->setFont(headingFont());
            painter->setPen(color);
            painter->drawText(QRectF(icon.right() + 6, place.rect.top(), place.rect.right() - icon.right() - 6, place.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, look->label);
        }
    }
    painter->restore();
}
