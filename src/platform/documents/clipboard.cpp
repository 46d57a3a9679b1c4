/*
 * Turns what the clipboard offers into one encoded document, and puts a document back there.
 * Reading tries a copied file, then a picture, then text; a source without content answers nothing
 * and passes the turn on, while an exception ends the search. Writing goes through a private file,
 * so that file managers get something to copy, and adds the bytes themselves when the document's
 * type is known.
 */
#include "platform/documents/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>
#include <array>
#include <memory>
#include <span>

#include "platform/documents/files.h"
#include "platform/documents/problem.h"

namespace documents {

namespace {

// What many file managers use in place of a list of addresses: "copy" or "cut", then an address a line.
constexpr const char* CopiedFiles = "x-special/gnome-copied-files";

struct Format {
    const char* type;
    const char* name;  // given to a document that was never a file
};

constexpr Format Png{"image/png", "Image.png"};
constexpr Format PlainText{"text/plain", "Text.txt"};
// The order is the preference: firstOffered takes the first format with content, so a PNG wins
// over a JPEG of the same picture.
constexpr std::array Pictures{Png, Format{"image/jpeg", "Image.jpg"}, Format{"image/gif", "Image.gif"},
                              Format{"image/svg+xml", "Image.svg"}};
constexpr std::array RichTexts{Format{"text/rtf", "Text.rtf"}, Format{"application/rtf", "Text.rtf"},
                               Format{"text/html", "Text.html"}};

using Image = std::optional<std::string>;

Image imageOf(const Format& format, const QByteArray& bytes) {
    // An offered but empty format counts as not offered, so the search goes on.
    if (bytes.isEmpty())
        return std::nullopt;
    const std::string_view contents(bytes.data(), static_cast<std::size_t>(bytes.size()));
    // The size is checked before the document is encoded, so one that is too large is refused
    // before a second copy of it is made.
    requireStorable(format.name, contents.size());
    return encode({format.name, format.type, contents});
}

Image firstOffered(const QMimeData& offer, std::span<const Format> formats) {
    for (const Format& format : formats) {
        if (Image image =
                imageOf(format, offer.hasFormat(format.type) ? offer.data(format.type) : QByteArray()))
            return image;
    }
    return std::nullopt;
}

Image copiedFile(const QMimeData& offer) {
    QList<QUrl> files = offer.urls();
    if (files.isEmpty()) {
        // The leading line "copy" or "cut" also becomes an address here, but it is not a local
        // file and the filter below drops it, as it does empty lines.
        for (const QByteArray& line : offer.data(CopiedFiles).split('\n'))
            files.append(QUrl::fromEncoded(line.trimmed()));
    }
    files.removeIf([](const QUrl& address) { return !address.isLocalFile(); });
    if (files.isEmpty())
        return std::nullopt;
    // Counted after the filter, so one local file beside a web address is still accepted.
    if (files.size() > 1)
        throw Problem("The clipboard holds several files. An attachment holds one: copy just that one.");

    const QString path = files.front().toLocalFile();
    const std::string bytes = readFile(QFile::encodeName(path).toStdString());
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    return encode({files.front().fileName().toStdString(), type.toStdString(), bytes});
}

Image copiedPicture(const QMimeData& offer) {
    if (Image image = firstOffered(offer, Pictures))
        return image;
    QBuffer png;
    // For applications that offer a picture in none of the listed formats. It is stored as PNG,
    // and a picture that cannot be saved counts as none.
    if (!offer.hasImage() || !qvariant_cast<QImage>(offer.imageData()).save(&png, "PNG"))
        return std::nullopt;
    return imageOf(Png, png.data());
}

Image copiedText(const QMimeData& offer) {
    if (Image image = firstOffered(offer, RichTexts))
        return image;
    // Without any text this is empty, which imageOf turns into no image.
    return imageOf(PlainText, offer.text().toUtf8());
}

}  // namespace

std::optional<std::string> imageFromClipboard() {
    const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
    if (!offer)
        return std::nullopt;
    // The file comes first because a file manager may offer its name as text too, and the text
    // source would then store the name instead of the contents.
    for (const auto source : {copiedFile, copiedPicture, copiedText}) {
        if (Image image = source(*offer))
            return image;
    }
    return std::nullopt;
}

void putOnClipboard(const Document& document) {
    const QUrl file = QUrl::fromLocalFile(QFile::decodeName(writePrivateFile(document).c_str()));
    // Owned here until setMimeData takes it over, so that an exception on the way does not leak
    // it.
    auto offer = std::make_unique<QMimeData>();

    // Only a type of document is offered: a made-up one could be an order to a file manager.
    const QString storedType = QString::fromUtf8(document.type.data(), std::ssize(document.type));
    if (const QMimeType type = QMimeDatabase().mimeTypeForName(storedType); type.isValid()) {
        const QByteArray bytes(document.bytes.data(), std::ssize(document.bytes));
        // Other applications may ask for the type under an older name, so the aliases are offered
        // with the same bytes.
        for (const QString& name : QStringList(type.name()) + type.aliases())
            offer->setData(name, bytes);
        // Lets a plain text editor paste kinds of text, such as source code, that it does not know
        // by name.
        if (type.inherits(PlainText.type))
            offer->setData(PlainText.type, bytes);
    }
    offer->setUrls({file});
    offer->setData(CopiedFiles, "copy\n" + file.toEncoded());
    QGuiApplication::clipboard()->setMimeData(offer.release());
}

}  // namespace documents
