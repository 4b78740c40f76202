#pragma once
// How the keystroke benchmarks report their times: median, 90th percentile and maximum in
// milliseconds, and whether the median meets the target.
#include <algorithm>
#include <cstdio>
#include <vector>

inline double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

inline void Report(const char *what, const std::vector<double> &ms, double target)
{
    const double median = Percentile(ms, 0.5);
    std::printf("%-34s median %7.3f ms   p90 %7.3f ms   max %7.3f ms   n=%zu", what, median,
                Percentile(ms, 0.9), Percentile(ms, 1.0), ms.size());
    if (target > 0)
        std::printf("   target < %.0f ms: %s", target, median < target ? "met" : "MISSED");
    std::printf("\n");
}
