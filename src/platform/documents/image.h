// The form in which a document is stored; docs/attachments.md describes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace documents {

// A record holds at most 1000 MB.
inline constexpr std::size_t Megabyte = 1'000'000;
inline constexpr std::size_t LargestDocument = 900 * Megabyte;

// Owns nothing. The name and type of a stored document come from any workstation and are not to be trusted.
struct Document {
    std::string_view name;
    std::string_view type;  // a media type: "image/png"
    std::string_view bytes;

    friend bool operator==(const Document&, const Document&) = default;
};

[[nodiscard]] std::string encode(const Document& document);

// Points into `image`. Nothing if that is empty, damaged or of an unknown version.
[[nodiscard]] std::optional<Document> decode(std::string_view image);

}  // namespace documents
