// Files that the program reads, which anyone may have replaced by something else.
#pragma once

#include <QByteArray>
#include <filesystem>
#include <variant>

namespace ui {

enum class FileRefusal {
    Missing,      // or cannot be opened
    NotOrdinary,  // a folder, a pipe or a device
    TooLong,
    Unreadable,
};

// The whole of an ordinary file of at most `longest` bytes. It is opened without waiting, so that a pipe or
// a device in its place is refused at once rather than waited on or read without end.
[[nodiscard]] std::variant<QByteArray, FileRefusal> ReadOrdinaryFile(const std::filesystem::path& path,
                                                                     qint64 longest);

}  // namespace ui
