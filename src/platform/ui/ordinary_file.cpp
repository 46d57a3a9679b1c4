/*
 * Reads a file through one descriptor, so that the checks of its type and length apply to the very
 * file whose bytes are then read.
 */
#include "platform/ui/ordinary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace ui {

std::variant<QByteArray, FileRefusal> ReadOrdinaryFile(const std::filesystem::path& path, qint64 longest) {
    QFile file;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return FileRefusal::Missing;
    // QFile takes over the descriptor only when this succeeds, and then closes it on every return
    // below.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return FileRefusal::Missing;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return FileRefusal::NotOrdinary;
    if (status.st_size > longest)
        return FileRefusal::TooLong;
    QByteArray bytes(static_cast<qsizetype>(status.st_size), '\0');
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0)
        return FileRefusal::Unreadable;
    // The file may have shrunk since its size was taken.
    bytes.truncate(static_cast<qsizetype>(read));
    return bytes;
}

}  // namespace ui
