// The face of a container: a thumbnail or the type's icon, over the name.
#pragma once

#include <QFrame>
#include <QIcon>

#include "platform/documents/image.h"

namespace documents {

class Preview : public QFrame {
public:
    // Fills `host`.
    explicit Preview(QWidget& host);

    void showNothing();
    void showUnreadable();
    void showDocument(const Document& document);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void present(QIcon picture, const QString& name);

    QIcon picture_;
    QString name_;
};

}  // namespace documents
