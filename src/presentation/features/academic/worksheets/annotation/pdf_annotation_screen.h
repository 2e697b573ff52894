#pragma once

#include "presentation/features/academic/worksheets/annotation/pdf_annotation_view.h"
#include "widgets/icons.h"
#include "widgets/page_scaffold.h"

#include <QHash>

class AsyncView;
class IconButton;
class PdfAnnotationModel;
class QPushButton;
class QStackedWidget;

// A student's worksheet PDF marked up by a grader, titled with the student
// file's name: a tool bar of the text markup tools ("Highlight",
// "Strikethrough", "Underline", "Sticky Note"), "Pencil (Freehand)",
// "Eraser (Erase Freehand)", "Undo" and "Redo"; the document; "Done
// Annotating" while a tool is on; and "Save Annotations" in the title bar,
// which uploads the marked copy and closes the screen with true.
//
// Undo takes back freehand strokes first, then markup, whatever order they
// were made in; Redo brings them back in the same order.
class PdfAnnotationScreen : public PageScaffold {
    Q_OBJECT

public:
    PdfAnnotationScreen(const QString& pdfUrl, const QString& fileName, const QString& worksheetId,
                        const QString& submissionId, QWidget* parent = nullptr);

    PdfAnnotationModel& model() const { return *m_model; }
    PdfAnnotationView* view() const { return m_view; }
    // The tool bar's button with this tooltip.
    IconButton* toolButton(const QString& toolTip) const { return m_buttons.value(toolTip); }
    QPushButton* doneButton() const { return m_done; }
    QWidget* saveAction() const;

    bool pencilMode() const { return m_view->tool() == PdfAnnotationView::Tool::pencil; }
    bool eraserMode() const { return m_view->tool() == PdfAnnotationView::Tool::eraser; }

    void setAnnotationMode(PdfAnnotationView::Tool mode);
    void togglePencilMode();
    void toggleEraserMode();
    void handleUndo();
    void handleRedo();
    void finishAnnotating();
    void saveAnnotations();
    // Adds a sticky note holding `text` (what the note tool asks for).
    void addNote(int page, const QPointF& anchor, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* toolBar();
    IconButton* addTool(QLayout* row, AppIcon icon, const QString& toolTip, void (PdfAnnotationScreen::*action)());
    void render();
    void refreshTools();
    void askForNote(int page, const QPointF& anchor);
    void placeDone();

    PdfAnnotationModel* m_model;
    PdfAnnotationView* m_view;
    QWidget* m_content;
    AsyncView* m_body;
    QHash<QString, IconButton*> m_buttons;
    QPushButton* m_done;
    QStackedWidget* m_saveAction;
    bool m_shown = false;
};
