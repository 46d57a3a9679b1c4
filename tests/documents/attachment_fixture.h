// Drives the form of a note's attachments.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <fstream>

#include "core/dictionary/attachments.h"
#include "core/dictionary/items.h"
#include "core/procedure.h"
#include "core/table_use.h"
#include "support/desktop_test.h"
#include "support/other_station.h"

// Base for tests that open the form on the attachment with id 1, of the note with id 1.
class AttachmentTest : public DesktopTest {
protected:
    static constexpr const char* Form = "UpdateBlob_Notes";

    void openToInsert() { open(core::Request::RequestInsert); }
    void openToChange() { open(core::Request::RequestChange); }

    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // when the path is returned. A file of the same name is overwritten.
    std::filesystem::path file(const std::string& name, const std::string& bytes) {
        std::ofstream(files_.path() / name) << bytes;
        return files_.path() / name;
    }

    static void paste(const std::filesystem::path& path) {
        auto* offer = new QMimeData;
        // The clipboard takes ownership of the offer, so nothing deletes it here.
        offer->setUrls({QUrl::fromLocalFile(path.c_str())});
        QGuiApplication::clipboard()->setMimeData(offer);
        click(Form, "Paste");
    }

    static std::filesystem::path copy() {
        // Without this, a Copy that offers nothing would return the path pasted before. As it is,
        // value(0) of an empty list gives an empty path.
        QGuiApplication::clipboard()->clear();
        click(Form, "Copy");
        return QGuiApplication::clipboard()->mimeData()->urls().value(0).toLocalFile().toStdString();
    }

    OtherStation station() { return OtherStation(dataFolder()); }

    TemporaryFolder files_;
    // Set only when the form's procedure returns, so read it after the form has closed.
    core::Response response_ = core::Response::None;

private:
    // As a list does, for the attachment with id 1.
    void open(core::Request request) {
        start([this, request] {
            const core::TablesInUse inUse({&Blob_Notes, &Notes});
            core::RecordBuffer(Notes).set(NOT::NOTEID, 1);  // what the attachments belong to
            std::ignore = core::Handle(Notes).AddRecord();  // there already for a second form
            core::RecordBuffer(Blob_Notes).set(BLO::LINK_TO_NOTES, 1);
            if (request == core::Request::RequestChange) {
                core::RecordBuffer(Blob_Notes).set(BLO::BLOB_NOTE_ID, 1);
                core::Handle(Blob_Notes).WatchNextRead();
                // A failed fetch leaves the lambda here: no form opens and response_ keeps its
                // former value.
                ASSERT_TRUE(core::Handle(Blob_Notes).FetchByKey(BLO::KEY_BLOB_NOTE_ID).ok());
            }
            response_ = core::Call(UpdateBlob_Notes, request);
        });
    }
};
