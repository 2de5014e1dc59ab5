#pragma once

#include "ZireviDU/Widgets/Design/QtString.h"

#include <QColor>
#include <QLabel>
#include <QString>

namespace ZireviDU {

// A label that never reads its text as markup (a file named "<b>x</b>" stays as written).
QLabel* plainLabel(QWidget* parent, const QString& objectName);

// Sets a wrapping label's text as every wrapped text is laid out: Chinese and Japanese break
// between words, a count stays with what it counts (see RedozuEnvironment::wrappableText); a
// reader hears the text itself.
void setWrappingText(QLabel* label, const QString& text);

// The design's font for a size, weight and design, scaled by the text scale, in a palette colour.
void styleLabel(QLabel* label, double pointSize, QFont::Weight weight, const QColor& colour, bool monospaced = false,
                double letterSpacing = 0);

QString cssColour(const QColor& colour);

}  // namespace ZireviDU
