/*
 * Paints each bank question as a card and tells the list how tall that card is. cardHeight and
 * paint share one text column (bankCardTextColumn) and one height sum (contentHeight), so a card
 * is measured just as it is drawn: the wrapped text, a line of type and marks, and a filing line
 * only when a chapter is set. actions places the delete and edit icons at the card's right end,
 * and paint draws them there, with a tinted circle behind the hovered one.
 */
#include "presentation/features/exams/question_bank/question_card_delegate.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/question_bank/question_list_model.h"
#include "widgets/icons.h"

#include <QPainter>

#include <cmath>

namespace {

// Sizes in pixels; the two icons and their gap set how much width the text column gives up on the
// right.
constexpr int bankCardPaddingX = 20;
constexpr int actionBox = 40;
constexpr int actionGap = 4;
constexpr int bankCardIconSize = 22;
constexpr qreal bankCardLineGap = 4;
constexpr qreal bankCardPaddingY = 14;

QFont bankCardTitleFont() { return AppFonts::font(FontTokens::cardText); }
QFont bankCardMetaFont() { return AppFonts::font(FontTokens::detail); }
QFont filingFont() { return AppFonts::font(FontTokens::smallNote); }

} // namespace

QString QuestionCardDelegate::typeAndMarks(const QString& type, const QString& marks)
{
    // With type "MCQ_SINGLE" and marks "2" this gives "MCQ_SINGLE • 2 marks"; the marks text is
    // used as given, so "1" reads "1 marks".
    return type + QStringLiteral(" • ") + marks + QStringLiteral(" marks");
}

QString QuestionCardDelegate::filingLine(const std::optional<QString>& chapter, const std::optional<QString>& topic)
{
    if (!chapter || chapter->isEmpty())
        return {};
    QString line = QStringLiteral("Chapter: ") + *chapter;
    if (topic && !topic->isEmpty())
        line += QStringLiteral(" • Topic: ") + *topic;
    return line;
}

namespace {

// The text's left edge and width on `card`, left of the two icons.
std::pair<qreal, qreal> bankCardTextColumn(const QRect& card)
{
    const qreal left = card.left() + bankCardPaddingX;
    // Stops 8 px short of the edit icon, as the icons take 12 + 40 + 4 + 40 = 96 px from the right
    // edge. For a card from x 0 to 399 the column runs from 20 to 295, 275 px wide.
    const qreal right = card.right() - 12 - 2 * actionBox - actionGap - 8;
    return {left, right - left};
}

// The height of the card's lines: the text in full, the type and marks, the filing line.
qreal contentHeight(const CourseQuestion& question, const QStringList& title)
{
    auto lineOf = [](const QFont& font) { return QFontMetricsF(font).height(); };
    // An empty title still counts one line, as paint leaves one for it.
    qreal height = lineOf(bankCardTitleFont()) * qMax<qsizetype>(1, title.size()) + bankCardLineGap + lineOf(bankCardMetaFont());
    if (!QuestionCardDelegate::filingLine(question.chapter(), question.topic()).isEmpty())
        height += bankCardLineGap + lineOf(filingFont());
    return height;
}

} // namespace

QSize QuestionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return measuredSize(option, index);
}

int QuestionCardDelegate::cardHeight(const QModelIndex& index, int width) const
{
    const auto* model = qobject_cast<const QuestionListModel*>(index.model());
    // Without the question model, or past its last row, the card gets the plain height.
    if (!model || index.row() >= model->rowCount())
        return rowHeight;
    const CourseQuestion& question = model->questionAt(index.row());
    // The row is measured as 1000 px high only to find the card's width and the margin cardRect
    // leaves around it; that margin, 1000 minus the card's height, is added back below.
    const QRect card = cardRect(QRect(0, 0, width, 1000));
    const QStringList title = wrapTitle(question.text(), bankCardTextColumn(card).second, bankCardTitleFont());
    // With 70 px of content, 70 + 2 × 14 = 98 plus the margin, and the row stays at 120 if that is
    // less; only longer text makes it taller.
    return qMax(rowHeight, int(std::ceil(contentHeight(question, title) + 2 * bankCardPaddingY)) + (1000 - card.height()));
}

QList<CardAction> QuestionCardDelegate::actions(const QRect& row, const QModelIndex&) const
{
    const QRect card = cardRect(row);
    // Both icons are centred vertically on the card; delete sits 12 px from its right edge and
    // edit 4 px left of delete.
    const int top = card.center().y() - actionBox / 2;
    const int right = card.right() - 12;
    return {{remove, QRect(right - actionBox, top, actionBox, actionBox)},
            {edit, QRect(right - 2 * actionBox - actionGap, top, actionBox, actionBox)}};
}

void QuestionCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const QuestionListModel*>(index.model());
    if (!model)
        return;
    const CourseQuestion& question = model->questionAt(index.row());
    const QWidget* context = option.widget;
    const ThemeContextExtension theme(context);
    const QRect card = cardRect(option.rect);
    const std::optional<int> hovered = hoveredAction(option, index);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintCard(*painter, card, context, bool(option.state & QStyle::State_MouseOver));

    const QList<CardAction> places = actions(option.rect, index);
    const auto [textLeft, textWidth] = bankCardTextColumn(card);

    const QStringList title = wrapTitle(question.text(), textWidth, bankCardTitleFont());
    const QString meta = typeAndMarks(question.typeText(), question.marksText());
    const QString filing = filingLine(question.chapter(), question.topic());
    const qreal height = contentHeight(question, title);

    // The block is centred in the card, so a row held at rowHeight above its text's height keeps
    // the text in the middle.
    qreal y = card.center().y() - height / 2;
    y += drawLines(*painter, title, {textLeft, y}, textWidth, bankCardTitleFont(), theme.textColor());
    // Matches the one line contentHeight counts for an empty title.
    if (title.isEmpty())
        y += lineHeight(bankCardTitleFont());
    y += bankCardLineGap;
    y += drawLines(*painter, {elided(meta, bankCardMetaFont(), textWidth)}, {textLeft, y},
                   textWidth, bankCardMetaFont(), theme.textColor60());
    if (!filing.isEmpty()) {
        y += bankCardLineGap;
        drawLines(*painter, {elided(filing, filingFont(), textWidth)}, {textLeft, y},
                  textWidth, filingFont(), AppColors::violet);
    }

    for (const CardAction& place : places) {
        // Delete is drawn in the danger colour and edit in the muted text colour; the hover circle
        // uses the same colour at 12% opacity.
        const QColor color = place.id == remove ? AppColors::danger : theme.textColor60();
        if (hovered == place.id) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(color, 0.12));
            painter->drawEllipse(QRectF(place.rect));
        }
        const QRectF icon(QRectF(place.rect).center() - QPointF(bankCardIconSize / 2.0, bankCardIconSize / 2.0), QSizeF(bankCardIconSize, bankCardIconSize));
        Icons::paint(*painter, place.id == remove ? AppIcon::bin : AppIcon::pencil, icon, color);
    }
    painter->restore();
}
