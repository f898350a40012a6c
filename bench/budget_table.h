#pragma once

// What the budget programs share: a steady clock, medians of interleaved
// repetitions, and the rows of the table that scripts/bench.sh prints.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace kolvane::bench {

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Times a and b in turn, repetitions times each, so that both see the same
// spells of load; returns the median seconds of each.
template <class A, class B> std::pair<double, double> interleaved(int repetitions, A&& a, B&& b) {
    std::vector<double> timesA, timesB;
    for (int i = 0; i < repetitions; ++i) {
        auto start = std::chrono::steady_clock::now();
        a();
        timesA.push_back(secondsSince(start));
        start = std::chrono::steady_clock::now();
        b();
        timesB.push_back(secondsSince(start));
    }
    return {median(timesA), median(timesB)};
}

// One row of the table, tab-separated: figure, measured, anchor, ratio,
// budget, verdict.
inline void printRow(const std::string& figure, const std::string& measured,
                     const std::string& anchor, double ratio, const std::string& budget, bool met) {
    std::printf("%s\t%s\t%s\t%.2f\t%s\t%s\n", figure.c_str(), measured.c_str(), anchor.c_str(),
                ratio, budget.c_str(), met ? "pass" : "FAIL");
    std::fflush(stdout);
}

inline std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace kolvane::bench
