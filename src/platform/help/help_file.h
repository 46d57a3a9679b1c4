// The topics of a help file. docs/reports-and-help.md describes the format.
#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "platform/ui/ordinary_file.h"

namespace help {

// Every help file has these two topics.
inline constexpr char ContentsKeyword[] = "Contents";
inline constexpr char HelpOnHelpKeyword[] = "HelpOnHelp";

// A paragraph of the page whose user state is this or above is a list item: a bullet, or the number of a
// numbered step. Its margins are these, in pixels.
inline constexpr int BulletState = 0;
inline constexpr int ListIndent = 40;
inline constexpr int ListMargin = 12;

struct Topic {
    // Qt's layout of a text page never finishes once the page is about 2^23 pixels high, as some 320,000
    // one-line paragraphs make it, so a topic's page is shown in parts of at most this many paragraphs,
    // headings and list items. A part stays far below that height, since the page is as wide as the
    // viewer's buttons above it and so holds a dozen characters or more on a line.
    static constexpr qsizetype BlocksPerPart = 20'000;

    // A part of the page, headed by the topic's title. A link's target is a keyword.
    struct Part {
        QString html;
        QString text;  // what the reader sees of its blocks, without the title
    };

    QString title;
    QStringList keywords;  // never empty
    QStringList lines;

    // At least one, the title alone when the topic has no text.
    [[nodiscard]] std::vector<Part> parts() const;
    // Whether the page breaks a line anywhere, as it must when the topic holds a word far longer than a
    // line, rather than between words where it can. Either way it breaks no character in two.
    [[nodiscard]] bool breaksAnywhere() const;
};

// Whether `text` holds every one of the words, in any letter case.
[[nodiscard]] bool holdsAll(const QString& text, const QString& words);

class HelpFile {
public:
    // Some sixty times the program's own help. A topic shows in time and memory that grow with its length,
    // whatever it holds.
    static constexpr qint64 LongestFile = qint64{1024} * 1024;

    // A file that cannot be read has no topics.
    explicit HelpFile(const QString& path);

    // Why the file was not read; none when it was, though it may hold no topics.
    [[nodiscard]] std::optional<ui::FileRefusal> refusal() const { return refusal_; }

    [[nodiscard]] const std::vector<Topic>& topics() const { return topics_; }

    // In any letter case; null when no topic has the keyword.
    [[nodiscard]] const Topic* find(const QString& keyword) const;

    // The topics that hold every one of the words, those with them in their title first.
    [[nodiscard]] std::vector<const Topic*> search(const QString& words) const;

private:
    std::vector<Topic> topics_;
    std::optional<ui::FileRefusal> refusal_;
};

}  // namespace help
