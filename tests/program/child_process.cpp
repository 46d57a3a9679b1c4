/*
 * Runs a program as a child process with pipes for its standard input and output. The constructor
 * forks, and the child's side turns into the program while the test keeps the other pipe ends.
 * readLine collects output in unread_ and hands it out line by line; waitForExit polls and
 * remembers the exit code, on which the destructor relies to end a program that still runs. run()
 * joins these steps for a program that needs no input.
 */
#include "program/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

constexpr auto PollStep = std::chrono::milliseconds(10);
constexpr auto PatienceAfterAsking = std::chrono::seconds(5);
constexpr int SignalledExit = 128;

// Reads errno, so it must be called before another call can change it.
void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Runs in the forked child and does not return. It leaves by _exit, so that the test's buffers and
// exit handlers, copied by the fork, are not run a second time.
[[noreturn]] void becomeProgram(const Launch& launch, int input, int output) {
    // The copies made by dup2 stay open across execvp, while the pipe ends themselves close there
    // through O_CLOEXEC.
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    for (const auto& [name, value] : launch.environment)
        setenv(name.c_str(), value.c_str(), 1);
    if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0)
        _exit(127);
    std::vector<char*> arguments;
    arguments.reserve(launch.arguments.size() + 1);
    for (const std::string& argument : launch.arguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments.front(), arguments.data());
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const Launch& launch) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        fail("pipe");
    pid_ = fork();
    if (pid_ < 0)
        fail("fork");
    if (pid_ == 0)
        becomeProgram(launch, toChild[0], fromChild[1]);
    // The test must give up its copies of the child's ends: with the writing end still open here,
    // reading would not come to an end when the program exits.
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    signal(SIGPIPE, SIG_IGN);  // a program that has ended fails the write instead
}

ChildProcess::~ChildProcess() {
    // No patience means a single look, which also collects a program that has already ended.
    if (!waitForExit({})) {
        kill(pid_, SIGTERM);
        if (!waitForExit(PatienceAfterAsking)) {
            kill(pid_, SIGKILL);
            std::ignore = waitForExit(std::chrono::hours(1));
        }
    }
    close(input_);
    close(output_);
}

void ChildProcess::writeLine(const std::string& line) {
    const std::string text = line + '\n';
    if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        fail("writing to the program");
}

std::optional<std::string> ChildProcess::readLine(Clock::time_point deadline) {
    // One read may bring several lines or part of one. What follows the first newline stays in
    // unread_ for the next call, as does an unfinished line when the output ends.
    while (unread_.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{.fd = output_, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char bytes[4096];
        const ssize_t count = read(output_, bytes, sizeof bytes);
        if (count <= 0)
            return std::nullopt;
        unread_.append(bytes, static_cast<std::size_t>(count));
    }
    const std::size_t end = unread_.find('\n');
    std::string line = unread_.substr(0, end);
    unread_.erase(0, end + 1);
    return line;
}

std::optional<int> ChildProcess::waitForExit(Clock::duration patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    // waitpid reports an ended child once, so the code is kept and later calls answer from it.
    while (!exitCode_) {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_)
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : SignalledExit + WTERMSIG(status);
        else if (ended < 0)
            fail("waitpid");
        else if (Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(PollStep);
    }
    return exitCode_;
}

std::pair<int, std::string> ChildProcess::run(const Launch& launch, Clock::duration patience) {
    ChildProcess child(launch);
    // Lets the program see the end of its input. The -1 keeps the destructor from closing a
    // descriptor that may by then have been given to another file.
    close(child.input_);
    child.input_ = -1;
    std::string output;
    const Clock::time_point deadline = Clock::now() + patience;
    while (const std::optional<std::string> line = child.readLine(deadline))
        output += *line + '\n';
    const std::optional<int> code = child.waitForExit(deadline - Clock::now());
    if (!code || *code == 127)
        throw std::runtime_error(launch.arguments.front() + (code ? " was not found" : " did not end"));
    // Adds output after the last newline, which readLine does not return as a line.
    return {*code, output + child.unread_};
}
