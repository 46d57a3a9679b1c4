// A display of the test's own, 1366 x 768 with a window manager, and the keyboard and mouse of a user in
// front of it: what they do goes through the X server as real input does.
#pragma once

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "program/child_process.h"
#include "support/temporary_folder.h"

struct Point {
    int x = 0;
    int y = 0;
};

struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] Point middle() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(const Place&, const Place&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Place& place) {
        return out << place.width << " x " << place.height << " at " << place.x << ", " << place.y;
    }
};

class XDisplay {
public:
    // Takes a display number that no other server has. Throws when no server or window manager starts.
    XDisplay();
    ~XDisplay();

    // Such as ":3".
    [[nodiscard]] const std::string& name() const { return name_; }

    // Keys by their X names, such as "alt+v", "Tab" or "Return".
    void press(const std::string& keys) const;
    void type(const std::string& text, std::chrono::milliseconds apart = std::chrono::milliseconds(20)) const;
    // A key sent as a program sends input to a window, with no time stamp: down and up to the window that has
    // the focus.
    void send(const std::string& key) const;
    // Holds the key down for `duration`, so that the server repeats it as a held key does.
    void hold(const std::string& key, std::chrono::milliseconds duration) const;
    // Turns the wheel towards the user by `notches`, `apart` from each other, over `at`.
    void wheel(Point at, int notches, std::chrono::milliseconds apart) const;
    void click(Point at) const;
    void doubleClick(Point at) const;
    void rightClick(Point at) const;
    void drag(Point from, Point to) const;

    // The windows of all programs on the display whose title is `title`.
    [[nodiscard]] std::vector<std::string> windowsTitled(const std::string& title) const;
    void activate(const std::string& window) const;
    // Where the window manager says that the window is, and moves it to.
    [[nodiscard]] Place placeOf(const std::string& window) const;
    void move(const std::string& window, Point to) const;

    // Offers `bytes` of type `type` on the clipboard, as another program would, until the object goes.
    [[nodiscard]] std::unique_ptr<ChildProcess> offerOnClipboard(const std::string& type,
                                                                 const std::string& bytes) const;

private:
    std::pair<int, std::string> xdotool(std::vector<std::string> arguments) const;

    TemporaryFolder home_;
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    std::unique_ptr<ChildProcess> windowManager_;
};
