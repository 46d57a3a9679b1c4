/*
 * Runs the program as a child process on a given display and asks it, line by line, what it shows.
 * look() sends an empty line and builds a Screen from the tab-separated lines that come back
 * before "end"; waitUntil() repeats this until a condition holds. Windows, controls, rows and menu
 * items are then found by plain searches that answer null, or an empty list, when nothing matches.
 * The pointers they return point into the Screen and are good only as long as it lives. Waiting
 * too long ends in an exception that fails the test.
 */
#include "program/running_program.h"

#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// The first limit is for one complete answer of the program, the second for a condition or the
// program's end, and the step is the pause between two looks.
constexpr auto AnswerPatience = std::chrono::seconds(20);
constexpr auto ConditionPatience = std::chrono::seconds(30);
constexpr auto LookStep = std::chrono::milliseconds(50);

// The sanitizers split their options at spaces, commas and colons, but take a quoted value whole.
std::string sanitizerOptionValue(const std::string& value) {
    // Single quotes are used unless the value contains one: /src/leaks becomes '/src/leaks', and
    // /it's/leaks becomes "/it's/leaks". A value with both kinds is refused, as neither could
    // enclose it.
    const char quote = value.find('\'') == std::string::npos ? '\'' : '"';
    if (value.find(quote) != std::string::npos)
        throw std::invalid_argument("A sanitizer option cannot hold both kinds of quote: " + value);
    return quote + value + quote;
}

using Environment = std::vector<std::pair<std::string, std::string>>;

// The second list is taken by value and extended, so the caller's own variables follow the fixed
// ones.
Environment withEnvironment(const Environment& added, Environment environment) {
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');)
        fields.push_back(field);
    // std::getline yields nothing after a final tab, so the empty last field is added by hand:
    // "a", tab, "b", tab gives three fields. An empty line gives none.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// The fields from `first` on, with missing ones empty.
class Fields {
public:
    explicit Fields(std::vector<std::string> fields) : fields_(std::move(fields)) {}

    [[nodiscard]] std::string text(std::size_t index) const {
        return index < fields_.size() ? fields_[index] : std::string();
    }
    // An absent or non-numeric field makes std::stoi throw, so a malformed place is not taken for
    // zeros.
    [[nodiscard]] int number(std::size_t index) const { return std::stoi(text(index)); }
    [[nodiscard]] bool flag(std::size_t index) const { return text(index) == "1"; }
    // Takes four fields in a row, from `index` to `index` + 3.
    [[nodiscard]] Place place(std::size_t index) const {
        return {number(index), number(index + 1), number(index + 2), number(index + 3)};
    }
    [[nodiscard]] std::vector<std::string> from(std::size_t index) const {
        // The start is limited to the number of fields, so a row without cells gives an empty list
        // and not an iterator past the end.
        return {fields_.begin() + static_cast<std::ptrdiff_t>(std::min(index, fields_.size())),
                fields_.end()};
    }

private:
    std::vector<std::string> fields_;
};

// Adds one line of the answer to the screen. The first field is the kind; a "window" line opens a
// new window, and the lines after it belong to that window until the next one. The positions are
// fixed by kind: a window has its place in fields 3 to 6 and its flags in 7 and 8, whereas a menu
// item's place starts at field 2. Other kinds within a window are passed over.
void add(Screen& screen, const Fields& line) {
    const std::string kind = line.text(0);
    if (kind == "window") {
        screen.windows.push_back({.name = line.text(1),
                                  .className = line.text(2),
                                  .place = line.place(3),
                                  .active = line.flag(7),
                                  .enabled = line.flag(8),
                                  .title = line.text(9),
                                  .text = line.text(10)});
        return;
    }
    // Without a window there is nothing to attach the line to, and back() on an empty vector is
    // undefined.
    if (screen.windows.empty())
        throw std::runtime_error("The program described a " + kind + " outside any window");
    Window& window = screen.windows.back();
    if (kind == "control")
        window.controls.push_back({.name = line.text(1),
                                   .className = line.text(2),
                                   .place = line.place(3),
                                   .focused = line.flag(7),
                                   .enabled = line.flag(8),
                                   .text = line.text(9)});
    else if (kind == "row")
        window.rows.push_back(
            {.list = line.text(1), .place = line.place(3), .chosen = line.flag(7), .cells = line.from(8)});
    else if (kind == "item")
        window.items.push_back({.text = line.text(1), .place = line.place(2), .enabled = line.flag(7)});
}

}  // namespace

