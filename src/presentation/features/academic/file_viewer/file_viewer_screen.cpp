/*
 * Shows one stored file on a page of its own. The model fetches the file, and render() maps its
 * state onto the AsyncView: loading, an error with an optional retry, or content. showPdf() and
 * showImage() build the content widget inside m_content once. A PDF stays on loading until
 * PdfPagesView reports its document ready. A document error goes back to the model through
 * failPdf(), which emits changed(), so render() then shows the error. The toolbar buttons drive
 * the pages view, and updatePageLabel() keeps the page and zoom texts in step with it.
 */
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"

#include "core/text/outside_text.h"
#include "platform/url_launcher.h"
#include "presentation/features/academic/file_viewer/file_viewer_model.h"
#include "presentation/features/academic/file_viewer/zoomable_image_view.h"
#include "widgets/async_view.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/pdf/pdf_pages_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPdfDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Each zoom button multiplies or divides the current zoom by this. Two presses of Zoom In from fit
// give 1.25 × 1.25 = 1.5625, shown as "156%".
constexpr qreal zoomStep = 1.25;

} // namespace

FileViewerScreen::FileViewerScreen(const QString& url, const QString& fileName, bool isDownloadable, QWidget* parent)
    : PageScaffold({.title = OutsideText::cut(fileName, OutsideText::lineChars), .maxWidth = QWIDGETSIZE_MAX, .sideMargin = 0}, parent),
      m_model(new FileViewerModel(url, fileName, this)), m_content(new QWidget), m_view(new AsyncView(m_content))
{
    setObjectName(QStringLiteral("fileViewerScreen"));
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (isDownloadable) {
        auto* download = new IconButton(AppIcon::download);
        download->setObjectName(QStringLiteral("downloadFile"));
        download->setToolTip(QStringLiteral("Download File"));
        connect(download, &IconButton::clicked, this, &FileViewerScreen::download);
        titleBar()->addAction(download);
    }
    setBody(m_view);
    connect(m_model, &FileViewerModel::changed, this, &FileViewerScreen::render);
    // load() runs only after changed is connected, so its first emission (loading) already reaches
    // render().
    m_model->load();
}

void FileViewerScreen::render()
{
    if (m_model->isLoading())
        return m_view->showLoading();
    if (m_model->error()) {
        // Fetching again can mend a failed download, not a file that is unreadable or locked.
        m_view->setOnRetry(m_model->canRetry() ? std::function<void()>([this] { m_model->load(); }) : nullptr);
        return m_view->showError(*m_model->error());
    }
    if (m_model->isPdf())
        showPdf();
    else
        showImage();
}

void FileViewerScreen::showImage()
{
    // The image view is built once, from the model's image at that moment; later renders only show
    // it again.
    if (!m_imageView) {
        m_imageView = new ZoomableImageView(m_model->image());
        m_content->layout()->addWidget(m_imageView);
    }
    m_view->showContent();
}

void FileViewerScreen::showPdf()
{
    // Once the pages view exists, later renders leave it alone; the document status handler
    // decides when content or an error appears.
    if (m_pdfView)
        return;
    m_pdfView = new PdfPagesView;
    m_pdfView->setObjectName(QStringLiteral("pdfView"));
    // QtPdf may report the document read before showDocument() returns.
    connect(m_pdfView, &PdfPagesView::documentStatusChanged, this, [this] {
        // m_document is set only at the first status change, so document() stays null and
        // updatePageLabel() does nothing until then.
        m_document = m_pdfView->document();
        if (m_document->status() == QPdfDocument::Status::Error) {
            m_model->failPdf(m_document->error() == QPdfDocument::Error::IncorrectPassword);
        } else if (m_document->status() == QPdfDocument::Status::Ready) {
            updatePageLabel();
            m_view->showContent();
        }
    });
    connect(m_pdfView, &PdfPagesView::currentPageChanged, this, &FileViewerScreen::updatePageLabel);
    connect(m_pdfView, &PdfPagesView::viewChanged, this, &FileViewerScreen::updatePageLabel);
    m_content->layout()->addWidget(pdfToolbar());
    m_content->layout()->addWidget(m_pdfView);
    // Loading is shown before showDocument(), so a status reported during that call can already
    // switch to content or to an error.
    m_view->showLoading();
    m_pdfView->showDocument(m_model->pdfBytes(), m_model->pdfLayout());
}

