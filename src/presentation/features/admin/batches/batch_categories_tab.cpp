/*
 * Lists the batch categories that a shared BatchCategoryBloc holds, and turns user actions into
 * events sent to that store. render maps the store's current state onto the list model and the
 * body. Loading shows a busy body, an error empties the rows and shows the message with Retry, and
 * a loaded list fills the rows and plays their entrance. A successful change shows its message and
 * triggers a refetch, and a failed one only shows its message. The create and edit dialog, the
 * delete confirmation and the row buttons all end in store events. The floating "New Category"
 * button is repositioned on every resize.
 */
#include "presentation/features/admin/batches/batch_categories_tab.h"

#include "presentation/features/admin/batches/batch_category_dialog.h"
#include "presentation/features/admin/batches/batch_category_rows.h"
#include "presentation/features/admin/stores/batch_category_bloc.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/icons.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Room below the last row for the floating "New Category" button.
constexpr int newCategoryRoom = 100;

} // namespace

BatchCategoriesTab::BatchCategoriesTab(BatchCategoryBloc& store, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Batch Categories"), .strip = ScreenTitleBar::Strip::glass}, parent),
      m_store(store), m_rows(new BatchCategoryListModel(this)), m_list(new CardListView),
      m_body(new CardListBody(m_list, QStringLiteral("No Categories Yet\nCreate your first batch category."))),
      m_add(new QPushButton(QStringLiteral("New Category"), this))
{
    setObjectName(QStringLiteral("batchCategoriesTab"));
    m_list->setObjectName(QStringLiteral("categoryList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new BatchCategoryRowDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Look::setSurface(m_list, Surface::clear);
    m_body->setEmptyIcon(AppIcon::category, 0.5);
    // Retry sends the same fetch as the first load.
    m_body->setOnRetry([this] { m_store.add(FetchBatchCategories{}); });
    // The rows keep the page's spacing from the title bar, and the last one
    // scrolls clear of the "New Category" button.
    m_body->setContentsMargins(0, Spacing::md, 0, 0);
    // The padding lets the last row scroll up clear of the floating button.
    m_list->setBottomPadding(newCategoryRoom);
    setBody(m_body);

    // The delegate's action id picks edit or delete. The row delegate offers no buttons for a
    // category without an id, so the empty fallbacks here do not come from a row click.
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        const BatchCategoryRecord category = m_rows->categoryAt(index.row());
        if (action == BatchCategoryRowDelegate::edit)
            showCategoryDialog(category);
        else if (action == BatchCategoryRowDelegate::remove)
            confirmDelete(category.id().value_or(QString()), category.name().value_or(QString()));
    });

    m_add->setObjectName(QStringLiteral("newCategory"));
    m_add->setIcon(QIcon(Icons::pixmap(AppIcon::add, 20, AppColors::onAccent, devicePixelRatioF())));
    m_add->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_add, ButtonVariant::filled, ButtonShape::stadium);
    connect(m_add, &QPushButton::clicked, this, [this] { showCategoryDialog(std::nullopt); });

    // Every state change reaches render. A success also shows its message and triggers a refetch,
    // which brings a new Loading and then a Loaded state.
    m_store.listen(this, [this](const BatchCategoryState& state) {
        if (const auto* success = std::get_if<BatchCategoryOperationSuccess>(&state)) {
            MessageBar::showSuccess(this, success->message);
            m_store.add(FetchBatchCategories{});
        } else if (const auto* failure = std::get_if<BatchCategoryOperationFailure>(&state)) {
            MessageBar::show(this, failure->message, AppColors::error);
        }
        render();
    });
    // The first render shows the store's current state straight away, before any fetch.
    render();
    // Once the first frame is drawn.
    QTimer::singleShot(0, this, [this] { m_store.add(FetchBatchCategories{}); });
}

void BatchCategoriesTab::render()
{
    const BatchCategoryState& state = m_store.state();
    if (const auto* loaded = std::get_if<BatchCategoryLoaded>(&state)) {
        m_rows->setCategories(loaded->categories);
        // Clears both the busy indicator and any earlier error.
        m_body->showState(false, std::nullopt);
        m_list->playEntrance(50, 300);
    } else if (const auto* error = std::get_if<BatchCategoryError>(&state)) {
        // The error replaces the rows, so only the message and Retry are shown.
        m_rows->setCategories({});
        m_body->showState(false, error->message);
    } else if (std::holds_alternative<BatchCategoryLoading>(state) || std::holds_alternative<BatchCategoryInitial>(state)) {
        m_body->showState(true, std::nullopt);
    }
    // A change's success or failure: the list on screen stays until the store puts it back.
}

void BatchCategoriesTab::showCategoryDialog(const std::optional<BatchCategoryRecord>& category)
{
    auto* dialog = new BatchCategoryDialog(category);
    // id stays empty when creating. The lambda copies both id and the editing flag, because the
    // optional it came from is a reference that need not outlive this call.
    const QString id = category ? category->id().value_or(QString()) : QString();
    connect(dialog, &BatchCategoryDialog::submitted, this, [this, id, editing = category.has_value()](const BatchCategoryValues& values) {
        if (editing)
            m_store.add(UpdateBatchCategory{id, values.name, values.maxMembers, values.fees});
        else
            m_store.add(CreateBatchCategory{values.name, values.maxMembers, values.fees});
    });
    Dialogs::show(this, dialog);
}

void BatchCategoriesTab::confirmDelete(const QString& id, const QString& name)
{
    Dialogs::confirm(this, {.title = QStringLiteral("Delete Category?"),
                            .message = QStringLiteral("Are you sure you want to delete the category \"") + name +
                                       QStringLiteral("\"?"),
                            .confirmLabel = QStringLiteral("Delete"),
                            .destructive = true})
        .then(this, [this, id](bool confirmed) {
            // A refusal sends nothing to the store.
            if (confirmed)
                m_store.add(DeleteBatchCategory{id});
        });
}

void BatchCategoriesTab::resizeEvent(QResizeEvent* event)
{
    // The base class lays out first, then the button is placed over the final size.
    PageScaffold::resizeEvent(event);
    placeAddButton();
}

void BatchCategoriesTab::placeAddButton()
{
    // The button is at least 160×48, held lg in from the bottom-right corner. raise keeps it above
    // the list, which is drawn under it.
    const QSize size = m_add->sizeHint().expandedTo({160, 48});
    m_add->setGeometry(width() - size.width() - Spacing::lg, height() - size.height() - Spacing::lg, size.width(), size.height());
    m_add->raise();
}
