// A program that a test starts and ends: its standard input and output are pipes to the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Clock = std::chrono::steady_clock;

struct Launch {
    std::vector<std::string> arguments;                            // the program first, found on the PATH
    std::vector<std::pair<std::string, std::string>> environment;  // added to the test's own
    std::filesystem::path folder;                                  // the working folder, if not the test's
};

class ChildProcess {
public:
    // Throws when the program cannot be started.
    explicit ChildProcess(const Launch& launch);

    // Ends the program if it still runs: asks first, then kills it.
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] pid_t pid() const { return pid_; }

    void writeLine(const std::string& line);

    // Without a line by the deadline, or at the end of the output, nothing.
    [[nodiscard]] std::optional<std::string> readLine(Clock::time_point deadline);

    // The exit code, or 128 + the signal that ended it; nothing while it runs after `patience`.
    [[nodiscard]] std::optional<int> waitForExit(Clock::duration patience);

    // The program must exist; answers its exit code and all it wrote.
    [[nodiscard]] static std::pair<int, std::string> run(const Launch& launch, Clock::duration patience);

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string unread_;
    std::optional<int> exitCode_;
};
