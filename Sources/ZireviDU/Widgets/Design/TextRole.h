#pragma once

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

}  // namespace ZireviDU::TextRole
