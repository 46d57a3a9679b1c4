/*
 * Starts a private X server with a window manager and plays the user on it, mostly by running
 * xdotool as a short-lived process against that display. The order of the start matters: the
 * server's answer becomes name_, which every later command and connection needs to reach this
 * display. Two actions take another way: send speaks to the server through Xlib, and
 * offerOnClipboard leaves an xclip process running for the caller to own. State that must last
 * between commands, such as a button held during a drag, lives in the X server.
 */
#include "program/x_display.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include <X11/Xlib.h>

namespace {

constexpr auto ServerPatience = std::chrono::seconds(20);
constexpr auto CommandPatience = std::chrono::seconds(20);
constexpr auto PollStep = std::chrono::milliseconds(50);
constexpr int DragSteps = 8;

// Checks once more after the deadline, so a condition that came true during the last sleep still
// counts. Patience is looked at only between checks, so a slow condition can overrun it.
template <class Condition>
bool waitUntil(Condition condition, Clock::duration patience) {
    for (const Clock::time_point deadline = Clock::now() + patience; Clock::now() < deadline;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(PollStep);
    }
    return condition();
}

// The error of the last request sent to the server, which Xlib would otherwise end the program for.
int lastError = Success;

// Xlib ignores the returned value and passes no data of the caller's, hence the variable outside.
int noteError(Display* /*display*/, XErrorEvent* error) {
    lastError = error->error_code;
    return 0;
}

}  // namespace

XDisplay::XDisplay() {
    // The server writes the number that it took to its standard output.
    server_ = std::make_unique<ChildProcess>(
        Launch{.arguments = {"Xvfb", "-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"}});
    const std::optional<std::string> number = server_->readLine(Clock::now() + ServerPatience);
    if (!number || number->empty())
        throw std::runtime_error("Xvfb did not start");
    // A server that answers "3" makes the name ":3".
    name_ = ":" + *number;

    // Both XDG folders lie in home_, so the settings of the user who runs the tests are not picked
    // up from there.
    windowManager_ = std::make_unique<ChildProcess>(
        Launch{.arguments = {"openbox", "--sm-disable"},
               .environment = {
                   {"DISPLAY", name_}, {"XDG_CONFIG_HOME", home_.path()}, {"XDG_CACHE_HOME", home_.path()}}});
    // The desktops are counted by the window manager, so the count answers once it manages windows.
    if (!waitUntil([this] { return xdotool({"get_num_desktops"}).first == 0; }, ServerPatience))
        throw std::runtime_error("openbox did not start on " + name_);
}

// The window manager is a client of the server, so it goes first. home_ is destroyed after this
// body and outlives both.
XDisplay::~XDisplay() {
    windowManager_.reset();
    server_.reset();
}

// Answers the exit code and the output. A failed command shows only in that code, so a caller who
// depends on success must look at it.
std::pair<int, std::string> XDisplay::xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    return ChildProcess::run({.arguments = std::move(arguments), .environment = {{"DISPLAY", name_}}},
                             CommandPatience);
}

void XDisplay::press(const std::string& keys) const {
    xdotool({"key", "--clearmodifiers", keys});
}

void XDisplay::type(const std::string& text, std::chrono::milliseconds apart) const {
    xdotool({"type", "--clearmodifiers", "--delay", std::to_string(apart.count()), text});
}

// Takes a single keysym name such as "Return"; a combination such as "alt+v" is no keysym and
// throws. The event's state stays zero, so it carries no modifiers.
void XDisplay::send(const std::string& key) const {
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> x(XOpenDisplay(name_.c_str()), XCloseDisplay);
    if (!x)
        throw std::runtime_error("cannot connect to " + name_);
    const KeySym symbol = XStringToKeysym(key.c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(x.get(), symbol);
    if (code == 0)
        throw std::invalid_argument("no key " + key + " on " + name_);
    // The focus is on no window for a moment while the window manager passes it on.
    Window focus = None;
    // The result can be dropped because focus keeps the last answer, which is tested below.
    waitUntil(
        [&] {
            int revertTo = 0;
            XGetInputFocus(x.get(), &focus, &revertTo);
            return focus != None && focus != PointerRoot;
        },
        CommandPatience);
    if (focus == None || focus == PointerRoot)
        throw std::runtime_error("no window has the focus on " + name_);
    // The handler holds for the whole process, so it is put back before the throw below.
    const XErrorHandler previous = XSetErrorHandler(noteError);
    const auto sent = [&](int type, long mask) {
        XKeyEvent event{};
        event.type = type;
        event.display = x.get();
        event.window = focus;
        event.root = DefaultRootWindow(x.get());
        event.time = CurrentTime;
        event.same_screen = True;
        event.keycode = code;
        XEvent input{};
        input.xkey = event;
        lastError = Success;
        XSendEvent(x.get(), focus, False, mask, &input);
        // XSendEvent only queues the request. Waiting for the server here brings in an error, such
        // as for a window that has gone, before lastError is read.
        XSync(x.get(), False);
        return lastError == Success;
    };
    const bool pressed = sent(KeyPress, KeyPressMask);
    // The release is lost when the press closed the window.
    std::ignore = sent(KeyRelease, KeyReleaseMask);
    XSetErrorHandler(previous);
    if (!pressed)
        throw std::runtime_error(key + " could not be sent on " + name_);
}

void XDisplay::hold(const std::string& key, std::chrono::milliseconds duration) const {
    xdotool({"keydown", key});
    std::this_thread::sleep_for(duration);
    xdotool({"keyup", key});
}

void XDisplay::wheel(Point at, int notches, std::chrono::milliseconds apart) const {
    // X reports the wheel as button clicks; button 5 is one notch down.
    xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click", "--repeat",
             std::to_string(notches), "--delay", std::to_string(apart.count()), "5"});
}

