#include "core/json/json_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

namespace JsonScan {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

qsizetype skipSpace(const char* data, qsizetype size, qsizetype at)
{
    while (at < size && isSpace(data[at]))
        ++at;
    return at;
}

qsizetype stringEnd(const char* data, qsizetype size, qsizetype at)
{
    ValueScanner value;
    return value.scan(data, size, at + value.begin('"'));
}

qsizetype valueEnd(const char* data, qsizetype size, qsizetype at)
{
    ValueScanner value;
    return value.scan(data, size, at + value.begin(data[at]));
}

int ValueScanner::begin(char first)
{
    m_kind = first == '"' ? Kind::string : (first == '{' || first == '[') ? Kind::container : Kind::scalar;
    m_depth = 1;
    m_inString = first == '"';
    m_slashes = 0;
    m_done = false;
    return m_kind == Kind::scalar ? 0 : 1;
}

qsizetype ValueScanner::scan(const char* data, qsizetype size, qsizetype i)
{
    if (m_done)
        return i;
    switch (m_kind) {
    case Kind::scalar:
        return scalarFrom(data, size, i);
    case Kind::string:
        i = stringFrom(data, size, i);
        m_done = !m_inString;
        return i;
    case Kind::container:
        return containerFrom(data, size, i);
    }
    return i;
}

qsizetype ValueScanner::scalarFrom(const char* data, qsizetype size, qsizetype i)
{
    while (i < size && data[i] != ',' && data[i] != '}' && data[i] != ']' && !isSpace(data[i]))
        ++i;
    m_done = i < size;
    return i;
}

// Within a string from `i`: past its closing quote, or `size` when the
// string goes on into the next piece. A quote after an odd run of
// backslashes is escaped, the run counted across pieces.
qsizetype ValueScanner::stringFrom(const char* data, qsizetype size, qsizetype i)
{
    while (i < size) {
        const void* quote = std::memchr(data + i, '"', size_t(size - i));
        const qsizetype found = quote ? qsizetype(static_cast<const char*>(quote) - data) : size;
        qsizetype run = 0;
        while (found - run > i && data[found - run - 1] == '\\')
            ++run;
        if (found - run == i)
            run += qsizetype(m_slashes);
        if (found == size) {
            m_slashes = quint64(run % 2);
            return size;
        }
        if (run % 2 == 0) {
            m_inString = false;
            return found + 1;
        }
        m_slashes = 0;
        i = found + 1;
    }
    return i;
}

#if defined(__SSE2__)
// Within an object or list from `i`, 64 bytes at a time: a bit for each
// byte that is a quote, a backslash, an opening or a closing bracket; the
// quotes that end or begin a string (those after an even run of
// backslashes) mark what lies within strings, and the brackets outside them
// are counted until the value closes. Past its end, or `size` when it goes
// on into the next piece.
qsizetype ValueScanner::containerFrom(const char* data, qsizetype size, qsizetype i)
{
    alignas(16) char tail[64];
    while (i < size) {
        const qsizetype valid = std::min<qsizetype>(64, size - i);
        const char* bytes = data + i;
        if (valid < 64) {
            std::memcpy(tail, bytes, size_t(valid));
            std::memset(tail + valid, ' ', size_t(64 - valid));
            bytes = tail;
        }
        quint64 quotes = 0, slashes = 0, opens = 0, closes = 0;
        const __m128i quote = _mm_set1_epi8('"'), slash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
        const __m128i fold = _mm_set1_epi8(0x20);   // "[" and "]" as "{" and "}"
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
            const __m128i folded = _mm_or_si128(v, fold);
            quotes |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))) << (16 * k);
            slashes |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(v, slash)))) << (16 * k);
            opens |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, open)))) << (16 * k);
            closes |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, close)))) << (16 * k);
        }
        // The bytes after an odd run of backslashes are escaped; the run
        // may go on from the previous 64 bytes.
        const quint64 escaped = escapedBy(slashes);
        quotes &= ~escaped;
        // Within strings: from an opening quote up to its closing one.
        quint64 within = quotes;
        within ^= within << 1;
        within ^= within << 2;
        within ^= within << 4;
        within ^= within << 8;
        within ^= within << 16;
        within ^= within << 32;
        if (m_inString)
            within = ~within;
        const quint64 validBits = valid == 64 ? ~quint64(0) : (quint64(1) << valid) - 1;
        opens &= ~within & validBits;
        closes &= ~within & validBits;
        if (closes) {
            for (quint64 brackets = opens | closes; brackets; brackets &= brackets - 1) {
                const int at = std::countr_zero(brackets);
                if (opens >> at & 1) {
                    ++m_depth;
                } else if (--m_depth == 0) {
                    m_inString = false;
                    m_slashes = 0;
                    m_done = true;
                    return i + at + 1;
                }
            }
        } else {
            m_depth += std::popcount(opens);
        }
        m_inString = within >> (valid - 1) & 1;
        m_slashes = valid == 64 ? m_slashes : (escaped >> valid & 1);
        i += valid;
    }
    return i;
}

