/*
 * Turns user records into checklist rows, keeps which rows a search shows and which people are
 * ticked, and paints each row. Each person's texts are read once into `m_candidates`, and
 * `m_shown` maps every visible row to an index there, so a search only rebuilds that list of
 * indices. Ticks are kept by identifier, in a set for lookups and a list for the order ticked, so
 * they are untouched by a search. The delegate asks the model for a row's tick, name and address,
 * and sizes every row by whether anyone has an address.
 */
#include "presentation/features/admin/batches/people_checklist.h"

#include "core/text/outside_text.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <numeric>

PeopleChecklistModel::Person PeopleChecklistModel::personOf(const UserRecord& user)
{
    // The name and the address are the server's: a line each.
    QString name = OutsideText::cut(user.name().value_or(QString()), OutsideText::lineChars);
    // The key is taken before `name` is moved into the Person below; read after the move, it would
    // no longer hold the name.
    QString key = name.toLower();
    // A user with no identifier, name or address gets an empty text in its place.
    return Person{.id = user.id().value_or(QString()),
                  .name = std::move(name),
                  .email = OutsideText::cut(user.email().value_or(QString()), OutsideText::lineChars),
                  .key = std::move(key)};
}

namespace {

QList<PeopleChecklistModel::Person> peopleOf(const QList<UserRecord>& users)
{
    QList<PeopleChecklistModel::Person> people;
    people.reserve(users.size());
    for (const UserRecord& user : users)
        people.append(PeopleChecklistModel::personOf(user));
    return people;
}

} // namespace

PeopleChecklistModel::PeopleChecklistModel(QList<Person> people, const QStringList& ticked, QObject* parent)
    : QAbstractListModel(parent), m_candidates(std::move(people)), m_chosen(ticked), m_ticked(ticked.begin(), ticked.end())
{
    // Every candidate starts shown, in order: three people give the indices {0, 1, 2}.
    m_shown.resize(m_candidates.size());
    std::iota(m_shown.begin(), m_shown.end(), 0);
    // Fixed for the model's life, so every row keeps one height whatever the search leaves.
    m_hasEmails = std::any_of(m_candidates.cbegin(), m_candidates.cend(), [](const Person& person) { return !person.email.isEmpty(); });
}

PeopleChecklistModel::PeopleChecklistModel(const QList<UserRecord>& people, const QStringList& ticked, QObject* parent)
    : PeopleChecklistModel(peopleOf(people), ticked, parent)
{
}

void PeopleChecklistModel::setQuery(const QString& text)
{
    const QString query = text.toLower();
    // Comparing the lower-cased texts means "Ann" after "ann" changes nothing and sends no reset.
    if (query == m_query)
        return;
    // A query that holds the last one can only leave fewer of the rows shown.
    const bool narrows = query.contains(m_query);
    QList<int> shown;
    shown.reserve(narrows ? m_shown.size() : m_candidates.size());
    // "an" after "a" scans only the rows "a" left, while "b" after "a" scans every candidate;
    // after the empty query, every query narrows and the shown rows are all the candidates.
    if (narrows) {
        for (const int candidate : std::as_const(m_shown)) {
            if (m_candidates.at(candidate).key.contains(query))
                shown.append(candidate);
        }
    } else {
        for (int candidate = 0; candidate < m_candidates.size(); ++candidate) {
            if (m_candidates.at(candidate).key.contains(query))
                shown.append(candidate);
        }
    }
    // A full reset rather than row insertions and removals, so views read the whole list again.
    beginResetModel();
    m_query = query;
    m_shown = std::move(shown);
    endResetModel();
}

bool PeopleChecklistModel::isTicked(int row) const
{
    // Out-of-range rows count as unticked; the tick follows the identifier, not the row.
    return row >= 0 && row < m_shown.size() && m_ticked.contains(candidateAt(row).id);
}

void PeopleChecklistModel::toggle(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const QString id = candidateAt(row).id;
    // Unticking drops the identifier from both the set and the list; ticking appends it, so
    // `m_chosen` stays in the order ticked.
    if (m_ticked.remove(id))
        m_chosen.removeOne(id);
    else {
        m_ticked.insert(id);
        m_chosen.append(id);
    }
    // A person listed twice shows the tick on both rows.
    Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1), {Qt::CheckStateRole});
    Q_EMIT toggled(id);
}

int PeopleChecklistModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant PeopleChecklistModel::data(const QModelIndex& index, int role) const
{
    // A row past the shown ones, as a view may ask for just after a reset, gives an empty value.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return candidateAt(index.row()).name;
    case Qt::CheckStateRole:
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

namespace {

// The side of the tick box's square, in pixels.
constexpr int tickBox = 24;

} // namespace

QSize PeopleChecklistDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const PeopleChecklistModel*>(index.model());
    // Without a checklist model, the row takes the height of a row with an address.
    return {option.rect.width(), model ? rowHeightOf(*model) : rowHeight};
}

void PeopleChecklistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const PeopleChecklistModel*>(index.model());
    // Paints nothing for another model or a row the search has just removed.
    if (!model || index.row() >= model->rowCount())
        return;
    const QFont nameFont = AppFonts::font(FontTokens::checklistTitle);
    const QFont emailFont = AppFonts::font(FontTokens::detail);
    const ThemeContextExtension theme(option.widget);
    const bool ticked = model->isTicked(index.row());
    const QRect row = cardRect(option.rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // The card is tinted when ticked, hovered or focused, twice as strongly when ticked.
    if (ticked || (option.state & QStyle::State_MouseOver) || (option.state & QStyle::State_HasFocus)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(AppColors::primary, ticked ? 0.10 : 0.05));
        painter->drawRoundedRect(QRectF(row), 10, 10);
    }
    // The tick box sits 10 pixels in and is centred on the row: a row centred at y 28 gives it a
    // top of 28.5 − 12 = 16.5.
    const QRectF tick(row.left() + 10, row.center().y() + 0.5 - tickBox / 2.0, tickBox, tickBox);
    Icons::paint(*painter, ticked ? AppIcon::checkBox : AppIcon::checkBoxBlank, tick, ticked ? AppColors::primary : theme.textColor60());

    const qreal left = tick.right() + 14;
    const qreal width = row.right() - 10 - left;
    // The text block is centred as one: the name plus an address line whenever any row has
    // addresses, so a person without one keeps the name at the same height as the others.
    const qreal height = lineHeight(nameFont) + (model->hasEmails() ? lineHeight(emailFont) : 0);
    qreal y = row.center().y() + 0.5 - height / 2;
    // `y` moves down by what `drawLines` returns, so the address is drawn below the name.
    y += drawLines(*painter, {QFontMetricsF(nameFont).elidedText(model->nameAt(index.row()), Qt::ElideRight, width)}, {left, y},
                   width, nameFont, theme.textColor());
    if (model->hasEmails())
        drawLines(*painter, {QFontMetricsF(emailFont).elidedText(model->emailAt(index.row()), Qt::ElideRight, width)}, {left, y}, width,
              emailFont, theme.textColor60());
    painter->restore();
}
