// Why an operation on a document could not be done, in words for the user.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace documents {

// Never leaves this layer: the container catches and shows it.
class Problem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    Problem(std::string_view name, const std::string& predicate)
        : std::runtime_error('"' + std::string(name) + "\" " + predicate) {}
};

}  // namespace documents
