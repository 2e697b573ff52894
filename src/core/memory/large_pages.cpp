/*
 * Allocates blocks rounded up to whole large pages and aligned to them. On Linux it advises that
 * they be backed by huge pages, and it frees a block when its last shared owner lets go.
 */
#include "core/memory/large_pages.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <new>

namespace LargePages {

void advise(char* data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // The start is rounded up and the end rounded down, so only pages lying wholly inside the
    // block are advised.
    const quintptr from = (quintptr(data) + pageBytes - 1) & ~quintptr(pageBytes - 1);
    const quintptr to = (quintptr(data) + quintptr(size)) & ~quintptr(pageBytes - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

std::shared_ptr<char[]> allocate(qsizetype size)
{
    // Example: a request for 3 MB becomes 4 MB, and 0 counts as 1, which gives one page.
    const size_t bytes = size_t((std::max<qsizetype>(size, 1) + pageBytes - 1) / pageBytes * pageBytes);
    char* data = static_cast<char*>(std::aligned_alloc(pageBytes, bytes));
    if (!data)
        throw std::bad_alloc();
    advise(data, qsizetype(bytes));
    return std::shared_ptr<char[]>(data, [](char* block) { std::free(block); });
}

} // namespace LargePages
