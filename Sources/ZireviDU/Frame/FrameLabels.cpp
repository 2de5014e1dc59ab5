/*
 * Small helpers that create plain-text labels, style them and write colours as text for style
 * sheets.
 */
#include "ZireviDU/Frame/FrameLabels.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace ZireviDU {

QLabel* plainLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void styleLabel(QLabel* label, double pointSize, QFont::Weight weight, const QColor& colour, bool monospaced)
{
    QFont font = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    // Design sizes are in device-independent pixels, as the design's points are.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize))));
    font.setWeight(weight);
    label->setFont(font);
    // Works on a copy of the palette, so only the text colour changes and the other roles stay.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString cssColour(const QColor& colour)
{
    // Alpha comes first, as in "#80ff0000" for half-transparent red, so opacity survives the
    // conversion.
    return colour.name(QColor::HexArgb);
}

}  // namespace ZireviDU
