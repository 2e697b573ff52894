#pragma once

#include "domain/records/batch_record.h"
#include "domain/records/worksheet.h"
#include "widgets/page_scaffold.h"

#include <functional>
#include <optional>

class BatchWorksheetsModel;
class CardListBody;
class CardListView;
class FloatingActionButton;
class WorksheetListModel;

// "Worksheets: <batch>": the batch's worksheets, each with its due day. A
// tutor adds ("Add Worksheet") and edits them and views their attachments;
// a student taps one to read it, open its attachment, hand in a PDF and see
// the grade and the marked copy; everyone else taps one to grade its
// submissions. A dashboard shows it embedded (no background; the back arrow
// runs `onBack` and shows only with one).
class BatchWorksheetsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit BatchWorksheetsScreen(const BatchRecord& batch, bool isEmbedded = false, std::function<void()> onBack = {},
                                   QWidget* parent = nullptr);

    BatchWorksheetsModel& model() const { return *m_model; }
    CardListView* list() const { return m_list; }
    FloatingActionButton* addButton() const { return m_add; }

    void fetchWorksheets();
    void showCreateWorksheetDialog();
    void showEditWorksheetDialog(const Worksheet& worksheet);
    void handleStudentWorksheetTap(const Worksheet& worksheet);
    void showStudentSubmissionDialog(const Worksheet& worksheet, const std::optional<WorksheetSubmission>& submission);
    void uploadSubmission(const QString& worksheetId, const QByteArray& bytes, const QString& fileName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void openWorksheet(const Worksheet& worksheet);
    void showForm(const std::optional<Worksheet>& editing);
    bool isTutor() const;

    BatchWorksheetsModel* m_model;
    WorksheetListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_body;
    FloatingActionButton* m_add;
    bool m_wasLoading = false;
};
