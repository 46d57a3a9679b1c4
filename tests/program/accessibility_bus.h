// A session bus of the test's own, on which the program offers its windows to the accessibility bus, and a
// user's assistive technology on it: a screen reader's or a switch's press of a button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "program/child_process.h"
#include "program/x_display.h"
#include "support/temporary_folder.h"

class AccessibilityBus {
public:
    // On `display`, whose server holds where the accessibility bus is. Throws when no bus starts.
    explicit AccessibilityBus(const XDisplay& display);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // What the program needs to find the bus and to offer its windows there.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> environment() const;

    // Does the first action, the press, of the showing push button named `name`, as the program offers it,
    // once `found` has run. Throws when it offers none such.
    void pressButton(
        const std::string& name, const std::function<void()>& found = [] {});
    // Presses it `times` times, as fast as the bus carries them: the presses after the first do not wait
    // for the program's answer.
    void pressButtonRepeatedly(const std::string& name, int times);
    // The same with the item named `name` of one of the menus, open or not.
    void chooseMenuItem(
        const std::string& name, const std::function<void()>& found = [] {});

private:
    void doFirstAction(unsigned role, const std::string& name, const std::function<void()>& found,
                       int times = 1);

    TemporaryFolder runtime_;  // of the buses' sockets, which would clash with another user's
    std::unique_ptr<ChildProcess> daemon_;
    std::string address_;
};
