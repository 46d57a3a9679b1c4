// The icons that the program draws: its windows' own, and those that list rows can show.
#pragma once

#include <QIcon>
#include <string_view>

namespace ui {

// A small plan of staggered bars, as phases lie over time.
[[nodiscard]] QIcon programIcon();

// "~diskcopy.ico" is a disk and "~new.ico" a fresh sheet; any other name gives a null icon.
[[nodiscard]] QIcon listIcon(std::string_view name);

}  // namespace ui
