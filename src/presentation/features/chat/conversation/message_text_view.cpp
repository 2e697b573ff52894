/*
 * Shows a very long plain text by cutting it once into pieces and wrapping only the pieces being
 * painted. Wrapped pieces are cached up to wrappedPiecesKept and dropped all at once beyond that,
 * or when the width changes. The position is a top piece (m_top) plus the pixels of it scrolled
 * above the view (m_topOffset). scrollByPixels walks across piece heights to keep that pair
 * normalised. The scroll bar counts pieces and mirrors m_top; syncScrollBar sets it under
 * m_syncing so scrollContentsBy does not take back its own change.
 */
#include "presentation/features/chat/conversation/message_text_view.h"

#include "core/text/line_ends.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/typography.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qreal margin = Spacing::md;
// Pieces kept wrapped: several screens' worth.
constexpr qsizetype wrappedPiecesKept = 512;

} // namespace

MessageTextView::MessageTextView(const QString& text, QWidget* parent)
    : QAbstractScrollArea(parent), m_text(text), m_measure(AppFonts::font(TextRole::bodyLarge))
{
    setObjectName(QStringLiteral("messageText"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);

    const QStringView all(m_text);
    const qsizetype size = all.size();
    // The reservation assumes full-length pieces; line ends only add pieces beyond it.
    m_pieces.reserve(size_t(size / pieceCharacters + 1));
    qsizetype start = 0;
    while (true) {
        const qsizetype limit = std::min(size, start + pieceCharacters);
        // A line end ends the piece (and is no part of it or of the next),
        // one just after its longest too.
        if (const LineEnds::End end = LineEnds::next(all, start, limit + 1); end.at >= 0) {
            m_pieces.push_back({start, end.at - start});
            start = end.at + end.length;
            continue;
        }
        if (limit >= size) {
            m_pieces.push_back({start, size - start});
            break;
        }
        // After the last space of its second half, else anywhere.
        qsizetype cut = all.mid(start + pieceCharacters / 2, limit - start - pieceCharacters / 2).lastIndexOf(u' ');
        cut = cut >= 0 ? start + pieceCharacters / 2 + cut + 1 : limit;
        // A high surrogate just before the cut means the cut would split a pair, so the cut moves
        // back one and the pair starts the next piece.
        if (all.at(cut - 1).isHighSurrogate())
            --cut;
        m_pieces.push_back({start, cut - start});
        start = cut;
    }
    syncScrollBar();
}

// The width is kept at least 1 so a tiny viewport never wraps at zero or a negative width.
qreal MessageTextView::textWidth() const { return std::max<qreal>(1, viewport()->width() - 2 * margin); }

const WrappedText& MessageTextView::wrapped(qsizetype piece) const
{
    const auto found = m_wrapped.constFind(piece);
    if (found != m_wrapped.cend())
        return *found;
    // The cache is mutable because paintEvent, which is const in effect, fills it. When full, it
    // is emptied whole rather than evicting one entry.
    if (m_wrapped.size() >= wrappedPiecesKept)
        m_wrapped.clear();
    return *m_wrapped.insert(piece, m_measure.wrap(pieceText(piece), textWidth()));
}

void MessageTextView::syncScrollBar()
{
    m_syncing = true;
    QScrollBar* bar = verticalScrollBar();
    // The range is in pieces, capped at INT_MAX; 3 pieces give 0 to 2.
    bar->setRange(0, int(std::min<qsizetype>(pieceCount() - 1, std::numeric_limits<int>::max())));
    // The page step is the number of pieces per four line heights in view: a 400-pixel viewport
    // with 20-pixel lines steps 5 pieces, never less than 1.
    bar->setPageStep(std::max(1, int(viewport()->height() / std::max<qreal>(1, m_measure.lineHeight() * 4))));
    bar->setSingleStep(1);
    bar->setValue(int(m_top));
    m_syncing = false;
}

void MessageTextView::scrollByPixels(qreal pixels)
{
    m_topOffset += pixels;
    // Scrolling up past the top piece's start borrows whole earlier pieces: top 5 with offset 10,
    // scrolled by -30, gives offset -20, then top 4 with offset -20 plus the height of piece 4.
    while (m_topOffset < 0 && m_top > 0)
        m_topOffset += wrapped(--m_top).size.height();
    // The position cannot go above the start of piece 0.
    m_topOffset = std::max<qreal>(0, m_topOffset);
    while (m_top < pieceCount() - 1 && m_topOffset >= wrapped(m_top).size.height())
        m_topOffset -= wrapped(m_top++).size.height();
    // The last piece stops with a line of it in view.
    if (m_top == pieceCount() - 1)
        m_topOffset = std::min(m_topOffset, std::max<qreal>(0, wrapped(m_top).size.height() - m_measure.lineHeight()));
    syncScrollBar();
    viewport()->update();
}

void MessageTextView::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    // Dragging the bar, or pressing Home or End, lands on the start of a piece.
    m_top = verticalScrollBar()->value();
    m_topOffset = 0;
    viewport()->update();
}

void MessageTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(ThemeContextExtension(this).textColor());
    const QRectF seen(viewport()->rect());
    const qreal width = textWidth();
    // The loop stops once y passes the viewport's bottom, so only pieces in view are wrapped.
    qreal y = margin - m_topOffset;
    for (qsizetype piece = m_top; piece < pieceCount() && y < seen.bottom(); ++piece) {
        const WrappedText& text = wrapped(piece);
        m_measure.draw(painter, pieceText(piece), text, QPointF(margin, y), width, seen);
        y += text.size.height();
    }
}

void MessageTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Cached wraps are valid only for the old width, and piece heights change with it, so the
    // offset restarts at the top piece's start while m_top is kept.
    m_wrapped.clear();
    m_topOffset = 0;
    syncScrollBar();
}

void MessageTextView::wheelEvent(QWheelEvent* event)
{
    const QPoint pixels = event->pixelDelta();
    // A pixel delta, as from a touchpad, is used as it is. Otherwise each 120-unit notch scrolls
    // three lines; +120 with 20-pixel lines scrolls up by 60 pixels.
    scrollByPixels(!pixels.isNull() ? -pixels.y() : -event->angleDelta().y() / 120.0 * 3 * m_measure.lineHeight());
    event->accept();
}

void MessageTextView::keyPressEvent(QKeyEvent* event)
{
    const qreal page = viewport()->height() * 0.9;
    if (event->matches(QKeySequence::Copy)) {
        // There is no selection, so Copy always puts the whole text on the clipboard.
        QGuiApplication::clipboard()->setText(m_text);
    } else if (event->key() == Qt::Key_Down) {
        scrollByPixels(m_measure.lineHeight());
    } else if (event->key() == Qt::Key_Up) {
        scrollByPixels(-m_measure.lineHeight());
    } else if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Space) {
        scrollByPixels(page);
    } else if (event->key() == Qt::Key_PageUp) {
        scrollByPixels(-page);
    } else if (event->key() == Qt::Key_Home) {
        // Home and End go through the scroll bar, so scrollContentsBy sets m_top and clears the
        // offset.
        verticalScrollBar()->setValue(0);
    } else if (event->key() == Qt::Key_End) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}
