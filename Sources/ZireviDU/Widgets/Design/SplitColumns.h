#pragma once

#include <optional>

namespace ZireviDU {

// How a page that sets a list under review beside its action or detail panel shares its width:
// the one rule of every such page. The list takes the width first, up to its ideal width; the
// panel keeps to its least width, growing only as far as its widest word or button needs and the
// list keeps its own least; it takes what the list leaves, up to its ideal (or the width the user
// gave it, up to its most); the list takes the rest.
//
// A list's least is the narrowest its rows show every word, folder and badge in (they stack and
// wrap down to it), not the wider least its page states for a roomy window: in the smallest
// window at the largest text the two stated leasts do not fit side by side, and the panel's
// words would be cut. A panel whose longest word still does not fit beside a list at its least
// takes the few pixels it lacks from the list, down to the narrowest list: a word is never cut
// where a row can give a little. Where even so the list would be too narrow to read its rows
// (stacksPanel), the page sets the panel under the list, which then takes the whole width.
struct SplitColumns {
    struct Pane {
        int least = 0;
        int ideal = 0;
        int most = 1 << 24;
    };
    Pane list;
    Pane panel;
    int gap = 0;

    // The narrowest a list under review is given: its rows stack and wrap down to it.
    static constexpr int leastListWidth = 400;
    // The narrowest a list is given for its panel's words.
    static constexpr int narrowestListWidth = 380;

    // The panel's width in a page `width` wide, for a panel whose content needs `panelNeeds`, and
    // the width the user gave it, if any.
    int panelWidth(int width, int panelNeeds, std::optional<int> chosen = std::nullopt) const;
    // The list's: the rest.
    int listWidth(int width, int panelNeeds, std::optional<int> chosen = std::nullopt) const
    {
        return width - gap - panelWidth(width, panelNeeds, chosen);
    }

    // The width a list's rows read well in at standard text: a name in long pieces, its folder
    // whole enough to place it, its details on a line or two, so that a list in a short window
    // still shows three rows and more. Larger text needs it `textScale` times.
    static constexpr int comfortableListWidth = 440;
    // Whether the panel goes under the list instead of beside it: side by side, the list would be
    // narrower than it reads well in at this text scale (names cut into short pieces, details on
    // many lines, a row or two in view), as in a small window with large text.
    bool stacksPanel(int width, int panelNeeds, double textScale) const
    {
        return lacksRoomForPanel(width, panelNeeds) ||
               listWidth(width, panelNeeds) < static_cast<int>(comfortableListWidth * textScale);
    }
    // Whether the panel cannot have the width its content needs beside the list.
    bool lacksRoomForPanel(int width, int panelNeeds) const { return panelWidth(width, panelNeeds) < panelNeeds; }
};

}  // namespace ZireviDU
