/*
 * Creates and styles the labels the frame's widgets share, taking fonts and line-breaking rules
 * from the shared `RedozuEnvironment`.
 */
#include "ZireviDU/Widgets/Frame/FrameLabels.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

namespace ZireviDU {

QLabel* plainLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setWrappingText(QLabel* label, const QString& text)
{
    const QString laidOut = RedozuEnvironment::shared().wrappableText(text);
    label->setText(laidOut);
    // A separate name is set only if layout changed the text; otherwise an empty one clears the
    // name of an earlier text.
    label->setAccessibleName(laidOut != text ? text : QString());
}

void styleLabel(QLabel* label, double pointSize, QFont::Weight weight, const QColor& colour, bool monospaced,
                double letterSpacing)
{
    RedozuFontSpec spec{pointSize, weight, RedozuFontSpec::Design::standard, letterSpacing};
    if (monospaced) {
        spec = spec.monospaced();
    }
    label->setFont(RedozuEnvironment::shared().font(spec));
    // Only the text colour is replaced in the label's own palette; its other roles stay.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString cssColour(const QColor& colour)
{
    // Alpha comes first: opaque red gives "#ffff0000".
    return colour.name(QColor::HexArgb);
}

}  // namespace ZireviDU
