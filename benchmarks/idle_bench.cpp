// An idle program with its master view open: once its splash has gone, nothing may wake it but its
// clock, once a second.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <filesystem>

#include "core/frame/program_main.h"
#include "platform/ui/program.h"
#include "ratio.h"
#include "support/temporary_folder.h"

namespace {

using namespace std::chrono_literals;

constexpr auto SplashGone = 6s;  // it closes by itself after five
constexpr auto Settled = 1s;
constexpr auto Measured = 5s;

void openMasterView() {
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == "&Master View") {
                action->trigger();
                return;
            }
    qFatal("The frame has no Master View command");
}

// Counts what wakes the main loop, timers and sockets, but for its own timer.
class WakeUpCounter : public QObject {
public:
    WakeUpCounter() {
        qApp->installEventFilter(this);
        measuring_.setSingleShot(true);
        QTimer::singleShot(SplashGone, this, [this] {
            openMasterView();
            QTimer::singleShot(Settled, this, [this] {
                counting_ = true;
                measuring_.start(Measured);
            });
        });
        connect(&measuring_, &QTimer::timeout, this, [this] {
            Ratios ratios;
            // A tick at each edge of the measured time can both fall inside it.
            const double seconds = std::chrono::duration<double>(Measured).count();
            ratios.report("idle_wakeups_per_second", (wakeUps_ - 1) / seconds, 1);
            QCoreApplication::exit(ratios.exitCode());
        });
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool wakes = event->type() == QEvent::Timer || event->type() == QEvent::SockAct;
        if (counting_ && wakes && receiver != &measuring_)
            ++wakeUps_;
        return false;
    }

private:
    QTimer measuring_;
    bool counting_ = false;
    int wakeUps_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const TemporaryFolder home;
    qputenv("XDG_CONFIG_HOME", home.path().c_str());
    qputenv("XDG_RUNTIME_DIR", home.path().c_str());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::filesystem::current_path(home.path());  // the data files
    ui::Program program("palvorin", argc, argv);
    const WakeUpCounter counter;
    return program.run(ProgramMain);
}
