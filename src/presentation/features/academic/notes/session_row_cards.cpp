/*
 * Feeds a CardListView the sessions of a batch's notes and paints each one as a card. The list
 * model holds a guarded pointer to the BatchNotesModel and a count taken in setRows, and data()
 * checks a row against both that count and the live session dates. The delegate reads the title
 * through the display role and the summary through summaryRole. It lays a badged note icon, the
 * two text lines and an arrow across a card of fixed height, faded and shifted while the card
 * comes in.
 */
#include "presentation/features/academic/notes/session_row_cards.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

namespace {

// Side of the tinted square behind the note icon; the icon itself and the trailing arrow are drawn
// 24 pixels square.
constexpr int iconBox = 44;
constexpr int iconSize = 24;
constexpr int arrowSize = 24;

} // namespace

void SessionRowListModel::setRows(const BatchNotesModel* notes, bool isStudent)
{
    // The reset brackets the swap of pointer, count and role, so attached views drop their cached
    // rows and ask rowCount again.
    beginResetModel();
    m_notes = notes;
    // The count is a snapshot: if `notes` changes without another setRows call, it can fall out of
    // step with the live list.
    m_count = notes ? int(notes->sessionDates().size()) : 0;
    m_isStudent = isStudent;
    endResetModel();
}

// An empty row comes back when no notes are set or the notes object has been destroyed, since the
// QPointer clears itself then.
SessionNotesRow SessionRowListModel::rowAt(int row) const { return m_notes ? m_notes->rowAt(row) : SessionNotesRow{}; }

int SessionRowListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !m_notes ? 0 : m_count; }

QVariant SessionRowListModel::data(const QModelIndex& index, int role) const
{
    // Both the snapshot count and the live session list bound the row, so an index past either one
    // yields an empty QVariant.
    if (!index.isValid() || !m_notes || index.row() >= m_count || index.row() >= m_notes->sessionDates().size())
        return {};
    // The title is built from a row holding only the day and empty note lists, so reading it does
    // not gather the session's notes the way rowAt does.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return SessionNotesRow{m_notes->sessionDates().at(index.row()), {}, {}}.title();
    // The summary goes through rowAt, which gathers the row's notes, and depends on the role given
    // to setRows.
    if (role == summaryRole)
        return rowAt(index.row()).summary(m_isStudent);
    return {};
}

QSize SessionRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every card is rowHeight tall and as wide as the option's rect.
    return {option.rect.width(), rowHeight};
}

void SessionRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A value of 0 or less means the card has not started to appear, so nothing is painted for it.
    const qreal shown = entrance(option, index);
    if (shown <= 0)
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    const bool hovered = option.state & QStyle::State_MouseOver;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // Coming in: faded, and to the right by up to a tenth of its width.
    painter->setOpacity(shown);
    // For example, at shown 0.5 on a 600-pixel-wide card, the card sits (1 − 0.5) × 600 / 10 = 30
    // pixels right, at half opacity.
    painter->translate((1 - shown) * box.width() / 10.0, 0);
    paintCard(*painter, box, option.widget, hovered);

    // The badge, the text block and the arrow all centre on the same line, box.center().y() + 0.5.
    const QRectF badge(box.left() + Spacing::lg, box.center().y() + 0.5 - iconBox / 2.0, iconBox, iconBox);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(AppColors::primary, 0.15));
    painter->drawRoundedRect(badge, Radius::md, Radius::md);
    Icons::paint(*painter, AppIcon::eventNote, QRectF(badge.center() - QPointF(iconSize / 2.0, iconSize / 2.0), QSizeF(iconSize, iconSize)),
                 theme.accentText());

    const qreal left = badge.right() + Spacing::md;
    // The text gets the width between the badge and the arrow, keeping Spacing::lg at the card's
    // right edge and Spacing::sm before the arrow.
    const qreal width = box.right() - Spacing::lg - arrowSize - Spacing::sm - left;
    const QFont titleFont = AppFonts::font(TextRole::heading);
    const QFont summaryFont = AppFonts::font(TextRole::body);
    // Title line, gap and summary line are measured together so the pair can be centred as one
    // block.
    const qreal textHeight = lineHeight(titleFont) + Spacing::xxs + lineHeight(summaryFont);
    qreal y = box.center().y() + 0.5 - textHeight / 2;
    // Each text is limited to one line, and what drawLines returns is added to y so the summary
    // starts below the title.
    y += drawLines(*painter, rowLines(option, index, 0, index.data(Qt::DisplayRole).toString(), width, titleFont, 1), {left, y}, width,
                   titleFont, theme.textColor());
    y += Spacing::xxs;
    drawLines(*painter, rowLines(option, index, 1, index.data(SessionRowListModel::summaryRole).toString(), width, summaryFont, 1),
              {left, y}, width, summaryFont, theme.textColor70());

    Icons::paint(*painter, AppIcon::chevronRight,
                 QRectF(box.right() - Spacing::lg - arrowSize, box.center().y() + 0.5 - arrowSize / 2.0, arrowSize, arrowSize),
                 theme.textColor54());
    // Restoring undoes the opacity, translation, pen and brush, so the next row starts from the
    // view's own painter state.
    painter->restore();
}
