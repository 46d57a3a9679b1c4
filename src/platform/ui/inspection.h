// What a test that drives the real program from outside, with real keys and clicks, needs to know: where
// each window and control is on the screen. Only the platform includes this.
#pragma once

namespace ui {

// The variable that asks for it; without it the program reads nothing from its standard input.
inline constexpr char InspectionVariable[] = "PALVORIN_INSPECT";

// When the variable is set, every line read from standard input is answered on standard output with one
// line for each shown window and for what it holds, in screen pixels, then a line "end". The fields of a
// line are separated by tabs:
//
//     window   NAME CLASS X Y WIDTH HEIGHT ACTIVE ENABLED TITLE [TEXT]
//     control  NAME CLASS X Y WIDTH HEIGHT FOCUSED ENABLED [TEXT]
//     tab      TEXT X Y WIDTH HEIGHT CURRENT ENABLED
//     row      LIST NUMBER X Y WIDTH HEIGHT CHOSEN [CELL...]
//     item     TEXT X Y WIDTH HEIGHT ACTIVE ENABLED          (of a menu bar or a pop-up menu)
//
// A window's lines follow it; the windows of a frame's work area follow the frame. A control is listed by
// its object name, and a button or a check box also without one; the text is what it shows.
void answerInspectionsIfAsked();

}  // namespace ui
