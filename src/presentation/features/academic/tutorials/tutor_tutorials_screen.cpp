/*
 * Builds the tutor's page for one batch. A TutorTutorialsModel loads and changes the batch's
 * tutorials, and a TutorialListModel feeds them to a card list painted by the tutor variant of
 * TutorialCardDelegate. An AsyncView wraps the list so it can show a loading state or an empty
 * text. Every changed signal from the model runs render, which copies the tutorials into the row
 * model, and every message signal becomes a coloured message bar. The floating button and
 * showAddTutorialSheet open an upload sheet that shares the same model. load runs last, after
 * every connection is made, so its first change reaches render.
 */
#include "presentation/features/academic/tutorials/tutor_tutorials_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_model.h"
#include "presentation/features/academic/tutorials/tutorial_card_delegate.h"
#include "presentation/features/academic/tutorials/tutorial_list_model.h"
#include "presentation/features/academic/tutorials/tutorial_opener.h"
#include "presentation/features/academic/tutorials/tutorial_upload_sheet.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

#include <QVBoxLayout>

TutorTutorialsScreen::TutorTutorialsScreen(const BatchRecord& batch, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Tutorials — ") + OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars),
                    .strip = ScreenTitleBar::Strip::glass},
                   parent),
      m_model(new TutorTutorialsModel(batch, this)), m_rows(new TutorialListModel(this)), m_list(new CardListView),
      m_view(new AsyncView(new QWidget)), m_add(new FloatingActionButton(AppIcon::add, QStringLiteral("Add Tutorial"), this))
{
    setObjectName(QStringLiteral("tutorTutorialsScreen"));
    m_list->setObjectName(QStringLiteral("tutorialList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new TutorialCardDelegate(TutorialCardDelegate::Variant::tutor, m_list));
    // A tap looks the tutorial up in m_rows by row number, so it relies on m_rows being the list's
    // model, as set above.
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        TutorialOpener::open(this, m_rows->tutorialAt(index.row()));
    });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        // Only the remove action deletes, by the tutorial's id. The cards change only once the
        // model emits changed and render runs.
        if (action == TutorialCardDelegate::remove)
            m_model->remove(m_rows->tutorialAt(index.row()).id());
    });
    auto* column = new QVBoxLayout(m_view->content());
    column->setContentsMargins(0, Spacing::md, 0, 0);
    column->addWidget(m_list);
    m_view->setEmptyText(QStringLiteral("No tutorials uploaded yet.\nTap \"Add Tutorial\" to get started."));
    m_view->setEmptyIcon(AppIcon::videoLibrary, 0.2);
    setBody(m_view);

    m_add->setObjectName(QStringLiteral("addTutorial"));
    m_add->setAccessibleName(QStringLiteral("Add Tutorial"));
    connect(m_add, &QAbstractButton::clicked, this, &TutorTutorialsScreen::showAddTutorialSheet);
    // The button is a child of the page, not part of any layout, so raising it keeps it above the
    // body set just before.
    m_add->raise();

    connect(m_model, &TutorTutorialsModel::changed, this, &TutorTutorialsScreen::render);
    // Each tone maps to one bar: success, warning in orange, or error.
    connect(m_model, &TutorTutorialsModel::message, this, [this](const QString& text, TutorTutorialsModel::Tone tone) {
        switch (tone) {
        case TutorTutorialsModel::Tone::success:
            MessageBar::showSuccess(this, text);
            return;
        case TutorTutorialsModel::Tone::warning:
            MessageBar::show(this, text, AppColors::orange);
            return;
        case TutorTutorialsModel::Tone::failure:
            MessageBar::showError(this, text);
            return;
        }
    });
    m_model->load();
}

void TutorTutorialsScreen::render()
{
    m_rows->setTutorials(m_model->tutorials());
    // No error is passed. The view shows loading while the model loads, and the empty text when no
    // tutorials remain.
    m_view->showState(m_model->isLoading(), std::nullopt, m_model->tutorials().isEmpty());
}

void TutorTutorialsScreen::showAddTutorialSheet()
{
    BottomSheet::show(this, new TutorialUploadSheet(m_model));
}

void TutorTutorialsScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    // The button is placed by hand, so it is moved to the corner after the base class has applied
    // the new size, and raised again above the body.
    m_add->placeInCorner();
    m_add->raise();
}
