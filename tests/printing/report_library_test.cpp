/*
 * Loads a small report library saved with a byte order mark and CRLF line ends, and checks that
 * title, column and section come out whole.
 */
#include "platform/printing/report_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/dictionary/dictionary.h"
#include "support/temporary_folder.h"

namespace {

TEST(ReportLibrary, ReadsAsSavedByAnEditorElsewhere) {
    TemporaryFolder folder;
    const std::filesystem::path library = folder.path() / "own.txr";
    std::ofstream(library, std::ios::binary)
        << "\xEF\xBB\xBFreport own \"A title\"\r\n    column Name 1 right\r\n    each People KEYNAME\r\n"
           "        row \"{NAME}\"\r\n";
    const printing::Report report = printing::loadReport(library, "own", core::AllTables());
    EXPECT_EQ(report.title, "A title");
    ASSERT_EQ(report.columns.size(), 1U);
    // The word right stands directly before a CRLF, so a carriage return kept as part of it would
    // show here.
    EXPECT_TRUE(report.columns[0].rightAligned);
    ASSERT_EQ(report.sections.size(), 1U);
    EXPECT_EQ(report.sections[0].lines.size(), 1U);
}

}  // namespace