const Control* Window::control(const std::string& controlName) const {
    for (const Control& each : controls) {
        if (each.name == controlName)
            return &each;
    }
    return nullptr;
}

const Control* Window::focused() const {
    for (const Control& each : controls) {
        if (each.focused)
            return &each;
    }
    return nullptr;
}

std::vector<const Row*> Window::rowsOf(const std::string& list) const {
    std::vector<const Row*> found;
    for (const Row& row : rows) {
        if (row.list == list)
            found.push_back(&row);
    }
    return found;
}

const MenuItem* Window::item(const std::string& itemText) const {
    for (const MenuItem& each : items) {
        if (each.text == itemText)
            return &each;
    }
    return nullptr;
}

// Of several windows with the same name the last one described is found, unlike the other searches
// here, which stop at the first match.
const Window* Screen::window(const std::string& name) const {
    const Window* found = nullptr;
    for (const Window& each : windows) {
        if (each.name == name)
            found = &each;
    }
    return found;
}

const Window* Screen::messageBox() const {
    for (const Window& each : windows) {
        if (each.className == "QMessageBox")
            return &each;
    }
    return nullptr;
}

// Only popup menus count, so an entry of the frame's menu bar is not found here. That makes the
// result a sign that a menu is open.
const MenuItem* Screen::menuItem(const std::string& text) const {
    for (const Window& each : windows) {
        if (const MenuItem* item = each.className == "QMenu" ? each.item(text) : nullptr)
            return item;
    }
    return nullptr;
}

// The data folder is the program's working folder, and its settings go to the configuration
// folder, so a later start with the same two folders finds both again.
RunningProgram::RunningProgram(const std::filesystem::path& program, const XDisplay& display,
                               const std::filesystem::path& dataFolder,
                               const std::filesystem::path& configurationFolder,
                               const std::vector<std::pair<std::string, std::string>>& environment)
    : process_(
          {.arguments = {program},
           .environment = withEnvironment(
               environment, {{"DISPLAY", display.name()},
                             {"QT_QPA_PLATFORM", "xcb"},
                             {"XDG_CONFIG_HOME", configurationFolder},
                             {"XDG_RUNTIME_DIR", configurationFolder},
                             {"PALVORIN_INSPECT", "1"},
                             {"LSAN_OPTIONS", "suppressions=" + sanitizerOptionValue(DESKTOP_LEAKS_PATH)}}),
           .folder = dataFolder}) {}

Screen RunningProgram::look() {
    process_.writeLine("");
    Screen screen;
    // The deadline is set once for the whole answer, not anew for each line.
    const Clock::time_point deadline = Clock::now() + AnswerPatience;
    while (true) {
        const std::optional<std::string> line = process_.readLine(deadline);
        if (!line)
            throw std::runtime_error("The program did not say what it shows");
        if (*line == "end")
            return screen;
        // The raw lines are kept as well, so that a wait in vain can report what was on the
        // screen.
        screen.description += *line + '\n';
        add(screen, Fields(fieldsOf(*line)));
    }
}

Screen RunningProgram::waitUntil(const std::string& what,
                                 const std::function<bool(const Screen&)>& condition) {
    Screen screen;
    // The time is checked after a look, so the condition is tried at least once. A look begun just
    // before the 30 seconds are over may take its own 20, which makes about 50 seconds at worst.
    for (const Clock::time_point deadline = Clock::now() + ConditionPatience;;) {
        screen = look();
        if (condition(screen))
            return screen;
        if (Clock::now() > deadline)
            throw std::runtime_error("Waited in vain for " + what + ". The screen showed:\n" +
                                     screen.description);
        std::this_thread::sleep_for(LookStep);
    }
}

// Returns the exit code, whatever it is, and throws only if the program is still running after the
// time allowed.
int RunningProgram::waitForExit() {
    const std::optional<int> code = process_.waitForExit(ConditionPatience);
    if (!code)
        throw std::runtime_error("The program did not end");
    return *code;
}
