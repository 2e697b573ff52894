/*
 * Builds the students' tutorial page: two dropdown filters and a clear button above a count line
 * and a card list, all inside an async view that becomes the page body. The screen holds no data
 * of its own. Dropdown picks and the clear button call into StudentTutorialsModel, and each
 * `changed` signal runs render, which rewrites every widget from the model's state. The model's
 * load starts at the end of the constructor, after that connection is made, so the first result is
 * rendered.
 */
#include "presentation/features/academic/tutorials/student_tutorials_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/tutorials/student_tutorials_model.h"
#include "presentation/features/academic/tutorials/tutorial_card_delegate.h"
#include "presentation/features/academic/tutorials/tutorial_list_model.h"
#include "presentation/features/academic/tutorials/tutorial_opener.h"
#include "presentation/features/academic/tutorials/tutorial_rules.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/dropdown_field.h"
#include "widgets/icon_button.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The delay between successive cards' entrance animations and the length of each, in milliseconds.
constexpr int tutorialStaggerMs = 50;
constexpr int tutorialEntranceMs = 400;

// Each item shows its text cut to one line but carries the full text as its data, so a pick passes
// the uncut value to the model.
QList<std::pair<QString, QVariant>> choices(const QStringList& texts)
{
    QList<std::pair<QString, QVariant>> items;
    for (const QString& text : texts)
        items.append({OutsideText::cut(text, OutsideText::lineChars), text});
    return items;
}

} // namespace

StudentTutorialsScreen::StudentTutorialsScreen(const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack,
                                               QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Tutorials — ") + OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars),
                    .isEmbedded = isEmbedded,
                    .onBack = std::move(onBack),
                    .strip = ScreenTitleBar::Strip::glass},
                   parent),
      m_model(new StudentTutorialsModel(batch.idPreferringId(), this)), m_rows(new TutorialListModel(this)),
      m_list(new CardListView), m_cards(new CardListBody(m_list, QString())), m_view(new AsyncView(new QWidget)),
      m_sessions(new DropdownField(QString())), m_chapters(new DropdownField(QString())),
      m_clear(new IconButton(AppIcon::cross, IconButton::regular, QStringLiteral("Clear filters"))),
      m_count(new ThemedLabel(QString(), TextTone::text60))
{
    setObjectName(QStringLiteral("studentTutorialsScreen"));
    m_list->setObjectName(QStringLiteral("tutorialList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new TutorialCardDelegate(TutorialCardDelegate::Variant::student, m_list));
    // A click passes its row to openTutorial, which checks the range before opening.
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) { openTutorial(index.row()); });
    m_cards->setEmptyIcon(AppIcon::videoLibrary, 0.2);

    m_sessions->setObjectName(QStringLiteral("sessionFilter"));
    m_sessions->setHint(QStringLiteral("All Sessions"));
    m_sessions->setLeadingIcon(AppIcon::calendar);
    // `activated` fires only on a user pick, not when render resets the items, so rebuilding the
    // list does not trigger a filter again.
    connect(m_sessions, &QComboBox::activated, this, [this](int index) {
        m_model->chooseSession(m_sessions->itemData(index).toString());
    });
    m_chapters->setObjectName(QStringLiteral("chapterFilter"));
    m_chapters->setHint(QStringLiteral("All Chapters"));
    m_chapters->setLeadingIcon(AppIcon::book);
    connect(m_chapters, &QComboBox::activated, this, [this](int index) {
        m_model->chooseChapter(m_chapters->itemData(index).toString());
    });
    m_clear->setObjectName(QStringLiteral("clearFilters"));
    // Connected straight to the model; the `changed` that follows hides the button again through
    // render.
    connect(m_clear, &QAbstractButton::clicked, m_model, &StudentTutorialsModel::clearFilters);
    m_count->setObjectName(QStringLiteral("tutorialCount"));
    m_count->setFont(AppFonts::font(TextRole::label));

    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(Spacing::sm);
    filters->addWidget(m_sessions, 1);
    filters->addWidget(m_chapters, 1);
    filters->addWidget(m_clear, 0, Qt::AlignBottom);
    // The column lives inside the async view's content widget, which setBody then places on the
    // page.
    auto* column = new QVBoxLayout(m_view->content());
    column->setContentsMargins(0, Spacing::md, 0, 0);
    column->setSpacing(Spacing::sm);
    column->addLayout(filters);
    column->addWidget(m_count);
    column->addWidget(m_cards, 1);
    setBody(m_view);

    connect(m_model, &StudentTutorialsModel::changed, this, &StudentTutorialsScreen::render);
    m_model->load();
}

void StudentTutorialsScreen::render()
{
    // render also runs while loading; the async view takes its loading state from the model's
    // flag, with no error passed.
    m_view->showState(m_model->isLoading(), std::nullopt, false);
    m_sessions->setItems(choices(m_model->sessionDates()), m_model->selectedSession().value_or(QString()));
    // With no selection the index is set to -1, so the dropdown shows its hint ("All Sessions")
    // instead of the first item.
    if (!m_model->selectedSession())
        m_sessions->setCurrentIndex(-1);
    m_chapters->setItems(choices(m_model->chapters()), m_model->selectedChapter().value_or(QString()));
    if (!m_model->selectedChapter())
        m_chapters->setCurrentIndex(-1);
    m_clear->setVisible(m_model->hasFilter());
    m_count->setText(TutorialRules::countLine(m_model->filteredTutorials().size()));
    m_rows->setTutorials(m_model->filteredTutorials());
    m_cards->setEmptyText(m_model->emptyText());
    m_cards->showState(false);
    // The entrance plays only once per screen: after loading, with at least one card and while the
    // screen is visible. A render that comes before the screen is shown, or with an empty list,
    // leaves it for a later render.
    if (!m_model->isLoading() && !m_entrancePlayed && m_rows->rowCount() > 0 && isVisible()) {
        m_entrancePlayed = true;
        m_list->playEntrance(tutorialStaggerMs, tutorialEntranceMs);
    }
}

void StudentTutorialsScreen::openTutorial(int row)
{
    // Rows outside the current filtered list are ignored, because openTutorial is public and
    // callable with any number.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    TutorialOpener::open(this, m_rows->tutorialAt(row));
}
