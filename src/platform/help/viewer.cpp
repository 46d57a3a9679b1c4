#include "platform/help/viewer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "platform/ui/desktop.h"
#include "platform/ui/dialog_units.h"

namespace help {
namespace {

constexpr QSize SizeInLineHeights(54, 36);
constexpr int PageShare = 5;  // of the width,
constexpr int ListShare = 2;  // against this
constexpr int PageMargin = 12;
constexpr char PlacementSection[] = "Help";
// Room for the desktop's title bar and borders, which are not known before the window shows.
constexpr int TitleBarInLineHeights = 2;
constexpr int BorderInLineHeights = 1;
// How long the window has to stay where the desktop moved it before it is put on the grid of dialog units.
constexpr int StillMilliseconds = 400;

// In screen pixels, the lowest edge of the menus and tool bars of the window in front: the top of the
// area where a frame's windows open.
int belowMenusOf(const QWidget* window) {
    if (const auto* area = window->findChild<QMdiArea*>())
        return area->mapToGlobal(QPoint()).y();
    int bottom = window->mapToGlobal(QPoint()).y();
    for (const QWidget* bar : window->findChildren<QWidget*>()) {
        if (qobject_cast<const QMenuBar*>(bar) || qobject_cast<const QToolBar*>(bar))
            bottom = std::max(bottom, bar->mapToGlobal(QPoint(0, bar->height())).y());
    }
    return bottom;
}

template <class Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    widget->setAccessibleName(name);
    return widget;
}

// The page, with the bullet or number of each list item drawn in the margin before it. What is copied out of
// it has the spaces of the file.
class Page : public QTextBrowser {
public:
    // `pastAnEnd` is called with 1 when the reader goes on down from the page's end, with -1 up from its
    // start.
    Page(QWidget* parent, std::function<void(int way)> pastAnEnd)
        : QTextBrowser(parent), pastAnEnd_(std::move(pastAnEnd)) {
        document()->setDefaultStyleSheet("* { white-space: pre-wrap }");
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int way =
            event->matches(QKeySequence::MoveToNextPage) || event->matches(QKeySequence::MoveToNextLine) ? 1
            : event->matches(QKeySequence::MoveToPreviousPage) ||
                    event->matches(QKeySequence::MoveToPreviousLine)
                ? -1
                : 0;
        if (!goesPastAnEnd(way))
            QTextBrowser::keyPressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override {
        const int turned = event->angleDelta().y();
        if (!goesPastAnEnd(turned < 0 ? 1 : turned > 0 ? -1 : 0))
            QTextBrowser::wheelEvent(event);
    }

    // Plain text would turn no-break spaces into spaces.
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override {
        const QTextDocumentFragment selection = textCursor().selection();
        auto* data = new QMimeData;
        data->setHtml(selection.toHtml());
        data->setText(selection.toRawText()
                          .replace(QChar::ParagraphSeparator, '\n')
                          .replace(QChar::LineSeparator, '\n'));
        return data;
    }

    void paintEvent(QPaintEvent* event) override {
        QTextBrowser::paintEvent(event);
        QPainter painter(viewport());
        const QRect shown = event->rect();
        const QPointF scrolled(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        for (QTextBlock block = cursorForPosition(shown.topLeft()).block(); block.isValid();
             block = block.next()) {
            const QTextLayout* const layout = block.layout();
            if (!layout || layout->position().y() + scrolled.y() > shown.bottom())
                break;
            if (block.userState() < BulletState || layout->lineCount() == 0)
                continue;
            const QTextLine first = layout->lineAt(0);
            const QString marker = block.userState() == BulletState
                                       ? QString(QChar(0x2022))
                                       : QString::number(block.userState()) + '.';
            const QFont font = block.charFormat().font();
            const QFontMetricsF metrics(font);
            const QPointF start = layout->position() + scrolled + first.position();
            painter.setFont(font);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(
                QPointF(start.x() - metrics.horizontalAdvance(marker + ' '), start.y() + first.ascent()),
                marker);
        }
    }

private:
    bool goesPastAnEnd(int way) {
        const QScrollBar* const bar = verticalScrollBar();
        if (way == 0 || bar->value() != (way > 0 ? bar->maximum() : bar->minimum()))
            return false;
        pastAnEnd_(way);
        return true;
    }

    std::function<void(int way)> pastAnEnd_;
};

// The page's layout cuts a run of text of one format into pieces of a few thousand characters, and may end
// a line where a piece ends, even within a character as the reader sees it. Runs are cut here into pieces
// shorter than that, each ending where a character ends and no joiner, mark or consonant cluster goes on:
// every other piece carries a format property that nothing draws, and the text stays as it is.
constexpr qsizetype LongestPiece = 2048;
constexpr auto PieceProperty = QTextFormat::UserProperty;

bool isJoining(QChar character) {
    return character.isMark() || character.isSurrogate() || character == QChar(0x200D) ||
           character == QChar(0x200C);
}

void cutIntoPieces(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= LongestPiece)
            continue;
        const QString text = block.text();
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        bool marked = false;
        for (qsizetype start = 0, cut = 0, next = 0; (next = characters.toNextBoundary()) >= 0;) {
            if (next - start > LongestPiece && cut > start) {
                marked = !marked;
                if (marked) {
                    cursor.setPosition(block.position() + static_cast<int>(start));
                    cursor.setPosition(block.position() + static_cast<int>(cut), QTextCursor::KeepAnchor);
                    QTextCharFormat piece;
                    piece.setProperty(PieceProperty, true);
                    cursor.mergeCharFormat(piece);
                }
                start = cut;
            }
            if (next < text.size() && !isJoining(text[next - 1]) && !isJoining(text[next]))
                cut = next;
        }
    }
    cursor.endEditBlock();
}

QString whyNotShown(std::optional<ui::FileRefusal> refusal) {
    switch (refusal.value_or(ui::FileRefusal::Missing)) {
    case ui::FileRefusal::NotOrdinary:
        return "The help file cannot be shown, since it is a folder, a pipe or a device, not a file";
    case ui::FileRefusal::TooLong:
        return QString("The help file cannot be shown, since it is longer than %1 MB")
            .arg(HelpFile::LongestFile / (qint64{1024} * 1024));
    case ui::FileRefusal::Missing:
    case ui::FileRefusal::Unreadable:
        break;
    }
    return "The help file is missing or cannot be read";
}

}  // namespace

