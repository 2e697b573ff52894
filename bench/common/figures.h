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

// The time 19 samples in 20 stay within; 0 for none.
inline double percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.95))];
}

// One row of frame times: the median and the time 19 in 20 stay within,
// against a target for each.
inline void printFrameRow(const char* what, const std::vector<double>& ms, double medianTarget, double p95Target,
                          int labelWidth = 38)
{
    const double middle = median(ms);
    const double p95 = percentile95(ms);
    std::printf("%-*s %8.2f ms  (19 in 20 %7.2f ms, slowest %7.2f ms, %zu samples)  targets %.0f / %.0f ms  %s\n", labelWidth, what,
                middle, p95, slowest(ms), ms.size(), medianTarget, p95Target, middle <= medianTarget && p95 <= p95Target ? "met" : "MISSED");
}
