/*
 * Lays out the annotation page on top of PdfAnnotationModel. The title bar gets a save action that
 * turns into a spinner while saving. A tool bar that scrolls sideways sits above
 * PdfAnnotationView, and a floating Done button shows while a tool is on. The model's `changed`
 * drives render(), and `historyChanged` drives refreshTools(). Undo, redo and notes change the
 * history here and emit historyChanged on the model themselves. Tool buttons are kept in m_buttons
 * under their tool tips, the key that toolBar() and refreshTools() both use. A successful save
 * shows a message and pops the page.
 */
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"
#include "widgets/async_view.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/spinner.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int toolBarHeight = 50;

using Tool = PdfAnnotationView::Tool;

QFrame* separator()
{
    auto* line = new QFrame;
    // A 1×26 divider; WA_StyledBackground lets the style paint the divider surface on a plain
    // frame.
    line->setFixedSize(1, 26);
    line->setAttribute(Qt::WA_StyledBackground);
    Look::setSurface(line, Surface::divider);
    return line;
}

} // namespace

// m_done is a direct child of the page, outside every layout, so placeDone() positions it by hand
// over the body.
PdfAnnotationScreen::PdfAnnotationScreen(const QString& pdfUrl, const QString& fileName, const QString& worksheetId,
                                         const QString& submissionId, QWidget* parent)
    : PageScaffold({.title = OutsideText::cut(fileName, OutsideText::lineChars), .maxWidth = QWIDGETSIZE_MAX, .sideMargin = 0}, parent),
      m_model(new PdfAnnotationModel({pdfUrl, fileName, worksheetId, submissionId}, this)),
      m_view(new PdfAnnotationView(*m_model)), m_content(new QWidget), m_body(new AsyncView(m_content)),
      m_done(new QPushButton(QStringLiteral("Done Annotating"), this)), m_saveAction(new QStackedWidget)
{
    setObjectName(QStringLiteral("pdfAnnotationScreen"));

    auto* save = new IconButton(AppIcon::save);
    save->setObjectName(QStringLiteral("saveAnnotations"));
    save->setToolTip(QStringLiteral("Save Annotations"));
    save->setIconColor(AppColors::success);
    connect(save, &IconButton::clicked, this, &PdfAnnotationScreen::saveAnnotations);
    auto* spinner = new Spinner(20);
    spinner->setObjectName(QStringLiteral("savingSpinner"));
    auto* spinnerBox = new QWidget;
    auto* spinnerLayout = new QHBoxLayout(spinnerBox);
    spinnerLayout->setContentsMargins(10, 10, 10, 10);
    spinnerLayout->addWidget(spinner);
    // Index 0 is the save button and 1 the spinner; render() switches by index. The fixed size
    // keeps the title bar from shifting when the spinner shows.
    m_saveAction->addWidget(save);
    m_saveAction->addWidget(spinnerBox);
    m_saveAction->setFixedSize(save->sizeHint());
    titleBar()->addAction(m_saveAction);

    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // toolBar() fills m_buttons, which render() and refreshTools() read, so it has to run before
    // the render() call below.
    column->addWidget(toolBar());
    column->addWidget(m_view, 1);
    setBody(m_body);

    m_done->setObjectName(QStringLiteral("doneAnnotating"));
    m_done->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_done, ButtonVariant::filled, ButtonShape::stadium);
    // Hidden until a tool is picked; refreshTools() shows it.
    m_done->hide();
    connect(m_done, &QPushButton::clicked, this, &PdfAnnotationScreen::finishAnnotating);

    connect(m_view, &PdfAnnotationView::noteRequested, this, &PdfAnnotationScreen::askForNote);
    connect(m_model, &PdfAnnotationModel::changed, this, &PdfAnnotationScreen::render);
    connect(m_model, &PdfAnnotationModel::historyChanged, this, &PdfAnnotationScreen::refreshTools);
    connect(m_model, &PdfAnnotationModel::message, this, [this](const QString& text, bool isError) {
        // A refusal is shown in red, any other failure in dark grey.
        isError ? MessageBar::showError(this, text) : MessageBar::show(this, text, AppColors::darkGrey);
    });
    connect(m_model, &PdfAnnotationModel::saved, this, [this] {
        MessageBar::showSuccess(this, QStringLiteral("Annotations saved successfully!"));
        Navigator::of(this).pop(true);
    });
    // render() first shows the initial state; load() then switches it to loading.
    render();
    m_model->load();
}

