#pragma once

#include <QStringList>
#include <QVariantMap>

class QRect;
class QString;
class QWidget;

namespace ZireviDU::TextRole {

// What a text is to the person reading the screen, for the rule on shortening it. A primary text
// (an item's name, a button's title, a heading, the selected sidebar entry) is what they look for
// and must show whole; a secondary one (a path, an explanation, a detail) may be shortened when
// its whole text stays in the tooltip.
//
// Unmarked widgets take their kind's role: button titles and headings are primary, paths and
// other labels secondary. Mark a label primary when it shows a name.
void markPrimary(QWidget& widget);
void markSecondary(QWidget& widget);
bool isPrimary(const QWidget& widget);

// What a text a list row paints is to the person reading it.
struct Painted {
    bool primary = false;  // a name, a title, a button's title
    bool name = false;     // the item's name among the primary texts: whole, on as many lines as it needs, broken where its parts end
    bool path = false;     // a path: the one text that may be cut, in its middle
    bool badge = false;    // a safety or role badge: shown whole, or the row drops what it warns of
};

// One text a list row paints, as the row reports it to whoever checks what is shown: its whole
// text, what is shown of it, where, its role, and for a text wrapped onto several lines the lines
// as painted.
QVariantMap paintedText(const QString& text, const QString& shown, const QRect& rect, Painted role,
                        const QStringList& lines = {});

}  // namespace ZireviDU::TextRole
