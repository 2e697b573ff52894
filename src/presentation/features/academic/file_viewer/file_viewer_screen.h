#pragma once

#include "widgets/page_scaffold.h"

class AsyncView;
class FileViewerModel;
class QLabel;
class QPdfDocument;
class PdfPagesView;
class QToolButton;
class ZoomableImageView;

// One stored file of the server on a page of its own, titled with its name:
// a PDF (a name ending in ".pdf", in any case) in a PdfPagesView, its pages
// drawn with their annotations, with page navigation and zoom, anything else as a picture to zoom and pan ("Error
// loading image" when it cannot be shown). With `isDownloadable`, the title
// bar carries "Download File", which hands the address to the system
// ("Could not launch download URL" when it will not take it).
//
// The file is fetched by its address alone, without the sign-in token, and
// only from the configured server's origin.
//
//     Navigator::of(this).push(new FileViewerScreen(address, QStringLiteral("week-3.pdf"), false));
class FileViewerScreen : public PageScaffold {
    Q_OBJECT

public:
    FileViewerScreen(const QString& url, const QString& fileName, bool isDownloadable, QWidget* parent = nullptr);

    FileViewerModel& model() const { return *m_model; }
    AsyncView* view() const { return m_view; }
    // The PDF's document and view, once a PDF has loaded; null otherwise.
    QPdfDocument* document() const { return m_document; }
    PdfPagesView* pdfView() const { return m_pdfView; }
    ZoomableImageView* imageView() const { return m_imageView; }

private:
    void render();
    void showPdf();
    void showImage();
    QWidget* pdfToolbar();
    void updatePageLabel();
    void download();

    FileViewerModel* m_model;
    QWidget* m_content;
    AsyncView* m_view;
    QPdfDocument* m_document = nullptr;
    PdfPagesView* m_pdfView = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    ZoomableImageView* m_imageView = nullptr;
};
