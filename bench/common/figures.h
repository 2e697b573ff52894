#pragma once

#include "common/median.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// The slowest of `values`; 0 for none.
inline double slowest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// One row of a benchmark's table: the median and the slowest of the samples
// in milliseconds, against the target for the median; `what` takes at least
// `labelWidth` characters.
inline void printRow(const char* what, const std::vector<double>& ms, double targetMs, int labelWidth = 38)
{
    const double middle = median(ms);
    std::printf("%-*s %8.2f ms  (slowest %7.2f ms, %zu samples)  target %5.0f ms  %s\n", labelWidth, what, middle, slowest(ms),
                ms.size(), targetMs, middle <= targetMs ? "met" : "MISSED");
}
