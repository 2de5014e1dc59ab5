#pragma once

#include <QString>

class QFont;
class QPainter;
class QRect;

namespace ZireviDU {

// An item's name as a list row shows it, on one or two lines.
struct NameLines {
    QString first;
    QString second;  // empty when the first holds the whole name
};

// A name across at most two lines of `width` pixels: whole on the first when it fits there,
// otherwise broken where a word ends (or anywhere, in a name of one long word) with the rest on
// the second line, cut there only when even two lines are too short. The second line may be
// shorter (`secondWidth`), when other texts follow the name on it.
NameLines nameLines(const QString& name, const QFont& font, int width, int secondWidth = -1);

// Paints the lines in the painter's font and pen, from the left of `rect`, one under the other
// about its middle (one line alone in the middle).
void paintNameLines(QPainter& painter, const QRect& rect, const NameLines& lines);

}  // namespace ZireviDU
