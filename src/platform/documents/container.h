// Holds one attached document and shows it in a window.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QTimer;
class QWidget;

namespace documents {

class Preview;

// Belongs to a window thread. An operation that fails tells the user why, and the container keeps what it
// held.
class Container {
public:
    // Fills `host`, which must outlive the container.
    explicit Container(QWidget& host);
    ~Container();

    // The image of what it holds: empty for nothing, and as it was given if it is unreadable.
    [[nodiscard]] const std::string& ObjectData() const { return image_; }
    void setObjectData(std::string image);

    // Whether the user has pasted or edited a document since setObjectData.
    [[nodiscard]] bool changedByUser() const { return changedByUser_; }

    void PasteObject();
    void CopyObject();

    // Opens the document in its application. What is saved there reaches the container within moments,
    void launch();
    // or at once with this. False if that failed; it is then not tried again until the next save there.
    [[nodiscard]] bool collectEdits();

private:
    // Tells one save of a file from the next.
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    struct LaunchedFile {
        std::filesystem::path path;
        std::optional<Stamp> noticed;
        std::optional<Stamp> refused;

        // Nothing while the file is away, as in the middle of a save by renaming.
        [[nodiscard]] std::optional<Stamp> stamp() const;
    };

    void hold(std::string image);
    void noticeEdits();
    void readLaunchedFile();

    std::string image_;
    bool changedByUser_ = false;
    std::optional<LaunchedFile> launched_;
    std::unique_ptr<Preview> preview_;
    std::unique_ptr<QTimer> watch_;
};

}  // namespace documents
