#pragma once

#include "CleanerCore/Insights/FileInsight.h"

#include <QString>

#include <optional>

namespace ZireviDU {

// Everything one file row of the insight lists and the duplicate review shows. Equal rows draw
// the same, so a list repaints a row only when its value changed. Texts hold the shown copies:
// names and paths are already escaped for display.
struct InsightFileRowView {
    CleanerCore::FileInsight file;
    bool isSelected = false;
    bool isSelectionEnabled = false;
    QString sizeText;
    QString safetyName;
    QString detailText;
    QString accessibilityLabel;
    std::optional<QString> badgeText;
    QString openInFinderTitle;
    // The name and parent folder as shown (control and direction characters escaped).
    QString shownName;
    QString shownParent;

    friend bool operator==(const InsightFileRowView& a, const InsightFileRowView& b)
    {
        return a.file == b.file && a.isSelected == b.isSelected &&
               a.isSelectionEnabled == b.isSelectionEnabled && a.sizeText == b.sizeText &&
               a.safetyName == b.safetyName && a.detailText == b.detailText &&
               a.accessibilityLabel == b.accessibilityLabel && a.badgeText == b.badgeText &&
               a.openInFinderTitle == b.openInFinderTitle;
    }
};

// What a duplicate group's card shows above its rows.
struct DuplicateGroupHeaderView {
    QString title;
    QString byteLine;
    QString selectionLine;
    std::optional<QString> recommendationLine;
    QString buttonTitle;
    std::string buttonSymbol;
    bool isButtonEnabled = false;
    bool isUnavailable = false;  // no extra copy may be selected: the selection line is dimmed
};

}  // namespace ZireviDU