void XDisplay::click(Point at) const {
    xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click", "1"});
}

void XDisplay::doubleClick(Point at) const {
    // The 80 ms between the clicks must stay below the double-click time of the program under
    // test.
    xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2",
             "--delay", "80", "1"});
}

void XDisplay::rightClick(Point at) const {
    xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click", "3"});
}

void XDisplay::drag(Point from, Point to) const {
    xdotool({"mousemove", "--sync", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"});
    // Moves in steps so that the program sees motion with the button down. Multiplying before
    // dividing keeps short drags gradual: from 100 to 105, step 1 gives 100, step 4 gives 102 and
    // step 8 exactly 105.
    for (int step = 1; step <= DragSteps; ++step) {
        const int x = from.x + (to.x - from.x) * step / DragSteps;
        const int y = from.y + (to.y - from.y) * step / DragSteps;
        xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    }
    xdotool({"mouseup", "1"});
}

std::vector<std::string> XDisplay::windowsTitled(const std::string& title) const {
    std::vector<std::string> found;
    // The name is a regular expression; the anchors keep "Main" from finding "Main 2" too.
    std::istringstream lines(xdotool({"search", "--name", "^" + title + "$"}).second);
    for (std::string line; std::getline(lines, line);)
        found.push_back(line);
    return found;
}

void XDisplay::activate(const std::string& window) const {
    xdotool({"windowactivate", "--sync", window});
}

void XDisplay::move(const std::string& window, Point to) const {
    xdotool({"windowmove", "--sync", window, std::to_string(to.x), std::to_string(to.y)});
}

// From lines such as "X=120".
Place XDisplay::placeOf(const std::string& window) const {
    // Fields that no line reports stay 0, so output without geometry gives an empty place.
    Place place;
    std::istringstream lines(xdotool({"getwindowgeometry", "--shell", window}).second);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const int value = equals == std::string::npos ? 0 : std::atoi(line.c_str() + equals + 1);
        // The first entry fixes the element type for the others. Lines with other names match
        // nothing and are passed over.
        for (auto [wanted, field] : {std::pair("X", &place.x),
                                     {"Y", &place.y},
                                     {"WIDTH", &place.width},
                                     {"HEIGHT", &place.height}}) {
            if (name == wanted)
                *field = value;
        }
    }
    return place;
}

std::unique_ptr<ChildProcess> XDisplay::offerOnClipboard(const std::string& type,
                                                         const std::string& bytes) const {
    const std::filesystem::path file = home_.path() / "offered";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before xclip opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    const std::vector<std::pair<std::string, std::string>> environment = {{"DISPLAY", name_}};
    // An X selection is served by its owner on request, so this process must live as long as the
    // offer. With -quiet xclip stays in the foreground instead of forking away from the returned
    // object.
    auto owner = std::make_unique<ChildProcess>(
        Launch{.arguments = {"xclip", "-quiet", "-selection", "clipboard", "-t", type, "-i", file},
               .environment = environment});
    const Launch ask{.arguments = {"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"},
                     .environment = environment};
    // A started xclip need not own the clipboard yet, so the offered types are asked for until
    // this one is listed.
    if (!waitUntil(
            [&] { return ChildProcess::run(ask, CommandPatience).second.find(type) != std::string::npos; },
            CommandPatience))
        throw std::runtime_error("xclip did not take the clipboard");
    return owner;
}
