#pragma once

#include "core/state/latest_requests.h"
#include "services/stored_files_client.h"
#include "widgets/pdf/pdf_page_layout.h"

#include <QImage>
#include <QObject>

#include <optional>

// A stored file to show, without widgets: whether it is shown as a PDF (by
// its name alone) and its content once fetched. A file that cannot be
// fetched, a PDF without pages or a picture that cannot be decoded, is an error with the text the
// viewer shows ("Error loading image", "Error loading PDF"; "This PDF is
// protected by a password." for a PDF that needs one). Only a PDF that
// could not be fetched is worth fetching again (canRetry()).
class FileViewerModel : public QObject {
    Q_OBJECT

public:
    FileViewerModel(QString url, QString fileName, QObject* parent = nullptr);

    const QString& url() const { return m_url; }
    const QString& fileName() const { return m_fileName; }
    bool isPdf() const { return m_isPdf; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    // The error is a PDF that could not be fetched: load() again may help.
    bool canRetry() const { return m_error && m_canRetry; }
    // The PDF's bytes and where its pages go, once fetched.
    const QByteArray& pdfBytes() const { return m_pdfBytes; }
    const PdfPageLayout& pdfLayout() const { return m_pdfLayout; }
    // The picture, once fetched and decoded.
    const QImage& image() const { return m_image; }

    void load();
    // The PDF's bytes did not open as a document (`needsPassword`: because it is locked).
    void failPdf(bool needsPassword = false);

    static QString imageError() { return QStringLiteral("Error loading image"); }
    static QString pdfError() { return QStringLiteral("Error loading PDF"); }
    static QString passwordError() { return QStringLiteral("This PDF is protected by a password."); }

Q_SIGNALS:
    void changed();

private:
    QString m_url;
    QString m_fileName;
    bool m_isPdf;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    bool m_canRetry = false;
    QByteArray m_pdfBytes;
    PdfPageLayout m_pdfLayout;
    QImage m_image;
    StoredFilesClient m_client;
    LatestRequests m_requests;
};
