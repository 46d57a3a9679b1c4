// A user at the display of the real program, with it in front of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "program/running_program.h"
#include "support/temporary_folder.h"

constexpr char Frame[] = "Main";

// A user at the display, with the program in front of them. Each step waits for what the user would
// wait for before the next one.
class User {
public:
    User(const XDisplay& display, const TemporaryFolder& data, const TemporaryFolder& configuration,
         const std::vector<std::pair<std::string, std::string>>& environment = {})
        : display_(display), program_(VORN5_PATH, display, data.path(), configuration.path(), environment) {
        std::ignore = activeWindow(Frame);
    }

    [[nodiscard]] const XDisplay& display() const { return display_; }
    RunningProgram& program() { return program_; }

    void press(const std::string& keys) { display_.press(keys); }
    void type(const std::string& text) { display_.type(text); }

    // A menu of the frame by its access key, then an item by its own.
    void choose(const std::string& menuKey, const std::string& itemText, const std::string& itemKey) {
        press("alt+" + menuKey);
        program_.waitUntil("the menu with " + itemText,
                           [&](const Screen& screen) { return screen.menuItem(itemText) != nullptr; });
        press(itemKey);
    }

    // A menu item by the mouse; `path` runs from the frame's menu bar down.
    void clickMenu(const std::vector<std::string>& path) {
        display_.click(
            lookFor(Frame, [&](const Window& frame) { return frame.item(path.front()); }).place.middle());
        for (std::size_t depth = 1; depth < path.size(); ++depth) {
            const Screen screen = program_.waitUntil(
                "the menu item " + path[depth],
                [&](const Screen& shown) { return shown.menuItem(path[depth]) != nullptr; });
            display_.click(screen.menuItem(path[depth])->place.middle());
        }
    }

    Window activeWindow(const std::string& name) {
        return *program_
                    .waitUntil("the window " + name + " in front",
                               [&](const Screen& screen) {
                                   const Window* window = screen.window(name);
                                   return window && window->active && window->enabled && !screen.messageBox();
                               })
                    .window(name);
    }

    void waitForFocus(const std::string& windowName, const std::string& controlName) {
        program_.waitUntil(controlName + " with the focus", [&](const Screen& screen) {
            const Window* window = screen.window(windowName);
            return window && window->active && window->focused() && window->focused()->name == controlName;
        });
    }

    void waitUntilClosed(const std::string& name) {
        program_.waitUntil(name + " closed", [&](const Screen& screen) { return !screen.window(name); });
    }

    Window waitForRow(const std::string& windowName, const std::string& list, const std::string& cell) {
        return *program_
                    .waitUntil(
                        list + " showing " + cell,
                        [&](const Screen& screen) {
                            const Window* window = screen.window(windowName);
                            for (const Row* row : window ? window->rowsOf(list) : std::vector<const Row*>()) {
                                if (std::ranges::find(row->cells, cell) != row->cells.end())
                                    return true;
                            }
                            return false;
                        })
                    .window(windowName);
    }

    std::string entryText(const std::string& windowName, const std::string& controlName) {
        return lookFor(windowName, [&](const Window& window) { return window.control(controlName); }).text;
    }

    void click(const std::string& windowName, const std::string& controlName) {
        const Control found = lookFor(windowName, [&](const Window& window) {
            const Control* control = window.control(controlName);
            return control && control->enabled ? control : nullptr;
        });
        display_.click(found.place.middle());
    }

    // Answers the message box that must come, by the access key of a button; answers its text.
    std::string answer(const std::string& key) {
        const Screen screen = program_.waitUntil("a message box", [](const Screen& shown) {
            return shown.messageBox() && shown.messageBox()->active;
        });
        press(key);
        return screen.messageBox()->text;
    }

    // The same by a click on the button that shows `buttonText`, for a button without an access key.
    std::string clickAnswer(const std::string& buttonText) {
        const Screen screen = program_.waitUntil("a message box", [](const Screen& shown) {
            return shown.messageBox() && shown.messageBox()->active;
        });
        const Window& box = *screen.messageBox();
        const auto button = std::ranges::find_if(box.controls, [&](const Control& control) {
            return control.className == "QPushButton" && control.text == buttonText;
        });
        if (button == box.controls.end())
            throw std::runtime_error("\"" + box.text + "\" offers no " + buttonText);
        display_.click(button->place.middle());
        program_.waitUntil("the message box answered", [&](const Screen& shown) {
            return !shown.messageBox() || shown.messageBox()->text != box.text ||
                   shown.messageBox()->place != box.place;
        });
        return box.text;
    }

private:
    // A copy of what `find` finds in the window, once the window is enabled and holds it.
    template <class Find, class Thing = std::remove_cvref_t<decltype(*std::declval<Find>()(Window()))>>
    Thing lookFor(const std::string& windowName, Find find) {
        std::optional<Thing> found;
        program_.waitUntil(windowName + " ready for input", [&](const Screen& screen) {
            const Window* window = screen.window(windowName);
            const Thing* thing = window && window->enabled ? find(*window) : nullptr;
            if (thing)
                found = *thing;
            return thing != nullptr;
        });
        return *found;
    }

    const XDisplay& display_;
    RunningProgram program_;
};
