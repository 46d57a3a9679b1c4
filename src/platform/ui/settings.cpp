#include "platform/ui/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/ui/ordinary_file.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

QByteArray bytes(std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

bool sameName(const QByteArray& written, const QByteArray& wanted) {
    return written.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

// None when something other than a settings file is in its place.
std::optional<QByteArrayList> readLines(const fs::path& path) {
    const auto read = ReadOrdinaryFile(path, LongestSettingsFile);
    if (const auto* refusal = std::get_if<FileRefusal>(&read))
        return *refusal == FileRefusal::Missing ? std::optional(QByteArrayList()) : std::nullopt;
    QByteArrayList lines = std::get<QByteArray>(read).split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The file that `path` names. A link is followed to the file that it points to, so that a settings file kept
// elsewhere, in a folder of the user's own, stays where it is and the link stays a link. None for a loop.
std::optional<fs::path> followLinks(fs::path path) {
    constexpr int MostLinks = 40;
    std::error_code error;
    for (int followed = 0; fs::is_symlink(path, error); ++followed) {
        fs::path target = fs::read_symlink(path, error);
        if (error || followed == MostLinks)
            return std::nullopt;
        path = target.is_absolute() ? std::move(target) : path.parent_path() / target;
    }
    return path;
}

// Held while a change is read, made and written. The user's programs that write the file, vorn5 and cwprint,
// each wait for it, so that neither writes over what the other wrote meanwhile. It locks the file that
// stands at the path, which a write replaces: one that finds another file there once it holds the lock locks
// that one. What is no file is not locked, and not written either.
class ChangeLock {
public:
    explicit ChangeLock(const fs::path& file) {
        constexpr int Attempts = 10;
        for (int attempt = 0; attempt < Attempts && descriptor_ < 0; ++attempt) {
            descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
            struct stat held {};
            struct stat named {};
            if (descriptor_ < 0 || fstat(descriptor_, &held) != 0 || !S_ISREG(held.st_mode) || !lock()) {
                release();
                return;
            }
            if (stat(file.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino)
                release();
        }
    }
    ~ChangeLock() { release(); }
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

private:
    // A change takes a moment. One that stops in the middle, as a program that is stopped by hand, holds up
    // the other for a while only: the change is written then without the lock.
    [[nodiscard]] bool lock() const {
        constexpr auto Patience = std::chrono::seconds(2);
        constexpr auto Pause = std::chrono::milliseconds(5);
        const auto end = std::chrono::steady_clock::now() + Patience;
        while (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(Pause);
        }
        return true;
    }

    void release() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }

    int descriptor_ = -1;
};

// By way of a draft beside the file, so that no reader sees half a file; not synced, so that closing a
// window never waits.
void writeLines(const fs::path& file, const QByteArrayList& lines) {
    std::error_code error;
    const fs::path draft = file.string() + '.' + std::to_string(QCoreApplication::applicationPid());
    std::ofstream out(draft, std::ios::binary);
    out << lines.join('\n').toStdString() << '\n';
    out.close();
    if (out)
        fs::rename(draft, file, error);
    fs::remove(draft, error);
}

struct Found {
    std::optional<qsizetype> entry;
    std::optional<qsizetype> lastOfSection;
};

Found find(const QByteArrayList& lines, std::string_view section, std::string_view entry) {
    const QByteArray heading = '[' + bytes(section) + ']';
    Found found;
    bool inSection = false;
    for (qsizetype index = 0; index < lines.size() && !found.entry; ++index) {
        const QByteArray line = lines[index].trimmed();
        if (line.startsWith('['))
            inSection = sameName(line, heading);
        if (!inSection || line.isEmpty())
            continue;
        found.lastOfSection = index;
        if (line.contains('=') && sameName(line.left(line.indexOf('=')), bytes(entry)))
            found.entry = index;
    }
    return found;
}

}  // namespace

fs::path SettingsPath(std::string_view file) {
    const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return fs::path(configuration.toStdString()) / QCoreApplication::applicationName().toStdString() / file;
}

bool IsSettingsFile(const fs::path& path) {
    return readLines(path).has_value();
}

std::string ReadIniEntry(std::string_view section, std::string_view entry, std::string_view file) {
    const QByteArrayList lines = readLines(SettingsPath(file)).value_or(QByteArrayList());
    const Found found = find(lines, section, entry);
    if (!found.entry)
        return {};
    const QByteArray& line = lines[*found.entry];
    return line.mid(line.indexOf('=') + 1).trimmed().toStdString();
}

void WriteIniEntries(std::string_view section, std::span<const IniEntry> entries, std::string_view file) {
    const fs::path path = SettingsPath(file);
    const std::optional<fs::path> target = followLinks(path);
    if (!target)
        return;
    std::error_code error;
    fs::create_directories(target->parent_path(), error);
    const ChangeLock lock(*target);
    std::optional<QByteArrayList> read = readLines(path);
    if (!read)
        return;
    QByteArrayList& lines = *read;
    bool changed = false;
    for (const auto& [entry, value] : entries) {
        const QByteArray line = bytes(entry) + '=' + bytes(value);
        const Found found = find(lines, section, entry);
        if (found.entry && lines[*found.entry] == line)
            continue;
        changed = true;
        if (found.entry)
            lines[*found.entry] = line;
        else if (found.lastOfSection)
            lines.insert(*found.lastOfSection + 1, line);
        else
            lines << '[' + bytes(section) + ']' << line;
    }
    if (changed)
        writeLines(*target, lines);
}

void WriteIniEntry(std::string_view section, std::string_view entry, std::string_view value,
                   std::string_view file) {
    const IniEntry written[] = {{entry, value}};
    WriteIniEntries(section, written, file);
}

namespace {

// Whatever is not a number of a likely size counts as 0.
int readNumber(std::string_view section, std::string_view entry, std::string_view file) {
    const std::string text = ReadIniEntry(section, entry, file);
    const char* const end = text.data() + text.size();
    std::int16_t number = 0;
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(std::string_view section, std::string_view file) {
    const int x = readNumber(section, "XPosit", file);
    if (x == 0)
        return std::nullopt;
    return WindowPlacement{
        .restored = {x, readNumber(section, "YPosit", file), readNumber(section, "Width", file),
                     readNumber(section, "Height", file)},
        .maximized = ReadIniEntry(section, "Maximize", file) == "Yes",
    };
}

void WriteWindowPlacement(std::string_view section, const WindowPlacement& placement, std::string_view file) {
    const std::string x = std::to_string(placement.restored.x);
    const std::string y = std::to_string(placement.restored.y);
    const std::string width = std::to_string(placement.restored.width);
    const std::string height = std::to_string(placement.restored.height);
    const IniEntry entries[] = {{"Maximize", placement.maximized ? "Yes" : "No"},
                                {"XPosit", x},
                                {"YPosit", y},
                                {"Width", width},
                                {"Height", height}};
    WriteIniEntries(section, entries, file);
}

}  // namespace ui
