#include "core/json/json_scan.h"

#include <cstring>

namespace JsonScan {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

qsizetype stringEnd(const char* data, qsizetype size, qsizetype at)
{
    qsizetype i = at + 1;
    while (i < size) {
        const void* quote = std::memchr(data + i, '"', size_t(size - i));
        if (!quote)
            return size;
        const qsizetype found = qsizetype(static_cast<const char*>(quote) - data);
        // A quote after an odd run of backslashes is escaped.
        qsizetype slashes = 0;
        while (found - slashes - 1 > at && data[found - slashes - 1] == '\\')
            ++slashes;
        i = found + 1;
        if (slashes % 2 == 0)
            return i;
    }
    return size;
}

qsizetype valueEnd(const char* data, qsizetype size, qsizetype at)
{
    const char first = data[at];
    if (first == '"')
        return stringEnd(data, size, at);
    if (first != '{' && first != '[') {
        qsizetype i = at;
        while (i < size && data[i] != ',' && data[i] != '}' && data[i] != ']' && !isSpace(data[i]))
            ++i;
        return i;
    }
    int depth = 0;
    for (qsizetype i = at; i < size; ++i) {
        const char c = data[i];
        if (c == '"') {
            i = stringEnd(data, size, i) - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return size;
}

qsizetype skipSpace(const char* data, qsizetype size, qsizetype at)
{
    while (at < size && isSpace(data[at]))
        ++at;
    return at;
}

} // namespace JsonScan
