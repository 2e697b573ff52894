/*
 * Opens a PDF held in memory with qpdf, adds drawn lines and annotations to its pages, and writes
 * it back out. Opening reads every page and its geometry once, and fails early on empty,
 * password-protected, page-less or unreadable files. Every change goes through edit(), which
 * checks the page number and turns any exception into a message; the first such message is kept,
 * and from then on save() returns it instead of the file. Lines are appended to the page content
 * after the original content is wrapped in q/Q. Highlights, underlines, strike-outs and notes
 * become annotations with their own appearance streams, attached through /Annots.
 */
#include "platform/pdf/pdf_document.h"

#include "platform/pdf/pdf_content_writer.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

struct PdfDocument::Data {
    QByteArray bytes;  // qpdf reads objects from it as they are needed
    // Declared after bytes, so it is destroyed before the buffer it reads from.
    QPDF pdf;
    // pages and geometry are filled together at opening and share page indices.
    std::vector<QPDFPageObjectHelper> pages;
    QList<PdfPageGeometry> geometry;
    QSet<int> isolatedPages;  // pages whose own content is already wrapped
    // The first failure of any edit; once it is set, save() refuses.
    QString error;
};

namespace {

using Handle = QPDFObjectHandle;

QString reasonOf(const std::exception& failure)
{
    // A qpdf failure gives its detail message; any other exception gives its what() text.
    if (const auto* pdfFailure = dynamic_cast<const QPDFExc*>(&failure))
        return QString::fromStdString(pdfFailure->getMessageDetail());
    return QString::fromLocal8Bit(failure.what());
}

std::optional<QRectF> boxValue(Handle value)
{
    if (!value.isRectangle())
        return std::nullopt;
    const Handle::Rectangle box = value.getArrayAsRectangle();
    // Normalised, so a box written with its corners swapped still has a positive size.
    return QRectF(QPointF(box.llx, box.lly), QPointF(box.urx, box.ury)).normalized();
}

// /Rotate reduced below a full turn, keeping its sign (whole quarters are
// counted by PdfPageGeometry).
int rotateValue(Handle value)
{
    // The C++ remainder keeps the sign: 450 becomes 90 and -450 becomes -90.
    if (value.isInteger())
        return int(value.getIntValue() % 360);
    if (value.isReal()) {
        const double degrees = value.getNumericValue();
        // A real angle is truncated after the remainder, so 90.5 gives 90; a NaN or infinite angle
        // counts as no rotation.
        return std::isfinite(degrees) ? int(std::fmod(degrees, 360)) : 0;
    }
    return 0;
}

PdfPageGeometry geometryOf(QPDFPageObjectHelper& page)
{
    return PdfPageGeometry::fromPageValues(boxValue(page.getAttribute("/MediaBox", false)),
                                           boxValue(page.getAttribute("/CropBox", false)),
                                           rotateValue(page.getAttribute("/Rotate", false)));
}

Handle number(double value)
{
    // Written through PdfContentWriter::number, so numbers in objects take the same locale-free
    // form, clamping and three decimals as numbers in content streams.
    return Handle::newReal(PdfContentWriter::number(value));
}

Handle numbers(std::initializer_list<double> values)
{
    std::vector<Handle> items;
    for (const double value : values)
        items.push_back(number(value));
    return Handle::newArray(items);
}

Handle rectangle(const QRectF& box)
{
    // Written as left, top, right, bottom. For a normalised QRectF that is the smaller x and y,
    // then the larger ones, which is the order of a PDF rectangle.
    return numbers({box.left(), box.top(), box.right(), box.bottom()});
}

Handle colour(const QColor& value)
{
    return numbers({value.redF(), value.greenF(), value.blueF()});
}

// Text from users: ASCII as it is, anything else as UTF-16BE with its byte
// order mark; qpdf escapes what the string syntax needs when it writes.
Handle text(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // If every byte is under 0x80, the UTF-8 is plain ASCII, which a PDF text string can hold as
    // it is.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string bytes = utf8.toStdString();
    return Handle::newString(ascii ? bytes : QUtil::utf8_to_utf16(bytes));
}

bool isFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFinite(const QRectF& box)
{
    return isFinite(box.topLeft()) && isFinite(box.bottomRight());
}

// How deep the graphics state stack goes in a page's content: where it
// ends, and the lowest it reaches (below 0 when the content restores more
// than it saved).
class StateDepth : public Handle::TokenFilter {
public:
    void handleToken(const QPDFTokenizer::Token& token) override
    {
        // Only operator words count, so a "q" inside a string or a name is not mistaken for one.
        if (token.getType() != QPDFTokenizer::tt_word)
            return;
        if (token.getValue() == "q") {
            ++depth;
        } else if (token.getValue() == "Q") {
            --depth;
            // lowest is updated after each restore, the only step that can lower it.
            lowest = std::min(lowest, depth);
        }
    }

