#include "platform/printing/report_command.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>

#include "platform/printing/compose.h"
#include "platform/printing/output.h"
#include "platform/store/text.h"
#include "platform/ui/icons.h"

namespace printing {
namespace {

constexpr int UsageExitCode = 2;
constexpr char NoDisplay[] = "offscreen";

struct Command {
    std::string library;
    std::string report;
    bool preview = false;
    std::optional<std::string> pdfFile;
};

std::optional<Command> parse(std::span<char*> arguments) {
    Command command;
    std::vector<std::string> names;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string option = store::lowerCase(arguments[index]);
        if (option == "/w")
            command.preview = true;
        else if (option == "/pdf" && index + 1 < arguments.size())
            command.pdfFile = arguments[++index];
        else
            names.emplace_back(arguments[index]);
    }
    if (names.size() != 2 || (command.preview && command.pdfFile))
        return std::nullopt;
    command.library = names.front();
    command.report = names.back();
    return command;
}

Document documentFor(const Command& command, Tables tables) {
    const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
    const Report report = loadReport(programFolder / command.library, command.report, tables);
    return compose(report, takeSnapshot(report, std::filesystem::current_path()));
}

// The command's answer is one sentence of its own. Qt's notes on its surroundings, such as a missing runtime
// folder, would stand beside it; what ends the program is still said.
void keepQtsNotesBack(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

// Whoever starts a report from a menu sees no terminal.
void tell(const char* message) {
    std::cerr << message << '\n';
    if (QApplication::platformName() == NoDisplay)
        return;
    QMessageBox box(QMessageBox::Critical, "Report", message);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

int runReportCommand(int argc, char** argv, Tables tables) {
    const std::optional<Command> command = parse({argv, static_cast<std::size_t>(argc)});
    if (!command) {
        std::cerr << "Usage: cwprint LIBRARY REPORT [/w | /pdf FILE]\n";
        return UsageExitCode;
    }
    if (!command->preview)
        qputenv("QT_QPA_PLATFORM", NoDisplay);

    qInstallMessageHandler(keepQtsNotesBack);
    const QApplication application(argc, argv);
    QApplication::setWindowIcon(ui::programIcon());  // the preview is one of the program's windows
    try {
        const Document document = documentFor(*command, tables);
        if (command->preview)
            preview(document);
        else if (command->pdfFile)
            saveAsPdf(document, *command->pdfFile);
        else
            print(document);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        tell(error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace printing
