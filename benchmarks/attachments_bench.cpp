// Large documents: stored unchanged, and loaded by nothing but their own form.
#include <QAbstractButton>
#include <random>

#include "core/dictionary/items.h"
#include "documents/attachment_fixture.h"
#include "failures_only.h"
#include "platform/documents/files.h"
#include "ratio.h"

namespace {

constexpr std::size_t DocumentSize = 100 * documents::Megabyte;

class LargeDocuments : public AttachmentTest {
protected:
    // Opens the note's form, which fills its list of attachments, and presses buttons that read their
    // records.
    void visitNote(int id) {
        start([id] {
            const core::TablesInUse inUse({&Notes});
            core::RecordBuffer(Notes).set(NOT::NOTEID, id);
            ASSERT_TRUE(core::Handle(Notes).FetchByKey(Notes.primaryKey()).ok());
            static_cast<void>(core::Call(UpdateNotes, core::Request::RequestChange));
        });
        control<QAbstractButton>("UpdateNotes", "Blob_Notes.Delete").click();
        answer(ui::Button::Cancel);
        click("UpdateNotes", "Cancel");
    }
};

TEST_F(LargeDocuments, RoundTripAndList) {
    std::string bytes(DocumentSize, '\0');
    std::ranges::generate(bytes,
                          [random = std::minstd_rand()]() mutable { return static_cast<char>(random()); });
    openToInsert();
    paste(file("large.bin", bytes));
    click(Form, "OK");
    openToChange();
    ASSERT_TRUE(documents::readFile(copy()) == bytes);
    click(Form, "Cancel");

    // Note 1 holds the large document since the form opened; note 2 gets empty attachments.
    station().execute(
        "INSERT INTO notes (NOTEID) VALUES (2);"
        "INSERT INTO blob_notes (BLOB_NOTE_ID, LINK_TO_NOTES, BLOB) SELECT 2, 1, BLOB FROM blob_notes;"
        "INSERT INTO blob_notes (BLOB_NOTE_ID, LINK_TO_NOTES) VALUES (3, 2), (4, 2)");
    Ratios ratios;
    ratios.compare(
        "list_with_big_blobs", 1.5, [&] { visitNote(1); }, [&] { visitNote(2); }, 31);
    EXPECT_EQ(ratios.exitCode(), EXIT_SUCCESS);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    PrintFailuresOnly();
    return RUN_ALL_TESTS();
}
