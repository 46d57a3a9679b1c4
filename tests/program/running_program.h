// The real program, started on a display as a user starts it, and what it says that the screen shows.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "program/child_process.h"
#include "program/x_display.h"

struct Control {
    std::string name;
    std::string className;
    Place place;
    bool focused = false;
    bool enabled = false;
    std::string text;
};

struct Row {
    std::string list;
    Place place;
    bool chosen = false;
    std::vector<std::string> cells;
};

struct MenuItem {
    std::string text;  // with the "&"
    Place place;
    bool enabled = false;
};

struct Window {
    std::string name;
    std::string className;
    Place place;
    bool active = false;
    bool enabled = false;
    std::string title;
    std::string text;  // of a message box
    std::vector<Control> controls;
    std::vector<Row> rows;
    std::vector<MenuItem> items;

    [[nodiscard]] const Control* control(const std::string& controlName) const;
    [[nodiscard]] const Control* focused() const;
    [[nodiscard]] std::vector<const Row*> rowsOf(const std::string& list) const;
    [[nodiscard]] const MenuItem* item(const std::string& itemText) const;
};

struct Screen {
    std::vector<Window> windows;
    std::string description;  // as the program gave it

    // The last one of that name, which is the one in front of the others.
    [[nodiscard]] const Window* window(const std::string& name) const;
    [[nodiscard]] const Window* messageBox() const;
    // An item of the pop-up menus that are open.
    [[nodiscard]] const MenuItem* menuItem(const std::string& text) const;
};

class RunningProgram {
public:
    // Starts `program` in `dataFolder`, with settings in `configurationFolder`.
    // `environment` is added to what the program is always given.
    RunningProgram(const std::filesystem::path& program, const XDisplay& display,
                   const std::filesystem::path& dataFolder, const std::filesystem::path& configurationFolder,
                   const std::vector<std::pair<std::string, std::string>>& environment = {});

    [[nodiscard]] Screen look();

    // Looks until the condition holds, and answers that screen. Throws, with the last screen, when it
    // does not come within a generous time.
    Screen waitUntil(const std::string& what, const std::function<bool(const Screen&)>& condition);

    // The exit code; throws when the program does not end within a generous time.
    [[nodiscard]] int waitForExit();

private:
    ChildProcess process_;
};
