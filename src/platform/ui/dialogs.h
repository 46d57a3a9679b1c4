// Message boxes and pop-up menus. The calling thread waits for the answer while the others run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class Button { Ok = 1, Yes = 2, No = 4, Retry = 16, Cancel = 64 };
enum class Icon { Exclamation, Question, Stop };

struct Message {
    std::string caption;
    std::string text;  // shown as it stands, never as markup
    Icon icon = Icon::Exclamation;
    std::vector<Button> buttons = {Button::Ok};
    Button defaultButton = Button::Ok;
};

// Modal to the program.
Button ShowMessageBox(const Message& message);

// Items are separated by "|"; "~" greys one and "-" is a separator. Answers the chosen item, counted
// from 1 without the separators, or 0.
[[nodiscard]] int ShowPopupMenu(std::string_view choices);

void SoundBeep();

// Shows the wait cursor while it lives, except while a message box is up.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Shows `text` in a box captioned "Halt", then ends the process at once with exit code 1.
[[noreturn]] void HaltProgram(const std::string& text);

}  // namespace ui
