#include "platform/documents/image.h"

#include <climits>
#include <cstdint>

namespace documents {

namespace {

constexpr std::string_view Signature = "PALVDOC";
constexpr char Version = 1;
constexpr std::size_t LengthBytes = sizeof(std::uint32_t);
constexpr std::size_t LongestLabel = 1024;  // of a name or a type

void appendPart(std::string& image, std::string_view part) {
    for (std::size_t byte = 0; byte < LengthBytes; ++byte)
        image += static_cast<char>(part.size() >> (byte * CHAR_BIT));
    image += part;
}

std::optional<std::string_view> takePart(std::string_view& rest, std::size_t longest) {
    if (rest.size() < LengthBytes)
        return std::nullopt;
    std::size_t length = 0;
    for (std::size_t byte = 0; byte < LengthBytes; ++byte)
        length |= std::size_t{static_cast<unsigned char>(rest[byte])} << (byte * CHAR_BIT);
    if (length > longest || length > rest.size() - LengthBytes)
        return std::nullopt;
    const std::string_view part = rest.substr(LengthBytes, length);
    rest.remove_prefix(LengthBytes + length);
    return part;
}

std::string header() {
    return std::string(Signature) + Version;
}

}  // namespace

std::string encode(const Document& document) {
    std::string image = header();
    for (const std::string_view part : {document.name, document.type, document.bytes})
        appendPart(image, part);
    return image;
}

std::optional<Document> decode(std::string_view image) {
    if (!image.starts_with(header()))
        return std::nullopt;
    image.remove_prefix(header().size());
    const auto name = takePart(image, LongestLabel);
    const auto type = takePart(image, LongestLabel);
    const auto bytes = takePart(image, LargestDocument);
    if (!name || !type || !bytes || !image.empty())
        return std::nullopt;
    return Document{*name, *type, *bytes};
}

}  // namespace documents
