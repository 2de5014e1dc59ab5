#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <string_view>

namespace ZireviDU {

inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label that never reads its text as markup (a file named "<b>x</b>" stays as written).
QLabel* plainLabel(QWidget* parent, const QString& objectName);

// A design size (device-independent pixels), a weight and a palette colour.
void styleLabel(QLabel* label, double pointSize, QFont::Weight weight, const QColor& colour, bool monospaced = false);

QString cssColour(const QColor& colour);

}  // namespace ZireviDU
