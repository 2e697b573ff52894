/*
 * Builds the "Select Batch" bottom sheet. A list model holds each batch's cut name and course, and
 * a delegate paints each row as a glass card with two text lines and a chevron. The sheet puts
 * both in a `CardListView` under a title. `choose` shows the sheet and maps the row index it
 * closes with back to a batch, or to nothing. Row height depends only on the fonts, so the list's
 * fixed height and the delegate's size hint agree.
 */
#include "presentation/features/dashboard/student/batch_choice_sheet.h"

#include "core/text/outside_text.h"
#include "widgets/icons.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QPainter>

#include <algorithm>
#include <QVBoxLayout>

namespace {

// Side of the chevron's square; also the floor for the text block's height in `rowHeight`.
constexpr int chevronSize = 22;

QFont nameFont() { return AppFonts::font(FontTokens::cardTitle); }
QFont courseFont() { return AppFonts::font(FontTokens::detail); }

} // namespace

BatchChoiceListModel::BatchChoiceListModel(const QList<BatchRecord>& batches, QObject* parent) : QAbstractListModel(parent)
{
    m_names.reserve(batches.size());
    m_courses.reserve(batches.size());
    for (const BatchRecord& batch : batches) {
        // Names and courses are cut once here, so `data` only returns stored strings; a batch
        // without a course gets an empty second line.
        m_names.append(OutsideText::cut(batch.name().value_or(QStringLiteral("Batch")), OutsideText::lineChars));
        m_courses.append(OutsideText::cut(batch.courseName().value_or(QString()), OutsideText::lineChars));
    }
}

// A flat list: a valid parent has no rows under it.
int BatchChoiceListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_names.size()); }

QVariant BatchChoiceListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row past the stored names gives an empty `QVariant`.
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_names.at(index.row());
    if (role == courseRole)
        return m_courses.at(index.row());
    return {};
}

int BatchChoiceDelegate::rowHeight()
{
    // Name line, a 2px gap, then the course line.
    const int texts = QFontMetrics(nameFont()).height() + 2 + QFontMetrics(courseFont()).height();
    // Padding above and below the taller of the text block and the chevron, plus `Spacing::xs` for
    // the gap that `cardRect` cuts from the bottom.
    return Spacing::sm + qMax(texts, chevronSize) + Spacing::sm + Spacing::xs;
}

// The bottom `Spacing::xs` of each row stays empty as the gap between cards.
QRect BatchChoiceDelegate::cardRect(const QRect& row) const { return row.adjusted(0, 0, 0, -Spacing::xs); }

QSize BatchChoiceDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // Every row gets the same size, which matches `setUniformItemSizes` on the sheet's list.
    return {listWidth(option), rowHeight()};
}

void BatchChoiceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeContextExtension theme(option.widget);
    const QRect card = cardRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1px border on pixel centres so it is drawn sharp.
    const QRectF box = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(theme.glassBorder(), 1));
    painter->setBrush(theme.glassBg());
    painter->drawRoundedRect(box, Radius::lg, Radius::lg);
    // Hover lays a 4% wash of the text colour over the glass fill.
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(theme.textColor(), 0.04));
        painter->drawRoundedRect(box, Radius::lg, Radius::lg);
    }
    const QRect content = card.adjusted(Spacing::md, Spacing::sm, -Spacing::md, -Spacing::sm);
    // The chevron sits flush with the content's right edge and is centred vertically.
    Icons::paint(*painter, AppIcon::chevronRight,
                 QRectF(content.right() + 1 - chevronSize, content.center().y() + 0.5 - chevronSize / 2.0, chevronSize, chevronSize),
                 theme.textColor54());
    // The painter is restored before the text, which `drawLines` draws with its own font and
    // colour.
    painter->restore();
    // Leaves room for the chevron plus a small gap; clamped at zero for very narrow rows.
    const qreal textWidth = qMax(0, content.width() - chevronSize - Spacing::xs);
    const qreal nameHeight = QFontMetrics(nameFont()).height();
    const qreal textsHeight = nameHeight + 2 + QFontMetrics(courseFont()).height();
    // Centres the two lines in the content. If the content is shorter than them, they start at its
    // top rather than above it.
    const qreal top = content.top() + qMax<qreal>(0, (content.height() - textsHeight) / 2);
    drawLines(*painter, {elided(index.data().toString(), nameFont(), textWidth)}, {qreal(content.left()), top}, textWidth, nameFont(),
              theme.textColor());
    drawLines(*painter, {elided(index.data(BatchChoiceListModel::courseRole).toString(), courseFont(), textWidth)},
              {qreal(content.left()), top + nameHeight + 2}, textWidth, courseFont(), theme.textColor60());
}

BatchChoiceSheet::BatchChoiceSheet(const QList<BatchRecord>& batches, QWidget* parent) : QWidget(parent), m_list(new CardListView)
{
    setObjectName(QStringLiteral("batchChoiceSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::lg, Spacing::lg, Spacing::lg, Spacing::lg);
    layout->setSpacing(Spacing::md);
    auto* title = new ThemedLabel(QStringLiteral("Select Batch"));
    title->setFont(AppFonts::font(FontTokens::sheetTitle));
    layout->addWidget(title);

    m_list->setObjectName(QStringLiteral("batchRows"));
    m_list->setModel(new BatchChoiceListModel(batches, m_list));
    m_list->setCardDelegate(new BatchChoiceDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setCursor(Qt::PointingHandCursor);
    // Clicking a card closes the sheet with the row index as its result, which `choose` turns back
    // into a batch.
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) { BottomSheet::close(this, index.row()); });
    // As tall as its rows (each with the gap below its card), up to five: a
    // short list does not scroll; a longer one does.
    const int shownRows = std::min<int>(int(batches.size()), 5);
    // Example: three batches give three row heights plus the frame on both sides. Eight batches
    // still give five rows, and the rest scroll.
    m_list->setFixedHeight(shownRows * BatchChoiceDelegate::rowHeight() + 2 * m_list->frameWidth());
    layout->addWidget(m_list, 1);
}

Task<std::optional<BatchRecord>> BatchChoiceSheet::choose(const QWidget* context, const QList<BatchRecord>& batches)
{
    return BottomSheet::show(context, new BatchChoiceSheet(batches))
        .then(context, [batches](const QVariant& chosen) -> std::optional<BatchRecord> {
            bool ok = false;
            const int index = chosen.toInt(&ok);
            // An invalid result (the sheet closed without a choice), a non-integer, or an index
            // outside the list all give `nullopt`.
            if (!chosen.isValid() || !ok || index < 0 || index >= batches.size())
                return std::nullopt;
            return batches[index];
        });
}