QWidget* PdfAnnotationScreen::saveAction() const { return m_saveAction; }

QWidget* PdfAnnotationScreen::toolBar()
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("annotationTools"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(Spacing::sm, 0, Spacing::sm, 0);
    row->setSpacing(Spacing::xxs);
    // These four get no action here; once all are in m_buttons, the loop below connects them to
    // setAnnotationMode.
    addTool(row, AppIcon::highlight, QStringLiteral("Highlight"), nullptr);
    addTool(row, AppIcon::strikethrough, QStringLiteral("Strikethrough"), nullptr);
    addTool(row, AppIcon::underline, QStringLiteral("Underline"), nullptr);
    addTool(row, AppIcon::stickyNote, QStringLiteral("Sticky Note"), nullptr);
    row->addWidget(separator());
    addTool(row, AppIcon::pencil, QStringLiteral("Pencil (Freehand)"), &PdfAnnotationScreen::togglePencilMode);
    addTool(row, AppIcon::eraser, QStringLiteral("Eraser (Erase Freehand)"), &PdfAnnotationScreen::toggleEraserMode);
    row->addWidget(separator());
    addTool(row, AppIcon::undo, QStringLiteral("Undo"), &PdfAnnotationScreen::handleUndo);
    addTool(row, AppIcon::redo, QStringLiteral("Redo"), &PdfAnnotationScreen::handleRedo);
    row->addStretch();
    // The names must match the tool tips given to addTool, since they are the keys into m_buttons.
    const QList<std::pair<QString, Tool>> modes{{QStringLiteral("Highlight"), Tool::highlight},
                                                {QStringLiteral("Strikethrough"), Tool::strikethrough},
                                                {QStringLiteral("Underline"), Tool::underline},
                                                {QStringLiteral("Sticky Note"), Tool::note}};
    for (const auto& [name, mode] : modes)
        connect(m_buttons.value(name), &IconButton::clicked, this, [this, mode = mode] { setAnnotationMode(mode); });

    // The bar scrolls sideways when the window is too narrow for it.
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("annotationToolBar"));
    scroller->setWidget(strip);
    scroller->setWidgetResizable(true);
    scroller->setFixedHeight(toolBarHeight);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setAttribute(Qt::WA_StyledBackground);
    Look::setSurface(scroller, Surface::glassBox);
    Look::setSurface(strip, Surface::clear);
    Look::setSurface(scroller->viewport(), Surface::clear);
    // The strip's minimum width is the row's natural width, so a narrow window scrolls the bar
    // instead of squeezing the buttons.
    strip->setMinimumWidth(row->sizeHint().width());
    return scroller;
}

IconButton* PdfAnnotationScreen::addTool(QLayout* row, AppIcon icon, const QString& toolTip,
                                         void (PdfAnnotationScreen::*action)())
{
    auto* button = new IconButton(icon, IconButton::regular, toolTip);
    row->addWidget(button);
    // Keyed by the tool tip, which is the name the other methods look the button up by.
    m_buttons.insert(toolTip, button);
    if (action)
        connect(button, &IconButton::clicked, this, action);
    return button;
}

void PdfAnnotationScreen::render()
{
    // Fetching again can mend a failed download, not a file that is unreadable or locked.
    m_body->setOnRetry(m_model->canRetry() ? std::function<void()>([this] { m_model->load(); }) : nullptr);
    m_body->showState(m_model->isLoading(), m_model->error(), false);
    m_saveAction->setCurrentIndex(m_model->isSaving() ? 1 : 0);
    // A document that failed to load has nothing to save.
    m_saveAction->setVisible(!m_model->error());
    // m_shown makes showDocument run once, on the first render that has a document with pages.
    if (!m_shown && !m_model->isLoading() && !m_model->error() && m_model->layout().pageCount() > 0) {
        m_shown = true;
        m_view->showDocument();
    }
    refreshTools();
}