Viewer::Viewer(const QString& helpFilePath, QWidget* owner, std::string placementFile)
    : QWidget(owner, Qt::Window),
      placementFile_(std::move(placementFile)),
      file_(helpFilePath),
      search_(named(new QLineEdit(this), "Search")),
      list_(named(new QListWidget(this), "Topics")),
      page_(named(new Page(this, [this](int way) { turnPart(way); }), "Topic")),
      back_(named(new QPushButton("&Back", this), "Back")),
      previousPart_(named(new QPushButton("&Previous part", this), "PreviousPart")),
      nextPart_(named(new QPushButton("&Next part", this), "NextPart")),
      still_(new QTimer(this)) {
    named(this, "Help");
    setWindowTitle("Help");
    setAttribute(Qt::WA_QuitOnClose, false);
    layOut();

    connect(search_, &QLineEdit::textChanged, this, &Viewer::listMatches);
    connect(search_, &QLineEdit::returnPressed, this, [this] { list_->setCurrentRow(0); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            visit(matches_[static_cast<std::size_t>(row)]);
    });
    connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& to) { showTopic(to.toString()); });
    connect(back_, &QPushButton::clicked, this, &Viewer::goBack);
    connect(previousPart_, &QPushButton::clicked, this, [this] { turnPart(-1); });
    connect(nextPart_, &QPushButton::clicked, this, [this] { turnPart(1); });
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
    still_->setSingleShot(true);
    still_->setInterval(StillMilliseconds);
    // Where the user has left it, to the nearest unit up and left, so that it comes back there to the pixel.
    connect(still_, &QTimer::timeout, this, [this] {
        if (isVisible() && windowState() == Qt::WindowNoState)
            setGeometry(ui::dialogUnits().onGrid(geometry()));
    });

    // The place of the window's inside, kept on the screen with room around it for the frame.
    if (const std::optional<ui::DesktopPlace> saved =
            ui::ReadDesktopPlace(PlacementSection, placementFile_, roomForInside(), minimumSizeHint())) {
        setGeometry(ui::dialogUnits().onGrid(saved->place));
        if (saved->maximized)
            setWindowState(Qt::WindowMaximized);
    } else {
        placeBesideMenus();
    }

    listMatches();
    if (file_.topics().empty()) {
        page_->setPlainText(QString("%1:\n\n%2\n\nInstall the program again to restore it.")
                                .arg(whyNotShown(file_.refusal()), QDir::toNativeSeparators(helpFilePath)));
    }
}

void Viewer::showTopic(const QString& keyword) {
    const Topic* const topic = file_.find(keyword);
    visit(topic ? topic : file_.find(ContentsKeyword));
    page_->setFocus();
}

void Viewer::showContents() {
    search_->clear();
    showTopic(ContentsKeyword);
}

void Viewer::startSearch() {
    if (history_.empty())
        showTopic(ContentsKeyword);
    search_->selectAll();
    search_->setFocus();
}

