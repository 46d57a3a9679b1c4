// The open windows of all threads, each thread's in the order of their calls. Only the platform includes
// this.
#pragma once

#include "platform/threads/threads.h"

namespace ui {

[[nodiscard]] bool modalWindowOpen();

// Posts AppClosingEvent to the first window that is the only one of a started thread, and so enabled.
// Answers that thread, or NoThread when there is no such window.
threads::ThreadNumber askNextWindowToClose();

}  // namespace ui
