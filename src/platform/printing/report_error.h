// Why a report cannot be printed, in words for the user.
#pragma once

#include <stdexcept>

namespace printing {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace printing
