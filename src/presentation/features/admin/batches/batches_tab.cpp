/*
 * Builds the batches page: a card list inside an AsyncView, with a search bar floating over its
 * bottom edge. The page model is created on the first show, and each of its `changed` signals
 * re-renders the cards, the empty or failure state and the bar. Clicks, card menus and long
 * presses open sheets, dialogs and screens. Those call back into the model, and the model's
 * answers come back as message-bar texts. Dialogs that choose from courses, tutors or students
 * wait for the model's lists through afterLists before opening.
 */
#include "presentation/features/admin/batches/batches_tab.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/admin/batches/admin_batch_detail_screen.h"
#include "presentation/features/admin/batches/batch_cards.h"
#include "presentation/features/admin/batches/batch_categories_tab.h"
#include "presentation/features/admin/batches/batch_details_sheet.h"
#include "presentation/features/admin/batches/batch_form_dialog.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/batches/people_checklist.h"
#include "presentation/features/admin/batches/student_dialogs.h"
#include "presentation/features/admin/stores/batch_bloc.h"
#include "presentation/features/admin/stores/batch_category_bloc.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/typed_name_delete_dialog.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The bar's fixed height and widest width; placeBar and the layout's bottom margin both use the
// height.
constexpr int barHeight = 60;
constexpr int barMaxWidth = 560;
// Card i comes in over 400 ms after (i mod 10) * 50 ms.
constexpr int cardEntranceMs = 400;
// With the cycle of 10, card 12 waits 100 ms, the same as card 2.
constexpr int cardStaggerMs = 50;
constexpr int cardStaggerCycle = 10;

} // namespace

// m_body wraps m_list, so the list is shown, hidden or replaced by the empty and error states
// through m_body alone.
BatchesTab::BatchesTab(QWidget* parent)
    : QWidget(parent), m_rows(new BatchListModel(this)), m_list(new CardListView), m_body(new AsyncView(m_list)),
      m_bar(new QWidget(this)), m_search(new QLineEdit), m_longPress(new QTimer(this))
{
    setObjectName(QStringLiteral("batchesPage"));
    m_list->setObjectName(QStringLiteral("batchList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new BatchCardDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Look::setSurface(m_list, Surface::clear);
    // Presses on the cards are watched here to tell a long press from a click.
    m_list->viewport()->installEventFilter(this);
    m_body->setEmptyText(QStringLiteral("No batches created yet"));
    // Retry does nothing before the first show, since the model does not exist yet.
    m_body->setOnRetry([this] {
        if (m_model)
            m_model->fetchData();
    });
    auto* layout = new QVBoxLayout(this);
    // The page's margins beside the cards (the narrow console puts none
    // around its pages), and room for the floating bar below the last card.
    layout->setContentsMargins(Spacing::md, Spacing::xs, Spacing::md, barHeight + 2 * Spacing::lg);
    layout->addWidget(m_body);

    // The floating bar: categories, search, add.
    m_bar->setObjectName(QStringLiteral("batchBar"));
    auto* categories = new IconButton(AppIcon::category, IconButton::regular, QStringLiteral("Batch Categories"));
    categories->setObjectName(QStringLiteral("openCategories"));
    auto* add = new IconButton(AppIcon::add, IconButton::regular, QStringLiteral("Create New Batch"));
    add->setObjectName(QStringLiteral("addBatch"));
    m_search->setObjectName(QStringLiteral("batchSearch"));
    m_search->setPlaceholderText(QStringLiteral("Type to search..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(QIcon(Icons::pixmap(AppIcon::search, 18, AppColors::neutral, devicePixelRatioF())), QLineEdit::LeadingPosition);
    Look::setSurface(m_search, Surface::pillField);
    m_search->setMinimumHeight(44);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
    row->setSpacing(Spacing::sm);
    row->addWidget(categories);
    row->addWidget(m_search, 1);
    row->addWidget(add);
    Look::setSurface(m_bar, Surface::glassBox);
    connect(categories, &QAbstractButton::clicked, this, &BatchesTab::openCategories);
    connect(add, &QAbstractButton::clicked, this, &BatchesTab::showAddBatchDialog);
    // Text typed before the first show is not passed on, because the model is still null.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_model)
            m_model->setSearchQuery(text);
    });

    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        // A press that already opened the batch screen by long press ends without opening the
        // details sheet.
        if (m_longPressed)
            return;
        showBatchDetails(m_rows->batchAt(index.row()));
    });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        // Of the card's actions, only the menu one is handled, and its menu pops up below the
        // action's area.
        if (action == BatchCardDelegate::menu)
            showCardMenu(index, m_list->actionRect(index.row(), action).bottomLeft());
    });
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(longPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        // m_pressed is a persistent index, so it turns invalid if the pressed row is removed
        // before the timer fires.
        if (!m_pressed.isValid())
            return;
        // Set before opening the screen, so that the release that follows is not taken as a click.
        m_longPressed = true;
        openBatchScreen(m_rows->batchAt(m_pressed.row()));
    });
}

void BatchesTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The model reads the BatchBloc from AppScope here rather than in the constructor, so the page
    // can be built before its store is in scope. It is created once and fetches once; later shows
    // only re-place the bar.
    if (!m_model) {
        m_model = new BatchesTabModel(AppScope::read<BatchBloc>(this), this);
        connect(m_model, &BatchesTabModel::changed, this, &BatchesTab::render);
        connect(m_model, &BatchesTabModel::message, this, [this](const QString& text, BatchesTabModel::Tone tone) {
            switch (tone) {
            case BatchesTabModel::Tone::success:
                MessageBar::showSuccess(this, text);
                break;
            case BatchesTabModel::Tone::failure:
                MessageBar::showError(this, text);
                break;
            case BatchesTabModel::Tone::warning:
                MessageBar::show(this, text, AppColors::orange);
                break;
            case BatchesTabModel::Tone::plain:
                MessageBar::show(this, text, AppColors::slate700);
                break;
            }
        });
        m_model->fetchData();
    }
    placeBar();
}

void BatchesTab::render()
{
    m_rows->setBatches(m_model->shownSummaries());
    // One empty text for no batches at all, and another for batches that the search hides.
    m_body->setEmptyText(m_model->batches().isEmpty() ? QStringLiteral("No batches created yet")
                                                      : QStringLiteral("No matching batches found"));
    const bool busy = m_model->isBusy();
    // A failure is not shown while busy; the empty state is shown when no card passes the search.
    m_body->showState(busy, busy ? std::nullopt : m_model->failure(), m_rows->rowCount() == 0);
    // The bar stays hidden while loading or on the error screen, but shows on the empty state, so
    // the search can still be cleared.
    const bool barShown = !busy && m_body->shown() != AsyncView::Shown::error;
    // The bar and the cards come in once, when they first appear.
    if (barShown && !m_barEntered) {
        m_barEntered = true;
        EntryEffect::play(m_bar, {.ms = cardEntranceMs, .slideFrom = {0, 0.5}});
    }
    m_bar->setVisible(barShown);
    if (m_body->shown() == AsyncView::Shown::content && !m_cardsEntered) {
        m_cardsEntered = true;
        m_list->playEntrance(cardStaggerMs, cardEntranceMs, cardStaggerCycle);
    }
    placeBar();
}

void BatchesTab::warn(const QString& text)
{
    MessageBar::show(this, text, AppColors::orange);
}

void BatchesTab::showCardMenu(const QModelIndex& index, const QPoint& at)
{
    const BatchRecord batch = m_rows->batchAt(index.row());
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("batchMenu"));
    // The menu deletes itself when closed, and each action captures its own copy of the batch
    // record.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Edit Details"), this, [this, batch] { showEditBatchDetailsDialog(batch); });
    menu->addAction(QStringLiteral("Add Students"), this, [this, batch] { showAddStudentsDialog(batch); });
    menu->addAction(QStringLiteral("Delete Batch"), this, [this, batch] { confirmDelete(batch); });
    menu->popup(m_list->viewport()->mapToGlobal(at));
}

void BatchesTab::showAddBatchDialog()
{
    // Before the first show there is no model, and the button does nothing.
    if (!m_model)
        return;
    // The form chooses from the lists: once they are in.
    if (m_model->isLoadingLists())
        return m_model->afterLists([this] { showAddBatchDialog(); });
    // Each of the three lists must have an entry, because the form for creating preselects one
    // from each.
    if (m_model->courses().isEmpty() || m_model->tutors().isEmpty() || m_model->categories().isEmpty())
        return warn(QStringLiteral("Please add at least one course, one category, and one tutor first."));
    auto* dialog = new BatchFormDialog(
        BatchForm::forCreating(m_model->courses(), m_model->categories(), m_model->tutors(), QDateTime::currentDateTime()),
        m_model->courses(), m_model->categories(), m_model->tutors(), m_model->mentors(), this);
    // The dialog only hands on a complete form; creation goes through the store, whose answer
    // shows in the message bar.
    connect(dialog, &BatchFormDialog::submitted, this, [this](const BatchForm& form) { m_model->createBatch(form.createBody()); });
    Dialogs::show(this, dialog);
}

void BatchesTab::showEditBatchDetailsDialog(const BatchRecord& batch)
{
    if (m_model->isLoadingLists())
        return m_model->afterLists([this, batch] { showEditBatchDetailsDialog(batch); });
    // The editing form starts from the batch's own values, with the current categories and tutors
    // to choose from.
    auto* dialog = new BatchFormDialog(BatchForm::forEditing(batch, m_model->categories(), m_model->tutors()),
                                       m_model->courses(), m_model->categories(), m_model->tutors(), m_model->mentors(), this);
    connect(dialog, &BatchFormDialog::submitted, this,
            [this](const BatchForm& form) { m_model->editBatchDetails(form.batchId, form.editBody()); });
    Dialogs::show(this, dialog);
}

