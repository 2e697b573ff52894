#pragma once

#include "core/state/latest_requests.h"
#include "presentation/features/academic/worksheets/annotation/annotation_history.h"
#include "widgets/pdf/pdf_page_layout.h"
#include "services/stored_files_client.h"
#include "services/worksheets_client.h"

#include <QObject>

#include <optional>

// Marking up a student's PDF without widgets: the document's bytes and page
// layout once fetched, what the grader drew (AnnotationHistory), and the
// save, which writes the markup and burns the strokes into a copy and
// uploads it as the submission's marked copy, "annotated_" + the student
// file's name.
class PdfAnnotationModel : public QObject {
    Q_OBJECT

public:
    struct Setup {
        QString pdfUrl;
        QString fileName;
        QString worksheetId;
        QString submissionId;
    };

    explicit PdfAnnotationModel(Setup setup, QObject* parent = nullptr);

    const Setup& setup() const { return m_setup; }
    QString uploadName() const { return QStringLiteral("annotated_") + m_setup.fileName; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    // The error is a document that could not be fetched: load() again may help.
    bool canRetry() const { return m_error && m_canRetry; }
    const QByteArray& bytes() const { return m_bytes; }
    const PdfPageLayout& layout() const { return m_layout; }
    AnnotationHistory& history() { return m_history; }
    const AnnotationHistory& history() const { return m_history; }
    bool isSaving() const { return m_isSaving; }

    // Fetches the document and reads its pages.
    void load();
    // Uses `bytes` as the fetched document (what load() does once it has them).
    void setDocument(const QByteArray& bytes);

    // The marked copy as it would be uploaded now.
    Result<QByteArray> markedCopy() const;
    // Builds the marked copy and uploads it; `saved` on 200, else `message`.
    void save();

    static QString loadError() { return QStringLiteral("Error loading PDF"); }
    static QString passwordError() { return QStringLiteral("This PDF is protected by a password."); }

Q_SIGNALS:
    void changed();
    // The grader's markup or strokes changed.
    void historyChanged();
    void saved();
    // A text for the message bar: red when `isError`, the default colour otherwise.
    void message(const QString& text, bool isError);

private:
    void finishSave(const QString& failure = {}, bool isError = false);

    Setup m_setup;
    StoredFilesClient m_files;
    WorksheetsClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    bool m_canRetry = false;
    QByteArray m_bytes;
    PdfPageLayout m_layout;
    AnnotationHistory m_history;
    bool m_isSaving = false;
};
