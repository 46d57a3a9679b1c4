#include "platform/documents/files.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/documents/problem.h"

namespace documents {

namespace fs = std::filesystem;

namespace {

// File systems allow 255 bytes, and editors add to the name for their backups.
constexpr qsizetype LongestFileName = 200;
constexpr qsizetype LongestExtension = 16;

// With an unguessable name, and open to its owner alone.
fs::path makeFolder(const fs::path& parent, const std::string& prefix) {
    std::string name = parent / (prefix + "XXXXXX");
    if (!mkdtemp(name.data()))
        throw Problem(parent.string(),
                      "cannot hold a temporary file: " + std::generic_category().message(errno));
    return name;
}

class PrivateFolder {
public:
    PrivateFolder() = default;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    ~PrivateFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

    // The system may have cleared its temporary files since the last use.
    const fs::path& path() {
        if (std::error_code ignored; !fs::is_directory(path_, ignored))
            path_ = makeFolder(fs::absolute(fs::temp_directory_path()), "palvorin-documents-");
        return path_;
    }

private:
    fs::path path_;
};

}  // namespace

std::string safeFileName(std::string_view storedName) {
    // Besides separators: control characters, those that reorder text, and a start that hides a file or
    // makes it an option.
    static const QRegularExpression unsafe(R"([/\\\p{Cc}\p{Cf}]|^[.-])");
    QString name = QString::fromUtf8(storedName.data(), std::ssize(storedName)).trimmed();
    name.replace(unsafe, "_");
    if (name.isEmpty())
        return "Document";

    const qsizetype dot = name.lastIndexOf('.');
    const QString extension = dot > 0 && name.size() - dot <= LongestExtension ? name.mid(dot) : QString();
    name.chop(extension.size());
    while ((name + extension).toUtf8().size() > LongestFileName)
        name.chop(name.back().isLowSurrogate() ? 2 : 1);
    return (name + extension).toStdString();
}

void requireStorable(std::string_view name, std::size_t size) {
    if (size > LargestDocument) {
        throw Problem(name, "is too large to store. An attachment holds at most " +
                                std::to_string(LargestDocument / Megabyte) + " MB.");
    }
}

std::string readFile(const fs::path& file) {
    const std::string name = file.filename();
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error)
        throw Problem(name, "cannot be read: " + error.message());
    if (fs::is_directory(status))
        throw Problem(file.string(), "is a folder. Only a file can be attached.");
    // Reading a pipe or a device might never end.
    if (!fs::is_regular_file(status))
        throw Problem(name, "is not an ordinary file.");

    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw Problem(name, "cannot be read: " + input.errorString().toStdString());
    const auto size = static_cast<std::size_t>(input.size());
    requireStorable(name, size);
    std::string bytes(size, '\0');
    const qint64 read = input.read(bytes.data(), std::ssize(bytes));
    if (read < 0)
        throw Problem(name, "cannot be read: " + input.errorString().toStdString());
    if (read != std::ssize(bytes))
        throw Problem(name, "changed while it was being read.");
    return bytes;
}

fs::path writePrivateFile(const Document& document) {
    static PrivateFolder folder;
    const std::string name = safeFileName(document.name);
    // A folder for each file, so that equal names never meet.
    fs::path file = makeFolder(folder.path(), "") / name;
    QFile output(file);
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
        output.write(document.bytes.data(), std::ssize(document.bytes)) != std::ssize(document.bytes) ||
        !output.flush()) {
        const std::string reason = output.errorString().toStdString();
        output.remove();
        throw Problem(name, "cannot be written to the temporary folder: " + reason);
    }
    return file;
}

}  // namespace documents
