/*
 * Describes a seven-step storage guide as a constant table and builds its texts in one language. A
 * step's enum value is its row number, and the small lookup functions and the copy class read
 * their data through that row. Steps and statuses also convert to raw text and back, with unknown
 * text giving no value. The user's progress is not kept here: the caller hands in a map of
 * statuses, and steps merges it with the table in canonical order.
 */
#include "ZireviDU/Core/Home/IOSStorageChecklist.h"

#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"

#include <charconv>

namespace ZireviDU {
namespace {

// One language's wording of a step. English and Korean share this shape so that step can pair them
// field by field. The views point at string literals, which live as long as the program.
struct StepTexts {
    std::string_view title;
    std::string_view detail;
    std::string_view path;
    std::string_view safetyNote;
};

// Keeps what is the same in every language, the raw value, actor and symbol, apart from the two
// sets of texts. Rows are filled by position, so reordering these fields means reordering every
// row of the table below.
struct StepDefinition {
    std::string_view rawValue;
    IOSStorageChecklistActor actor;
    std::string_view systemImage;
    StepTexts english;
    StepTexts korean;
};

// Indexed by the step's position in the canonical order.
constexpr std::array<StepDefinition, 7> stepDefinitions{{
    {"iphoneStorageRecommendations",
     IOSStorageChecklistActor::appleSettings,
     "internaldrive",
     {"iPhone Storage recommendations",
      "Review Apple's storage recommendations and app-by-app usage before deleting anything.",
      "Settings > General > iPhone Storage",
      "Redozu only guides this step; it cannot delete arbitrary System Data."},
     {"iPhone 저장 공간 추천", "삭제하기 전에 Apple의 저장 공간 추천과 앱별 사용량을 직접 확인하세요.",
      "설정 > 일반 > iPhone 저장 공간",
      "Redozu는 이 단계로 이동하도록 안내만 하며 임의의 System Data를 삭제할 수 없습니다."}},
    {"offloadUnusedApps",
     IOSStorageChecklistActor::appleSettings,
     "iphone.and.arrow.forward",
     {"Offload unused apps", "Let iOS remove unused app binaries while keeping documents and data.",
      "Settings > Apps > App Store > Offload Unused Apps (or Settings > App Store on older iOS)",
      "Reinstalling may require a network connection and app availability."},
     {"사용하지 않는 앱 정리", "문서와 데이터는 유지하고 사용하지 않는 앱 본체만 iOS가 정리하도록 설정합니다.",
      "설정 > 앱 > App Store > 사용하지 않는 앱 정리(이전 iOS에서는 설정 > App Store)",
      "다시 설치할 때 네트워크 연결과 앱 제공 여부가 필요할 수 있습니다."}},
    {"photosReview",
     IOSStorageChecklistActor::appleApp,
     "photo.on.rectangle.angled",
     {"Photos review", "Review large videos and Recently Deleted items you no longer need.",
      "Photos app > Recently Deleted and large videos",
      "With iCloud Photos, deletions may affect all devices signed in to the same Apple Account."},
     {"사진 검토", "더 이상 필요 없는 대용량 비디오와 최근 삭제된 항목을 직접 확인하세요.",
      "사진 앱 > 최근 삭제된 항목 및 큰 비디오",
      "iCloud 사진을 사용 중이면 삭제가 같은 Apple 계정의 다른 기기에도 반영될 수 있습니다."}},
    {"messagesAttachments",
     IOSStorageChecklistActor::appleApp,
     "message",
     {"Messages attachments", "Review large photos, videos, or files from conversation details in Messages.",
      "Messages app > conversation details > attachments",
      "Messages in iCloud may remove deleted messages or attachments from other devices."},
     {"메시지 첨부 파일", "메시지 대화 세부 정보에서 큰 사진, 비디오, 파일을 직접 검토하세요.",
      "메시지 앱 > 대화 세부 정보 > 첨부 파일",
      "iCloud 메시지를 사용 중이면 삭제한 메시지나 첨부 파일이 다른 기기에서도 제거될 수 있습니다."}},
    {"messagesRetentionPolicy",
     IOSStorageChecklistActor::appleSettings,
     "clock.arrow.circlepath",
     {"Messages retention policy", "Choose whether older messages should be kept forever, 1 year, or 30 days.",
      "Settings > Apps > Messages > Keep Messages (or Settings > Messages on older iOS)",
      "Changing retention can remove conversations after the chosen period; choose deliberately."},
     {"메시지 보관 기간", "오래된 메시지를 계속 보관할지, 1년 또는 30일로 제한할지 직접 선택하세요.",
      "설정 > 앱 > 메시지 > 메시지 유지(이전 iOS에서는 설정 > 메시지)",
      "보관 기간을 바꾸면 선택한 기간이 지난 대화가 제거될 수 있으므로 신중히 선택하세요."}},
    {"safariWebsiteData",
     IOSStorageChecklistActor::appleSettings,
     "safari",
     {"Safari website data", "Clear Safari history and website data when you are ready.",
      "Settings > Apps > Safari > Clear History and Website Data (or Settings > Safari on older iOS)",
      "This may sign you out of websites or remove site data."},
     {"Safari 웹 사이트 데이터", "준비가 되었을 때 Safari 방문 기록과 웹 사이트 데이터를 지우세요.",
      "설정 > 앱 > Safari > 방문 기록 및 웹 사이트 데이터 지우기(이전 iOS에서는 설정 > Safari)",
      "웹 사이트에서 로그아웃되거나 사이트 데이터가 제거될 수 있습니다."}},
    {"redozuSandbox",
     IOSStorageChecklistActor::redozuSandbox,
     "app.badge",
     {"Redozu sandbox cache", "Scan and review cache or temporary files created by Redozu only.",
      "Redozu > This app sandbox > Scan App Cache",
      "Deleting remains explicit and permanent on iOS; review selected candidates first. This app sandbox cannot "
      "reach other apps' private caches or arbitrary System Data."},
     {"Redozu 샌드박스 캐시", "Redozu가 만든 캐시와 임시 파일만 스캔한 뒤 직접 확인하세요.",
      "Redozu > 이 앱의 샌드박스 > 앱 캐시 스캔",
      "iOS에서 삭제는 사용자가 명시적으로 실행하며 되돌릴 수 없습니다. 선택한 항목을 먼저 확인하세요. 이 앱의 "
      "샌드박스는 다른 앱의 비공개 캐시나 임의의 System Data에 접근할 수 없습니다."}},
}};

// Indexed by the enum value: appleApp is 1 and finds the second entry. The order here must follow
// the enum's declaration.
constexpr std::array<std::string_view, 3> actorRawValues{"appleSettings", "appleApp", "redozuSandbox"};
// Read in both directions, from status to text by index and from text to status by position, so a
// changed order would alter the meaning of both.
constexpr std::array<std::string_view, 3> statusRawValues{"notStarted", "reviewed", "done"};

// Turns the enum value straight into a row number. safariWebsiteData, for instance, has value 5
// and reads the sixth row. The access has no bounds check, so a new step needs its enumerator and
// its row at the same position, and the id must be one of the declared steps.
const StepDefinition& definition(IOSStorageChecklistStepID id)
{
    return stepDefinitions[static_cast<std::size_t>(id)];
}

}  // namespace

// The returned view points into the constant table, so callers may keep it without copying.
std::string_view rawValue(IOSStorageChecklistStepID id)
{
    return definition(id).rawValue;
}

std::string_view rawValue(IOSStorageChecklistActor actor)
{
    return actorRawValues[static_cast<std::size_t>(actor)];
}

std::string_view rawValue(IOSStorageChecklistStatus status)
{
    return statusRawValues[static_cast<std::size_t>(status)];
}

// The inverse of rawValue, done by comparing against each step in turn, which is cheap for seven
// entries. Text that differs in letter case, is empty or names no step gives nullopt, so the
// caller decides what to do with it.
std::optional<IOSStorageChecklistStepID> iOSStorageChecklistStepIDFromRawValue(std::string_view text)
{
    for (const auto id : iOSStorageChecklistCanonicalOrder) {
        if (rawValue(id) == text)
            return id;
    }
    return std::nullopt;
}

std::optional<IOSStorageChecklistStatus> iOSStorageChecklistStatusFromRawValue(std::string_view text)
{
    for (std::size_t index = 0; index < statusRawValues.size(); ++index) {
        // The position of the match is the enum value: "done" is found at index 2, which casts to
        // the status done.
        if (statusRawValues[index] == text)
            return static_cast<IOSStorageChecklistStatus>(index);
    }
    return std::nullopt;
}

IOSStorageChecklistActor iOSStorageChecklistActor(IOSStorageChecklistStepID id)
{
    return definition(id).actor;
}

std::string_view iOSStorageChecklistSystemImage(IOSStorageChecklistStepID id)
{
    return definition(id).systemImage;
}

// The single path for the fixed texts of this class. The order of the pair matters, English then
// Korean, and a RedozuCopy is made for each call from the stored language.
std::string IOSStorageChecklistCopy::text(std::string_view english, std::string_view korean) const
{
    return RedozuCopy(language_).text({english, korean});
}

// The table decides which steps appear and in what order; the map contributes only statuses. A map
// holding just photosReview as done still gives seven steps, the third done and the other six not
// started.
std::vector<IOSStorageChecklistStep> IOSStorageChecklistCopy::steps(const IOSStorageChecklistStatuses& statuses) const
{
    std::vector<IOSStorageChecklistStep> result;
    result.reserve(iOSStorageChecklistCanonicalOrder.size());
    for (const auto id : iOSStorageChecklistCanonicalOrder) {
        // Uses find because the map is const and a missing step must not be added to it, as the
        // index operator would do.
        const auto found = statuses.find(id);
        result.push_back(step(id, found == statuses.end() ? IOSStorageChecklistStatus::notStarted : found->second));
    }
    return result;
}

IOSStorageChecklistStep IOSStorageChecklistCopy::step(IOSStorageChecklistStepID id,
                                                      IOSStorageChecklistStatus status) const
{
    const StepDefinition& step = definition(id);
    // Filled by position in the field order of IOSStorageChecklistStep. Five of the values are
    // strings, so exchanging two of them would compile and show, say, the path as the detail. The
    // texts are owned by the result and do not depend on the table or this object.
    return {id,
            step.actor,
            text(step.english.title, step.korean.title),
            text(step.english.detail, step.korean.detail),
            text(step.english.path, step.korean.path),
            text(step.english.safetyNote, step.korean.safetyNote),
            std::string(step.systemImage),
            status};
}

std::string IOSStorageChecklistCopy::actorName(IOSStorageChecklistActor actor) const
{
    // The last actor leaves the switch and shares the final return, so each path returns a value.
    // With no default label, a compiler can warn when a new actor is not handled here.
    switch (actor) {
    case IOSStorageChecklistActor::appleSettings:
        return text("Apple Settings", "Apple 설정");
    case IOSStorageChecklistActor::appleApp:
        return text("Apple app", "Apple 앱");
    case IOSStorageChecklistActor::redozuSandbox:
        break;
    }
    return text("Redozu sandbox", "Redozu 샌드박스");
}

std::string IOSStorageChecklistCopy::statusName(IOSStorageChecklistStatus status) const
{
    // Built like actorName: done breaks out to the final return. A new status without its own case
    // would be shown as Done.
    switch (status) {
    case IOSStorageChecklistStatus::notStarted:
        return text("Not started", "미시작");
    case IOSStorageChecklistStatus::reviewed:
        return text("Reviewed", "검토함");
    case IOSStorageChecklistStatus::done:
        break;
    }
    return text("Done", "완료");
}

std::string IOSStorageChecklistCopy::statusPickerLabel(std::string_view label) const
{
    // Korean adds its word to the label as it stands. Other languages join first and look up the
    // whole phrase, such as "Photos review status", so the translation can put the words in its
    // own order.
    if (language_ == AppLanguage::korean)
        return std::string(label) + " 상태";
    return localizedEnglishCopy(language_, std::string(label) + " status");
}

std::string IOSStorageChecklistCopy::progress(int completed, int total) const
{
    // Korean names the total first, so the two numbers change places. With 3 of 7 completed it
    // reads "7개 중 3개 검토됨", and the English pattern gives "3 of 7 reviewed". Neither number is
    // checked against the other; the caller supplies a matching pair.
    if (language_ == AppLanguage::korean)
        return Platform::Text::decimal(total) + "개 중 " + Platform::Text::decimal(completed) + "개 검토됨";
    return EnglishCopy::format("{0} of {1} reviewed",
                               {TranslationArgument::count(completed), TranslationArgument::count(total)})
        .localized(language_);
}

std::string IOSStorageChecklistCopy::title() const
{
    return text("Safe iOS storage checklist", "안전한 iOS 저장 공간 체크리스트");
}

std::string IOSStorageChecklistCopy::subtitle() const
{
    // Draws the same line as the actors in the table: six steps belong to Apple's settings or
    // apps, and one, redozuSandbox, to this app.
    return text("Separate Apple Settings or first-party app steps from the only cleanup Redozu can perform: this "
                "app's own sandbox. It cannot reach other apps' private caches or arbitrary System Data.",
                "Apple 설정 앱이나 기본 앱에서 직접 확인할 항목과 Redozu가 처리할 수 있는 이 앱의 샌드박스 내부 항목을 "
                "분리해 보여줍니다. 다른 앱의 비공개 캐시나 임의의 System Data에는 접근할 수 없습니다.");
}

std::string IOSStorageChecklistCopy::reset() const
{
    return text("Reset checklist", "체크리스트 초기화");
}

std::string IOSStorageChecklistCopy::statusAccessibilityHint() const
{
    // Describes what the checklist's data model holds, a map from step to status with no paths or
    // sizes. Storing more than that would make this text untrue.
    return text("Stores only this guidance step status. It does not store files or device storage amounts.",
                "이 안내 단계의 진행 상태만 저장합니다. 파일이나 저장 공간 수치는 저장하지 않습니다.");
}

}  // namespace ZireviDU
