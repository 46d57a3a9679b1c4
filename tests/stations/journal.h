// What a station did, written as it goes so that a station that is killed leaves what it had begun. A line
// is the kind of step, then its fields, separated by tabs.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace journal {

// An operation begins with its intent, which names the record as the station's form showed it. It ends in
// one of the outcomes; a station killed before then leaves it open, and it may or may not have happened.
inline constexpr char Intent[] = "intent";
inline constexpr char Done[] = "done";        // the form closed as after a save
inline constexpr char Unsure[] = "unsure";    // a warning came: the station backed off
inline constexpr char Message[] = "message";  // a message box's caption and text

// The operations and their fields.
inline constexpr char InsertProject[] = "insert project";  // name
inline constexpr char RenameProject[] = "rename project";  // old name, new name
inline constexpr char DeleteProject[] = "delete project";  // name
inline constexpr char InsertPhase[] = "insert phase";      // description, the project's name
inline constexpr char ChangePhase[] = "change phase";      // old description, new, the project's name

using Line = std::vector<std::string>;

class Writer {
public:
    explicit Writer(const std::filesystem::path& file)
        : descriptor_(open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)) {}
    ~Writer() { close(descriptor_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // One write a line, so that a kill leaves whole lines.
    void write(const Line& fields) const {
        std::string text;
        for (const std::string& field : fields)
            text += (text.empty() ? "" : "\t") + field;
        text += '\n';
        if (::write(descriptor_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("The journal cannot be written");
    }

private:
    int descriptor_;
};

inline std::vector<Line> read(const std::filesystem::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        Line& line = lines.emplace_back();
        std::istringstream fields(text);
        for (std::string field; std::getline(fields, field, '\t');)
            line.push_back(field);
    }
    return lines;
}

}  // namespace journal
