// The buttons as the accessibility bus sees them. Only the platform includes this.
#pragma once

#include <QAccessible>

namespace ui {

// The interface of a push button, whose press action is a press of the user's, as a click is.
QAccessibleInterface* accessibleButtonFor(const QString& className, QObject* object);

}  // namespace ui
