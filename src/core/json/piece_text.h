#pragma once

#include "core/memory/large_pages.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

namespace Json {

// A text kept as the pieces it came in, never joined whole: a span of it is
// copied out where it is read. Offsets are the whole text's.
class PieceText {
public:
    // The blocks that copied pieces are written into (appendCopy).
    static constexpr qsizetype copyBlockBytes = 2 * LargePages::pageBytes;

    // The next piece, kept as it is.
    void append(QByteArray piece);
    // A copy of `piece`, written into blocks of this text's own (backed by
    // large pages), so that the piece itself can be let go of at once: a
    // connection then fills the same warm memory again for the next piece,
    // where pieces kept for the text's whole life make it write megabytes of
    // fresh pages, which slows the transfer itself. Appended as one piece, or
    // more where it runs past the last block's room.
    void appendCopy(const QByteArray& piece);

    qsizetype size() const { return m_size; }
    qsizetype pieceCount() const { return m_pieces.size(); }
    const QByteArray& piece(qsizetype index) const { return m_pieces[index]; }
    // Where piece `index` begins in the whole text.
    qsizetype offsetOf(qsizetype index) const { return m_offsets[size_t(index)]; }

    // [from, to) as a list of its own: "[", the span, "]".
    QByteArray listOf(qsizetype from, qsizetype to) const;
    // The pieces that hold [from, to), shared, not copied: a part that
    // another thread reads while this text grows.
    PieceText part(qsizetype from, qsizetype to) const;
    // Whether `length` bytes from `from` are those of `other` from `otherFrom`.
    bool sameAs(qsizetype from, const PieceText& other, qsizetype otherFrom, qsizetype length) const;
    // The whole text (a single piece kept as it came is not copied).
    QByteArray joined() const;

private:
    // The piece that holds `at`.
    qsizetype pieceAt(qsizetype at) const;

    QList<QByteArray> m_pieces;
    std::vector<qsizetype> m_offsets;   // where each piece begins
    qsizetype m_size = 0;               // the whole text's
    // What copied pieces lie in (they are views of these blocks), shared with
    // the parts taken of this text; the last block's free room.
    std::vector<std::shared_ptr<char[]>> m_blocks;
    char* m_room = nullptr;
    qsizetype m_roomBytes = 0;
};

} // namespace Json
