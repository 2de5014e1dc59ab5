/*
 * Composes the status item's captions, reminder lines and notification texts from a snapshot.
 * Figures are first turned into text by percent() and byteText(), then placed either in a Korean
 * sentence or in an English template that is localized as a whole. Notification bodies are built
 * from the same reminderDetail() lines that describe single reminders. Nothing is cached, so each
 * call reflects the snapshot it is given.
 */
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Copy/CopyValues.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"
#include "ZireviDU/Core/Localization/LocaleFormatting.h"


#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

namespace ZireviDU {

using namespace CopyValues;
using Kind = RedozuMenuBarReminder::Kind;

namespace {

constexpr std::string_view missingValue = "\u2014";


}  // namespace

std::string RedozuMenuBarStrings::percent(double fraction)
{
    // Tested first because std::clamp passes not-a-number through, and converting that to int is
    // undefined.
    if (!std::isfinite(fraction)) {
        return std::string(missingValue);
    }
    // Clamping bounds the result to three digits, which the eight-character buffer holds with room
    // to spare. A fraction of 0.125 becomes 12.5, then 13, and reads "13%".
    const double whole = std::round(std::clamp(fraction, 0.0, 1.0) * 100);
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<int>(whole)).ptr;
    return std::string(digits.data(), end) + "%";
}

// Meant for complete captions; sentences that carry figures go through EnglishCopy::format
// instead.
std::string RedozuMenuBarStrings::text(std::string_view english, std::string_view korean) const
{
    return RedozuCopy(language).text({english, korean});
}

// Byte figures in this class all pass through here, so a size has the same form in the storage
// lines and in a reminder.
std::string RedozuMenuBarStrings::byteText(std::int64_t bytes) const
{
    return CleanerCore::ByteSizeFormatter::string(bytes, rawValue(language));
}

std::string RedozuMenuBarStrings::compactStatus(const RedozuMenuBarStatusSnapshot& snapshot) const
{
    const std::string free = percent(snapshot.diskFreeFraction());
    // The snapshot does not clamp the CPU load, but percent() does: a load of 1.7 reads "100%".
    const std::string cpu = percent(snapshot.cpuLoadFraction());
    if (isKorean()) {
        return "여유 " + free + " · CPU " + cpu;
    }
    return EnglishCopy::format("Free {0} · CPU {1}", {shown(free), shown(cpu)}).localized(language);
}

std::string RedozuMenuBarStrings::updated(Platform::Date date) const
{
    const std::string time =
        LocaleFormatting::dateTime(date, locale(language), icu::DateFormat::kNone, icu::DateFormat::kShort);
    if (isKorean()) {
        return "최근 갱신 " + time;
    }
    return EnglishCopy::format("Updated {0}", {shown(time)}).localized(language);
}

std::string RedozuMenuBarStrings::storageValue(const RedozuMenuBarStatusSnapshot& snapshot) const
{
    const std::string bytes = byteText(snapshot.diskFreeBytes());
    // A sample without a disk size reads "0%" and not the dash, because its fraction is 0, which
    // is finite.
    const std::string free = percent(snapshot.diskFreeFraction());
    if (isKorean()) {
        return bytes + " · 여유 " + free;
    }
    return EnglishCopy::format("{0} · {1} free", {byteSize(bytes), shown(free)}).localized(language);
}

std::string RedozuMenuBarStrings::storageSubtitle(const RedozuMenuBarStatusSnapshot& snapshot) const
{
    const std::string used = byteText(snapshot.diskUsedBytes());
    const std::string total = byteText(snapshot.diskTotalBytes());
    if (isKorean()) {
        return used + " / " + total + " 사용";
    }
    return EnglishCopy::format("{0} / {1} used", {byteSize(used), byteSize(total)}).localized(language);
}

std::string RedozuMenuBarStrings::localizedThermalState(std::string_view state) const
{
    // The dashboard's own words, so the popover and the dashboard never name one state apart.
    return RedozuCopy(language).localizedThermalState(state);
}

