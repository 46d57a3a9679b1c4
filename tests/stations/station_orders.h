// What Stations.* tells each station process it starts, through the environment.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The two methods undo each other: the parent puts environment() into a child's environment, and
// the child gets the same orders back from fromEnvironment().
struct StationOrders {
    std::filesystem::path folder;   // the shared data files
    std::filesystem::path journal;  // of this station alone
    std::chrono::system_clock::time_point until;
    unsigned seed = 0;

    [[nodiscard]] std::vector<std::pair<std::string, std::string>> environment() const {
        // The end travels as whole milliseconds in decimal text, so 1.5 seconds after the clock's
        // epoch becomes 1500. It is a time of the system clock, which the two processes share.
        const auto milliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(until.time_since_epoch()).count();
        return {{FolderVariable, folder},
                {JournalVariable, journal},
                {UntilVariable, std::to_string(milliseconds)},
                {SeedVariable, std::to_string(seed)}};
    }

    // The folder's variable alone decides whether there are orders. The other three are then read
    // without a test, so whoever sets the folder must set them too, as environment() does.
    [[nodiscard]] static std::optional<StationOrders> fromEnvironment() {
        const char* folder = std::getenv(FolderVariable);
        if (!folder)
            return std::nullopt;
        return StationOrders{
            .folder = folder,
            .journal = std::getenv(JournalVariable),
            .until = std::chrono::system_clock::time_point(
                std::chrono::milliseconds(std::stoll(std::getenv(UntilVariable)))),
            .seed = static_cast<unsigned>(std::stoul(std::getenv(SeedVariable))),
        };
    }

    static constexpr char FolderVariable[] = "PALVORIN_STATION_FOLDER";
    static constexpr char JournalVariable[] = "PALVORIN_STATION_JOURNAL";
    static constexpr char UntilVariable[] = "PALVORIN_STATION_UNTIL";
    static constexpr char SeedVariable[] = "PALVORIN_STATION_SEED";
};