    int depth = 0;
    int lowest = 0;
};

// Wraps a page's own content in q ... Q, with as many more q as it restores
// beyond what it saved and as many more Q as it leaves saved, so that what
// is added after it starts from the page's initial graphics state.
void isolateContent(QPDF& pdf, QPDFPageObjectHelper& page)
{
    // A page without content needs no wrapping.
    if (page.getObjectHandle().getKey("/Contents").isNull())
        return;
    StateDepth stack;
    try {
        page.filterContents(&stack);
    } catch (const std::exception&) {
        // Content that cannot be decoded draws nothing a viewer can show;
        // the wrapping alone still holds whatever it does draw.
    }
    // Content "Q Q q" ends at depth -1 with lowest -2. Three q open it, and 3 + (-1) = 2 Q close
    // it, leaving the stack where it began. Balanced content gets one q and one Q.
    const int opened = 1 - stack.lowest;
    const int closed = opened + stack.depth;
    std::string before, after = "\n";
    for (int i = 0; i < opened; ++i)
        before += "q\n";
    for (int i = 0; i < closed; ++i)
        after += "Q\n";
    // true places the stream before the page's content, false after it.
    page.addPageContents(pdf.newStream(before), true);
    page.addPageContents(pdf.newStream(after), false);
}

// A rectangle as a quadrilateral in the order text markup uses: the upper
// left, upper right, lower left and lower right corners as the page is shown.
using Quad = std::array<QPointF, 4>;

Quad quadOf(const PdfPageGeometry& page, const QRectF& box)
{
    const QSizeF shown = page.displayedSize();
    // The box is taken to the page as shown and its corners are read there, then each corner is
    // taken back to user space. On a rotated page, the order therefore follows the viewer's upper
    // left.
    const QRectF onScreen = PdfPageMapping::toRendered(page, shown, box);
    const auto user = [&](const QPointF& point) { return PdfPageMapping::toUserSpace(page, shown, point); };
    return {user(onScreen.topLeft()), user(onScreen.topRight()), user(onScreen.bottomLeft()),
            user(onScreen.bottomRight())};
}

QRectF boundsOf(const std::vector<Quad>& quads)
{
    // Needs at least one quad; addMarkup throws before calling it with none.
    double left = quads.front()[0].x(), right = left, bottom = quads.front()[0].y(), top = bottom;
    for (const Quad& quad : quads)
        for (const QPointF& corner : quad) {
            left = std::min(left, corner.x());
            right = std::max(right, corner.x());
            bottom = std::min(bottom, corner.y());
            top = std::max(top, corner.y());
        }
    // Built from the lower-left and upper-right corners, so top() is the smaller y and rectangle()
    // writes it in PDF order.
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

std::string markupAppearance(PdfDocument::Markup kind, const std::vector<Quad>& quads, const QColor& tint)
{
    PdfContentWriter content;
    if (kind == PdfDocument::Markup::Highlight) {
        // The Multiply resource named here is the one addMarkup puts in the appearance's
        // resources; it blends the tint with what lies under it instead of covering it.
        content.graphicsState("Multiply").fillColour(tint);
        for (const Quad& quad : quads)
            content.moveTo(quad[0]).lineTo(quad[1]).lineTo(quad[3]).lineTo(quad[2]).closePath();
        return content.fill().text();
    }
    // A line across each quadrilateral: near its lower edge, or through the
    // middle of the text for a strike-out.
    content.strokeColour(tint);
    for (const Quad& quad : quads) {
        // Height is the left edge, from upper left to lower left, so it is measured correctly on
        // rotated pages too.
        const double height = std::hypot(quad[2].x() - quad[0].x(), quad[2].y() - quad[0].y());
        if (height <= 0)
            continue;
        const double thickness = std::max(0.5, height / 14);
        const double across = kind == PdfDocument::Markup::Underline ? 1 - thickness / (2 * height) : 0.55;
        const QPointF left = quad[0] + (quad[2] - quad[0]) * across;
        const QPointF right = quad[1] + (quad[3] - quad[1]) * across;
        content.lineWidth(thickness).moveTo(left).lineTo(right).stroke();
    }
    return content.text();
}

// A note's icon, drawn upright in a square of noteIconSize.
std::string noteAppearance(const QColor& tint)
{
    const double size = PdfDocument::noteIconSize;
    const QColor ink(64, 64, 64);
    PdfContentWriter content;
    content.fillColour(tint).strokeColour(ink).lineWidth(1);
    // Inset by half the border width, so the 1-wide border stays inside the square.
    content.moveTo({0.5, 0.5}).lineTo({size - 0.5, 0.5}).lineTo({size - 0.5, size - 0.5}).lineTo({0.5, size - 0.5});
    content.closePath().fillAndStroke();
    content.lineWidth(1.2);
    // PDF y runs upward, so these three lines go from the top of the icon down.
    for (const double y : {size * 0.7, size * 0.5, size * 0.3})
        content.moveTo({size * 0.2, y}).lineTo({size * 0.8, y}).stroke();
    return content.text();
}

Handle appearanceStream(QPDF& pdf, const std::string& content, const QRectF& box, Handle resources,
                        std::optional<Handle> matrix = std::nullopt)
{
    Handle stream = pdf.newStream(content);
    Handle dictionary = stream.getDict();
    dictionary.replaceKey("/Type", Handle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", Handle::newName("/Form"));
    dictionary.replaceKey("/BBox", rectangle(box));
    dictionary.replaceKey("/Resources", resources);
    if (matrix)
        dictionary.replaceKey("/Matrix", *matrix);
    return stream;
}

Handle annotation(const char* subtype, const QRectF& box, const QColor& tint, const QString& contents, Handle page,
                  Handle appearance)
{
    Handle annot = Handle::newDictionary();
    annot.replaceKey("/Type", Handle::newName("/Annot"));
    annot.replaceKey("/Subtype", Handle::newName(subtype));
    annot.replaceKey("/F", Handle::newInteger(4));  // printed
    annot.replaceKey("/Rect", rectangle(box));
    annot.replaceKey("/C", colour(tint));
    if (!contents.isEmpty())
        annot.replaceKey("/Contents", text(contents));
    // /P links back to the page, and /AP /N holds the normal appearance a viewer draws.
    annot.replaceKey("/P", page);
    Handle states = Handle::newDictionary();
    states.replaceKey("/N", appearance);
    annot.replaceKey("/AP", states);
    return annot;
}

void attach(QPDF& pdf, QPDFPageObjectHelper& page, Handle annot)
{
    Handle pageObject = page.getObjectHandle();
    Handle list = pageObject.getKey("/Annots");
    if (list.isArray() && list.isIndirect()) {  // possibly shared with other pages
        // Only the array is copied, not its items, so this page gains the annotation while other
        // pages keep the old list.
        list = list.shallowCopy();
        pageObject.replaceKey("/Annots", list);
    }
    if (!list.isArray()) {
        list = Handle::newArray();
        pageObject.replaceKey("/Annots", list);
    }
    // The annotation is stored as an indirect object and referenced from the list.
    list.appendItem(pdf.makeIndirectObject(annot));
}

} // namespace

PdfDocument::PdfDocument() : m_data(std::make_unique<Data>()) {}
PdfDocument::~PdfDocument() = default;

Result<std::shared_ptr<PdfDocument>> PdfDocument::open(const QByteArray& bytes)
{
    using Opened = Result<std::shared_ptr<PdfDocument>>;
    if (bytes.isEmpty())
        return Opened::failure(QStringLiteral("The file is empty."));
    std::shared_ptr<PdfDocument> document(new PdfDocument);
    Data& data = *document->m_data;
    // Stored in the document first, so the buffer qpdf reads from lives as long as the document
    // does.
    data.bytes = bytes;
    try {
        // Warnings about damaged files are not printed; qpdf still reports what it cannot recover
        // from by throwing.
        data.pdf.setSuppressWarnings(true);
        data.pdf.processMemoryFile("PDF", data.bytes.constData(), size_t(data.bytes.size()));
        data.pages = QPDFPageDocumentHelper(data.pdf).getAllPages();
        for (QPDFPageObjectHelper& page : data.pages)
            data.geometry.append(geometryOf(page));
        // Checked after the loop, which does nothing for an empty list.
        if (data.pages.empty())
            return Opened::failure(QStringLiteral("This PDF has no pages."));
    } catch (const QPDFExc& failure) {
        // A password failure gets its own message instead of qpdf's detail.
        if (failure.getErrorCode() == qpdf_e_password)
            return Opened::failure(QStringLiteral("This PDF is protected by a password."));
        return Opened::failure(QStringLiteral("This PDF could not be read: %1").arg(reasonOf(failure)));
    } catch (const std::exception& failure) {
        return Opened::failure(QStringLiteral("This PDF could not be read: %1").arg(reasonOf(failure)));
    }
    return Opened::success(std::move(document));
}

int PdfDocument::pageCount() const
{
    return int(m_data->pages.size());
}

PdfPageGeometry PdfDocument::page(int index) const
{
    // An index out of range gives a default geometry rather than failing.
    return m_data->geometry.value(index);
}

QString PdfDocument::error() const
{
    return m_data->error;
}

template <typename Edit>
bool PdfDocument::edit(int page, Edit&& change)
{
    Data& data = *m_data;
    QString failure;
    if (page < 0 || page >= pageCount()) {
        failure = QStringLiteral("There is no page %1 in this document.").arg(page + 1);
    } else {
        try {
            // A change that returns without throwing counts as done, even if it wrote nothing.
            change(data.pages[size_t(page)], data.geometry.at(page));
            return true;
        } catch (const std::exception& reason) {
            failure = QStringLiteral("Page %1 could not be changed: %2").arg(page + 1).arg(reasonOf(reason));
        }
    }
    // Only the first failure is kept, so a later one does not hide the cause.
    if (data.error.isEmpty())
        data.error = failure;
    return false;
}

bool PdfDocument::appendLines(int page, const QList<QPolygonF>& lines, const QColor& colour, double width)
{
    return edit(page, [&](QPDFPageObjectHelper& target, const PdfPageGeometry&) {
        PdfContentWriter content;
        // This saveState is matched by the restoreState below, once something is drawn.
        content.saveState().strokeColour(colour).lineWidth(width).roundEndsAndJoins();
        bool drawn = false;
        for (const QPolygonF& line : lines) {
            QList<QPointF> points;
            // Points with NaN or infinite coordinates are dropped, and a line left with fewer than
            // two points is skipped.
            std::copy_if(line.begin(), line.end(), std::back_inserter(points), [](const QPointF& p) { return isFinite(p); });
            if (points.size() < 2)
                continue;
            content.moveTo(points.first());
            for (qsizetype i = 1; i < points.size(); ++i)
                content.lineTo(points.at(i));
            content.stroke();
            drawn = true;
        }
        // With nothing drawn, the page is left untouched and the edit still succeeds.
        if (!drawn)
            return;
        content.restoreState();
        // Wrapped at most once per page, so later drawing adds only its own stream.
        if (!m_data->isolatedPages.contains(page)) {
            isolateContent(m_data->pdf, target);
            m_data->isolatedPages.insert(page);
        }
        target.addPageContents(m_data->pdf.newStream(content.text()), false);
    });
}

bool PdfDocument::addMarkup(int page, Markup kind, const QList<QRectF>& rectangles, const QColor& colour,
                            const QString& contents)
{
    return edit(page, [&](QPDFPageObjectHelper& target, const PdfPageGeometry& geometry) {
        std::vector<Quad> quads;
        // Empty or non-finite rectangles are dropped, and a rectangle with swapped corners is
        // normalised first.
        for (const QRectF& box : rectangles)
            if (isFinite(box) && !box.normalized().isEmpty())
                quads.push_back(quadOf(geometry, box.normalized()));
        // edit() turns this into the document's error, which save() then reports.
        if (quads.empty())
            throw std::invalid_argument("there is no rectangle to mark");
        QPDF& pdf = m_data->pdf;
        const QRectF bounds = boundsOf(quads);
        Handle resources = Handle::newDictionary();
        if (kind == Markup::Highlight)
            resources = Handle::parse("<< /ExtGState << /Multiply << /Type /ExtGState /BM /Multiply >> >> >>");
        // The appearance's box is the bounds of all quads in user space, with no matrix.
        const Handle appearance = appearanceStream(pdf, markupAppearance(kind, quads, colour), bounds, resources);
        const char* subtype = kind == Markup::Highlight ? "/Highlight" : kind == Markup::StrikeOut ? "/StrikeOut" : "/Underline";
        Handle annot = annotation(subtype, bounds, colour, contents, target.getObjectHandle(), appearance);
        std::vector<Handle> corners;
        for (const Quad& quad : quads)
            for (const QPointF& corner : quad) {
                corners.push_back(number(corner.x()));
                corners.push_back(number(corner.y()));
            }
        // Eight numbers per rectangle: its four corners, in quad order.
        annot.replaceKey("/QuadPoints", Handle::newArray(corners));
        attach(pdf, target, annot);
    });
}

bool PdfDocument::addNote(int page, const QPointF& anchor, const QString& text, const QColor& colour)
{
    return edit(page, [&](QPDFPageObjectHelper& target, const PdfPageGeometry& geometry) {
        if (!isFinite(anchor))
            throw std::invalid_argument("the note has no place on the page");
        // The icon's square as the page is shown, moved onto the page when
        // the anchor is too near its right or lower edge.
        const QSizeF shown = geometry.displayedSize();
        // For an icon of side s on a page shown W wide, an anchor nearer than s to the right edge
        // is pulled back to W - s; on a page narrower than the icon it goes to 0.
        const QPointF corner = PdfPageMapping::toRendered(geometry, shown, anchor);
        const double size = noteIconSize;
        const QPointF topLeft(std::clamp(corner.x(), 0.0, std::max(0.0, shown.width() - size)),
                              std::clamp(corner.y(), 0.0, std::max(0.0, shown.height() - size)));
        // The shown square is taken back to user space to give the annotation's /Rect.
        const QRectF box = PdfPageMapping::toUserSpace(geometry, shown, QRectF(topLeft, QSizeF(size, size)));
        // Turned against the page's rotation, so that it stands upright as shown.
        const double turn = geometry.rotation * M_PI / 180;
        // A rotation matrix for turn, written in PDF order a b c d e f, with no shift.
        const Handle upright = numbers({std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 0, 0});
        const Handle appearance = appearanceStream(m_data->pdf, noteAppearance(colour), QRectF(0, 0, size, size),
                                                   Handle::newDictionary(), upright);
        Handle annot = annotation("/Text", box, colour, text, target.getObjectHandle(), appearance);
        // /Comment names the icon, and /Open false keeps the note's pop-up closed.
        annot.replaceKey("/Name", Handle::newName("/Comment"));
        annot.replaceKey("/Open", Handle::newBool(false));
        attach(m_data->pdf, target, annot);
    });
}

Result<QByteArray> PdfDocument::save()
{
    // A document with any failed edit is never written, so a partly changed page is not saved.
    if (!m_data->error.isEmpty())
        return Result<QByteArray>::failure(m_data->error);
    try {
        QPDFWriter writer(m_data->pdf);
        writer.setOutputMemory();
        // Streams already in the file are copied as they are; new ones are compressed.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        // The written bytes are copied out of qpdf's buffer into the returned array.
        return Result<QByteArray>::success(
            QByteArray(reinterpret_cast<const char*>(written->getBuffer()), qsizetype(written->getSize())));
    } catch (const std::exception& failure) {
        return Result<QByteArray>::failure(QStringLiteral("The PDF could not be saved: %1").arg(reasonOf(failure)));
    }
}
