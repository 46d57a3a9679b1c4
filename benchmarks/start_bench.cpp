// The time from starting the process until the frame is shown, against a plain window that shows text.
#include <QProcess>

#include "ratio.h"
#include "support/temporary_folder.h"

namespace {

void run(const char* program) {
    if (QProcess::execute(program, {}) != EXIT_SUCCESS)
        qFatal("%s failed", program);
}

}  // namespace

int main() {
    const TemporaryFolder home;
    qputenv("XDG_CONFIG_HOME", home.path().c_str());
    qputenv("XDG_RUNTIME_DIR", home.path().c_str());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    Ratios ratios;
    ratios.compare(
        "start_vs_plain_window", 1.3, [] { run(FRAME_PATH); }, [] { run(PLAIN_WINDOW_PATH); }, 31);
    return ratios.exitCode();
}
