/*
 * Builds the batch performances page and wires its controls to a BatchPerformancesModel that does
 * the loading and filtering. The search field and the content dropdown push their values into the
 * model. The model's changed signal triggers render, which shows the loading state, enables or
 * disables refresh and re-shows the rows; studentsChanged re-shows only the rows. Each time, the
 * table model is reset with the grid and the current index lists, and a stacked widget puts "No
 * students found." in place of the table when no student passes. The constructor starts the first
 * load only after every connection is made.
 */
#include "presentation/features/academic/performances/batch_performances_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/performances/batch_performances_model.h"
#include "presentation/features/academic/performances/performance_table_model.h"
#include "presentation/features/academic/performances/performance_table_view.h"
#include "widgets/async_view.h"
#include "widgets/dropdown_field.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The batch name is cut to one line, with "Batch" used when it is empty; an unnamed batch
// therefore gives "Batch Performances".
QString titleOf(const BatchRecord& batch)
{
    const QString name = OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars);
    return (name.isEmpty() ? QStringLiteral("Batch") : name) + QStringLiteral(" Performances");
}

} // namespace

BatchPerformancesScreen::BatchPerformancesScreen(const BatchRecord& batch, QWidget* parent)
    : PageScaffold({.title = titleOf(batch), .strip = ScreenTitleBar::Strip::glass, .maxWidth = 1600}, parent),
      m_model(new BatchPerformancesModel(batch.id(), this)), m_rows(new PerformanceTableModel(this)),
      m_grid(new PerformanceTableView(m_rows)), m_view(new AsyncView(new QWidget)), m_gridArea(new QStackedWidget),
      m_noStudents(new ThemedLabel(QStringLiteral("No students found."), TextTone::text60)),
      m_search(new TextField(QStringLiteral("Search students..."))), m_filter(new DropdownField(QString())),
      m_refresh(new IconButton(AppIcon::refresh, IconButton::regular, QStringLiteral("Refresh"))),
      m_download(new QPushButton(QStringLiteral("Download CSV")))
{
    setObjectName(QStringLiteral("batchPerformancesScreen"));
    m_refresh->setObjectName(QStringLiteral("refreshPerformances"));
    // Refresh calls load directly; render disables the button while a load runs, so repeated
    // clicks wait for the reply.
    connect(m_refresh, &QAbstractButton::clicked, m_model, &BatchPerformancesModel::load);
    titleBar()->addAction(m_refresh);

    auto* headline = new ThemedLabel(QStringLiteral("Assignment scores"));
    headline->setFont(AppFonts::font(TextRole::heading));
    auto* line = new ThemedLabel(QStringLiteral("Track student progress and completion of assigned tasks."), TextTone::text60);
    line->setFont(AppFonts::font(TextRole::body));
    line->setWordWrap(true);
    m_download->setObjectName(QStringLiteral("downloadCsv"));
    Look::setButton(m_download, ButtonVariant::tonal, ButtonShape::pill);
    // The button only shows the model's mock message in the message bar; no file is written.
    connect(m_download, &QPushButton::clicked, this,
            [this] { MessageBar::show(this, BatchPerformancesModel::csvText, AppColors::primary); });
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    texts->addWidget(headline);
    texts->addWidget(line);
    auto* top = new QHBoxLayout;
    top->setSpacing(Spacing::md);
    // The text column takes the spare width (stretch 1), while the button keeps its own size and
    // is centred vertically.
    top->addLayout(texts, 1);
    top->addWidget(m_download, 0, Qt::AlignVCenter);

    m_search->setObjectName(QStringLiteral("searchStudents"));
    m_search->setLeadingIcon(AppIcon::search);
    // Every keystroke reaches the model, which returns early when the text has not changed.
    connect(m_search, &TextField::textChanged, m_model, &BatchPerformancesModel::setSearchQuery);
    m_filter->setObjectName(QStringLiteral("contentType"));
    m_filter->setAccessibleName(QStringLiteral("Content type"));
    m_filter->setLeadingIcon(AppIcon::listView);
    // Each item's data is the value the model compares against task types; only the label is
    // shown. "All" starts selected, matching the model's default filter.
    m_filter->setItems({{QStringLiteral("All content types"), QStringLiteral("All")},
                        {QStringLiteral("Videos"), QStringLiteral("video")},
                        {QStringLiteral("Slides"), QStringLiteral("slide")},
                        {QStringLiteral("Practice / Quizzes"), QStringLiteral("practice_question")}},
                       QStringLiteral("All"));
    // activated fires only on a user's choice, so filling the items above does not refilter.
    connect(m_filter, &QComboBox::activated, this,
            [this](int index) { m_model->setContentFilter(m_filter->itemData(index).toString()); });
    auto* filters = new QHBoxLayout;
    filters->setSpacing(Spacing::sm);
    // The search field takes three parts of the row and the dropdown two.
    filters->addWidget(m_search, 3);
    filters->addWidget(m_filter, 2, Qt::AlignTop);

    m_noStudents->setObjectName(QStringLiteral("noStudents"));
    m_noStudents->setFont(AppFonts::font(FontTokens::pageMessage));
    m_noStudents->setAlignment(Qt::AlignCenter);
    m_gridArea->addWidget(m_grid);
    m_gridArea->addWidget(m_noStudents);

    auto* column = new QVBoxLayout(m_view->content());
    column->setContentsMargins(0, Spacing::md, 0, Spacing::md);
    column->setSpacing(Spacing::md);
    column->addLayout(top);
    column->addLayout(filters);
    column->addWidget(m_gridArea, 1);
    setBody(m_view);

    // These are connected before load, because load emits changed synchronously and that first
    // signal must already render the loading state.
    connect(m_model, &BatchPerformancesModel::changed, this, &BatchPerformancesScreen::render);
    connect(m_model, &BatchPerformancesModel::studentsChanged, this, &BatchPerformancesScreen::showRows);
    m_model->load();
}

bool BatchPerformancesScreen::isGridShown() const { return m_gridArea->currentWidget() == m_grid; }

void BatchPerformancesScreen::render()
{
    m_view->showState(m_model->isLoading(), std::nullopt, false);
    m_refresh->setEnabled(!m_model->isLoading());
    showRows();
    // The fade plays only when loading goes from true to false. A filter change, which emits
    // changed while not loading, therefore does not replay it.
    if (m_wasLoading && !m_model->isLoading())
        m_grid->playPendingFade();
    m_wasLoading = m_model->isLoading();
}

void BatchPerformancesScreen::showRows()
{
    // The grid is passed by address. It lives inside the model this screen owns and is replaced by
    // assignment, so the table model's pointer stays valid across reloads.
    m_rows->show(&m_model->grid(), m_model->filteredStudents(), m_model->filteredTasks());
    // The cast gives both branches of the conditional the same type.
    m_gridArea->setCurrentWidget(m_model->filteredStudents().isEmpty() ? static_cast<QWidget*>(m_noStudents) : m_grid);
}
