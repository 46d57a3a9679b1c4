/*
 * Runs one report from the command line: it loads the definition, takes the data of the current
 * folder, composes the document and then previews it, saves it as a PDF file or prints it. The
 * arguments are parsed before Qt starts, because the choice of output decides which platform
 * plug-in QApplication has to load. From then on a failure arrives as an exception and is told on
 * the error stream and, where there is a display, in a message box.
 */
#include "platform/printing/report_command.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/printing/compose.h"
#include "platform/printing/output.h"
#include "platform/printing/preview.h"
#include "platform/store/text.h"
#include "platform/ui/icons.h"

namespace printing {
namespace {

constexpr int UsageExitCode = 2;
// Qt's platform plug-in that draws without a screen. tell compares with it to learn whether a box
// could be seen.
constexpr char NoDisplay[] = "offscreen";

struct Command {
    std::string library;
    std::string report;
    bool preview = false;
    std::optional<std::string> pdfFile;
};

// Options count in any letter case and at any place, while names and the file keep their spelling.
// A "/pdf" at the very end has no file to take and counts as a name, so "LIB REP /pdf" has three
// names and is refused.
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

// One line for all the records that the report leaves out, which names a few of them, so that it fits any
// screen however many they are.
std::string leftOutLine(const LeftOut& leftOut) {
    constexpr std::size_t Named = 5;
    const std::vector<std::string>& damaged = leftOut.damaged;
    // Needs at least one damaged record, which the caller checks.
    const bool one = damaged.size() == 1;
    std::string line = one ? "The report leaves out a damaged record, "
                           : "The report leaves out " + std::to_string(damaged.size()) + " damaged records, ";
    line += "with a text longer than any field holds:";
    const std::size_t named = std::min(damaged.size(), Named);
    for (std::size_t index = 0; index < named; ++index)
        line += (index == 0 ? " " : ", ") + damaged[index];
    // Of seven damaged records, five are named and the line goes on with "and 2 more".
    if (damaged.size() > named)
        line += " and " + std::to_string(damaged.size() - named) + " more";
    if (leftOut.under == 1)
        line += std::string("; and the record that stands under ") + (one ? "it" : "them");
    else if (leftOut.under > 1)
        line += "; and the " + std::to_string(leftOut.under) + " records that stand under " +
                (one ? "it" : "them");
    return line + ".";
}

Document documentFor(const Command& command, Tables tables) {
    const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
    // An absolute library path replaces the program's folder in this join. The folder is known
    // only once the QApplication exists.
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
void tell(const char* message, QMessageBox::Icon icon = QMessageBox::Critical) {
    std::cerr << message << '\n';
    if (QApplication::platformName() == NoDisplay)
        return;
    QMessageBox box(icon, "Report", message);
    // Otherwise Qt would guess the format, and a message holding names from the data or the file
    // system could be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

int runReportCommand(int argc, char** argv, Tables tables, const UserSettings& settings) {
    const std::optional<Command> command = parse({argv, static_cast<std::size_t>(argc)});
    if (!command) {
        std::cerr << "Usage: cwprint LIBRARY REPORT [/w | /pdf FILE]\n";
        return UsageExitCode;
    }
    // Has to precede the QApplication, which reads the variable as it is constructed. Printing and
    // PDF files thus need no desktop.
    if (!command->preview)
        qputenv("QT_QPA_PLATFORM", NoDisplay);

    // Installed first, so that what Qt notes while the application starts passes through it too.
    qInstallMessageHandler(keepQtsNotesBack);
    const QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(settings.folder));
    QApplication::setWindowIcon(ui::programIcon());  // the preview is one of the program's windows
    try {
        const Document document = documentFor(*command, tables);
        // Only a warning: the report is still put out, without these records.
        if (!document.leftOut.damaged.empty())
            tell(leftOutLine(document.leftOut).c_str(), QMessageBox::Warning);
        if (command->preview)
            preview(document, settings.placementFile);
        else if (command->pdfFile)
            saveAsPdf(document, *command->pdfFile);
        else
            print(document);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // The application is constructed outside the try block, so it still exists here and a box
        // can be shown.
        tell(error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace printing
