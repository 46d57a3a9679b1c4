// Opening the help on a topic of many marks must cost the same per mark however many there are, a topic of
// list items no more than a few times one of plain paragraphs as long, and the highest page that a help
// file can make, of one-letter paragraphs, no more than a few times the same bytes in long paragraphs. A
// page counts as open once it has been laid out to its end; one still being laid out after a minute ends
// the run.
//
// `help_bench FILE` opens the help file FILE once and prints the seconds it took, for measuring by hand.
#include <QApplication>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/help/help.h"
#include "platform/help/help_file.h"
#include "ratio.h"
#include "support/temporary_folder.h"

namespace {

constexpr int FewMarks = 10'000;
constexpr int ManyMarks = 100'000;
constexpr int Rounds = 5;
constexpr int ListRounds = 3;
constexpr auto LongestLayout = std::chrono::minutes(1);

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

// The contents as a help file of the longest length, made of one block again and again: a list item to a
// line, or a paragraph and the blank line that ends it.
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

// Until the page has been laid out to its end, as the page does in steps between events, and drawn.
void open(const std::string& path) {
    const std::jthread deadline([](const std::stop_token& opened) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        if (!std::condition_variable_any().wait_for(lock, opened, LongestLayout, [] { return false; }) &&
            !opened.stop_requested()) {
            std::fputs("The help's page was still being laid out after a minute\n", stderr);
            std::_Exit(EXIT_FAILURE);
        }
    });
    help::SetHelpFile(path);
    help::showContents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* page = window->findChild<QTextBrowser*>("Topic"); page && page->isVisible()) {
            while (page->document()->lastBlock().layout()->lineCount() == 0)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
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

    const std::string letters = longestHelpFile(folder.path(), "LETTERS.HLP", "a\n\n");
    const std::string lines = longestHelpFile(folder.path(), "LINES.HLP", std::string(77, 'a') + " a\n\n");
    ratios.compare(
        "help_high_vs_long", 3, [&] { open(letters); }, [&] { open(lines); }, ListRounds);
    return ratios.exitCode();
}
