// A user who presses keys, clicks, resizes and closes at random, from a seed, but only where a real one
// could: inside the pop-up menu or the modal window when one is open, and anywhere else otherwise.
#pragma once

#include <QString>
#include <cstdint>
#include <random>

class QWidget;

class RandomUser {
public:
    explicit RandomUser(std::uint32_t seed) : random_(seed) {}

    // Does one thing, and says what; the program has not dealt with it yet.
    QString act();

    // Answers, cancels and closes, the frame last, as one who wants to go home. Answers what it did last.
    QString closeSomething();

private:
    QString answerPopup(QWidget& popup);
    QString answerModal(QWidget& modal);
    QString press(QWidget& window);
    QString click(QWidget& window);
    QString command();
    QString reshape(QWidget& window);
    QString closeFrame(bool evenIfBlocked);

    [[nodiscard]] QWidget* anyWindow();
    [[nodiscard]] int below(int count) { return std::uniform_int_distribution(0, count - 1)(random_); }
    [[nodiscard]] bool chance(int percent) { return below(100) < percent; }

    std::mt19937 random_;
};
