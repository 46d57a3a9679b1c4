#include "platform/documents/opener.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <optional>

#include "platform/documents/problem.h"
#include "platform/threads/threads.h"

namespace documents {

namespace {

// An opener that finds no application says so at once; one that does may last as long as the application.
constexpr std::chrono::seconds TimeToRefuse{3};

// Empty if the desktop has none. QDesktopServices would not tell whether an application was found.
QStringList openerCommand() {
    for (QStringList command : {QStringList{"xdg-open"}, QStringList{"gio", "open"}}) {
        command.front() = QStandardPaths::findExecutable(command.front());
        if (!command.front().isEmpty())
            return command;
    }
    return {};
}

bool succeeds(const QStringList& command) {
    std::optional<bool> succeeded;
    const auto conclude = [&succeeded, thread = threads::CurrentThread()](bool outcome) {
        succeeded = outcome;
        threads::Wake(thread);
    };
    QTimer patience;
    patience.callOnTimeout([&] { conclude(true); });
    patience.start(TimeToRefuse);

    // It has no owner, because destroying it would kill the user's application.
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::stateChanged, process, [process](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning)
            process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, &patience, [&] { conclude(false); });
    QObject::connect(process, &QProcess::finished, &patience, [&](int code, QProcess::ExitStatus status) {
        conclude(status == QProcess::NormalExit && code == 0);
    });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(command.front(), command.mid(1));

    threads::WaitUntil([&] { return succeeded.has_value(); });
    return *succeeded;
}

}  // namespace

void openInApplication(const std::filesystem::path& file) {
    QStringList command = openerCommand();
    if (command.isEmpty() || !succeeds(command << QFile::decodeName(file.c_str())))
        throw Problem(file.filename().string(), "cannot be opened: no application was found for its type.");
}

}  // namespace documents
