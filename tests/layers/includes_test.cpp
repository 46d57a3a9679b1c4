// The include graph of src/: each folder includes only from the folders above it, and outside
// platform/ and the programs' main files nothing includes Qt, SQLite or Boost. The window procedures
// call each other through core/procedures.h alone, so no folder of procedures includes another's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Folder {
    std::string_view path;  // below src/; "" is the folder of the program's main file
    int rank;               // a folder includes only from folders of a lower rank, and from itself
};

// The folders of this rank may be included by no other folder, not even by the programs, although
// those rank higher: fault() refuses them before it compares ranks.
constexpr int PROCEDURES = 13;
constexpr int PROGRAMS = 14;
// The order of the rows has no effect, since folderOf goes by the length of the path and fault()
// by the rank. Each path but the empty one ends in a slash, so that "core/" does not hold a folder
// whose name merely begins with "core".
constexpr std::array folders = {
    Folder{"platform/store/", 0},
    Folder{"platform/threads/", 1},
    Folder{"platform/ui/", 2},
    Folder{"platform/documents/", 3},
    Folder{"platform/help/", 4},
    Folder{"platform/printing/", 5},
    Folder{"core/dictionary/", 6},
    Folder{"core/", 7},
    Folder{"core/relations/", 8},
    Folder{"core/frame/", 9},
    Folder{"windows/", 10},
    Folder{"masterview/browselist/", 11},
    Folder{"items/updateform/", 12},
    Folder{"masterview/", PROCEDURES},
    Folder{"items/", PROCEDURES},
    Folder{"projects/", PROCEDURES},
    Folder{"people/", PROCEDURES},
    Folder{"cwprint/", PROGRAMS},
    Folder{"", PROGRAMS},
};

// The deepest folder that holds `path`.
std::optional<Folder> folderOf(std::string_view path) {
    // "core/frame/program_main.h" lies in both "core/" and "core/frame/"; the longer path wins,
    // giving rank 9 and not 7. The empty path holds only names without a slash, such as
    // "main.cpp", so a file in an unlisted folder gets no folder at all.
    std::optional<Folder> deepest;
    for (const Folder& folder : folders) {
        const bool holds =
            folder.path.empty() ? path.find('/') == std::string_view::npos : path.starts_with(folder.path);
        if (holds && (!deepest || folder.path.size() > deepest->path.size()))
            deepest = folder;
    }
    return deepest;
}

bool isForeignLibrary(std::string_view header) {
    return header.starts_with('Q') || header.starts_with("boost/") || header.starts_with("sqlite3");
}

// Why a file at `path` (below src/) may not have the include line `line`; empty when it may.
std::string fault(std::string_view path, std::string_view line) {
    // In #include "core/warnings.h" the quotes are at 9 and 25, which gives the 15 characters from
    // 10 on. If there is no opening mark, open + 1 wraps round to 0, which is harmless because
    // both positions are checked before use.
    const auto open = line.find_first_of("\"<");
    const auto close = line.find_first_of("\">", open + 1);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return "has an include that names no header";
    const std::string_view header = line.substr(open + 1, close - open - 1);
    const std::optional<Folder> from = folderOf(path);
    // This comes before the look at the header, so a file in a new folder fails even on <vector>
    // until the folder has its row in the table.
    if (!from)
        return "is in a folder that has no place in the layer order";
    // Headers in angle brackets are judged by their names alone and have no rank.
    if (line[open] == '<') {
        const bool mayUseLibraries = from->path.starts_with("platform/") || from->rank == PROGRAMS;
        return isForeignLibrary(header) && !mayUseLibraries ? "includes Qt, SQLite or Boost outside platform/"
                                                            : "";
    }
    // Quoted headers are looked up by their path below src/. A bare "phase_form.h" is thus refused
    // even from its own folder, as is "main.h", since both fall to the empty path.
    const std::optional<Folder> to = folderOf(header);
    if (!to || to->path.empty())
        return "includes a header that is not in a folder of src/";
    // This has to precede the test for procedures, or a file in projects/ could not include its
    // own folder's headers.
    if (to->path == from->path)
        return "";
    if (to->rank == PROCEDURES)
        return "includes another folder's procedures, which are called only through core/procedures.h";
    // Equal ranks are refused too. A file in core/relations/ (8) may include "core/warnings.h"
    // (7), but not the other way round.
    return to->rank < from->rank ? "" : "includes a header from a folder that is not above its own";
}

// Tries the rules on lines with known answers, both allowed and refused. The walk over the sources
// could not show a fault() that lets everything pass.
TEST(Includes, FollowTheLayerOrder) {
    struct Case {
        std::string_view path, line;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/ui/window.cpp", R"(#include "platform/store/store.h")", true},
        {"platform/ui/window.cpp", "#include <QWidget>", true},
        {"platform/store/store.cpp", R"(#include "platform/ui/window.h")", false},
        {"platform/store/store.cpp", R"(#include "core/dictionary/dictionary.h")", false},
        {"core/dictionary/dictionary.cpp", R"(#include "core/warnings.h")", false},
        {"core/relations/update.cpp", R"(#include "core/warnings.h")", true},
        {"core/warnings.cpp", R"(#include "core/relations/relations.h")", false},
        {"core/warnings.cpp", "#include <QMessageBox>", false},
        {"core/warnings.cpp", "#include <sqlite3.h>", false},
        {"windows/controls.cpp", "#include <boost/context/fiber.hpp>", false},
        {"windows/controls.cpp", "#include <vector>", true},
        {"windows/controls.h", R"(#include "masterview/browselist/browse_list.h")", false},
        {"items/updateform/update_form.cpp", R"(#include "masterview/browselist/page.h")", true},
        {"masterview/browselist/page.cpp", R"(#include "items/updateform/update_form.h")", false},
        {"people/list_windows.cpp", R"(#include "items/updateform/update_form.h")", true},
        {"people/list_windows.cpp", R"(#include "projects/project_windows.h")", false},
        {"projects/phase_form.cpp", R"(#include "projects/phase_form.h")", true},
        {"main.cpp", R"(#include "core/frame/program_main.h")", true},
        {"main.cpp", "#include <QApplication>", true},
        {"cwprint/main.cpp", R"(#include "main.h")", false},
        {"newfolder/file.cpp", "#include <vector>", false},
    };
    // Only whether there is a fault is compared, not which one.
    for (const Case& c : cases)
        EXPECT_EQ(fault(c.path, c.line).empty(), c.allowed) << c.path << ": " << c.line;
}

TEST(Includes, OfEverySourceFile) {
    const std::filesystem::path src = SOURCE_DIR;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
            continue;
        ++files;
        // The path is made relative to src/ and given forward slashes, the form that the table's
        // paths have.
        const std::string path = entry.path().lexically_relative(src).generic_string();
        std::ifstream file(entry.path());
        std::string line;
        // The count goes up on skipped lines too, so a failure names the line's true number in the
        // file.
        for (int number = 1; std::getline(file, line); ++number) {
            const auto start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] != '#')
                continue;
            // Blanks may stand before the # and after it, so "#  include" is found as well. The
            // check for npos has to come first, since compare throws when its start is past the
            // end of the line.
            const auto word = line.find_first_not_of(" \t", start + 1);
            if (word == std::string::npos || line.compare(word, 7, "include") != 0)
                continue;
            const std::string why = fault(path, line);
            EXPECT_TRUE(why.empty()) << path << ":" << number << " " << why << ": " << line;
        }
    }
    // A walk that met no sources would otherwise pass without having checked anything.
    EXPECT_GT(files, 100);
}

}  // namespace