void PdfAnnotationScreen::refreshTools()
{
    const Tool tool = m_view->tool();
    const QList<std::pair<QString, Tool>> modes{{QStringLiteral("Highlight"), Tool::highlight},
                                                {QStringLiteral("Strikethrough"), Tool::strikethrough},
                                                {QStringLiteral("Underline"), Tool::underline},
                                                {QStringLiteral("Sticky Note"), Tool::note},
                                                {QStringLiteral("Pencil (Freehand)"), Tool::pencil},
                                                {QStringLiteral("Eraser (Erase Freehand)"), Tool::eraser}};
    for (const auto& [name, mode] : modes) {
        IconButton* button = m_buttons.value(name);
        // The active tool is marked selected and tinted primary; nullopt gives the others back
        // their default colour.
        button->setSelected(tool == mode);
        button->setIconColor(tool == mode ? std::optional<QColor>(AppColors::primary) : std::nullopt);
    }
    m_buttons.value(QStringLiteral("Undo"))->setEnabled(m_model->history().canUndo());
    m_buttons.value(QStringLiteral("Redo"))->setEnabled(m_model->history().canRedo());
    // Done shows while any tool is on, and placeDone() positions it.
    m_done->setVisible(tool != Tool::none);
    placeDone();
}

void PdfAnnotationScreen::setAnnotationMode(Tool mode)
{
    // The pencil and the eraser go off; choosing the mode that is on turns it off.
    m_view->setTool(m_view->tool() == mode ? Tool::none : mode);
    refreshTools();
}

void PdfAnnotationScreen::togglePencilMode()
{
    m_view->setTool(pencilMode() ? Tool::none : Tool::pencil);
    refreshTools();
}

void PdfAnnotationScreen::toggleEraserMode()
{
    m_view->setTool(eraserMode() ? Tool::none : Tool::eraser);
    refreshTools();
}

void PdfAnnotationScreen::handleUndo()
{
    // The history is changed directly, so the screen emits the model's historyChanged itself, and
    // refreshTools() then updates Undo and Redo.
    m_model->history().undo();
    Q_EMIT m_model->historyChanged();
}

void PdfAnnotationScreen::handleRedo()
{
    m_model->history().redo();
    Q_EMIT m_model->historyChanged();
}

void PdfAnnotationScreen::finishAnnotating()
{
    // Clears any selection and switches every tool off, which hides Done again.
    m_view->clearSelection();
    m_view->setTool(Tool::none);
    refreshTools();
}

void PdfAnnotationScreen::saveAnnotations() { m_model->save(); }

void PdfAnnotationScreen::addNote(int page, const QPointF& anchor, const QString& text)
{
    // A note has no rectangles; its anchor is the point the view asked for it at.
    m_model->history().addMarkup({PageMarkup::Kind::note, page, {}, anchor, text});
    Q_EMIT m_model->historyChanged();
}

void PdfAnnotationScreen::askForNote(int page, const QPointF& anchor)
{
    // Window-modal and deleted when closed. open() returns at once, so the answer arrives through
    // textValueSelected.
    auto* dialog = new QInputDialog(window());
    dialog->setObjectName(QStringLiteral("noteTextDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Sticky Note"));
    dialog->setLabelText(QStringLiteral("Note"));
    dialog->setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog->setWindowModality(Qt::WindowModal);
    QPointer<PdfAnnotationScreen> screen = this;
    connect(dialog, &QInputDialog::textValueSelected, this, [screen, page, anchor](const QString& text) {
        // Blank or whitespace-only text adds no note.
        if (screen && !text.trimmed().isEmpty())
            screen->addNote(page, anchor, text);
    });
    dialog->open();
}

void PdfAnnotationScreen::placeDone()
{
    // Nothing to place while Done is hidden; refreshTools() calls this again when Done shows.
    if (!m_done->isVisible())
        return;
    const QSize size = m_done->sizeHint();
    // Done sits at its natural size in the bottom right corner, Spacing::lg in from both edges,
    // raised above the body.
    m_done->setGeometry(width() - size.width() - Spacing::lg, height() - size.height() - Spacing::lg, size.width(),
                        size.height());
    m_done->raise();
}

void PdfAnnotationScreen::resizeEvent(QResizeEvent* event)
{
    // The base runs first so the page has its new size; then Done follows the corner.
    PageScaffold::resizeEvent(event);
    placeDone();
}
