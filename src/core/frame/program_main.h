// The program's entry once the platform has started.
#pragma once

// Runs on the main thread, and returns when the frame has closed.
void ProgramMain();
