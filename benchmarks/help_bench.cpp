// Opening the help on a topic of many marks must cost the same per mark however many there are.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBrowser>
#include <fstream>

#include "platform/help/help.h"
#include "ratio.h"
#include "support/temporary_folder.h"

namespace {

constexpr int FewMarks = 10'000;
constexpr int ManyMarks = 100'000;
constexpr int Rounds = 5;

// Bold letters with no space between them, the contents' one paragraph.
std::string helpFile(const std::filesystem::path& folder, int marks) {
    const std::filesystem::path path = folder / ("MARKS" + std::to_string(marks) + ".HLP");
    std::ofstream file(path);
    file << "@topic Contents\n@keywords Contents\n";
    for (int mark = 0; mark < marks; ++mark)
        file << "*a";
    file << "\n";
    return path;
}

// Until the page has been laid out and drawn.
void open(const std::string& path) {
    help::SetHelpFile(path);
    help::showContents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* page = window->findChild<QTextBrowser*>("Topic"); page && page->isVisible())
            std::ignore = page->document()->documentLayout()->documentSize();
    }
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    const TemporaryFolder folder;
    qputenv("XDG_CONFIG_HOME", folder.path().c_str());
    qputenv("XDG_RUNTIME_DIR", folder.path().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const std::string few = helpFile(folder.path(), FewMarks);
    const std::string many = helpFile(folder.path(), ManyMarks);

    // Both sides open the same number of marks.
    Ratios ratios;
    ratios.compare(
        "help_growth", 1.5, [&] { open(many); },
        [&] {
            for (int opened = 0; opened < ManyMarks; opened += FewMarks)
                open(few);
        },
        Rounds);
    return ratios.exitCode();
}
