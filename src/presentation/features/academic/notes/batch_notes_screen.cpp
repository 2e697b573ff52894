/*
 * Shows a batch's notes as a list of session cards fed by BatchNotesModel. It rebuilds the row
 * model each time a load ends and opens a session's page when a card is clicked.
 */
#include "presentation/features/academic/notes/batch_notes_screen.h"

#include "core/text/outside_text.h"
#include "core/app_scope.h"
#include "presentation/features/academic/notes/batch_notes_model.h"
#include "presentation/features/academic/notes/session_notes_screen.h"
#include "presentation/features/academic/notes/session_row_cards.h"
#include "providers/auth_provider.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/navigation/navigator.h"

#include <QPointer>

namespace {

constexpr int entranceStaggerMs = 100;
constexpr int entranceMs = 400;

} // namespace

BatchNotesScreen::BatchNotesScreen(const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Notes: ") + OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars),
                    .isEmbedded = isEmbedded,
                    .onBack = std::move(onBack)},
                   parent),
      m_model(new BatchNotesModel(batch, this)), m_rows(new SessionRowListModel(this)), m_list(new CardListView),
      m_body(new CardListBody(m_list, QStringLiteral("No sessions with notes found")))
{
    setObjectName(QStringLiteral("batchNotesScreen"));
    m_list->setObjectName(QStringLiteral("sessionList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new SessionRowDelegate(m_list));
    m_list->setUniformItemSizes(true);
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) { openSession(index.row()); });
    setBody(m_body);

    // Connected before load(), so the loading state announced by load reaches render.
    connect(m_model, &BatchNotesModel::changed, this, &BatchNotesScreen::render);
    m_model->load();
}

void BatchNotesScreen::render()
{
    // True only on the change from loading to not loading. For example, changed with isLoading
    // true, then changed with false, plays the entrance once per finished load.
    const bool loaded = m_wasLoading && !m_model->isLoading();
    m_wasLoading = m_model->isLoading();
    // The role is read at each build, without listening for changes; a user
    // without a role sees the staff's summaries.
    if (!m_model->isLoading())
        m_rows->setRows(m_model, AppScope::read<AuthProvider>(this).userRole() == UserRole::student);
    m_body->showState(m_model->isLoading());
    if (loaded && m_rows->rowCount() > 0)
        m_list->playEntrance(entranceStaggerMs, entranceMs);
}

void BatchNotesScreen::openSession(int row)
{
    // The session's notes as they are now: the page keeps these lists.
    const SessionNotesRow session = m_rows->rowAt(row);
    // The page's refresh reloads through a guarded pointer, so a refresh after this screen and its
    // model are destroyed does nothing.
    QPointer<BatchNotesModel> model = m_model;
    Navigator::of(this).push(new SessionNotesScreen({.batchId = m_model->batchId(),
                                                     .batchName = m_model->batch().name().value_or(QString()),
                                                     .sessionDate = session.sessionDate,
                                                     .teacherNotes = session.teacherNotes,
                                                     .studentNotes = session.studentNotes,
                                                     .onRefresh = [model] {
                                                         if (model)
                                                             model->load();
                                                     }}));
}
