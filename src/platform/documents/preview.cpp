#include "platform/documents/preview.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "platform/documents/files.h"

namespace documents {

namespace {

constexpr QSize LargestThumbnail{512, 512};
constexpr QMargins Padding{3, 3, 3, 3};

// Null unless the document is a picture.
QIcon thumbnailOf(const Document& document) {
    if (!document.type.starts_with("image/"))
        return {};
    QByteArray bytes = QByteArray::fromRawData(document.bytes.data(), std::ssize(document.bytes));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (const QSize size = reader.size(); size.boundedTo(LargestThumbnail) != size)
        reader.setScaledSize(size.scaled(LargestThumbnail, Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon iconOf(std::string_view typeName, const QIcon& fallback) {
    const QMimeType type =
        QMimeDatabase().mimeTypeForName(QString::fromUtf8(typeName.data(), std::ssize(typeName)));
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
}

}  // namespace

Preview::Preview(QWidget& host) {
    setObjectName("Preview");
    setAccessibleName("Attached document");
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins({});
    layout->addWidget(this);
}

void Preview::showNothing() {
    present({}, {});
}

void Preview::showUnreadable() {
    present(style()->standardIcon(QStyle::SP_MessageBoxWarning), "Unreadable");
}

void Preview::showDocument(const Document& document) {
    QIcon picture = thumbnailOf(document);
    if (picture.isNull())
        picture = iconOf(document.type, style()->standardIcon(QStyle::SP_FileIcon));
    present(std::move(picture), QString::fromStdString(safeFileName(document.name)));
}

void Preview::present(QIcon picture, const QString& name) {
    picture_ = std::move(picture);
    name_ = name;
    setAccessibleDescription(name);
    // A tip may be taken for markup, so it is made into markup that says just the name.
    setToolTip(name.isEmpty() ? name : "<nobr>" + name.toHtmlEscaped() + "</nobr>");
    update();
}

void Preview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect() - Padding;
    picture_.paint(&painter, area.adjusted(0, 0, 0, -fontMetrics().height()));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignBottom,
                     fontMetrics().elidedText(name_, Qt::ElideMiddle, area.width()));
}

}  // namespace documents
