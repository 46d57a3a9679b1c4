/*
 * Checks the stored layout of a document, the private files written for it, and the form that
 * pastes, copies, launches and saves it. The first two tests call the document functions directly,
 * while the rest work the form by clicks and the clipboard. What was saved is read back through
 * another station, so it is the database that is checked and not the form's own state. The same
 * station makes the competing changes that the form has to notice. Where a message box is
 * expected, the test answers it before it looks at the form again.
 */
#include <gmock/gmock.h>

#include <QImage>
#include <QLineEdit>

#include "documents/attachment_fixture.h"
#include "platform/documents/files.h"
#include "platform/documents/image.h"
#include "support/failing_writes.h"

namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;
using core::Response;
using documents::readFile;
using testing::HasSubstr;

// For a shell script, whatever the path holds.
std::string shellQuoted(const fs::path& path) {
    // Between single quotes a shell takes everything literally except the quote itself, so each
    // quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char letter : path.string())
        quoted += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
    return quoted + "'";
}

TEST(DocumentImage, HasItsDocumentedLayoutAndRefusesAnyOther) {
    const std::string image = documents::encode({"a", "t/u", "x\0"s});
    // Each of the three parts follows its length in four bytes, lowest first: "t/u" comes after 3,
    // 0, 0, 0. The s suffix is needed because a plain literal would end at its first zero byte.
    EXPECT_EQ(image, "PALVDOC\1\1\0\0\0a\3\0\0\0t/u\2\0\0\0x\0"s);
    EXPECT_EQ(documents::decode(image), (documents::Document{"a", "t/u", "x\0"s}));
    // Every shorter piece is refused, from the empty string to the image without its last byte.
    for (std::size_t size = 0; size < image.size(); ++size)
        EXPECT_FALSE(documents::decode(image.substr(0, size))) << size;
    EXPECT_FALSE(documents::decode(image + "x"));
    // substr(8) drops the seven letters and the \1 after them, so only that one byte differs from
    // a good image.
    EXPECT_FALSE(documents::decode("PALVDOC\2" + image.substr(8)));
}

TEST(DocumentFiles, AHostileNameStaysInThePrivateFolder) {
    // Two levels up, because each file lies in a folder of its own below the root.
    const fs::path root = documents::writePrivateFile({"plain", "", ""}).parent_path().parent_path();
    EXPECT_EQ(fs::status(root).permissions(), fs::perms::owner_all);
    // Names that climb, are absolute, are empty, hold a zero byte or run to 904 characters must
    // still give a readable file with the contents asked for.
    for (const std::string& name :
         {"../../x"s, "/etc/x"s, ".."s, ""s, "a\0b"s, std::string(900, 'n') + ".txt"}) {
        const fs::path file = documents::writePrivateFile({name, "", "contents"});
        EXPECT_TRUE(fs::equivalent(file.parent_path().parent_path(), root)) << file;
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readFile(file), "contents");
    }
}

class Attachment : public AttachmentTest {
protected:
    static constexpr const char* Description = "BLO:DESCRIPTION";
    // Only warning 38 says so; warning 15 would not.
    static constexpr const char* ChangedElsewhere = "Those changes will now be displayed";

    // installOpener changes PATH for the whole process, so it is put back for the tests that
    // follow.
    ~Attachment() override { qputenv("PATH", searchPath_); }

    void storeAndReopen() {
        openToInsert();
        paste(file("first.txt", "first"));
        click(Form, "OK");
        openToChange();
    }

    // PATH becomes the test's folder alone, so a search for xdg-open finds this script. The script
    // itself can therefore use only what is built into the shell, or absolute paths.
    void installOpener(const std::string& script) {
        fs::permissions(file("xdg-open", "#!/bin/sh\n" + script), fs::perms::owner_all);
        qputenv("PATH", files_.path().c_str());
    }

    void storeElsewhere(const std::string& image) {
        // Hexadecimal carries any byte, quotes and zeros included. There is no WHERE, so this
        // counts on a single attachment in the table.
        station().execute("UPDATE blob_notes SET BLOB = x'" +
                          QByteArray::fromStdString(image).toHex().toStdString() + "'");
    }