void Viewer::layOut() {
    search_->setPlaceholderText("Search for help on...");
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page_->setOpenLinks(false);
    page_->setUndoRedoEnabled(false);
    page_->document()->setDocumentMargin(PageMargin);
    back_->setEnabled(false);
    previousPart_->hide();
    nextPart_->hide();

    auto* contents = named(new QPushButton("&Contents", this), "Contents");
    connect(contents, &QPushButton::clicked, this, &Viewer::showContents);
    auto* closeButton = named(new QPushButton("C&lose", this), "Close");
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addWidget(previousPart_);
    buttons->addWidget(nextPart_);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* grid = new QGridLayout(this);
    grid->addWidget(search_, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(list_, 1, 0);
    grid->addWidget(page_, 1, 1);
    grid->setColumnStretch(0, ListShare);
    grid->setColumnStretch(1, PageShare);
    resize(SizeInLineHeights * fontMetrics().height());
}

// The screen without room for the desktop's frame around the window's inside.
QRect Viewer::roomForInside() const {
    const int line = fontMetrics().height();
    const int border = BorderInLineHeights * line;
    return screen()->availableGeometry().marginsRemoved(
        {border, TitleBarInLineHeights * line, border, border});
}

// At the right of the screen, below the menus and tool bars of the window in front, so that it covers none
// of them, nor the middle where other windows open. Its inside is placed, as it is saved, and on the grid of
// dialog units, so that it comes back there to the pixel.
void Viewer::placeBesideMenus() {
    const QRect room = roomForInside();
    const int screenTop = screen()->availableGeometry().top();
    const QWidget* const inFront = QApplication::activeWindow();
    // Below the menus with room for the title bar, which the room already leaves at the screen's top.
    const int belowMenus = inFront ? belowMenusOf(inFront) : screenTop;
    const int top = std::clamp(belowMenus + room.top() - screenTop, room.top(), room.center().y());
    const QSize size(std::min(width(), room.width()), std::min(height(), room.bottom() + 1 - top));
    setGeometry(ui::dialogUnits().onGrid({QPoint(room.right() + 1 - size.width(), top), size}));
}

void Viewer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ui::WriteDesktopPlace(PlacementSection, *this, placementFile_);
}

// The desktop moves and sizes the window, and lets the program know only where it went.
void Viewer::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    putOnGridWhenStill();
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    putOnGridWhenStill();
}

void Viewer::putOnGridWhenStill() {
    if (isVisible() && geometry() != ui::dialogUnits().onGrid(geometry()))
        still_->start();
}

void Viewer::listMatches() {
    const QSignalBlocker quiet(list_);
    matches_ = file_.search(search_->text());
    list_->clear();
    for (const Topic* topic : matches_)
        list_->addItem(topic->title);
}

// At the first part of its page that holds the words searched for.
void Viewer::visit(const Topic* topic) {
    if (!topic)
        return;
    if (history_.empty() || history_.back().topic != topic) {
        history_.push_back({topic, 0});
        parts_ = topic->parts();
    }
    const auto holding = std::ranges::find_if(parts_, [&](const Topic::Part& part) {
        return holdsAll(topic->title + ' ' + part.text, search_->text());
    });
    history_.back().part = holding == parts_.end() ? 0 : holding - parts_.begin();
    display();
}

void Viewer::goBack() {
    // A button pressed by its key is let go of a moment later, even if it has been disabled meanwhile.
    if (history_.size() < 2)
        return;
    history_.pop_back();
    parts_ = history_.back().topic->parts();
    display();
}

void Viewer::turnPart(int way) {
    if (history_.empty())
        return;
    const qsizetype part = history_.back().part + way;
    if (part < 0 || part >= std::ssize(parts_))
        return;
    history_.back().part = part;
    display();
    if (way < 0) {
        // Laid out to its end first, where the page would otherwise lay out the rest later.
        QTextDocument& document = *page_->document();
        std::ignore = document.documentLayout()->blockBoundingRect(document.lastBlock());
        page_->moveCursor(QTextCursor::End);
        page_->verticalScrollBar()->setValue(page_->verticalScrollBar()->maximum());
    }
}

void Viewer::display() {
    const auto [topic, part] = history_.back();
    page_->setWordWrapMode(topic->breaksAnywhere() ? QTextOption::WrapAnywhere
                                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
    page_->setHtml(parts_[static_cast<std::size_t>(part)].html);
    cutIntoPieces(*page_->document());
    const bool inParts = parts_.size() > 1;
    setWindowTitle(
        inParts ? QString("%1, part %2 of %3 - Help").arg(topic->title).arg(part + 1).arg(parts_.size())
                : topic->title + " - Help");
    back_->setEnabled(history_.size() > 1);
    previousPart_->setVisible(inParts);
    nextPart_->setVisible(inParts);
    previousPart_->setEnabled(part > 0);
    nextPart_->setEnabled(part + 1 < std::ssize(parts_));

    const QSignalBlocker quiet(list_);
    const auto row = std::ranges::find(matches_, topic);
    list_->setCurrentRow(row == matches_.end() ? -1 : static_cast<int>(row - matches_.begin()));
}

}  // namespace help
