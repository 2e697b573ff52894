/*
 * Supplies the model and the card painting for a role's account list. UserListModel mirrors the
 * store's list through RecordListModel, adds a trailing spinner row while more pages may come, and
 * tracks the single swiped-open row as a persistent index. UserRowDelegate reads the model's
 * spinner and revealed roles to size and paint each row. Its `actions` gives the rects it paints
 * the buttons in. Card backgrounds are cached in QPixmapCache by size, colours, hover and pixel
 * ratio, so cards of the same role and size share one picture.
 */
#include "presentation/features/admin/users/user_rows.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

constexpr int userRowPadding = Spacing::lg;
// The avatar is 48 pixels across, centred vertically in the card.
constexpr int avatarRadius = 24;
// Spinner rows are shorter than the 96-pixel account rows.
constexpr int spinnerRowHeight = 56;

// A card's background drawn once and kept: antialiased rounded outlines are
// the most of a row's painting, and every row of a role looks the same.
QPixmap cardPicture(QSize size, const QColor& colour, const QColor& glass, bool hovered, qreal ratio)
{
    // Every input that changes the pixels is in the key, including the ratio, so a denser screen
    // gets its own copy.
    const QString key = QStringLiteral("userCard:%1x%2:%3:%4:%5:%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(colour.rgba())
                            .arg(glass.rgba())
                            .arg(int(hovered))
                            .arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // Sized in device pixels but tagged with the ratio: at 2.0 a 300×80 card is drawn into 600×160
    // pixels and still paints at 300×80.
    picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset keeps the 1-pixel outline inside the pixmap instead of clipping it at
    // the edges.
    card.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), Radius::lg, Radius::lg);
    painter.fillPath(card, glass);
    // The role's tint is laid over the glass, a little stronger while the mouse is over the card.
    painter.fillPath(card, withOpacity(colour, hovered ? 0.09 : 0.05));
    painter.setPen(QPen(withOpacity(colour, 0.3), 1));
    painter.drawPath(card);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colour, 0.15));
    // This circle must sit where `paint` places the avatar letter; both use the padding and radius
    // above.
    painter.drawEllipse(QRectF(userRowPadding, size.height() / 2.0 - avatarRadius, 2 * avatarRadius, 2 * avatarRadius));
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

QColor roleColor(const UserRecord& user)
{
    // A missing role counts as unknown and falls through with student to blue.
    switch (user.role().value_or(UserRole::unknown)) {
    case UserRole::tutor:
        return AppColors::amber;
    case UserRole::mentor:
        return AppColors::emerald;
    case UserRole::admin:
        return AppColors::error;
    case UserRole::student:
    case UserRole::unknown:
        break;
    }
    return AppColors::blue;
}

void UserListModel::setUsers(const QList<UserRecord>& users, bool showsSpinner)
{
    // The spinner row stays after the users' rows while it shows.
    const int spinnerRow = int(records().size());
    // The spinner is removed before the records change, while its row is still the old record
    // count. Removing it afterwards would name the wrong row.
    if (m_showsSpinner && !showsSpinner) {
        beginRemoveRows({}, spinnerRow, spinnerRow);
        m_showsSpinner = false;
        endRemoveRows();
    }
    // What the server sent, row by row: a next page is inserted, so the view keeps its place.
    updateRecords(users);
    // Inserted after the update, at the new record count, so it stays last.
    if (showsSpinner && !m_showsSpinner) {
        beginInsertRows({}, int(records().size()), int(records().size()));
        m_showsSpinner = true;
        endInsertRows();
    }
}

void UserListModel::setRevealedRow(int row)
{
    // Any row that is not an account, such as the spinner, -1 or out of range, closes the open row
    // instead.
    if (!isUserRow(row))
        row = -1;
    const int before = revealedRow();
    if (row == before)
        return;
    // A persistent index follows its row as pages are inserted. It turns invalid when that
    // account's row is removed, which makes revealedRow -1.
    m_revealed = row >= 0 ? QPersistentModelIndex(index(row)) : QPersistentModelIndex();
    // Old and new rows both repaint and -1 is skipped: opening row 3 from none emits one change,
    // moving from 3 to 5 emits two.
    for (const int changed : {before, row}) {
        if (changed >= 0)
            Q_EMIT dataChanged(index(changed), index(changed), {isRevealedRole});
    }
}

int UserListModel::rowCount(const QModelIndex& parent) const
{
    // Example: 40 accounts with the spinner give 41 rows, the spinner being row 40.
    return parent.isValid() ? 0 : int(records().size()) + (m_showsSpinner ? 1 : 0);
}

QVariant UserListModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range rows answer nothing.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (isUserRow(index.row()))
        return role == isRevealedRole ? QVariant(index.row() == revealedRow()) : RecordListModel::data(index, role);
    // Only the spinner row reaches here.
    switch (role) {
    case isSpinnerRole:
        return true;
    case isRevealedRole:
        return false;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QStringLiteral("Loading more");
    default:
        return {};
    }
}

QVariant UserListModel::dataOf(const UserRecord& user, int role) const
{
    switch (role) {
    case isSpinnerRole:
        return false;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return user.name().value_or(QString());
    default:
        return {};
    }
}