// Which of 64 bytes are escaped, given which are backslashes; carries
// whether the byte after them is escaped (in m_slashes, 0 or 1).
quint64 ValueScanner::escapedBy(quint64 slashes)
{
    constexpr quint64 evenBits = 0x5555555555555555ULL;
    const quint64 carried = m_slashes & 1;
    slashes &= ~carried;   // a backslash escaped by the run before escapes nothing
    const quint64 followsSlash = slashes << 1 | carried;
    const quint64 oddStarts = slashes & ~evenBits & ~followsSlash;
    quint64 evenStarts = 0;
    m_slashes = __builtin_add_overflow(oddStarts, slashes, &evenStarts) ? 1 : 0;
    return (evenBits ^ (evenStarts << 1)) & followsSlash;
}
#else
qsizetype ValueScanner::containerFrom(const char* data, qsizetype size, qsizetype i)
{
    while (i < size) {
        if (m_inString) {
            i = stringFrom(data, size, i);
            continue;
        }
        const char c = data[i++];
        if (c == '"') {
            m_inString = true;
            m_slashes = 0;
        } else if (c == '{' || c == '[') {
            ++m_depth;
        } else if ((c == '}' || c == ']') && --m_depth == 0) {
            m_done = true;
            return i;
        }
    }
    return i;
}

quint64 ValueScanner::escapedBy(quint64 slashes) { return slashes; }
#endif

void ListScanner::scan(const char* data, qsizetype size, qsizetype base)
{
    qsizetype i = 0;
    while (i < size) {
        switch (m_phase) {
        case Phase::opening:
            i = skipSpace(data, size, i);
            if (i < size)
                m_phase = data[i++] == '[' ? Phase::firstValue : Phase::notList;
            break;
        case Phase::firstValue:
        case Phase::nextValue:
            i = skipSpace(data, size, i);
            if (i < size)
                i += startValue(data[i], base + i);
            break;
        case Phase::value:
            i = m_value.scan(data, size, i);
            if (m_value.isDone()) {
                starts.push_back(quint32(m_start));
                ends.push_back(quint32(base + i));
                m_phase = Phase::afterValue;
            }
            break;
        case Phase::afterValue:
            i = skipSpace(data, size, i);
            if (i < size) {
                const char c = data[i++];
                m_phase = c == ',' ? Phase::nextValue : c == ']' ? Phase::closed : Phase::broken;
            }
            break;
        case Phase::closed:
            i = skipSpace(data, size, i);
            if (i < size)
                m_phase = Phase::broken;
            break;
        case Phase::broken:
        case Phase::notList:
            return;
        }
    }
}

ListScanner::Outcome ListScanner::outcome() const
{
    switch (m_phase) {
    case Phase::opening:
    case Phase::notList:
        return Outcome::notList;
    case Phase::closed:
        return Outcome::list;
    default:
        return Outcome::broken;
    }
}

qsizetype ListScanner::startValue(char c, qsizetype at)
{
    if (c == ']' && m_phase == Phase::firstValue) {
        m_phase = Phase::closed;
        return 1;
    }
    if (c == ',' || c == '}' || c == ']') {   // no value where one belongs
        m_phase = Phase::broken;
        return 0;
    }
    m_start = at;
    m_phase = Phase::value;
    return m_value.begin(c);
}

} // namespace JsonScan
