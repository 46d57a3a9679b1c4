// Words far longer than a line. Qt's layout looks for a word's end at each line of it, so that such a word
// would take time that grows with the square of its length, unless its text breaks anywhere; Qt breaks it
// then between characters as the reader sees them.
#pragma once

#include <QString>

namespace ui {

// In UTF-16 units.
inline constexpr qsizetype LongestWord = 1000;

// Whether `text` holds a word longer than LongestWord, so that its lines must break anywhere.
[[nodiscard]] bool HoldsOverlongWord(const QString& text);

}  // namespace ui
