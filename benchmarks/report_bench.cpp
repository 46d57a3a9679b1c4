// A details report, from the data files to a PDF file, must cost the same per item however long it is; a
// cell of one word as long as the same bytes with spaces.
#include <QApplication>

#include "platform/printing/compose.h"
#include "platform/printing/output.h"
#include "platform/printing/page_layout.h"
#include "ratio.h"
#include "support/report_data.h"
#include "support/temporary_folder.h"

namespace {

// Must divide ManyItems: printFewRepeatedly counts up in steps of it, and 10 prints of 1,000 items
// then equal one of 10,000.
constexpr int FewItems = 1'000;
constexpr int ManyItems = 10'000;
// Divides both item counts, so each phase gets exactly 50 items: 20 phases in the small report and
// 200 in the large one.
constexpr int ItemsPerPhase = 50;
constexpr int Rounds = 5;
constexpr std::size_t CellBytes = 1'000'000;
constexpr QSizeF PaperWithinMargins(5100, 7580);

// The office goes in on its own, the rest in one transaction that names the four tables it writes.
// Each item gets one update and one time record linked to its id.
void fill(const TemporaryFolder& folder, int items) {
    ReportData data(folder.path());
    data.add({{OFF::OFFICEID, "Harbour"}});
    data.inOneTransaction({&Phases, &Action, &Update_Action, &TodoTime}, [&] {
        // With fewer than 50 items this would be 0, and id % phases below would divide by zero.
        const int phases = items / ItemsPerPhase;
        for (int phase = 0; phase < phases; ++phase)
            data.add({{PRO::PROJECTID, std::to_string(phase)}, {PRO::OFFICELINK, "Harbour"}});
        for (int id = 1; id <= items; ++id) {
            // With 20 phases, item 20 goes to phase 0 and item 21 to phase 1. The sequence falls
            // from items - 1 to 0 as the ids rise, so records go in against their SEQUENCE order.
            data.add(
                {{TOD::TODOID, id},
                 {TOD::PROJECTLINK, std::to_string(id % phases)},
                 {TOD::SEQUENCE, items - id},
                 {TOD::CREATE_DATE, "80000"},
                 {TOD::PROJECTSUMMARY, "Survey berth " + std::to_string(id)},
                 {TOD::TODODETAILS, "Measure the depth at low tide.\nCompare it with last year's chart."}});
            data.add({{UPD::UPDATE_ID, id}, {UPD::LINK_TO_ACTION, id}, {UPD::UPDATE_SUMMARY, "Boat booked"}});
            data.add({{TOD1::TIMEID, id}, {TOD1::LINK_TO_TODO, id}, {TOD1::TIME, 15}});
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin when the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
    const auto report = printing::loadReport(programFolder / "krovanta.txr", "report14", core::AllTables());

    const TemporaryFolder few;
    const TemporaryFolder many;
    fill(few, FewItems);
    fill(many, ManyItems);
    const auto print = [&](const TemporaryFolder& folder) {
        printing::saveAsPdf(printing::compose(report, printing::takeSnapshot(report, folder.path())),
                            folder.path() / "report.pdf");
    };

    // Both sides print the same number of items.
    const auto printFewRepeatedly = [&] {
        for (int printed = 0; printed < ManyItems; printed += FewItems)
            print(few);
    };
    Ratios ratios;
    ratios.compare(
        "report_growth", 1.5, [&] { print(many); }, printFewRepeatedly, Rounds);

    // The document is built before the returned function runs, so that function only lays out
    // pages.
    const auto layOut = [](std::string cell) {
        const printing::Document document{.title = "Long",
                                          .date = "Today",
                                          .columns = {{"Text"}},
                                          .lines = {{printing::LineStyle::Row, {std::move(cell)}}}};
        return [document] { std::ignore = printing::layOutPages(document, PaperWithinMargins); };
    };
    std::string words(CellBytes, 'x');
    // Spaces at 9, 19, 29 and so on each replace an x, which leaves words of nine letters and the
    // same 1,000,000 bytes.
    for (std::size_t space = 9; space < words.size(); space += 10)
        words[space] = ' ';
    ratios.compare("report_long_word", 1.5, layOut(std::string(CellBytes, 'x')), layOut(words), Rounds);
    return ratios.exitCode();
}
