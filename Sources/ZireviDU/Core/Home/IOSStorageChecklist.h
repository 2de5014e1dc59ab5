#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The seven places where storage on an iPhone or iPad can be reviewed, in the order they are
// always listed, shown and saved.
enum class IOSStorageChecklistStepID {
    iphoneStorageRecommendations,
    offloadUnusedApps,
    photosReview,
    messagesAttachments,
    messagesRetentionPolicy,
    safariWebsiteData,
    redozuSandbox,
};

// Who performs a step.
enum class IOSStorageChecklistActor { appleSettings, appleApp, redozuSandbox };

// How far the user got with a step.
enum class IOSStorageChecklistStatus { notStarted, reviewed, done };

inline constexpr std::array<IOSStorageChecklistStepID, 7> iOSStorageChecklistCanonicalOrder{
    IOSStorageChecklistStepID::iphoneStorageRecommendations, IOSStorageChecklistStepID::offloadUnusedApps,
    IOSStorageChecklistStepID::photosReview,                 IOSStorageChecklistStepID::messagesAttachments,
    IOSStorageChecklistStepID::messagesRetentionPolicy,      IOSStorageChecklistStepID::safariWebsiteData,
    IOSStorageChecklistStepID::redozuSandbox,
};

// Raw values are the case names; parsing is exact (letter case counts).
std::string_view rawValue(IOSStorageChecklistStepID id);
std::string_view rawValue(IOSStorageChecklistActor actor);
std::string_view rawValue(IOSStorageChecklistStatus status);
std::optional<IOSStorageChecklistStepID> iOSStorageChecklistStepIDFromRawValue(std::string_view text);
std::optional<IOSStorageChecklistStatus> iOSStorageChecklistStatusFromRawValue(std::string_view text);

// Reviewed and done count as progress.
constexpr bool isProgress(IOSStorageChecklistStatus status) { return status != IOSStorageChecklistStatus::notStarted; }

IOSStorageChecklistActor iOSStorageChecklistActor(IOSStorageChecklistStepID id);
// The symbol name of a step, the same in every language.
std::string_view iOSStorageChecklistSystemImage(IOSStorageChecklistStepID id);

using IOSStorageChecklistStatuses = std::map<IOSStorageChecklistStepID, IOSStorageChecklistStatus>;

// One step as shown, in one language.
struct IOSStorageChecklistStep {
    IOSStorageChecklistStepID id;
    IOSStorageChecklistActor actor;
    std::string title;
    std::string detail;
    std::string path;  // levels separated by " > "
    std::string safetyNote;
    std::string systemImage;
    IOSStorageChecklistStatus status = IOSStorageChecklistStatus::notStarted;

    friend bool operator==(const IOSStorageChecklistStep&, const IOSStorageChecklistStep&) = default;
};

// The checklist's texts in one language: Korean as written, every other language the English
// text through the translation lookup (each step field on its own).
class IOSStorageChecklistCopy {
public:
    explicit IOSStorageChecklistCopy(AppLanguage language) : language_(language) {}

    // The seven steps in canonical order, each with the map's status (not started when absent).
    std::vector<IOSStorageChecklistStep> steps(const IOSStorageChecklistStatuses& statuses) const;
    IOSStorageChecklistStep step(IOSStorageChecklistStepID id, IOSStorageChecklistStatus status) const;

    std::string actorName(IOSStorageChecklistActor actor) const;
    std::string statusName(IOSStorageChecklistStatus status) const;
    // `label` (as a rule a step title) followed by the word for its status.
    std::string statusPickerLabel(std::string_view label) const;
    std::string progress(int completed, int total) const;
    std::string title() const;
    std::string subtitle() const;
    std::string reset() const;
    std::string statusAccessibilityHint() const;

private:
    std::string text(std::string_view english, std::string_view korean) const;

    AppLanguage language_;
};

}  // namespace ZireviDU
