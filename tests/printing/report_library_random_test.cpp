// Random report libraries: the shipped one with lines and bytes changed, and some made of statements
// alone. Each report loads or says in which line it cannot, and one that loads fills with any records.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "core/dictionary/dictionary.h"
#include "platform/printing/compose.h"
#include "platform/printing/report_error.h"
#include "platform/store/text.h"
#include "support/random_input.h"
#include "support/temporary_folder.h"

namespace {

using printing::Report;
using printing::Snapshot;

// Any table of the dictionary, the same set that loaded() hands to loadReport, so the label of a
// generated statement is one the loader knows.
const store::Table& randomTable(RandomInput& random) {
    return *random.pick(core::AllTables());
}

// About one name in eight is drawn from a fixed list instead of the table, to reach the loader's
// refusals. The others are declared names, of a field or of a key as `ofField` says, so the table
// needs at least one of that kind.
std::string randomName(RandomInput& random, const store::Table& table, bool ofField) {
    if (random.oneIn(8))
        return random.pick({"NOTHING", "", "<items>", "People.", "PEO:NAME"});
    if (ofField)
        return std::string(table.fieldDeclarations[random.below(table.fieldDeclarations.size())].name);
    return std::string(table.keyDeclarations[random.below(table.keyDeclarations.size())].name);
}

std::string randomPicture(RandomInput& random) {
    // All but the empty choice begin with a blank, since the picture follows the name directly
    // inside the braces, as in {NAME d2}.
    return random.pick(
        {"", " d2", " D4", " T3", " n-10.2", " n3", " s5", " n-40.30", " q", " n5.999999999999999"});
}

// A cell: text, and fields of the section's table or totals of a table within.
std::string randomCell(RandomInput& random) {
    std::string cell = "\"";
    // Up to two parts, each with a table of its own, so a cell can name a table that has nothing
    // to do with its section.
    for (std::size_t count = random.below(3); count > 0; --count) {
        const store::Table& table = randomTable(random);
        cell += random.pick({"", "Text ", "ż ", "{", "}", "{}", "<order>"});
        // One part in three puts the table's label before the field, as in {People.NAME d2}; the
        // others leave the table to be found from where the cell stands.
        if (random.oneIn(3))
            cell += '{' + std::string(table.label) + '.' + randomName(random, table, true) +
                    randomPicture(random) + '}';
        else
            cell += '{' + randomName(random, table, true) + randomPicture(random) + '}';
    }
    // One cell in ten lacks its closing quote, and so runs into whatever the statement appends
    // next.
    return cell + (random.oneIn(10) ? "" : "\"");
}

std::string randomStatement(RandomInput& random) {
    const store::Table& table = randomTable(random);
    // An indentation of 0 to 11 characters, all tabs or all blanks, drawn without regard to the
    // statement, so that nesting comes out right or wrong by chance.
    std::string line(random.below(12), random.oneIn(10) ? '\t' : ' ');
    switch (random.below(9)) {
    case 0:
        // Numbers 0 to 11, the range from which the test draws a name to load. Two reports of one
        // library may get the same name.
        return line + "report report" + std::to_string(random.below(12)) + " \"A title\"";
    case 1:
        // Among the widths are zero, a negative, a word, the largest 32-bit signed integer and a
        // number beyond it.
        return line + "column \"Heading\" " +
               random.pick({"1", "12", "0", "-3", "x", "2147483647", "99999999999"}) +
               random.pick({"", " right", " left"});
    case 2:
    case 3:
        return line + random.pick({"each ", "group "}) + std::string(table.label) + ' ' +
               randomName(random, table, false) +
               (random.oneIn(3) ? "" : ' ' + randomName(random, table, true));
    case 4:
        return line + "missing \"(None)\"";
    case 5:
        return line + "layout " + random.pick({"a", "b", "project-heading"});
    case 6:
        // Shares three names with the layout statement above, so a use can meet its layout, come
        // before it or have none.
        return line + "use " + random.pick({"a", "b", "project-heading", "dated-updates"});
    case 7:
        return line + random.pick({"items", "order", "phase", "updates"}) + ' ' + std::string(table.label);
    default: {
        line += random.pick({"heading", "subheading", "entry", "row", "remark", "detail", "title"});
        // Zero to three cells, whatever number of columns the report has; the test's comparison of
        // cells with columns depends on such mismatches.
        for (std::size_t count = random.below(4); count > 0; --count)
            line += ' ' + randomCell(random);
        return line;
    }
    }
}

std::string randomLibrary(RandomInput& random, const std::string& shipped) {
    std::string text;
    // One library in four is 0 to 29 random statements, and so may be empty. The rest start from
    // the shipped text and get one to six changes.
    if (random.oneIn(4)) {
        for (std::size_t count = random.below(30); count > 0; --count)
            text += randomStatement(random) + '\n';
        return text;
    }
    std::vector<std::string> lines;
    // Cuts the text into lines without their newlines, which the last loop puts back: "a\nb\n"
    // gives "a" and "b".
    for (std::size_t start = 0, end; start < shipped.size(); start = end + 1) {
        end = shipped.find('\n', start);
        lines.push_back(shipped.substr(start, end - start));
    }
    // Needs a shipped library of six lines or more: five removals may come before the sixth change
    // picks its line.
    for (std::size_t count = 1 + random.below(6); count > 0; --count) {
        const std::size_t at = random.below(lines.size());
        switch (random.below(4)) {
        case 0:
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 1:
            // Copies a line to another place, which repeats names and misplaces statements. The
            // copied line may be an element of this same vector, which insert allows for.
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[random.below(lines.size())]);
            break;
        case 2:
            random.mutate(lines[at], "{}\" \t#<>.-0123456789n");
            break;
        default:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), randomStatement(random));
        }
    }
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

