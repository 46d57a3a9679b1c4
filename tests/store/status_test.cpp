// The texts by which the record store's errors are reported, under their numbers.
#include <gtest/gtest.h>

#include "platform/store/status.h"

namespace {

// The numbers are written out here and not taken from the enumeration, so a code that is
// renumbered fails as well as a text that is changed.
TEST(StatusTexts, EveryErrorThatTheProgramNamesHasItsText) {
    const std::vector<std::pair<int, std::string>> texts{
        {2, "File Not Found"},
        {3, "Path Not Found"},
        {5, "Access Denied"},
        {8, "Insufficient Memory"},
        {30, "Entry Not Found"},
        {32, "File Is Already Locked"},
        {33, "Record Not Available"},
        {35, "Record Not Found"},
        {36, "Invalid Data File"},
        {37, "File Not Open"},
        {40, "Creates Duplicate Key"},
        {43, "Record Is Already Held"},
        {45, "Invalid Filename"},
        {46, "Key File Must Be Rebuilt"},
        {47, "Invalid Record Declaration"},
        {48, "Unable To Log Transaction"},
        {52, "File Already Open"},
        {54, "No Create Attribute"},
        {56, "LOGOUT Already Active"},
        {89, "Record Changed By Another Station"},
        {90, "File System Error"},
        {91, "LOGOUT Could Not Be Performed"},
    };
    // Turns the bare number into an error code and asks a Status made from it for its text. The
    // number goes into the failure message, because the loop gives all entries the same source
    // line, and the text alone would not tell which code went wrong.
    for (const auto& [number, text] : texts)
        EXPECT_EQ(store::Status{static_cast<store::ErrorCode>(number)}.text(), text) << number;
}

}  // namespace