    std::string storedImage() { return station().text("SELECT BLOB FROM blob_notes"); }
    // value() throws for an image that does not decode, so tests with an empty or damaged one
    // compare storedImage() instead.
    std::string stored() { return std::string(documents::decode(storedImage()).value().bytes); }
    // The preview's accessible description holds the name of the document, an empty string when
    // there is none, or "Unreadable".
    static std::string shown() { return control(Form, "Preview").accessibleDescription().toStdString(); }

    // Pastes a document while another station renames the record: OK then shows their description, and
    // keeps the pasted document for the next OK.
    void pasteWhileRenamedElsewhere() {
        paste(file("mine.txt", "mine"));
        // Comes after the form has read its record, so that OK finds a record that differs from
        // the one read.
        station().execute("UPDATE blob_notes SET DESCRIPTION = 'Theirs'");
        click(Form, "OK");
        EXPECT_THAT(answer(ui::Button::Ok), HasSubstr(ChangedElsewhere));
        EXPECT_EQ(control<QLineEdit>(Form, Description).text(), "Theirs");
        EXPECT_EQ(shown(), "mine.txt");
    }

    FailingWrites writes_;

private:
    QByteArray searchPath_ = qgetenv("PATH");
};

TEST_F(Attachment, APastedFileIsStoredAndCopiedBack) {
    // A zero byte, a byte that is not UTF-8 and a line end would not survive being handled as
    // text. The name below adds a blank and a letter outside ASCII.
    const std::string bytes = "\0\xff\r\n binary"s;
    openToInsert();
    type(Form, Description, "Plan");
    paste(file("plan ü.bin", bytes));
    click(Form, "OK");
    EXPECT_EQ(response_, Response::ResponseDone);

    openToChange();
    EXPECT_EQ(control<QLineEdit>(Form, Description).text(), "Plan");
    EXPECT_EQ(shown(), "plan ü.bin");
    const fs::path copied = copy();
    EXPECT_EQ(copied.filename(), "plan ü.bin");
    EXPECT_EQ(readFile(copied), bytes);
}

TEST_F(Attachment, PastePrefersAPictureToRichTextToPlainText) {
    openToInsert();
    auto* offer = new QMimeData;
    // The clipboard keeps this same object, so the formats added to it below are offered at the
    // next Paste without setting it again.
    QGuiApplication::clipboard()->setMimeData(offer);
    const auto pasted = [] {
        click(Form, "Paste");
        return shown();
    };
    EXPECT_EQ(pasted(), "");
    offer->setText("words");
    EXPECT_EQ(pasted(), "Text.txt");
    offer->setHtml("<b>words</b>");
    EXPECT_EQ(pasted(), "Text.html");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    offer->setImageData(picture);
    EXPECT_EQ(pasted(), "Image.png");
    // With nothing left to paste, the document pasted before stays.
    offer->clear();
    EXPECT_EQ(pasted(), "Image.png");
}

TEST_F(Attachment, CancelStoresNothing) {
    openToInsert();
    paste(file("second.txt", "second"));
    click(Form, "Cancel");
    // The numbered record is in the table before OK, so Cancel has to take it out again.
    EXPECT_EQ(station().number("SELECT count(*) FROM blob_notes"), 0);

    storeAndReopen();
    paste(file("second.txt", "second"));
    click(Form, "Cancel");
    EXPECT_EQ(response_, Response::ResponseCancelled);
    EXPECT_EQ(stored(), "first");
}

TEST_F(Attachment, WhatCannotBeDoneIsExplainedAndChangesNothing) {
    storeAndReopen();
    const fs::path huge = file("huge", "");
    // One byte over the limit, reached by setting the size instead of writing the contents.
    fs::resize_file(huge, documents::LargestDocument + 1);
    for (const auto& [path, message] : {std::pair{files_.path(), "is a folder"},
                                        {files_.path() / "gone", "cannot be read"},
                                        {huge, "too large"}}) {
        paste(path);
        EXPECT_THAT(answer(ui::Button::Ok), HasSubstr(message));
    }
    // An opener that starts but fails is reported like a missing one.
    installOpener("exit 3");
    click(Form, "Launch!");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("no application"));
    EXPECT_EQ(readFile(copy()), "first");
}