// The figures come from the snapshot, since a reminder holds only its kind and severity. Pass the
// snapshot that raised the reminder, or the line may show values that contradict it. Severity does
// not change the wording.
std::string RedozuMenuBarStrings::reminderDetail(const RedozuMenuBarReminder& reminder,
                                                 const RedozuMenuBarStatusSnapshot& snapshot) const
{
    switch (reminder.kind) {
    case Kind::lowDiskSpace: {
        const std::string free = percent(snapshot.diskFreeFraction());
        const std::string bytes = byteText(snapshot.diskFreeBytes());
        if (isKorean()) {
            return "여유 공간 " + free + " · " + bytes + " 남음";
        }
        return EnglishCopy::format("Free space {0} · {1} left", {shown(free), byteSize(bytes)}).localized(language);
    }
    case Kind::highMemoryPressure:
        return text("High memory pressure · review running apps in Memory Analysis",
                    "메모리 압박 높음 · 메모리 분석에서 실행 중인 앱을 검토하세요");
    case Kind::thermalPressure: {
        const std::string state = localizedThermalState(snapshot.systemSnapshot.thermalState);
        if (isKorean()) {
            return "열 압박 " + state + " · 작업을 잠시 줄이세요";
        }
        return EnglishCopy::format("Thermal pressure {0} · pause heavy work", {shown(state)}).localized(language);
    }
    }
    // Reached only by a kind outside the enumerators; a new kind without a case would add an empty
    // detail to the notification body.
    return {};
}

std::string RedozuMenuBarStrings::reminderNotificationTitle(const std::vector<RedozuMenuBarReminder>& reminders) const
{
    // One critical reminder sets the title for the whole notification, wherever it stands in the
    // list. An empty list gets the milder title.
    const bool hasCritical = std::any_of(reminders.begin(), reminders.end(), [](const RedozuMenuBarReminder& reminder) {
        return reminder.severity == RedozuMenuBarReminder::Severity::critical;
    });
    if (hasCritical) {
        return text("Redozu Critical Status", "Redozu 긴급 상태");
    }
    return text("Redozu Needs Review", "Redozu 확인 필요");
}

std::string RedozuMenuBarStrings::reminderNotificationBody(const std::vector<RedozuMenuBarReminder>& reminders,
                                                           const RedozuMenuBarStatusSnapshot& snapshot) const
{
    std::vector<std::string> details;
    details.reserve(reminders.size());
    // Details keep the order of the reminders, so the policy's order of disk, memory, thermal
    // carries over to the sentence.
    for (const RedozuMenuBarReminder& reminder : reminders) {
        details.push_back(reminderDetail(reminder, snapshot));
    }
    std::string list = LocaleFormatting::conjunctiveList(details, locale(language));
    // Falls back to a plain separator when the locale's list formatting yields nothing. An empty
    // reminder list can reach this too.
    if (list.empty()) {
        list = joined(details, " · ");
    }
    if (isKorean()) {
        return list + " · 검토 알림일 뿐이며 정리를 실행하지 않습니다.";
    }
    // The details were already localized by reminderDetail(); only the sentence around them starts
    // out in English.
    return EnglishCopy::format("{0} · Review only; Redozu does not clean anything from notifications.", {shown(list)})
        .localized(language);
}

// The titles correspond to the sections chosen by reviewDestination(); change the two together so
// that a button names the place it opens.
std::string RedozuMenuBarStrings::triageReviewButtonTitle(Kind kind) const
{
    switch (kind) {
    case Kind::lowDiskSpace:
        return text("Review Cleanup", "정리할 항목 검토");
    case Kind::highMemoryPressure:
        return text("Open Memory Analysis", "메모리 분석 열기");
    case Kind::thermalPressure:
        return text("Review System Status", "시스템 상태 보기");
    }
    return {};
}

}  // namespace ZireviDU