void BatchesTab::showAddStudentsDialog(const BatchRecord& batch)
{
    // The candidates are the students in no batch: once the users are in.
    if (m_model->isLoadingLists())
        return m_model->afterLists([this, batch] { showAddStudentsDialog(batch); });
    if (m_model->students().isEmpty())
        return warn(QStringLiteral("No students registered yet to enroll."));
    // Students already in any batch are left out, so an empty list here means every registered
    // student is enrolled somewhere.
    QList<PeopleChecklistModel::Person> candidates = m_model->enrolmentCandidates();
    if (candidates.isEmpty())
        return warn(QStringLiteral("All registered students are already in this batch."));
    auto* dialog = new EnrolStudentsDialog(batch.name().value_or(QString()), new PeopleChecklistModel(std::move(candidates)));
    // The id is taken before the dialog runs, so the lambda keeps only the id and not the record.
    const QString batchId = batch.idPreferringId();
    connect(dialog, &EnrolStudentsDialog::submitted, this,
            [this, batchId](const QStringList& ids) { m_model->addStudents(batchId, ids); });
    Dialogs::show(this, dialog);
}

void BatchesTab::showChangeBatchDialog(const BatchRecord& batch, const UserRecord& student)
{
    const QList<BatchRecord> targets = m_model->moveTargets(batch);
    if (targets.isEmpty())
        return warn(QStringLiteral("No other batches available to move this student to."));
    auto* dialog = new MoveStudentDialog(student.name().value_or(QString()), targets);
    // The dialog may take at most half the window, but never less than 240 pixels.
    dialog->setMaximumHeight(std::max(240, window()->height() / 2));
    const QString studentId = student.id().value_or(QString());
    connect(dialog, &MoveStudentDialog::chosen, this, [this, batch, studentId](const QString& target) {
        // The details sheet is closed before the move starts, since the move reloads the lists and
        // the sheet would then show an old batch.
        closeSheets();
        m_model->moveStudent(batch, target, studentId);
    });
    Dialogs::show(this, dialog);
}

void BatchesTab::showBatchDetails(const BatchRecord& batch)
{
    // The sheet's callbacks capture this batch by value; adding students closes the sheet first,
    // then opens the enrolment dialog over the page.
    auto* sheet = new BatchDetailsSheet(
        batch, {.addStudents =
                    [this, batch] {
                        closeSheets();
                        showAddStudentsDialog(batch);
                    },
                .changeBatch = [this, batch](const UserRecord& student) { showChangeBatchDialog(batch, student); },
                .removeStudent =
                    [this, batch](const UserRecord& student) {
                        // The sheet closes as the removal is sent; the outcome comes as a message
                        // and a reload.
                        m_model->removeStudent(batch.idPreferringId(), student.id().value_or(QString()));
                        closeSheets();
                    }});
    // A QPointer, so it turns null once the sheet is destroyed and closeSheets then does nothing.
    m_sheet = sheet;
    BottomSheet::show(this, sheet, {.fullHeight = false, .transparentBackground = false, .maxWidth = 640});
}

void BatchesTab::closeSheets()
{
    if (m_sheet)
        BottomSheet::close(m_sheet);
}

void BatchesTab::confirmDelete(const BatchRecord& batch)
{
    const QString id = batch.idPreferringId();
    // The name to type is shown: a line of it (a name of up to a line is typed whole).
    const QString name = OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars);
    // The deletion goes to the model only when the typed-name dialog answers with true.
    TypedNameDeleteDialog::ask(this, name).then(this, [this, id](bool confirmed) {
        if (confirmed)
            m_model->deleteBatch(id);
    });
}

void BatchesTab::openCategories()
{
    // Whatever the page returns, the lists are loaded again once it closes.
    Navigator::of(this).push(new BatchCategoriesTab(AppScope::read<BatchCategoryBloc>(this))).then(this, [this](const QVariant&) {
        if (m_model)
            m_model->fetchData();
    });
}

void BatchesTab::openBatchScreen(const BatchRecord& batch)
{
    // The screen is pushed with the record as it is, with nothing waiting on its return.
    Navigator::of(this).push(new AdminBatchDetailScreen(batch));
}

void BatchesTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBar();
}

void BatchesTab::placeBar()
{
    // On a page wider than 560 plus the two side margins, the bar is 560 wide; on a narrower page
    // it fills the width less a margin each side. It is always centred.
    const int width = std::min(barMaxWidth, this->width() - 2 * Spacing::lg);
    // The bar sits one margin above the page's bottom, over the space the layout's bottom margin
    // keeps free.
    m_bar->setGeometry((this->width() - width) / 2, height() - barHeight - Spacing::lg, width, barHeight);
    // Raised so that the list, laid out later in the stacking order, does not cover it.
    m_bar->raise();
}

bool BatchesTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Each new press clears the long-press flag, so a later click opens the details sheet
            // again.
            m_longPressed = false;
            m_pressed = m_list->indexAt(mouse->position().toPoint());
            // Only a left press on a card starts the timer; a press on empty space still clears
            // m_pressed.
            if (mouse->button() == Qt::LeftButton && m_pressed.isValid())
                m_longPress->start();
        } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove) {
            // A move with no button held stops the timer, while a drag with the button down lets
            // it run; a release always stops it.
            if (event->type() == QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                m_longPress->stop();
        }
    }
    // Nothing is consumed here, so the list still gets every press and sends cardClicked as usual.
    return QWidget::eventFilter(watched, event);
}
