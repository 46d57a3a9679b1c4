// What every randomized test draws from: the inputs of the tests of what outside hands give the program
// (typed text, the files it reads), and the moments and choices of those that kill processes or act as a
// user. Each run takes a new seed, unless PALVORIN_SEED gives one; for a long run, PALVORIN_RANDOM_FACTOR,
// a whole number from 1 up, multiplies the rounds that each test tries. The seed is printed first, so that
// a crash shows it too, and every failed expectation in the thread that made it names it.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>

class RandomInput {
public:
    // `rounds` are those of a short run.
    explicit RandomInput(int rounds) : seed_(chosenSeed()), rounds_(chosenRounds(rounds)), engine_(seed_) {
        std::cerr << "Random inputs of PALVORIN_SEED=" << seed_ << ", " << rounds_ << " rounds\n";
    }

    [[nodiscard]] int rounds() const { return rounds_; }

    // From 0 to `count` - 1.
    [[nodiscard]] std::size_t below(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
    }

    [[nodiscard]] std::int64_t between(std::int64_t lowest, std::int64_t highest) {
        return std::uniform_int_distribution<std::int64_t>(lowest, highest)(engine_);
    }

    [[nodiscard]] bool oneIn(std::size_t count) { return below(count) == 0; }

    template <class Item>
    [[nodiscard]] const Item& pick(std::span<const Item> items) {
        return items[below(items.size())];
    }

    template <class Item, std::size_t Size>
    [[nodiscard]] const Item& pick(const Item (&items)[Size]) {
        return items[below(Size)];
    }

    // Up to `most` pieces, each now and then a byte of any value instead.
    template <std::size_t Size>
    [[nodiscard]] std::string joined(const char* const (&pieces)[Size], std::size_t most) {
        std::string text;
        for (std::size_t count = below(most + 1); count > 0; --count) {
            if (oneIn(16))
                text += static_cast<char>(below(256));
            else
                text += pick(pieces);
        }
        return text;
    }

    // A digit string of 0 to `most` digits.
    [[nodiscard]] std::string digits(std::size_t most) {
        std::string text;
        for (std::size_t count = below(most + 1); count > 0; --count)
            text += static_cast<char>('0' + below(10));
        return text;
    }

    // Some bytes of `text` deleted, replaced, doubled, or put in, each most often one of `bytes`.
    void mutate(std::string& text, std::string_view bytes) {
        for (std::size_t count = 1 + below(4); count > 0; --count) {
            const std::size_t at = below(text.size() + 1);
            const char byte = oneIn(8) ? static_cast<char>(below(256)) : bytes[below(bytes.size())];
            switch (below(4)) {
            case 0:
                text.erase(at, 1 + below(3));
                break;
            case 1:
                if (at < text.size())
                    text[at] = byte;
                break;
            case 2:
                text.insert(at, text.substr(at, below(8)));
                break;
            default:
                text.insert(at, 1, byte);
            }
        }
    }

private:
    static std::uint64_t chosenSeed() {
        if (const char* given = std::getenv("PALVORIN_SEED"))
            return std::strtoull(given, nullptr, 10);
        return std::random_device()();
    }

    // A test of no rounds would pass without trying anything, so any other factor fails the test.
    static int chosenRounds(int rounds) {
        const char* given = std::getenv("PALVORIN_RANDOM_FACTOR");
        if (!given)
            return rounds;
        const std::string_view text(given);
        const int most = std::numeric_limits<int>::max() / rounds;
        int factor = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
        if (error != std::errc() || end != text.data() + text.size() || factor < 1 || factor > most) {
            ADD_FAILURE() << "PALVORIN_RANDOM_FACTOR must be a whole number from 1 to " << most << ", not \""
                          << text << "\".";
            return 0;
        }
        return rounds * factor;
    }

    std::uint64_t seed_;
    int rounds_;
    std::mt19937_64 engine_;
    testing::ScopedTrace trace_{__FILE__, __LINE__, "PALVORIN_SEED=" + std::to_string(seed_)};
};
