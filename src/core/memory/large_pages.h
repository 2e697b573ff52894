#pragma once

#include <QtGlobal>

#include <memory>

// Memory for a text of megabytes that is written once, as it arrives. Each
// first touch of a 4 KB page is a page fault, which costs much on a virtual
// machine; a 2 MB page takes one fault where 512 small pages take 512, so such
// blocks ask to be backed by the system's 2 MB pages where it offers them on
// request.
namespace LargePages {

inline constexpr qsizetype pageBytes = 2 * 1024 * 1024;

// Asks for the whole large pages within the fresh block of `size` bytes at
// `data` to be backed by large pages: advice only, nothing changes when it
// is refused.
void advise(char* data, qsizetype size);

// A fresh block of at least `size` bytes (whole large pages), aligned to a
// large page and so backed by large pages whole; freed when the last owner
// lets go.
std::shared_ptr<char[]> allocate(qsizetype size);

} // namespace LargePages
