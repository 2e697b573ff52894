// The PDF page view's own work: the text table that selections are looked
// up in, renderings in tiles within their memory budget, and leaving while a
// rendering runs. PDFs are written with QPdfWriter and read with QtPdf.
#include "widgets/pdf/pdf_pages_view.h"
#include "widgets/pdf/pdf_text_table.h"
#include "widgets/pdf/pdf_worker.h"

#include "platform/pdf/pdf_document.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QPointer>
#include <QScrollBar>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <random>
#include <thread>

namespace {

// `pages` A4 pages at 72 dpi, each with `lines` lines of text from (50, 60)
// 16 points apart, a black square at (400, 600) 60 points wide, and
// `strokes` short lines scattered over the page.
QByteArray writtenPdf(int pages, int lines = 12, int strokes = 0)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> across(20, 570), down(20, 820), step(-6, 6);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int line = 0; line < lines; ++line)
            painter.drawText(QPointF(50, 60 + 16 * line),
                             QStringLiteral("Line %1 of page %2: add 3/4 and 5/6, then simplify the sum.").arg(line + 1).arg(page + 1));
        painter.fillRect(QRectF(400, 600, 60, 60), Qt::black);
        for (int s = 0; s < strokes; ++s) {
            const QPointF at(across(random), down(random));
            painter.drawLine(at, at + QPointF(step(random), step(random)));
        }
    }
    painter.end();
    return bytes;
}

PdfPageLayout layoutOf(const QByteArray& bytes)
{
    const auto opened = PdfDocument::open(bytes);
    QList<PdfPageGeometry> pages;
    for (int i = 0; opened.ok() && i < opened.value()->pageCount(); ++i)
        pages.append(opened.value()->page(i));
    return PdfPageLayout(pages);
}

struct OpenedDocument {
    QBuffer buffer;
    QPdfDocument document;
    explicit OpenedDocument(const QByteArray& bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
    }
};

} // namespace

