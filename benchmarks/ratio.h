// Speed as a ratio of two things measured in one run, so that a figure means the same on any machine.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

class Ratios {
public:
    using Work = std::function<void()>;

    // Times the two in turns, so that a busy spell slows both, and reports the ratio of their medians.
    void compare(const char* name, double limit, const Work& measured, const Work& baseline,
                 int rounds = 101) {
        measured();  // the first run fills the caches
        baseline();
        std::vector<double> measuredTimes;
        std::vector<double> baselineTimes;
        for (int round = 0; round < rounds; ++round) {
            measuredTimes.push_back(secondsFor(measured));
            baselineTimes.push_back(secondsFor(baseline));
        }
        report(name, median(measuredTimes) / median(baselineTimes), limit);
    }

    // Prints the line "name ratio limit".
    void report(const char* name, double ratio, double limit) {
        std::printf("%s %.2f %g\n", name, ratio, limit);
        std::fflush(stdout);
        allWithinLimits_ = allWithinLimits_ && ratio <= limit;
    }

    [[nodiscard]] int exitCode() const { return allWithinLimits_ ? EXIT_SUCCESS : EXIT_FAILURE; }

    [[nodiscard]] static double median(std::vector<double> samples) {
        std::ranges::sort(samples);
        return samples[samples.size() / 2];
    }

    static double secondsFor(const Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    bool allWithinLimits_ = true;
};
