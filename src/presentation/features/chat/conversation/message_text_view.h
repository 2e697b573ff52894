#pragma once

#include "presentation/features/chat/conversation/bubble_text.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QString>

#include <vector>

// A long plain text (a message of megabytes), read in a view that lays out
// only what it shows.
//
// The text is cut once into pieces of at most pieceCharacters, at a line
// end (LineEnds: "\n", "\r\n", "\r", U+2028, U+2029) where there is one, else after a space, else anywhere (never inside
// a pair of surrogates); each piece starts a line. The view scrolls through
// the pieces: the scroll bar's value is the piece at the top, and a wheel or
// a key moves by pixels across them. A paint wraps the pieces in view (and
// keeps the last few hundred wrapped, for the width they were wrapped at), so
// opening or scrolling costs what is seen, whatever the length of the text.
// Ctrl+C copies the whole text.
class MessageTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr qsizetype pieceCharacters = 2000;

    explicit MessageTextView(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    qsizetype pieceCount() const { return qsizetype(m_pieces.size()); }
    // Piece `piece` of the text.
    QStringView pieceText(qsizetype piece) const { return QStringView(m_text).mid(m_pieces[size_t(piece)].start, m_pieces[size_t(piece)].length); }
    // Where it ends in the text.
    qsizetype pieceEnd(qsizetype piece) const { return m_pieces[size_t(piece)].start + m_pieces[size_t(piece)].length; }
    // The piece at the top and how far it is scrolled above the view.
    qsizetype topPiece() const { return m_top; }
    // The pieces wrapped at the current width and kept.
    qsizetype wrappedPieces() const { return m_wrapped.size(); }

    // Scrolls by `pixels` (down when positive).
    void scrollByPixels(qreal pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Piece {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    const WrappedText& wrapped(qsizetype piece) const;
    qreal textWidth() const;
    void syncScrollBar();

    QString m_text;
    std::vector<Piece> m_pieces;
    BubbleText m_measure;
    qsizetype m_top = 0;
    qreal m_topOffset = 0;   // pixels of the top piece above the view
    mutable QHash<qsizetype, WrappedText> m_wrapped;
    bool m_syncing = false;
};
