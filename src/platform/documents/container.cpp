/*
 * Holds one attachment as an encoded image, shows it in a preview, and lets an outside application
 * edit it through a private file. launch writes that file and starts a timer; noticeEdits then
 * picks up saves quietly, and collectEdits does so with a message if it fails. Both go through
 * readLaunchedFile, which puts changed contents back into the held image. User actions run inside
 * attemptAndReport, so their failures end in a message box.
 */
#include "platform/documents/container.h"

#include <QTimer>
#include <chrono>
#include <functional>
#include <new>
#include <utility>

#include "platform/documents/clipboard.h"
#include "platform/documents/files.h"
#include "platform/documents/opener.h"
#include "platform/documents/preview.h"
#include "platform/documents/problem.h"
#include "platform/ui/dialogs.h"

namespace documents {

namespace {

// Looking by name, unlike watching a file, also finds the one that an editor has renamed into its place.
constexpr std::chrono::milliseconds WatchInterval{300};

using Operation = std::function<void()>;

// What went wrong, if anything.
std::optional<std::string> attempt(const Operation& operation) {
    // Memory shortage and runtime errors become text; exceptions of other types pass through to
    // the caller.
    try {
        operation();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return "There is not enough memory for this document.";
    } catch (const std::runtime_error& problem) {
        return problem.what();
    }
}

bool attemptAndReport(const Operation& operation) {
    const std::optional<std::string> problem = attempt(operation);
    if (problem)
        ui::ShowMessageBox({.caption = "Attachment", .text = *problem});
    return !problem;
}

// Throws for an empty image as well if it does not decode, so callers run it inside attempt or
// attemptAndReport.
Document readable(const std::string& image) {
    const std::optional<Document> document = decode(image);
    if (!document)
        throw Problem("This attachment is unreadable: it is damaged, or was stored by a later version.");
    return *document;
}

}  // namespace

Container::Container(QWidget& host)
    : preview_(std::make_unique<Preview>(host)), watch_(std::make_unique<QTimer>()) {
    watch_->callOnTimeout([this] { noticeEdits(); });
}

Container::~Container() = default;

// Starts over with another document: it counts as unchanged, and saves to a file launched earlier
// no longer reach it.
void Container::setObjectData(std::string image) {
    hold(std::move(image));
    changedByUser_ = false;
    launched_.reset();
    watch_->stop();
}

// Replaces the image and the preview but leaves the launched file and the change mark alone. An
// image that does not decode is shown as unreadable unless it is empty, which means that there is
// no attachment.
void Container::hold(std::string image) {
    image_ = std::move(image);
    if (const std::optional<Document> document = decode(image_))
        preview_->showDocument(*document);
    else if (image_.empty())
        preview_->showNothing();
    else
        preview_->showUnreadable();
}

void Container::PasteObject() {
    attemptAndReport([this] {
        const ui::WaitCursor waiting;
        // With nothing usable on the clipboard the held document stays as it was.
        if (std::optional<std::string> image = imageFromClipboard()) {
            setObjectData(std::move(*image));
            // Must follow setObjectData, which clears the mark.
            changedByUser_ = true;
        }
    });
}

void Container::CopyObject() {
    // Edits come in first, so that the copy holds what was last saved. If that fails, the user has
    // already seen the message and nothing is copied.
    if (image_.empty() || !collectEdits())
        return;
    attemptAndReport([this] {
        const ui::WaitCursor waiting;
        putOnClipboard(readable(image_));
    });
}

void Container::launch() {
    if (image_.empty())
        return;
    attemptAndReport([this] {
        const ui::WaitCursor waiting;
        // The application may still have the file of an earlier launch open.
        if (!launched_ || !launched_->stamp()) {
            launched_ = LaunchedFile{writePrivateFile(readable(image_))};
            // Taken at once, so that the timer does not mistake the file just written for an edit.
            launched_->noticed = launched_->stamp();
            watch_->start(WatchInterval);
        }
        openInApplication(launched_->path);
    });
}

// Answers false once for each failing stamp. If reading fails at stamp A, the first call reports
// it and answers false; a second call still at A answers true and keeps the older contents, so the
// user is not held up for good. A new save changes the stamp, and reading is tried again.
bool Container::collectEdits() {
    const std::optional<Stamp> stamp = launched_ ? launched_->stamp() : std::nullopt;
    if (!stamp || stamp == launched_->refused)
        return true;
    // Read whatever the stamp says: two quick saves can leave the same one.
    if (attemptAndReport([this] { readLaunchedFile(); }))
        return true;
    launched_->refused = stamp;
    return false;
}

// Runs outside the window thread and may catch a save half done, so failures are left to collectEdits.
void Container::noticeEdits() {
    const std::optional<Stamp> stamp = launched_->stamp();
    // The new stamp is noted before the reading, so a failed attempt is not repeated at each tick
    // but waits for another save or for collectEdits.
    if (stamp && stamp != std::exchange(launched_->noticed, stamp))
        attempt([this] { readLaunchedFile(); });
}

void Container::readLaunchedFile() {
    const std::string saved = readFile(launched_->path);
    const Document held = readable(image_);
    // Saving without a change leaves the document unmarked.
    if (saved == held.bytes)
        return;
    // Uses hold and not setObjectData, which would forget the launched file and end the watch
    // after the first save. The name and type stay those of the held document.
    hold(encode({held.name, held.type, saved}));
    changedByUser_ = true;
}

// Gives nothing when the file's time cannot be read, for instance because it was deleted; launch
// then writes a new file and collectEdits has nothing to collect.
std::optional<Container::Stamp> Container::LaunchedFile::stamp() const {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return Stamp{written, std::filesystem::file_size(path, error)};
}

}  // namespace documents
