// For a benchmark written as tests: its output is then the lines of figures alone, and what fails
// goes to the error stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

inline void PrintFailuresOnly() {
    class FailurePrinter : public testing::EmptyTestEventListener {
        void OnTestPartResult(const testing::TestPartResult& result) override {
            std::fprintf(stderr, "%s\n", result.message());
        }
    };
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
}
