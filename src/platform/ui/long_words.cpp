/*
 * Walks the places where a line may break and stops at the first stretch between two that exceeds
 * the limit.
 */
#include "platform/ui/long_words.h"

#include <QTextBoundaryFinder>

namespace ui {

bool HoldsOverlongWord(const QString& text) {
    if (text.size() <= LongestWord)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype last = 0, next = 0; (next = breaks.toNextBoundary()) >= 0; last = next) {
        if (next - last > LongestWord)
            return true;
    }
    return false;
}

}  // namespace ui