QWidget* FileViewerScreen::pdfToolbar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pdfToolbar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Spacing::md, Spacing::xxs, Spacing::md, Spacing::xxs);
    row->setSpacing(Spacing::xs);
    const auto button = [this, row](AppIcon icon, const QString& tip, const QString& name, auto onClick) {
        auto* b = new IconButton(icon);
        b->setObjectName(name);
        b->setToolTip(tip);
        connect(b, &IconButton::clicked, this, onClick);
        row->addWidget(b);
    };
    const auto jumpBy = [this](int delta) {
        // The target page is clamped to 0..pageCount−1. On page 0, Previous stays on 0. With no
        // pages, qMax keeps the upper bound at 0 rather than −1.
        m_pdfView->scrollToPage(qBound(0, m_pdfView->currentPage() + delta, qMax(0, m_pdfView->layout().pageCount() - 1)));
    };
    const auto zoomBy = [this](qreal factor) { m_pdfView->setZoom(m_pdfView->zoom() * factor); };
    button(AppIcon::chevronLeft, QStringLiteral("Previous Page"), QStringLiteral("previousPage"), [jumpBy] { jumpBy(-1); });
    m_pageLabel = new ThemedLabel(QString(), TextTone::text70);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setFont(AppFonts::font(TextRole::label));
    row->addWidget(m_pageLabel);
    button(AppIcon::chevronRight, QStringLiteral("Next Page"), QStringLiteral("nextPage"), [jumpBy] { jumpBy(1); });
    row->addStretch();
    button(AppIcon::zoomOut, QStringLiteral("Zoom Out"), QStringLiteral("zoomOut"), [zoomBy] { zoomBy(1 / zoomStep); });
    m_zoomLabel = new ThemedLabel(QString(), TextTone::text70);
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    m_zoomLabel->setFont(AppFonts::font(TextRole::label));
    row->addWidget(m_zoomLabel);
    button(AppIcon::zoomIn, QStringLiteral("Zoom In"), QStringLiteral("zoomIn"), [zoomBy] { zoomBy(zoomStep); });
    // Zoom 1 is the page fitted to the width, which the zoom label shows as "Fit".
    button(AppIcon::fitWidth, QStringLiteral("Fit Width"), QStringLiteral("fitWidth"),
           [this] { m_pdfView->setZoom(1); });
    return bar;
}

void FileViewerScreen::updatePageLabel()
{
    // Page and view signals can arrive before the document is set or before the toolbar labels
    // exist; until both exist, the labels are left as they are.
    if (!m_document || !m_pageLabel)
        return;
    // currentPage() counts from 0 and the label from 1: index 2 of a 10-page document reads "Page
    // 3 of 10".
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(m_pdfView->currentPage() + 1).arg(m_pdfView->layout().pageCount()));
    // The zoom as a share of the page fitted to the width.
    m_zoomLabel->setText(qFuzzyCompare(m_pdfView->zoom(), 1.0) ? QStringLiteral("Fit")
                                                               : QStringLiteral("%1%").arg(qRound(m_pdfView->zoom() * 100)));
}

void FileViewerScreen::download()
{
    // The address from the server goes out only under the rule for outside addresses.
    if (UrlLauncher::openWebAddress(QUrl(m_model->url())) != UrlLauncher::Outcome::opened)
        MessageBar::show(this, QStringLiteral("Could not launch download URL"), AppColors::darkGrey);
}
