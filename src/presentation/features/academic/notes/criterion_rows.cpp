/*
 * Supplies a session's criteria to CardListViews and draws them in two ways. CriterionListModel
 * keeps two parallel lists, the criterion texts and their values, and gives the text under the
 * display role and the value under valueRole. CriterionChoiceDelegate measures and paints each
 * row's Yes/No pair through a hidden radio button, so the widget style sets their size and look.
 * The rectangles from its actions() serve both for painting and for hit-testing.
 * CriterionMarkDelegate paints an icon for each value instead. fitListToRows attaches a RowsHeight
 * object, which re-fits the list's height when the model resets, gains or loses rows, or when the
 * viewport is resized.
 */
#include "presentation/features/academic/notes/criterion_rows.h"

#include "core/text/outside_text.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace {

// The side in pixels of the mark delegate's icon, and the width kept free for it to the left of
// the text.
constexpr int markSize = 20;
// The gap between the Yes and No choices, and between the text and the choices.
constexpr int choiceGap = 6;

// Both delegates measure and paint with this same font, so the heights from cardHeight match what
// paint draws.
QFont criterionFont() { return AppFonts::font(TextRole::body); }

const QString& yesLabel()
{
    // Built once on first use; this same string is measured in choiceSize and painted, so the
    // measured widths always match the drawn labels.
    static const QString label = QStringLiteral("Yes (Y)");
    return label;
}

const QString& noLabel()
{
    static const QString label = QStringLiteral("No (N)");
    return label;
}

// With no widget, measuring and drawing use the application's style.
const QStyle* styleOf(const QWidget* widget) { return widget ? widget->style() : QApplication::style(); }

// Keeps its list as tall as the rows at the list's width, up to a bound.
class RowsHeight : public QObject {
public:
    // Parented to the list, so it is deleted with it. Only the model set at this moment gets
    // connected, so the list's model must be set before fitListToRows is called. The viewport is
    // watched because its width drives the text wrapping.
    RowsHeight(CardListView* list, int maxHeight) : QObject(list), m_list(list), m_maxHeight(maxHeight)
    {
        list->viewport()->installEventFilter(this);
        if (QAbstractItemModel* model = list->model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &RowsHeight::fit);
            connect(model, &QAbstractItemModel::rowsInserted, this, &RowsHeight::fit);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &RowsHeight::fit);
        }
        // Fits at once, so the height is right before any model signal or resize arrives.
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A narrower or wider viewport re-wraps the text and changes row heights; the event still
        // passes on unchanged.
        if (event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    // Sums the card heights at the viewport width until the sum reaches the bound. Example: bound
    // 360 and rows of 100 each; the loop stops after 4 rows at 400, and the height becomes 360
    // plus the frame.
    void fit()
    {
        const QAbstractItemModel* model = m_list->model();
        const CardDelegate* delegate = m_list->cardDelegate();
        if (!model || !delegate)
            return;
        const int width = m_list->viewport()->width();
        int total = 0;
        // Only until the bound is reached: a long list scrolls.
        for (int row = 0; row < model->rowCount() && total < m_maxHeight; ++row)
            total += delegate->cardHeight(model->index(row, 0), width);
        // The frame is the list's height minus its viewport's, for example a border of 1 on each
        // side gives 2; it is clamped to 0 in case the viewport is not laid out yet.
        const int frame = m_list->height() - m_list->viewport()->height();
        const int height = qMin(m_maxHeight, total) + qMax(0, frame);
        // Setting the height only when it differs keeps the resize that setFixedHeight itself
        // causes from setting it again and again.
        if (m_list->minimumHeight() != height || m_list->maximumHeight() != height)
            m_list->setFixedHeight(height);
    }

    CardListView* m_list;
    int m_maxHeight;
};

} // namespace

// A reset makes views drop their cached rows and measure again; `values` may be shorter than
// `criteria`.
void CriterionListModel::setRows(const QStringList& criteria, const QStringList& values)
{
    beginResetModel();
    m_criteria = criteria;
    m_values = values;
    endResetModel();
}

