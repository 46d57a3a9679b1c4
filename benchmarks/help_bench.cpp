// Opening the help on a topic of many marks must cost the same per mark however many there are, and a
// topic of list items no more than a few times one of plain paragraphs as long.
//
// `help_bench FILE` opens the help file FILE once and prints the seconds it took, for measuring by hand.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBrowser>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/help/help.h"
#include "platform/help/help_file.h"
#include "ratio.h"
#include "support/temporary_folder.h"

namespace {

constexpr int FewMarks = 10'000;
constexpr int ManyMarks = 100'000;
constexpr int Rounds = 5;
constexpr int ListRounds = 3;

constexpr char Contents[] = "@topic Contents\n@keywords Contents\n";

// Bold letters with no space between them, the contents' one paragraph.
std::string helpFile(const std::filesystem::path& folder, int marks) {
    const std::filesystem::path path = folder / ("MARKS" + std::to_string(marks) + ".HLP");
    std::ofstream file(path);
    file << Contents;
    for (int mark = 0; mark < marks; ++mark)
        file << "*a";
    file << "\n";
    return path;
}

// The contents as a help file of the longest length, made of blocks of seven bytes each: a list item
// "- item" to a line, or a paragraph "items" and the blank line that ends it.
std::string longestHelpFile(const std::filesystem::path& folder, const char* name, const std::string& block) {
    const std::filesystem::path path = folder / name;
    std::string text = Contents;
    while (std::ssize(text) + std::ssize(block) <= help::HelpFile::LongestFile)
        text += block;
    if (const auto left = help::HelpFile::LongestFile - std::ssize(text); left > 0)
        text += '#' + std::string(left - 1, ' ');  // a comment, the file's last line
    std::ofstream(path, std::ios::binary) << text;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);

    if (argc == 2) {
        const auto start = std::chrono::steady_clock::now();
        open(std::filesystem::absolute(argv[1]));
        std::printf("%.2f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return 0;
    }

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

    const std::string items = longestHelpFile(folder.path(), "ITEMS.HLP", "- item\n");
    const std::string paragraphs = longestHelpFile(folder.path(), "PARAGRAPHS.HLP", "items\n\n");
    ratios.compare(
        "help_list_vs_paragraphs", 3, [&] { open(items); }, [&] { open(paragraphs); }, ListRounds);
    return ratios.exitCode();
}
