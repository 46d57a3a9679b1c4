/*
 * Starts a private session bus and acts on a program's controls through the accessibility bus
 * reached from it. The constructor reads the address that the daemon prints, and environment()
 * passes it on to the program, which must be started with it before anything can be found. The
 * press and menu methods all go through doFirstAction, which walks the tree of accessible objects
 * until one fits by role and name, then asks for its first action. Failures end in exceptions.
 */
#include "program/accessibility_bus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <deque>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// Bounds two waits: for the daemon's address, and for the wanted control to appear.
constexpr auto StartPatience = std::chrono::seconds(20);
constexpr auto LookStep = std::chrono::milliseconds(100);
constexpr char Accessible[] = "org.a11y.atspi.Accessible";
// Of the accessibility bus's roles.
constexpr unsigned MenuItemRole = 35;
constexpr unsigned PushButtonRole = 43;
constexpr unsigned ShowingState = 25;
constexpr int LargestWalk = 5000;  // objects looked at, before the search gives up

// An object is known by its path together with the service that owns it, as the tree spans the
// registry and the programs registered there.
struct Node {
    QString service;
    QString path;
};

// Blocks for up to 20 seconds. An error reply or a timeout throws, so an object that vanishes
// during a walk ends the search and is not skipped.
QDBusMessage call(const QDBusConnection& bus, const Node& node, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    QDBusMessage reply = bus.call(message, QDBus::Block, 20000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error("The accessibility bus answered " + method.toStdString() + " with " +
                                 reply.errorMessage().toStdString());
    return reply;
}

std::vector<Node> childrenOf(const QDBusConnection& bus, const Node& node) {
    const auto children = call(bus, node, Accessible, "GetChildren").arguments().at(0).value<QDBusArgument>();
    std::vector<Node> found;
    // The reply is an array of (service, path) structures, and QDBusArgument must be entered and
    // left in just that nesting.
    children.beginArray();
    while (!children.atEnd()) {
        QString service;
        QDBusObjectPath path;
        children.beginStructure();
        children >> service >> path;
        children.endStructure();
        found.push_back({service, path.path()});
    }
    children.endArray();
    return found;
}

QString nameOf(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply =
        call(bus, node, "org.freedesktop.DBus.Properties", "Get", {Accessible, "Name"});
    // Get wraps the property's value in a D-Bus variant, which has to be opened before the string
    // can be read.
    return reply.arguments().at(0).value<QDBusVariant>().variant().toString();
}

bool isShowing(const QDBusConnection& bus, const Node& node) {
    const auto states = call(bus, node, Accessible, "GetState").arguments().at(0).value<QDBusArgument>();
    std::vector<unsigned> words;
    states.beginArray();
    while (!states.atEnd()) {
        unsigned word = 0;
        states >> word;
        words.push_back(word);
    }
    states.endArray();
    // The states are bits spread over 32-bit words; state 25 is bit 25 of the first. An answer
    // without words counts as not showing.
    return !words.empty() && (words.front() >> ShowingState & 1U) != 0;
}

// QtDBus wants an application object, which a test of a program outside has no other need of.
void haveApplication() {
    // Static, because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "real_program_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static const QCoreApplication application(argc, argv);
}

}  // namespace

// runtime_ is declared before daemon_, so the folder exists when the daemon starts and is removed
// after the daemon has ended.
AccessibilityBus::AccessibilityBus(const XDisplay& display)
    : daemon_(std::make_unique<ChildProcess>(
          Launch{.arguments = {"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                 .environment = {{"DISPLAY", display.name()}, {"XDG_RUNTIME_DIR", runtime_.path()}}})) {
    const std::optional<std::string> address = daemon_->readLine(Clock::now() + StartPatience);
    if (!address || address->empty())
        throw std::runtime_error("dbus-daemon did not start");
    address_ = *address;
}

AccessibilityBus::~AccessibilityBus() {
    // QtDBus keeps connections by name. Without this, a later AccessibilityBus would get back the
    // connections to this one's ended daemon.
    QDBusConnection::disconnectFromBus("accessibility");
    QDBusConnection::disconnectFromBus("session");
}

std::vector<std::pair<std::string, std::string>> AccessibilityBus::environment() const {
    return {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
}

void AccessibilityBus::pressButton(const std::string& name, const std::function<void()>& found) {
    doFirstAction(PushButtonRole, name, found);
}

void AccessibilityBus::pressButtonRepeatedly(const std::string& name, int times) {
    doFirstAction(
        PushButtonRole, name, [] {}, times);
}

// A menu's items are offered while the menu is closed, so none of them is showing.
void AccessibilityBus::chooseMenuItem(const std::string& name, const std::function<void()>& found) {
    doFirstAction(MenuItemRole, name, found);
}

void AccessibilityBus::doFirstAction(unsigned role, const std::string& name,
                                     const std::function<void()>& found, int times) {
    haveApplication();
    // A second press finds the connection of this name already open and uses it again.
    const QDBusConnection session =
        QDBusConnection::connectToBus(QString::fromStdString(address_), "session");
    const QString busAddress = call(session, {"org.a11y.Bus", "/org/a11y/bus"}, "org.a11y.Bus", "GetAddress")
                                   .arguments()
                                   .at(0)
                                   .toString();
    const QDBusConnection bus = QDBusConnection::connectToBus(busAddress, "accessibility");
    if (!bus.isConnected())
        throw std::runtime_error("No accessibility bus at " + busAddress.toStdString());

    const Clock::time_point deadline = Clock::now() + StartPatience;
    for (;;) {
        // Each pass starts again from the root, since windows may have opened or closed meanwhile.
        // The queue makes the walk breadth first.
        std::deque<Node> unseen{{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"}};
        for (int looked = 0; !unseen.empty() && looked < LargestWalk; ++looked) {
            const Node node = unseen.front();
            unseen.pop_front();
            const unsigned itsRole = call(bus, node, Accessible, "GetRole").arguments().at(0).toUInt();
            // The role is compared first, so that the further blocking calls for name and state
            // are made for few objects. Menu items skip the showing test.
            if (itsRole == role && nameOf(bus, node) == QString::fromStdString(name) &&
                (role == MenuItemRole || isShowing(bus, node))) {
                // Runs after the search and directly before the action, so that what the caller
                // starts here is not used up by the time the walk takes.
                found();
                const QDBusMessage done = call(bus, node, "org.a11y.atspi.Action", "DoAction", {0});
                if (!done.arguments().at(0).toBool())
                    throw std::runtime_error(name + " refused its action");
                // The first press above waited for its reply; with `times` 5, four more are sent
                // here without waiting for any.
                for (int again = 1; again < times; ++again) {
                    QDBusMessage action = QDBusMessage::createMethodCall(node.service, node.path,
                                                                         "org.a11y.atspi.Action", "DoAction");
                    action.setArguments({0});
                    action.setAutoStartService(false);
                    if (!bus.send(action))
                        throw std::runtime_error("The accessibility bus took no more presses of " + name);
                }
                return;
            }
            for (const Node& child : childrenOf(bus, node))
                unseen.push_back(child);
        }
        // Looked at after a whole pass, so at least one pass is made however slow the bus is.
        if (Clock::now() > deadline)
            throw std::runtime_error("The program offers no " + name + " to the accessibility bus");
        std::this_thread::sleep_for(LookStep);
    }
}