// Out-of-range rows and unchanged values do nothing, so no dataChanged is emitted for them. A
// short value list is padded with empty strings first. Example: 3 criteria with values ["Y"];
// setValue(2, "N") gives ["Y", "", "N"].
void CriterionListModel::setValue(int row, const QString& value)
{
    if (row < 0 || row >= m_criteria.size() || valueAt(row) == value)
        return;
    while (m_values.size() <= row)
        m_values.append(QString());
    m_values[row] = value;
    Q_EMIT dataChanged(index(row), index(row), {valueRole});
}

// A flat list: any valid parent has no children.
int CriterionListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_criteria.size()); }

QVariant CriterionListModel::data(const QModelIndex& index, int role) const
{
    // A row past the criteria gives no data; the text serves as both the display text and the
    // accessible text.
    if (!index.isValid() || index.row() >= m_criteria.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_criteria.at(index.row());
    if (role == valueRole)
        return valueAt(index.row());
    return {};
}

// Created on first use and parented to the delegate's parent when that parent is a widget. It is
// kept off screen, and its object name lets style sheets reach it. It is polished on every call so
// its font and palette are already the styled ones when measured.
const QWidget* CriterionChoiceDelegate::radio() const
{
    if (!m_radio) {
        m_radio = new QRadioButton(qobject_cast<QWidget*>(parent()));
        m_radio->setObjectName(QStringLiteral("choiceLook"));
        m_radio->setAttribute(Qt::WA_DontShowOnScreen);
        m_radio->hide();
    }
    m_radio->ensurePolished();
    return m_radio;
}

// The label's size from itemTextRect, with the mnemonic flag the widget style uses for buttons, is
// grown by sizeFromContents into the full button size, indicator and spacing included, in the
// hidden radio's font.
QSize CriterionChoiceDelegate::choiceSize(const QString& label) const
{
    const QWidget* widget = radio();
    const QStyle* style = styleOf(widget);
    const QFontMetrics metrics(widget ? widget->font() : QApplication::font());
    QStyleOptionButton option;
    option.text = label;
    option.fontMetrics = metrics;
    const QSize text = style->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, false, label).size();
    return style->sizeFromContents(QStyle::CT_RadioButton, &option, text, widget);
}

// Leaves Spacing::xs free below each card as the gap between rows; cardHeight adds the same xs
// back.
QRect CriterionChoiceDelegate::cardRect(const QRect& row) const { return row.adjusted(0, 0, 0, -Spacing::xs); }

// No is placed against the card's right edge and Yes to its left after choiceGap, both centred
// vertically; every row gets the same places. Example: box.right() 299 and No 60 wide puts No's
// left at 240; a Yes 64 wide starts at 240 - 6 - 64 = 170.
QList<CardAction> CriterionChoiceDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    Q_UNUSED(index);
    const QRect box = cardRect(row);
    const QSize noSize = choiceSize(noLabel());
    const QSize yesSize = choiceSize(yesLabel());
    const QRect noBox(box.right() + 1 - noSize.width(), box.center().y() + 1 - noSize.height() / 2, noSize.width(), noSize.height());
    const QRect yesBox(noBox.left() - choiceGap - yesSize.width(), box.center().y() + 1 - yesSize.height() / 2, yesSize.width(),
                       yesSize.height());
    return {CardAction{yes, yesBox}, CardAction{no, noBox}};
}

// The text gets the width left after both choices and one gap, at least 20. The height is the
// larger of the wrapped lines times the line height and the taller choice, plus the xs gap.
// Example: 2 lines of 18 next to 20-high choices gives 36 + xs.
int CriterionChoiceDelegate::cardHeight(const QModelIndex& index, int width) const
{
    const int choices = choiceSize(yesLabel()).width() + choiceGap + choiceSize(noLabel()).width();
    const qreal textWidth = qMax(20, width - choices - choiceGap);
    const QStringList lines = wrapTitle(index.data().toString(), textWidth, criterionFont());
    const int text = int(std::ceil(lines.size() * lineHeight(criterionFont())));
    return qMax(text, qMax(choiceSize(yesLabel()).height(), choiceSize(noLabel()).height())) + Spacing::xs;
}

QSize CriterionChoiceDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return measuredSize(option, index);
}