TEST_F(Attachment, OkStoresTheLatestEditEvenIfSavedByRenaming) {
    storeAndReopen();
    // Created empty beforehand, since is_empty below would throw for a file that does not exist
    // yet.
    const fs::path launched = file("launched", "");
    // The script writes down the path it was given, which is how the test learns where the
    // launched copy lies.
    installOpener("printf %s \"$1\" > " + shellQuoted(launched));
    click(Form, "Launch!");
    ASSERT_TRUE(waitFor([&] { return !fs::is_empty(launched); }));
    EXPECT_EQ(readFile(readFile(launched)), "first");
    // Puts another file in the place of the launched one, as many editors do when saving.
    // Something that follows the old file instead of its path would miss the edit.
    fs::rename(file("new", "edited"), readFile(launched));
    click(Form, "OK");
    ASSERT_TRUE(waitFor([] { return !isOpen(Form); }));
    EXPECT_EQ(stored(), "edited");
}

TEST_F(Attachment, ADamagedImageKeepsItsBytes) {
    storeAndReopen();
    click(Form, "Cancel");
    // The form is closed here, so the next one reads the damaged image as its starting state and
    // has no conflict to report.
    storeElsewhere("PALVDOC\1\xff");
    openToChange();
    EXPECT_EQ(shown(), "Unreadable");
    click(Form, "Copy");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("unreadable"));
    click(Form, "Launch!");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("unreadable"));
    type(Form, Description, "Renamed");
    click(Form, "OK");
    EXPECT_EQ(station().text("SELECT DESCRIPTION FROM blob_notes"), "Renamed");
    // Saving the new description must not write the image anew, or the unreadable bytes would be
    // lost.
    EXPECT_EQ(storedImage(), "PALVDOC\1\xff");
}

TEST_F(Attachment, AnotherStationsDocumentIsShownUnlessTheUserPastedOne) {
    storeAndReopen();
    storeElsewhere(documents::encode({"theirs.txt", "text/plain", "theirs"}));
    click(Form, "OK");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr(ChangedElsewhere));
    EXPECT_TRUE(isOpen(Form));
    // Nothing was pasted since the form opened, so their document replaces the one shown.
    EXPECT_EQ(shown(), "theirs.txt");

    pasteWhileRenamedElsewhere();
    // The OK that met the conflict wrote nothing; only the next one stores the pasted document.
    EXPECT_EQ(stored(), "theirs");

    click(Form, "OK");
    EXPECT_EQ(response_, Response::ResponseDone);
    EXPECT_EQ(stored(), "mine");
}

// Other stations see the numbered record at once, and may change it before OK.
TEST_F(Attachment, ANewAttachmentChangedElsewhereKeepsTheUsersDocument) {
    openToInsert();
    type(Form, Description, "Mine");
    pasteWhileRenamedElsewhere();
    // The record that others see before OK carries no document yet.
    EXPECT_EQ(storedImage(), "");

    click(Form, "OK");
    EXPECT_EQ(response_, Response::ResponseDone);
    // The form took over their description at the conflict, so the typed "Mine" is gone while the
    // pasted document stays.
    EXPECT_EQ(station().text("SELECT DESCRIPTION FROM blob_notes"), "Theirs");
    EXPECT_EQ(stored(), "mine");
}

TEST_F(Attachment, AFailedWriteKeepsTheFormAndItsDocument) {
    const auto failThenStore = [this](const std::string& bytes, const std::string& warning) {
        paste(file("mine.txt", bytes));
        // Serves the insert too: its record was added when it was numbered, so OK there is an
        // UPDATE as well.
        writes_.failOn("UPDATE", Blob_Notes);
        click(Form, "OK");
        EXPECT_THAT(answer(ui::Button::Ok), HasSubstr(warning));
        // One failure gives one box, with no second warning behind it.
        EXPECT_FALSE(hasMessageBox());
        EXPECT_TRUE(isOpen(Form));
        EXPECT_EQ(shown(), "mine.txt");
        writes_.allowWrites();
        click(Form, "OK");
        EXPECT_EQ(stored(), bytes);
    };
    openToInsert();
    failThenStore("inserted", "during the update of record");
    openToChange();
    failThenStore("changed", "attempting to update a record");
}

}  // namespace
