// The running program: its connection to the desktop, the programs that it starts, and what shows its
// help.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace ui {

// The connection to the desktop. There is one, and it outlives every window.
class Program {
public:
    // `name` is that of the program's folder in the user's configuration directory.
    Program(const std::string& name, int& argc, char** argv);
    ~Program();

    // Runs the procedure on the main thread. Answers the exit code once it and all started threads have
    // ended.
    [[nodiscard]] int run(const std::function<void()>& mainProcedure);

private:
    std::unique_ptr<QApplication> application_;
};

// The folder that holds the executable.
[[nodiscard]] std::filesystem::path ProgramFolder();

// Starts a program from ProgramFolder(), without a shell, and does not wait for it.
// Answers the reason when it could not be started.
[[nodiscard]] std::optional<std::string> RunProgram(const std::string& commandLine);

// Says what shows the help when a window asks for its keyword.
void setHelpHandler(std::function<void(const std::string& keyword)> handler);

}  // namespace ui