// Draws the wrapped text, centred vertically in the space left of Yes, then each choice as a radio
// button.
void CriterionChoiceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* widget = radio();
    const QStyle* style = styleOf(widget);
    const QRect box = cardRect(option.rect);
    const QList<CardAction> places = actions(option.rect, index);
    // The first action is Yes (actions lists it first), so the text ends one gap before it.
    const int textRight = places.first().rect.left() - choiceGap;
    const QStringList lines = rowLines(option, index, 0, index.data().toString(), qMax(20, textRight - box.left()), criterionFont(),
                                       maxTitleLines);
    const qreal textHeight = lines.size() * lineHeight(criterionFont());
    drawLines(*painter, lines, {qreal(box.left()), box.top() + qMax<qreal>(0, (box.height() - textHeight) / 2)}, textRight - box.left(),
              criterionFont(), ThemeContextExtension(option.widget).textColor());

    const QString value = index.data(CriterionListModel::valueRole).toString();
    const std::optional<int> hovered = hoveredAction(option, index);
    for (const CardAction& place : places) {
        QStyleOptionButton choice;
        if (widget) {
            choice.palette = widget->palette();
            choice.direction = widget->layoutDirection();
            choice.fontMetrics = widget->fontMetrics();
        }
        choice.rect = place.rect;
        choice.text = place.id == yes ? yesLabel() : noLabel();
        // "Y" turns Yes on and "N" turns No on; any other value, empty included, leaves both off.
        const bool on = value == (place.id == yes ? QLatin1String("Y") : QLatin1String("N"));
        choice.state = QStyle::State_Enabled | QStyle::State_Active | (on ? QStyle::State_On : QStyle::State_Off);
        if (hovered == place.id)
            choice.state |= QStyle::State_MouseOver;
        // The font is set inside save/restore so it does not carry over to the next row's
        // painting.
        painter->save();
        painter->setFont(widget ? widget->font() : QApplication::font());
        style->drawControl(QStyle::CE_RadioButton, &choice, painter, widget);
        painter->restore();
    }
}

// Leaves Spacing::sm below each card as the gap between rows; cardHeight adds it back.
QRect CriterionMarkDelegate::cardRect(const QRect& row) const { return row.adjusted(0, 0, 0, -Spacing::sm); }

// The text gets the width minus the icon and an xs gap. The height is the larger of markSize and
// the wrapped lines times the line spacing, plus sm. Example: 3 lines of 17 gives 51 + sm.
int CriterionMarkDelegate::cardHeight(const QModelIndex& index, int width) const
{
    const qreal textWidth = qMax(20, width - markSize - Spacing::xs);
    const QStringList lines = wrapTitle(index.data().toString(), textWidth, criterionFont());
    return qMax(markSize, int(std::ceil(lines.size() * QFontMetricsF(criterionFont()).lineSpacing()))) + Spacing::sm;
}

QSize CriterionMarkDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return measuredSize(option, index);
}

// The icon and the text are each centred vertically in the taller of the two. Example: text 40
// high puts the 20-pixel icon at 10 from the card's top and the text at 0.
void CriterionMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    const QString value = index.data(CriterionListModel::valueRole).toString();
    AppIcon icon = AppIcon::helpOutline;
    QColor color = theme.textColor70();
    if (value == QLatin1String("Y")) {
        icon = AppIcon::checkCircle;
        color = AppColors::success;
    } else if (value == QLatin1String("N")) {
        icon = AppIcon::cancel;
        color = AppColors::danger;
    }
    const qreal textWidth = qMax(20, box.width() - markSize - Spacing::xs);
    const QStringList lines = rowLines(option, index, 0, index.data().toString(), textWidth, criterionFont(), maxTitleLines);
    const qreal textHeight = lines.size() * lineHeight(criterionFont());
    const qreal height = qMax<qreal>(markSize, textHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    Icons::paint(*painter, icon, QRectF(box.left(), box.top() + (height - markSize) / 2, markSize, markSize), color);
    painter->restore();
    drawLines(*painter, lines, {qreal(box.left() + markSize + Spacing::xs), box.top() + (height - textHeight) / 2}, textWidth,
              criterionFont(), theme.textColor());
}

// The object lives as the list's child, so the list's lifetime decides how long the fitting lasts.
void fitListToRows(CardListView* list, int maxHeight) { new RowsHeight(list, maxHeight); }
