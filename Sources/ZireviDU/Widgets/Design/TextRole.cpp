/*
 * Keeps a text's role on the widget itself, as a dynamic property, and packs the facts about one
 * painted text into a map. An explicit mark decides first, then the widget's type, then the
 * heading property.
 */
#include "ZireviDU/Widgets/Design/TextRole.h"

#include "ZireviDU/Widgets/Design/PathLabel.h"

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QVariant>

namespace ZireviDU::TextRole {
namespace {

constexpr const char* roleProperty = "redozuPrimaryText";
// Set by RedozuAccessibility::markHeading: a text read as a heading is one.
constexpr const char* headingProperty = "redozuAccessibilityHeading";

}  // namespace

void markPrimary(QWidget& widget)
{
    widget.setProperty(roleProperty, true);
}

void markSecondary(QWidget& widget)
{
    widget.setProperty(roleProperty, false);
}

bool isPrimary(const QWidget& widget)
{
    const QVariant marked = widget.property(roleProperty);
    // A property never set reads as an invalid variant, which tells "unmarked" from "marked
    // secondary": a button marked secondary stays so.
    if (marked.isValid()) {
        return marked.toBool();
    }
    // Tested before the heading property, so an unmarked path stays secondary even as a heading.
    if (qobject_cast<const PathLabel*>(&widget) != nullptr) {
        return false;
    }
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr || widget.property(headingProperty).toBool();
}

QVariantMap paintedText(const QString& text, const QString& shown, const QRect& rect, Painted role,
                        const QStringList& lines)
{
    QVariantMap map{{QStringLiteral("text"), text},           {QStringLiteral("shown"), shown},
                    {QStringLiteral("rect"), rect},           {QStringLiteral("primary"), role.primary},
                    {QStringLiteral("name"), role.name},      {QStringLiteral("path"), role.path},
                    {QStringLiteral("badge"), role.badge}};
    // The key exists only for two or more lines; readers must allow for its absence.
    if (lines.size() > 1) {
        map.insert(QStringLiteral("lines"), lines);
    }
    return map;
}

}  // namespace ZireviDU::TextRole
