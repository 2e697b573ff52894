#pragma once

#include <functional>

// Work on the rows of an image, shared out among threads.
namespace ParallelRows {

// Runs `work` on `threads` threads at once, the calling thread among them,
// and returns when all have finished.
void together(int threads, const std::function<void()>& work);

// Calls work(first, last) for consecutive bands of at most `bandRows` of
// rows [0, rows), on as many threads as there are cores when `worthThreads`,
// and returns when all are done.
void forEachBand(int rows, int bandRows, bool worthThreads, const std::function<void(int first, int last)>& work);

} // namespace ParallelRows
