#include "core/recorded_messages.h"

#include <stdexcept>
#include <utility>

namespace {

RecordedMessages* recorder = nullptr;

}  // namespace

RecordedMessages::RecordedMessages() {
    recorder = this;
}

RecordedMessages::~RecordedMessages() {
    recorder = nullptr;
}

std::vector<std::string> RecordedMessages::take() {
    return std::exchange(shown_, {});
}

ui::Button ui::ShowMessageBox(const Message& message) {
    if (!recorder)
        throw std::logic_error("unexpected message: " + message.text);
    recorder->shown_.push_back(message.caption + ": " + message.text);
    return recorder->answer(message);
}

void ui::HaltProgram(const std::string& text) {
    throw Halted{text};
}