QSize UserRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Each row's height comes from the model's spinner flag, 56 or 96 pixels; the width follows
    // the view.
    return {option.rect.width(), index.data(UserListModel::isSpinnerRole).toBool() ? spinnerRowHeight : rowHeight};
}

QList<CardAction> UserRowDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    // Closed cards report no actions, so nothing is painted over them.
    if (!index.data(UserListModel::isRevealedRole).toBool())
        return {};
    const QRect box = cardRect(row);
    // Example: a card at x 0 and 400 wide gives a 180-wide area from x 220 to 399. Edit takes 90
    // and delete the other 90; at 181, delete takes 91, so the pair always fills the area.
    const int width = int(box.width() * actionsShare);
    const QRect area(box.right() - width + 1, box.top(), width, box.height());
    const QRect editRect(area.left(), area.top(), width / 2, area.height());
    return {{edit, editRect}, {remove, QRect(editRect.right() + 1, area.top(), width - width / 2, area.height())}};
}

void UserRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeContextExtension theme(option.widget);
    // Every early return below restores first, keeping the painter's save and restore paired.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    if (index.data(UserListModel::isSpinnerRole).toBool()) {
        // Three dots: more pages are on their way.
        const QPointF centre = QRectF(option.rect).center();
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppColors::primary);
        // Three dots of radius 4, 14 pixels apart, centred in the row.
        for (int dot = -1; dot <= 1; ++dot)
            painter->drawEllipse(centre + QPointF(dot * 14, 0), 4, 4);
        painter->restore();
        return;
    }
    const auto* model = qobject_cast<const UserListModel*>(index.model());
    // Guards against rows that are neither spinner nor account.
    if (!model || !model->isUserRow(index.row())) {
        painter->restore();
        return;
    }
    const UserRecord& user = model->userAt(index.row());
    const QColor colour = roleColor(user);
    const QRectF box = cardRect(option.rect);
    // One value drives both fade and slide: at 0.5 the card is half transparent and shifted 20
    // pixels right; at 1 it sits in place.
    const qreal opacity = entrance(option, index);
    painter->setOpacity(opacity);
    painter->translate((1 - opacity) * 40, 0);

    // The glass card, edged and tinted in the role's colour, and the avatar's circle.
    const bool mouseOver = option.state.testFlag(QStyle::State_MouseOver);
    // Without a widget the ratio falls back to 1.0.
    painter->drawPixmap(box.topLeft(), cardPicture(box.size().toSize(), colour, theme.glassBg(), mouseOver,
                                                   option.widget ? option.widget->devicePixelRatioF() : 1.0));
    const QRectF avatar(box.left() + userRowPadding, box.center().y() - avatarRadius, 2 * avatarRadius, 2 * avatarRadius);
    const QFont letterFont = AppFonts::font(TextRole::heading);
    painter->setFont(letterFont);
    painter->setPen(colour);
    // The avatar shows the first letter of the role's text, or nothing if it is missing.
    painter->drawText(avatar, Qt::AlignCenter, user.roleText().value_or(QString()).left(1));

    const qreal left = avatar.right() + userRowPadding;
    const qreal width = box.right() - userRowPadding - left;
    const QFont nameFont = AppFonts::font(FontTokens::cardTitle);
    const QFont phoneFont = AppFonts::font(FontTokens::detail);
    // Starts the name and phone lines, with their 4-pixel gap, so the pair is centred vertically
    // in the card.
    qreal y = box.center().y() - (lineHeight(nameFont) + lineHeight(phoneFont) + 4) / 2;
    // y moves down by what drawLines returns plus the 4-pixel gap before the phone line.
    y += drawLines(*painter, rowLines(option, index, 0, user.name().value_or(QString()), width, nameFont, 1), {left, y}, width, nameFont,
                   theme.textColor()) + 4;
    drawLines(*painter, rowLines(option, index, 1, user.phone().value_or(QStringLiteral("No phone number")), width, phoneFont, 1), {left, y},
              width, phoneFont, theme.textColor70());

    // The uncovered actions, over the card's end.
    const QList<CardAction> uncovered = actions(option.rect, index);
    const std::optional<int> hovered = hoveredAction(option, index);
    // The list is empty unless the row is revealed, so closed cards skip this loop.
    for (const CardAction& action : uncovered) {
        const bool isEdit = action.id == edit;
        const QColor fill = isEdit ? AppColors::blue : AppColors::error;
        QPainterPath place;
        // Each button is inset 2 pixels, leaving a 4-pixel gap between edit and delete.
        place.addRoundedRect(QRectF(action.rect).adjusted(2, 2, -2, -2), Radius::md, Radius::md);
        painter->fillPath(place, hovered == action.id ? fill.darker(115) : fill);
        // The 20-pixel icon ends at the button's vertical centre, and the label begins 2 pixels
        // below it.
        const QRectF icon(action.rect.center().x() - 10, action.rect.center().y() - 20, 20, 20);
        Icons::paint(*painter, isEdit ? AppIcon::pencil : AppIcon::bin, icon, AppColors::onAccent);
        painter->setFont(phoneFont);
        painter->setPen(AppColors::onAccent);
        painter->drawText(QRectF(action.rect.left(), icon.bottom() + 2, action.rect.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                          isEdit ? QStringLiteral("Edit") : QStringLiteral("Delete"));
    }
    painter->restore();
}