// Records of every table, their fields filled to their limits now and then, and linked to each other
// through ids that repeat.
Snapshot randomSnapshot(RandomInput& random) {
    Snapshot snapshot;
    for (const store::Table* table : core::AllTables()) {
        // Looked up before the number of records is drawn, so a table that gets none still has its
        // entry.
        std::vector<store::Record>& records = snapshot.records[table];
        for (std::size_t count = random.below(4); count > 0; --count) {
            // The reference holds until the next emplace_back, which may move the records; it is
            // used within this round alone.
            store::Record& record = records.emplace_back(*table);
            for (std::size_t index = 0; index < table->fieldDeclarations.size(); ++index) {
                const store::Field field{table, index};
                if (field == table->blob())
                    continue;
                if (field.isText()) {
                    // Few and short values, so that text ids of different tables often match. The
                    // characters beyond ASCII take two and four bytes in UTF-8, which tells a cut
                    // by characters from a cut by bytes.
                    const std::string text =
                        random.pick({"", "1", "2", "A1", "Apollo", "80000", "ż😀", "7 x"});
                    record.set(field, std::string(store::firstCharacters(text, std::size_t(field->width))));
                } else {
                    const std::int64_t highest = store::highestValue(field);
                    // A field that cannot hold the negative of its highest value is taken to start
                    // at 0.
                    const std::int64_t lowest = store::fits(field, -highest) ? -highest : 0;
                    // Half of the numbers span the field's whole range, and the other half stay
                    // within 0 to 3 so that numeric links find records.
                    record.set(field,
                               random.oneIn(2) ? random.between(lowest, highest) : random.between(0, 3));
                }
            }
        }
    }
    return snapshot;
}

// Holds a document, or else the message of the error that prevented it.
struct Outcome {
    std::optional<printing::Document> document;
    std::string failure;
};

// Composing is inside the try too, so a ReportError from either step becomes a failure. An
// exception of another type leaves the function and fails the test.
Outcome loaded(const std::filesystem::path& library, const std::string& name, const Snapshot& snapshot) {
    try {
        const Report report = printing::loadReport(library, name, core::AllTables());
        return {printing::compose(report, snapshot)};
    } catch (const printing::ReportError& error) {
        return {std::nullopt, error.what()};
    }
}

// Called by a plain == within this namespace. An ASSERT_EQ of two documents would not find it,
// because gtest's templates look in the namespace of the type.
bool operator==(const printing::Document& a, const printing::Document& b) {
    const auto sameColumn = [](const printing::Column& x, const printing::Column& y) {
        return x.heading == y.heading && x.share == y.share && x.rightAligned == y.rightAligned;
    };
    const auto sameLine = [](const printing::Line& x, const printing::Line& y) {
        return x.style == y.style && x.cells == y.cells;
    };
    return a.title == b.title && std::ranges::equal(a.columns, b.columns, sameColumn) &&
           std::ranges::equal(a.lines, b.lines, sameLine);
}

TEST(RandomReportLibraries, LoadOrSayWhereAndFillWithAnyRecords) {
    RandomInput random(60);
    const std::filesystem::path shippedPath =
        std::filesystem::path(CWPRINT_PATH).replace_filename("krovanta.txr");
    std::ifstream shippedFile(shippedPath);
    const std::string shipped{std::istreambuf_iterator<char>(shippedFile), {}};
    // A file that could not be opened reads as empty too, and ends the test here.
    ASSERT_FALSE(shipped.empty());
    TemporaryFolder folder;
    const std::filesystem::path library = folder.path() / "random.txr";
    const std::filesystem::path otherLibrary = folder.path() / "other.txr";

    for (int round = 0; round < random.rounds(); ++round) {
        const std::string text = randomLibrary(random, shipped);
        // The unnamed stream closes at the end of the statement, so the file is complete before it
        // is loaded. Binary mode keeps the newlines as they are.
        std::ofstream(library, std::ios::binary) << text;
        // As an editor elsewhere may save it.
        std::string crlf = "\xEF\xBB\xBF";
        for (const char byte : text)
            crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
        std::ofstream(otherLibrary, std::ios::binary) << crlf;
        SCOPED_TRACE(text);

        const Snapshot snapshot = randomSnapshot(random);
        // Finds the names of the reports in the changed text, since changes may have altered them:
        // from `  report report7 "A title"` it takes report7.
        static const std::regex reportName(R"((?:^|\n)\s*report\s+(\S+))");
        // This name is tried whether or not the library has it, so even a library without reports
        // is loaded once.
        std::vector<std::string> names = {"report" + std::to_string(random.below(12))};
        for (auto match = std::sregex_iterator(text.begin(), text.end(), reportName);
             match != std::sregex_iterator(); ++match)
            names.push_back((*match)[1]);
        for (const std::string& name : names) {
            const Outcome outcome = loaded(library, name, snapshot);
            if (outcome.document) {
                for (const printing::Line& line : outcome.document->lines)
                    ASSERT_LE(line.cells.size(), outcome.document->columns.size()) << name;
            } else {
                ASSERT_TRUE(outcome.failure.starts_with("The report library ")) << outcome.failure;
            }
            // The second file must load or fail as the first does, with an equal document. The
            // failure messages are not compared.
            const Outcome other = loaded(otherLibrary, name, snapshot);
            ASSERT_EQ(other.document.has_value(), outcome.document.has_value())
                << name << ": " << other.failure;
            if (outcome.document) {
                ASSERT_TRUE(*other.document == *outcome.document) << name;
            }
        }
    }
}

}  // namespace
