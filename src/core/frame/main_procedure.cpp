// The frame's procedure: its clock, its commands and the program's shutdown.
#include <array>
#include <memory>
#include <utility>

#include "core/frame/app_frame.h"
#include "core/placement.h"
#include "core/procedures.h"
#include "core/thread_globals.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/frame.h"
#include "platform/ui/picture.h"
#include "platform/ui/window.h"

namespace {

using enum ui::EventKind;

constexpr std::chrono::seconds ClockTick{1};
// Indexed by the remainder of the day number divided by seven, so Sunday must stay first: day
// 80003 leaves 0, Sunday, and day 80004 leaves 1, Monday.
constexpr std::array DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

void showClock(ui::Frame& frame) {
    const std::int64_t today = ui::Today();
    const std::string dayName = DayNames[today % std::ssize(DayNames)];
    frame.setStatusText(core::DateZone, dayName + ", " + ui::Picture("D4").format(today));
    frame.setStatusText(core::TimeZone, ui::Picture("T3").format(ui::TimeOfDay()));
}

// The thread number sits in a shared cell, held by this object and by the splash's thread, so a
// splash still open when Main returns writes to a live cell.
class SplashThread {
public:
    void start() {
        // A splash that closes by itself gives its number up, for another window may be the next to have it.
        *number_ = ui::StartWindowThread([number = number_] {
            splash();
            *number = threads::NoThread;
        });
    }

    void close() {
        // The number is cleared as it is taken, so only the first command after the splash opens
        // posts a request, and later ones find NoThread.
        if (*number_ != threads::NoThread)
            ui::PostEvent(std::exchange(*number_, threads::NoThread), {CloseRequestEvent});
    }

private:
    std::shared_ptr<threads::ThreadNumber> number_ =
        std::make_shared<threads::ThreadNumber>(threads::NoThread);
};

}  // namespace

void Main() {
    const ui::FrameDefinition definition = core::appFrame();
    ui::Frame frame(definition);
    core::RestoreWindowPlacement(frame, definition.name);
    frame.setTimerInterval(ClockTick);
    // Fills the zones at once, as the first tick comes only a second later.
    showClock(frame);

    SplashThread splashThread;
    for (bool open = true; open;) {
        const ui::FrameEvent event = frame.NextEvent();
        switch (event.kind) {
        case WindowShownEvent:
            splashThread.start();
            break;
        case TimerTickEvent:
            showClock(frame);
            break;
        case ControlActivatedEvent:
            core::WaitOnceFor(event.press);  // a choice of a menu or of the toolbar
            splashThread.close();
            // Gives the splash's thread a turn to take the request before the command runs.
            threads::LetOthersRun();
            event.command();
            break;
        case CloseRequestEvent:
            // While a started window stays open the answer is false, and the frame beeps and goes
            // on.
            open = !frame.closeStartedWindows();
            if (open)
                ui::SoundBeep();
            break;
        default:
            break;
        }
    }
    core::SaveWindowPlacement(frame, definition.name);
}
