// Takes the warnings' place of the message boxes, so that the core can be tested without widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/warnings.h"

// Thrown where the program would end.
struct Halted {
    std::string text;
};

// Records the boxes that the warnings show while it lives.
class RecordedMessages {
public:
    RecordedMessages();
    ~RecordedMessages();
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    // "Caption: text" of each box since the last call.
    [[nodiscard]] std::vector<std::string> take();

    // Runs while a box is up.
    std::function<ui::Button(const ui::Message&)> answer = [](const ui::Message& message) {
        return message.defaultButton;
    };

private:
    std::vector<std::string> shown_;
    core::WarningOutlet previous_;
};
