#include "platform/ui/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <fstream>
#include <optional>

namespace ui {
namespace {

namespace fs = std::filesystem;

// A longer file is not one that this program wrote.
constexpr qint64 LongestFile = qint64{256} * 1024;

QByteArray bytes(std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

bool sameName(const QByteArray& written, const QByteArray& wanted) {
    return written.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

QByteArrayList readLines(const fs::path& path) {
    QFile file(path);
    std::error_code error;
    if (!fs::is_regular_file(path, error) || file.size() > LongestFile || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines = file.readAll().split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// By way of a draft, so that no reader sees half a file; not synced, so that closing a window never waits.
void writeLines(const fs::path& path, const QByteArrayList& lines) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path draft = path.string() + '.' + std::to_string(QCoreApplication::applicationPid());
    std::ofstream out(draft, std::ios::binary);
    out << lines.join('\n').toStdString() << '\n';
    out.close();
    if (out)
        fs::rename(draft, path, error);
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

std::string ReadIniEntry(std::string_view section, std::string_view entry, std::string_view file) {
    const QByteArrayList lines = readLines(SettingsPath(file));
    const Found found = find(lines, section, entry);
    if (!found.entry)
        return {};
    const QByteArray& line = lines[*found.entry];
    return line.mid(line.indexOf('=') + 1).trimmed().toStdString();
}

void WriteIniEntry(std::string_view section, std::string_view entry, std::string_view value,
                   std::string_view file) {
    const fs::path path = SettingsPath(file);
    QByteArrayList lines = readLines(path);
    const QByteArray line = bytes(entry) + '=' + bytes(value);
    const Found found = find(lines, section, entry);
    if (found.entry && lines[*found.entry] == line)
        return;
    if (found.entry)
        lines[*found.entry] = line;
    else if (found.lastOfSection)
        lines.insert(*found.lastOfSection + 1, line);
    else
        lines << '[' + bytes(section) + ']' << line;
    writeLines(path, lines);
}

}  // namespace ui
