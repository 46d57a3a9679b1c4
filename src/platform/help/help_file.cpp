#include "platform/help/help_file.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/ui/long_words.h"

namespace help {
namespace {

constexpr QLatin1String TopicMark("@topic ");
constexpr QLatin1String KeywordsMark("@keywords ");
constexpr QLatin1String CommentMark("#");
constexpr QLatin1String HeadingMark("= ");
constexpr QLatin1String BulletMark("- ");
constexpr QLatin1String StepMark("+ ");

const QRegularExpression& linkPattern() {
    static const QRegularExpression pattern(R"(\[([^\]|]+)\|(\w+)\])");
    return pattern;
}

// Joins the lines of each paragraph, heading and list item.
QStringList blocksOf(const QStringList& lines) {
    QStringList blocks;
    bool continues = false;
    for (const QString& line : lines) {
        const bool isHeading = line.startsWith(HeadingMark);
        const bool isMarked = isHeading || line.startsWith(BulletMark) || line.startsWith(StepMark);
        if (!line.isEmpty()) {
            if (continues && !isMarked)
                blocks.last() += ' ' + line;
            else
                blocks << line;
        }
        continues = !line.isEmpty() && !isHeading;
    }
    return blocks;
}

QString boldHtml(QString text) {
    static const QRegularExpression bold(R"(\*([^*]+)\*)");
    return text.replace(bold, R"(<b>\1</b>)");
}

// Each link stands as "<n>" while the bold is found, so that bold holds whole links or none of them:
// escaped text has no "<" of its own.
QString inlineHtml(const QString& text) {
    const QString escaped = text.toHtmlEscaped();
    QString marked;
    QStringList links;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& link : linkPattern().globalMatch(escaped)) {
        marked +=
            escaped.sliced(done, link.capturedStart() - done) + '<' + QString::number(links.size()) + '>';
        links << R"(<a href=")" + link.captured(2) + R"(">)" + boldHtml(link.captured(1)) + "</a>";
        done = link.capturedEnd();
    }
    const QString bolded = boldHtml(marked + escaped.sliced(done));

    static const QRegularExpression linkMark(R"(<(\d+)>)");
    QString html;
    done = 0;
    for (const QRegularExpressionMatch& mark : linkMark.globalMatch(bolded)) {
        html += bolded.sliced(done, mark.capturedStart() - done) + links[mark.captured(1).toInt()];
        done = mark.capturedEnd();
    }
    return html + bolded.sliced(done);
}

bool holdsEvery(const QString& text, const QStringList& words) {
    return std::ranges::all_of(words,
                               [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

QStringList wordsOf(const QString& words) {
    return words.split(' ', Qt::SkipEmptyParts);
}

// A block's text as the reader sees it, for finding words.
QString withoutLinks(const QString& text) {
    return QString(text).replace(linkPattern(), R"(\1)");
}

}  // namespace

// A list item is a paragraph of its own rather than an item of a list of the page: the page lays each item
// that joins a list out again with all the items before it, in time that would grow with the square of
// the items. The paragraph's user state says what the page draws beside it, and its margins are those of
// a list.
std::vector<Topic::Part> Topic::parts() const {
    const QString heading = "<h2>" + title.toHtmlEscaped() + "</h2>";
    std::vector<Part> parts;
    const QStringList blocks = blocksOf(lines);
    enum class Item { None, Bullet, Step };
    const auto kindOf = [&](qsizetype index) {
        if (index < 0 || index >= blocks.size())
            return Item::None;
        return blocks[index].startsWith(BulletMark) ? Item::Bullet
               : blocks[index].startsWith(StepMark) ? Item::Step
                                                    : Item::None;
    };
    int number = 0;
    for (qsizetype index = 0; index < blocks.size() || parts.empty(); ++index) {
        if (index % BlocksPerPart == 0)
            parts.push_back({.html = heading});
        if (index == blocks.size())
            break;
        const QString& block = blocks[index];
        QString& html = parts.back().html;
        QString& text = parts.back().text;
        text += (text.isEmpty() ? "" : " ") + withoutLinks(block);
        const Item kind = kindOf(index);
        if (kind != Item::None) {
            number = kind == kindOf(index - 1) ? number + 1 : 1;
            html += QString(R"(<p style="margin-top:%1px; margin-bottom:%2px; margin-left:%3px; )"
                            R"(-qt-user-state:%4">)")
                        .arg(number == 1 ? ListMargin : 0)
                        .arg(kind == kindOf(index + 1) ? 0 : ListMargin)
                        .arg(ListIndent)
                        .arg(kind == Item::Bullet ? BulletState : number) +
                    inlineHtml(block.sliced(BulletMark.size())) + "</p>";
        } else if (block.startsWith(HeadingMark)) {
            html += "<h3>" + inlineHtml(block.sliced(HeadingMark.size())) + "</h3>";
        } else {
            html += "<p>" + inlineHtml(block) + "</p>";
        }
    }
    return parts;
}

bool Topic::breaksAnywhere() const {
    return std::ranges::any_of(lines, ui::HoldsOverlongWord);
}

HelpFile::HelpFile(const QString& path) {
    const auto read = ui::ReadOrdinaryFile(path.toStdString(), LongestFile);
    if (const auto* refusal = std::get_if<ui::FileRefusal>(&read)) {
        refusal_ = *refusal;
        return;
    }
    for (const QString& untrimmed : QString::fromUtf8(std::get<QByteArray>(read)).remove('\r').split('\n')) {
        const QString line = untrimmed.trimmed();
        if (line.startsWith(TopicMark))
            topics_.push_back({.title = line.sliced(TopicMark.size())});
        else if (topics_.empty() || line.startsWith(CommentMark))
            continue;
        else if (line.startsWith(KeywordsMark))
            topics_.back().keywords << line.sliced(KeywordsMark.size()).split(' ', Qt::SkipEmptyParts);
        else
            topics_.back().lines << line;
    }
    std::erase_if(topics_, [](const Topic& topic) { return topic.keywords.isEmpty(); });
}

const Topic* HelpFile::find(const QString& keyword) const {
    const auto found = std::ranges::find_if(
        topics_, [&](const Topic& topic) { return topic.keywords.contains(keyword, Qt::CaseInsensitive); });
    return found == topics_.end() ? nullptr : &*found;
}

bool holdsAll(const QString& text, const QString& words) {
    return holdsEvery(text, wordsOf(words));
}

std::vector<const Topic*> HelpFile::search(const QString& words) const {
    const QStringList wanted = wordsOf(words);
    std::vector<const Topic*> found;
    for (const Topic& topic : topics_) {
        if (holdsEvery(topic.title + ' ' + withoutLinks(topic.lines.join(' ')), wanted))
            found.push_back(&topic);
    }
    std::ranges::stable_sort(found, std::greater{},
                             [&](const Topic* topic) { return holdsEvery(topic->title, wanted); });
    return found;
}

}  // namespace help
