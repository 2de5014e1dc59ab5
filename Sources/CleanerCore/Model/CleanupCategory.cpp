/*
 * Holds the English display name, explanation and default review flag of each cleanup category in
 * one constant table. The public functions all go through a single lookup that uses the
 * enumerator's position as the index. The rows must therefore stay in the order in which the enum
 * declares its categories; a swapped pair would compile and show the wrong texts.
 */
#include "CleanerCore/Model/CleanupCategory.h"

namespace CleanerCore {
namespace {

struct CategoryTexts {
    // Views of string literals, which live as long as the program, so the public functions can
    // hand them out without copying.
    std::string_view displayName;
    std::string_view explanation;
    bool requiresManualReviewByDefault;
};

// Indexed by the category's position.
constexpr std::array<CategoryTexts, 13> categoryTexts{{
    {"User Caches", "Regenerable files stored by apps in the current user's cache folder.", false},
    {"User Logs",
     "Diagnostic logs in the current user's Library/Logs folder. Useful for debugging, but often safe to archive or "
     "remove.",
     false},
    {"Xcode DerivedData",
     "Xcode DerivedData stores project indexes and build artifacts that Xcode can rebuild; removing them may make the "
     "next indexing pass or build slower.",
     false},
    {"Simulator Caches",
     "Regenerable iOS Simulator cache files under CoreSimulator. Quit running simulators before reviewing or moving "
     "them to Trash.",
     false},
    {"This App's Caches", "Only cache files owned by this app's sandbox.",
     false},
    {"App Container Caches",
     "Caches of sandboxed (Flatpak) apps under ~/.var/app. Review carefully because apps may recreate them while "
     "running.",
     false},
    {"Group Container Caches",
     "Caches inside shared app group containers. Review carefully because multiple apps may depend on the same "
     "container.",
     false},
    {"Xcode DeviceSupport",
     "DeviceSupport files used by Xcode for physical-device debugging. They can often be regenerated or re-downloaded, "
     "but removal may slow the next device debugging setup.",
     false},
    {"Developer Tool Caches",
     "Caches and intermediate files from developer tools. Review paths carefully because active projects and running "
     "tools may still rely on them.",
     true},
    {"Package Manager Caches",
     "Package-manager caches that can often be downloaded again. Review offline or pinned dependency needs before "
     "cleaning.",
     true},
    {"Build Archives",
     "Build archives and exported artifacts. They may be needed for symbolication, release history, or "
     "re-distribution.",
     true},
    {"Temporary Files", "Temporary files that are not expected to persist between launches.", false},
    {"Custom Folder", "A user-selected folder. Review contents carefully before cleaning.", true},
}};

// Compares the two lengths only; the order of the rows has to be kept by hand.
static_assert(categoryTexts.size() == RawValues<CleanupCategory>::names.size());

const CategoryTexts& textsOf(CleanupCategory category)
{
    // temporaryFiles stands at position 11 and so reads the twelfth row, "Temporary Files". The
    // index is not range-checked: the category must be a declared enumerator, not an arbitrary
    // number cast to the type.
    return categoryTexts[static_cast<std::size_t>(category)];
}

}  // namespace

std::string_view displayName(CleanupCategory category)
{
    return textsOf(category).displayName;
}

std::string_view explanation(CleanupCategory category)
{
    return textsOf(category).explanation;
}

// False does not rule a review out: CleanupManualReviewPolicy also asks for one when the
// candidate's safety level or its source demands it.
bool requiresManualReviewByDefault(CleanupCategory category)
{
    return textsOf(category).requiresManualReviewByDefault;
}

}  // namespace CleanerCore
