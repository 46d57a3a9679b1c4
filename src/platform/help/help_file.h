// The topics of a help file. docs/reports-and-help.md describes the format.
#pragma once

#include <QStringList>
#include <vector>

namespace help {

// Every help file has these two topics.
inline constexpr char ContentsKeyword[] = "Contents";
inline constexpr char HelpOnHelpKeyword[] = "HelpOnHelp";

struct Topic {
    QString title;
    QStringList keywords;  // never empty
    QStringList lines;

    // A link's target is a keyword.
    [[nodiscard]] QString toHtml() const;
};

class HelpFile {
public:
    // A file that cannot be read has no topics.
    explicit HelpFile(const QString& path);

    [[nodiscard]] const std::vector<Topic>& topics() const { return topics_; }

    // In any letter case; null when no topic has the keyword.
    [[nodiscard]] const Topic* find(const QString& keyword) const;

    // The topics that hold every one of the words, those with them in their title first.
    [[nodiscard]] std::vector<const Topic*> search(const QString& words) const;

private:
    std::vector<Topic> topics_;
};

}  // namespace help