class TstPdfPagesView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Selecting from the table read once gives what QtPdf's own selection
    // (a page load per call) gives: the same text and the same boxes, on a
    // page of many lines, for drags within a line, across lines, backwards,
    // off the text and onto nothing.
    void selectionFromTheTableMatchesQtPdf_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        // Text coordinates: lines at y 60 + 16 n (baseline), glyphs from x 50.
        QTest::newRow("within a line") << QPointF(52, 56) << QPointF(140, 56);
        QTest::newRow("across three lines") << QPointF(80, 72) << QPointF(200, 104);
        QTest::newRow("backwards") << QPointF(200, 104) << QPointF(80, 72);
        QTest::newRow("start left of the text") << QPointF(46, 56) << QPointF(120, 88);
        QTest::newRow("end between lines") << QPointF(60, 56) << QPointF(150, 83);
        QTest::newRow("end far from any text") << QPointF(60, 56) << QPointF(500, 400);
        QTest::newRow("start far from any text") << QPointF(500, 400) << QPointF(60, 56);
        QTest::newRow("one character") << QPointF(60, 56) << QPointF(60.5, 56);
        QTest::newRow("to the last line") << QPointF(52, 56) << QPointF(300, 232);
    }

    void selectionFromTheTableMatchesQtPdf()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        OpenedDocument pdf(writtenPdf(1));
        QCOMPARE(pdf.document.status(), QPdfDocument::Status::Ready);
        const PdfTextTable table = PdfTextTable::read(pdf.document, 0);
        QVERIFY(table.text().contains(QStringLiteral("Line 12")));

        const QPdfSelection expected = pdf.document.getSelection(0, from, to);
        const PdfTextTable::Selection selected = table.select(from, to);
        QCOMPARE(selected.text, expected.text());
        QCOMPARE(selected.bounds.size(), expected.bounds().size());
        for (qsizetype i = 0; i < selected.bounds.size(); ++i) {
            const QRectF want = expected.bounds().at(i).boundingRect();
            const QRectF got = selected.bounds.at(i);
            QVERIFY2(std::abs(got.left() - want.left()) < 0.01 && std::abs(got.right() - want.right()) < 0.01
                         && std::abs(got.top() - want.top()) < 0.01 && std::abs(got.bottom() - want.bottom()) < 0.01,
                     qPrintable(QStringLiteral("box %1").arg(i)));
        }
    }

    // Runs of several characters (a word drawn at once) share their box by
    // count: a drag over part of a run takes those characters and a box
    // within the run's.
    void runsShareTheirBox()
    {
        const PdfTextTable table(QStringLiteral("ab cd\r\nxy"), {QRectF(10, 10, 20, 10), QRectF(40, 10, 20, 10), QRectF(10, 30, 20, 10)});
        QCOMPARE(table.box(0), QRectF(10, 10, 10, 10));
        QCOMPARE(table.box(4), QRectF(50, 10, 10, 10));
        QVERIFY(table.box(2).isNull());
        QCOMPARE(table.indexAt({15, 15}), 0);
        QCOMPARE(table.indexAt({58, 15}), 4);
        QCOMPARE(table.indexAt({35, 15}), 1);     // in the gap, nearer the first run
        QCOMPARE(table.indexAt({10, 60}), -1);
        const PdfTextTable::Selection part = table.select({15, 15}, {45, 15});
        QCOMPARE(part.text, QStringLiteral("ab "));
        QCOMPARE(part.bounds, QList<QRectF>{QRectF(10, 10, 20, 10)});
        const PdfTextTable::Selection lines = table.select({25, 15}, {25, 35});
        QCOMPARE(lines.text, QStringLiteral("b cd\r\nx"));
        QCOMPARE(lines.bounds, (QList<QRectF>{QRectF(20, 10, 10, 10), QRectF(40, 10, 20, 10), QRectF(10, 30, 10, 10)}));
    }

    // The view reads a page's text off the UI thread when asked, once.
    void textIsReadOnceWhenAsked()
    {
        const QByteArray bytes = writtenPdf(2);
        PdfPagesView view;
        view.resize(800, 600);
        view.showDocument(bytes, layoutOf(bytes));
        QTRY_VERIFY(view.isDocumentReady());
        QVERIFY(!view.textTable(1));
        QSignalSpy ready(&view, &PdfPagesView::textReady);
        view.readText(1);
        view.readText(1);
        QTRY_VERIFY(view.textTable(1));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().first().toInt(), 1);
        QVERIFY(view.textTable(1)->text().contains(QStringLiteral("of page 2")));
        view.readText(7);   // no such page: nothing is asked
        PdfWorker::waitForAll();
        QCoreApplication::processEvents();
        QCOMPARE(ready.size(), 1);
    }

    // Zoomed in, pages come in tiles: the square lands where the page's
    // user space puts it (within a pixel), and scrolling the whole document
    // at the highest zoom keeps the renderings within their budget.
    void tilesLandRightAndStayWithinTheBudget()
    {
        const QByteArray bytes = writtenPdf(8);
        const PdfPageLayout layout = layoutOf(bytes);
        PdfPagesView view;
        view.resize(1000, 800);
        view.show();
        view.showDocument(bytes, layout);
        QTRY_VERIFY(view.isDocumentReady());
        view.setZoom(PdfPagesView::maxZoom);
        // The square, 60 points wide at (400, 600) from the top: in user space from the bottom of an 842-point page.
        const QRectF square(400, 842 - 660, 60, 60);
        const QRectF shown = view.userRectOnViewport(0, square);
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + int(shown.left()) - 200);
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + int(shown.top()) - 200);
        QTRY_VERIFY_WITH_TIMEOUT(view.isPageRendered(0), 20000);
        const QRectF expected = view.userRectOnViewport(0, square);
        const QImage shot = view.viewport()->grab().toImage();
        QRect dark;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 60)
                    dark |= QRect(x, y, 1, 1);
        QVERIFY(!dark.isEmpty());
        for (const auto& [got, want] : {std::pair{double(dark.left()), expected.left()}, {double(dark.right() + 1), expected.right()},
                                        {double(dark.top()), expected.top()}, {double(dark.bottom() + 1), expected.bottom()}})
            QVERIFY2(std::abs(got - want) <= 1.5, qPrintable(QStringLiteral("%1 against %2").arg(got).arg(want)));
        // No seam where tiles meet inside it.
        const QRect inside = dark.adjusted(2, 2, -2, -2);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                QVERIFY2(qGray(shot.pixel(x, y)) < 60, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));

        qint64 most = 0;
        for (int page = 0; page < layout.pageCount(); ++page) {
            view.scrollToPage(page);
            QTRY_VERIFY_WITH_TIMEOUT(view.isPageRendered(page), 20000);
            most = std::max(most, view.renderedBytes());
            QVERIFY(view.renderedBytes() <= PdfPagesView::renderedBytesBudget);
        }
        // The whole document at this zoom would not fit: the budget is what held it.
        const qint64 pageWidth = qint64(PdfPageLayout::pageWidthPixels(view.viewport()->width(), PdfPagesView::maxZoom));
        const qint64 wholePage = pageWidth * pageWidth * 842 / 595 * 4;
        QVERIFY(wholePage * layout.pageCount() > PdfPagesView::renderedBytesBudget);
        QVERIFY(most > 0);
    }

    // Leaving a view whose page is being rendered returns without waiting
    // for the rendering (here it cannot even start until after the view has
    // gone); the rendering then ends on its own and nothing comes of it.
    void leavingNeverWaitsForARendering()
    {
        const QByteArray bytes = writtenPdf(2, 12, 2000);
        QSemaphore gate;
        std::atomic<bool> forced = false;
        auto blocker = PdfWorker::create({}, nullptr);
        blocker->run([&gate](QPdfDocument&) {
            gate.acquire();
            return PdfWorker::Reply();
        });
        // Should leaving wait, the gate would never open: open it after a long while and say so.
        QSemaphore done;
        std::thread guard([&] {
            if (!done.tryAcquire(1, 60000)) {
                forced = true;
                gate.release();
            }
        });

        auto* view = new PdfPagesView;
        view->resize(900, 700);
        view->show();
        view->showDocument(bytes, layoutOf(bytes));
        QTRY_VERIFY(view->isDocumentReady());
        view->setZoom(PdfPagesView::maxZoom);
        view->viewport()->repaint();   // asks for the first tile
        view->readText(0);
        QPointer<PdfPagesView> watched = view;
        delete view;
        const bool waited = forced;
        QVERIFY(!watched);
        gate.release();
        done.release();
        guard.join();
        QVERIFY2(!waited, "leaving waited for the rendering");
        PdfWorker::waitForAll();
        QCoreApplication::processEvents();
        PdfWorker::release(std::move(blocker));

        // The next view works as before.
        PdfPagesView next;
        next.resize(900, 700);
        next.show();
        next.showDocument(bytes, layoutOf(bytes));
        QTRY_VERIFY(next.isDocumentReady());
        QTRY_VERIFY_WITH_TIMEOUT(next.isPageRendered(0), 20000);
    }
};

QTEST_MAIN(TstPdfPagesView)
#include "tst_pdf_pages_view.moc"
