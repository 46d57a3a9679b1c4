#include "platform/help/help_file.h"

#include <QRegularExpression>
#include <algorithm>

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

// The page's layout measures a word that does not fit on a line to the word's end at each line, so that a
// word far longer than a line would take time that grows with the square of its length. A zero-width space
// lets a line break inside such a word at least this often: outside marks and entities, never between the
// halves of a character, nor before an accent that belongs on the letter before it.
constexpr qsizetype LongestUnbroken = 64;
constexpr QChar ZeroWidthSpace(0x200B);

// Bold and links lie inside a line; every other mark begins or ends a block.
bool isInline(QStringView mark) {
    return mark.startsWith(u"<b>") || mark.startsWith(u"</b>") || mark.startsWith(u"<a ") ||
           mark.startsWith(u"</a>");
}

QString breakable(const QString& html) {
    QString text;
    text.reserve(html.size() + html.size() / LongestUnbroken);
    qsizetype unbroken = 0;
    bool inMark = false;
    bool inEntity = false;
    for (qsizetype at = 0; at < html.size(); ++at) {
        const QChar character = html[at];
        if (character == '<') {
            inMark = true;
            if (!isInline(QStringView(html).sliced(at)))
                unbroken = 0;
        }
        if (inEntity) {
            inEntity = character != ';';
        } else if (!inMark) {
            unbroken = character.isSpace() ? 0 : unbroken + 1;
            if (unbroken > LongestUnbroken && !character.isLowSurrogate() && !character.isMark()) {
                text += ZeroWidthSpace;
                unbroken = 1;
            }
            inEntity = character == '&';
        }
        text += character;
        if (character == '>')
            inMark = false;
    }
    return text;
}

bool holdsAll(const QString& text, const QStringList& words) {
    return std::ranges::all_of(words,
                               [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

}  // namespace

QString Topic::toHtml() const {
    QString html = "<h2>" + title.toHtmlEscaped() + "</h2>";
    QString openList;
    for (const QString& block : blocksOf(lines)) {
        const QString list = block.startsWith(BulletMark) ? "ul" : block.startsWith(StepMark) ? "ol" : "";
        if (list != openList) {
            if (!openList.isEmpty())
                html += "</" + openList + ">";
            if (!list.isEmpty())
                html += "<" + list + ">";
            openList = list;
        }
        if (!list.isEmpty())
            html += "<li>" + inlineHtml(block.sliced(BulletMark.size())) + "</li>";
        else if (block.startsWith(HeadingMark))
            html += "<h3>" + inlineHtml(block.sliced(HeadingMark.size())) + "</h3>";
        else
            html += "<p>" + inlineHtml(block) + "</p>";
    }
    return breakable(openList.isEmpty() ? html : html + "</" + openList + ">");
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

std::vector<const Topic*> HelpFile::search(const QString& words) const {
    const QStringList wanted = words.split(' ', Qt::SkipEmptyParts);
    std::vector<const Topic*> found;
    for (const Topic& topic : topics_) {
        const QString text = topic.lines.join(' ').replace(linkPattern(), R"(\1)");
        if (holdsAll(topic.title + ' ' + text, wanted))
            found.push_back(&topic);
    }
    std::ranges::stable_sort(found, std::greater{},
                             [&](const Topic* topic) { return holdsAll(topic->title, wanted); });
    return found;
}

}  // namespace help
