#pragma once

namespace ZireviDU {

// How this build reaches the user's files at the moment a screen is drawn; built afresh each
// time and never stored.
struct MacAccessPolicy {
    // This build may scan the home folder directly (the direct variant).
    bool supportsDirectDistributionScans = false;
    // A home-folder grant is stored.
    bool hasHomeAccessBookmark = false;
    // The cleanup view model is scanning, cleaning or restoring.
    bool isBusy = false;

    friend bool operator==(const MacAccessPolicy&, const MacAccessPolicy&) = default;
};

}  // namespace ZireviDU
