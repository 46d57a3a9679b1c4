// The hundred key values that the positions of a list's scroll thumb stand for.
#pragma once

#include <optional>
#include <vector>

#include "platform/store/record.h"

namespace masterview {

inline constexpr int ThumbTop = 0;
inline constexpr int ThumbMiddle = 50;
inline constexpr int ThumbBottom = 100;

class StepTable {
public:
    // Steps over the first component of `key` that varies within a list ranged on `link`, from the
    // view's first record to its last.
    StepTable(store::Key key, std::optional<store::Field> link, const store::Record& first,
              const store::Record& last);

    [[nodiscard]] int thumbOf(const store::Record& record) const;

    // `record` with the step key that the thumb stands for; `thumb` runs from 1 to 100.
    [[nodiscard]] store::Record atThumb(int thumb, store::Record record) const;

private:
    [[nodiscard]] const store::Value& entry(int thumb) const;

    store::KeyComponent stepKey_;
    std::vector<store::Value> entries_;
};

}  // namespace masterview
