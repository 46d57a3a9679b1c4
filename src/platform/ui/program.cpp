/*
 * Ties the life of the Qt application to that of the program's threads. The constructor sets up
 * the application, and run starts the main procedure, then stays in Qt's event loop until that
 * procedure and the started threads are done. Each event passes through notify, which marks the
 * press it belongs to while it is handled.
 */
#include "platform/ui/program.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>

#include "platform/threads/threads.h"
#include "platform/ui/accessible_button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/icons.h"
#include "platform/ui/inspection.h"
#include "platform/ui/presses.h"

namespace ui {
namespace {

std::function<void(const std::string&)> helpHandler;

// Tells each event whether a press of the user is being delivered.
class Application final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        // Must live until the base call returns; its destructor puts back the outer press, as
        // events can nest.
        const Delivering delivering(*receiver, *event);
        return QApplication::notify(receiver, event);
    }
};

}  // namespace

Program::Program(const std::string& name, int& argc, char** argv)
    : application_(std::make_unique<Application>(argc, argv)) {
    QApplication::setApplicationName(QString::fromStdString(name));
    // The loop ends through the exit call in run, so a moment without windows does not stop the
    // program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    QAccessible::installFactory(accessibleButtonFor);
    answerInspectionsIfAsked();
}

Program::~Program() {
    // Runs before application_ is destroyed, so the threads unwind while Qt still exists.
    threads::UnwindAllThreads();  // the desktop may end the main loop while windows are open
}

int Program::run(const std::function<void()>& mainProcedure) {
    threads::StartMainThread([&] {
        mainProcedure();
        threads::WaitUntil([] { return threads::StartedThreadCount() == 0; });
        QApplication::exit(EXIT_SUCCESS);
    });
    return application_->exec();
}

std::filesystem::path ProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

std::optional<std::string> RunProgram(const std::string& commandLine) {
    const QStringList words = QProcess::splitCommand(QString::fromStdString(commandLine));
    const QFileInfo program(ProgramFolder() / words.value(0).toStdString());
    // An empty command line also ends here, since its path is then the folder itself.
    if (!program.isFile())
        return program.filePath().toStdString() + " was not found.";
    QProcess process;
    process.setProgram(program.filePath());
    process.setArguments(words.mid(1));
    if (!process.startDetached())
        return (program.filePath() + ": " + process.errorString()).toStdString();
    return std::nullopt;
}

void setHelpHandler(std::function<void(const std::string&)> handler) {
    helpHandler = std::move(handler);
}

void showHelp(const QString& keyword) {
    if (helpHandler)
        helpHandler(keyword.toStdString());
}

}  // namespace ui
