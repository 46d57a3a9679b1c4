/*
 * Installs a warning outlet that records each box and throws instead of halting; the constructor
 * keeps the outlet it replaced and the destructor puts it back, so nested recorders unwind in
 * order.
 */
#include "core/recorded_messages.h"

#include <utility>

RecordedMessages::RecordedMessages()
    : previous_(core::SetWarningOutlet({
          .show =
              [this](const ui::Message& message) {
                  shown_.push_back(message.caption + ": " + message.text);
                  return answer(message);
              },
          .halt = [](const std::string& text) { throw Halted{text}; },
      })) {}

RecordedMessages::~RecordedMessages() {
    core::SetWarningOutlet(std::move(previous_));
}

std::vector<std::string> RecordedMessages::take() {
    return std::exchange(shown_, {});
}
