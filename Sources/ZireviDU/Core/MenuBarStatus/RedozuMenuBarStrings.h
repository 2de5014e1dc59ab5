#pragma once

#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarReminder.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStatusSnapshot.h"

#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

namespace ZireviDU {

// The texts of the status item and its notifications that carry a value or depend on a
// reminder, in one language. Korean texts are written out; every other language fills the
// values into the English text and translates the whole. Percentages and the missing-value dash
// are never translated. Cheap to make; holds nothing but the language.
class RedozuMenuBarStrings {
public:
    explicit RedozuMenuBarStrings(AppLanguage language) : language(language) {}

    AppLanguage language;

    // Whole percent, halves away from zero, clamped to 0...100; "—" for a value that is not finite.
    static std::string percent(double fraction);

    std::string compactStatus(const RedozuMenuBarStatusSnapshot& snapshot) const;
    // The time of day in the short style of the interface language's locale ("14:05" in German,
    // "2:05 PM" in English), so the sentence and its time read in one language.
    std::string updated(Platform::Date date) const;
    std::string storageValue(const RedozuMenuBarStatusSnapshot& snapshot) const;
    std::string storageSubtitle(const RedozuMenuBarStatusSnapshot& snapshot) const;
    // The four known states by name; any other text is shown as it is ("알 수 없음" in Korean).
    std::string localizedThermalState(std::string_view state) const;
    std::string reminderDetail(const RedozuMenuBarReminder& reminder, const RedozuMenuBarStatusSnapshot& snapshot) const;
    std::string reminderNotificationTitle(const std::vector<RedozuMenuBarReminder>& reminders) const;
    std::string reminderNotificationBody(const std::vector<RedozuMenuBarReminder>& reminders,
                                         const RedozuMenuBarStatusSnapshot& snapshot) const;
    std::string triageReviewButtonTitle(RedozuMenuBarReminder::Kind kind) const;

    // Fixed captions of the popover and its panels: the Korean literal, or the English one
    // translated.
    std::string text(std::string_view english, std::string_view korean) const;

private:
    bool isKorean() const { return language == AppLanguage::korean; }
    std::string byteText(std::int64_t bytes) const;
};

}  // namespace ZireviDU
