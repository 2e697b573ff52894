/*
 * Holds a text as a list of byte pieces with each piece's start offset, and maps a position in the
 * whole text to its piece by binary search. append keeps a piece as given; appendCopy copies bytes
 * into large-page blocks, and the pieces it adds are raw views of those blocks. The blocks are
 * held by shared pointers, so they live as long as this text or any part taken of it. listOf,
 * sameAs and joined copy or compare spans that may cross piece boundaries.
 */
#include "core/json/piece_text.h"

#include <algorithm>
#include <cstring>

namespace Json {

void PieceText::append(QByteArray piece)
{
    if (piece.isEmpty())
        return;
    m_offsets.push_back(m_size);
    m_size += piece.size();
    m_pieces.append(std::move(piece));
}

void PieceText::appendCopy(const QByteArray& piece)
{
    for (qsizetype done = 0; done < piece.size();) {
        // A new block is made only when the last one is full; earlier blocks stay in m_blocks
        // because earlier pieces still point into them.
        if (m_roomBytes == 0) {
            m_roomBytes = copyBlockBytes;
            m_blocks.push_back(LargePages::allocate(m_roomBytes));
            m_room = m_blocks.back().get();
        }
        // Example: with 100 bytes of room left and a 300-byte piece, 100 bytes fill the old block
        // and 200 start a new one, which adds two pieces.
        const qsizetype length = std::min(m_roomBytes, piece.size() - done);
        std::memcpy(m_room, piece.constData() + done, size_t(length));
        append(QByteArray::fromRawData(m_room, length));
        m_room += length;
        m_roomBytes -= length;
        done += length;
    }
}

qsizetype PieceText::pieceAt(qsizetype at) const
{
    // Example: with offsets {0, 10, 25} and at 12, upper_bound stops at 25 (index 2), so the
    // result is piece 1.
    return qsizetype(std::upper_bound(m_offsets.begin(), m_offsets.end(), at) - m_offsets.begin()) - 1;
}

QByteArray PieceText::listOf(qsizetype from, qsizetype to) const
{
    QByteArray list;
    list.reserve(to - from + 2);
    list.append('[');
    for (qsizetype piece = pieceAt(from); from < to; ++piece) {
        const qsizetype begin = m_offsets[size_t(piece)];
        // The first piece may be entered partway, at from - begin; each copy stops at the piece's
        // end or at `to`, whichever comes first.
        const qsizetype length = std::min(to, begin + m_pieces[piece].size()) - from;
        list.append(m_pieces[piece].constData() + (from - begin), length);
        from += length;
    }
    list.append(']');
    return list;
}

PieceText PieceText::part(qsizetype from, qsizetype to) const
{
    PieceText part;
    // The part keeps the whole text's size, and its offsets stay whole-text offsets, so positions
    // in the part are the source's positions.
    part.m_size = m_size;
    if (from >= to)
        return part;
    const qsizetype first = pieceAt(from);
    const qsizetype last = pieceAt(to - 1);
    part.m_pieces = m_pieces.mid(first, last - first + 1);
    part.m_blocks = m_blocks;
    part.m_offsets.assign(m_offsets.begin() + first, m_offsets.begin() + last + 1);
    return part;
}

bool PieceText::sameAs(qsizetype from, const PieceText& other, qsizetype otherFrom, qsizetype length) const
{
    qsizetype piece = pieceAt(from);
    qsizetype otherPiece = other.pieceAt(otherFrom);
    for (qsizetype done = 0; done < length;) {
        const qsizetype at = from + done - m_offsets[size_t(piece)];
        const qsizetype otherAt = otherFrom + done - other.m_offsets[size_t(otherPiece)];
        const qsizetype run = std::min({length - done, m_pieces[piece].size() - at, other.m_pieces[otherPiece].size() - otherAt});
        if (std::memcmp(m_pieces[piece].constData() + at, other.m_pieces[otherPiece].constData() + otherAt, size_t(run)) != 0)
            return false;
        done += run;
        // Each run ends at the nearer of the two pieces' ends or at `length`; only a side whose
        // piece ran out moves to its next piece.
        piece += at + run == m_pieces[piece].size() ? 1 : 0;
        otherPiece += otherAt + run == other.m_pieces[otherPiece].size() ? 1 : 0;
    }
    return true;
}

QByteArray PieceText::joined() const
{
    if (m_pieces.size() == 1 && m_blocks.empty())
        return m_pieces.first();
    QByteArray whole;
    whole.reserve(m_size);
    for (const QByteArray& piece : m_pieces)
        whole += piece;
    return whole;
}

} // namespace Json
