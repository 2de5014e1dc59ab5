/*
 * Checks the texts the menu bar shows for a snapshot and its reminders. Most expectations are
 * written out in English and Korean, whose wording the strings class carries as a pair, while
 * other languages are compared with the shared translation table or the dashboard's copy.
 * Percentages, byte sizes and clock times are compared character by character, including the
 * no-break spaces. The time test changes process-wide ICU defaults and has to put them back.
 */
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"

#include "MenuBarStatusFixtures.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <limits>
#include <memory>
#include <utility>

using namespace ZireviDU;
using MenuBarStatusFixtures::sample;
using Kind = RedozuMenuBarReminder::Kind;
using Severity = RedozuMenuBarReminder::Severity;

namespace {

// These objects are shared by the tests below and are const, so no test can affect another through
// them.
const RedozuMenuBarStrings english(AppLanguage::english);
const RedozuMenuBarStrings korean(AppLanguage::korean);
const RedozuMenuBarReminder lowDisk{Kind::lowDiskSpace, Severity::warning};
const RedozuMenuBarReminder memory{Kind::highMemoryPressure, Severity::warning};
const RedozuMenuBarReminder thermalCritical{Kind::thermalPressure, Severity::critical};

}  // namespace

TEST(RedozuMenuBarStringsTests, PercentRoundsHalvesAwayFromZero)
{
    struct Case {
        double fraction;
        const char* text;
    };
    // The fraction is scaled to percent, then rounded: 0.125 is 12.5 and gives 13, where rounding
    // to even would give 12, and 0.0049 is 0.49 and gives 0. Finite values outside 0 to 1 are
    // clamped, but NaN and both infinities show a dash, since no number would be true for them.
    const Case cases[] = {
        {0.125, "13%"}, {0.424, "42%"}, {0.005, "1%"}, {0.0049, "0%"}, {1.7, "100%"}, {-0.2, "0%"}, {1, "100%"},
        {std::numeric_limits<double>::quiet_NaN(), "\u2014"},
        {std::numeric_limits<double>::infinity(), "\u2014"},
        {-std::numeric_limits<double>::infinity(), "\u2014"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedozuMenuBarStrings::percent(c.fraction), c.text) << c.fraction;
    }
}

TEST(RedozuMenuBarStringsTests, StatusAndStorageLines)
{
    // Sizes count in steps of 1024: 268435456 bytes are 256 MB, and the remaining three quarters
    // are 768 MB. English puts a no-break space between number and unit, Korean puts nothing, so
    // an ordinary space in an expected text would fail.
    auto snapshot = sample(1073741824, 268435456);  // 1 GB, a quarter free
    EXPECT_EQ(english.compactStatus(snapshot), "Free 25% · CPU 25%");
    EXPECT_EQ(korean.compactStatus(snapshot), "여유 25% · CPU 25%");
    EXPECT_EQ(english.storageValue(snapshot), "256\u00A0MB · 25% free");
    EXPECT_EQ(korean.storageValue(snapshot), "256MB · 여유 25%");
    EXPECT_EQ(english.storageSubtitle(snapshot), "768\u00A0MB / 1\u00A0GB used");
    EXPECT_EQ(korean.storageSubtitle(snapshot), "768MB / 1GB 사용");

    // An unreadable CPU load turns into a dash on its own; the disk half of the line stays.
    snapshot.systemSnapshot.normalizedCPULoad = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(english.compactStatus(snapshot), "Free 25% · CPU \u2014");

    // With no total the free fraction is 0, a finite number, so the line says 0% and not a dash.
    const auto empty = sample(0, 0);
    EXPECT_EQ(english.storageValue(empty), "0\u00A0bytes · 0% free");
    EXPECT_EQ(english.storageSubtitle(empty), "0\u00A0bytes / 0\u00A0bytes used");
}

TEST(RedozuMenuBarStringsTests, ThermalStateNames)
{
    struct Case {
        const char* state;
        const char* english;
        const char* korean;
    };
    // The last row shows the fallback: a state that matches no known name by exact case is passed
    // through unchanged in English, while Korean gives the same text as for "Unknown".
    const Case cases[] = {
        {"Nominal", "Nominal", "정상"}, {"Fair", "Fair", "보통"},        {"Serious", "Serious", "높음"},
        {"Critical", "Critical", "위험"}, {"Unknown", "Unknown", "알 수 없음"}, {"critical", "critical", "알 수 없음"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english.localizedThermalState(c.state), c.english) << c.state;
        EXPECT_EQ(korean.localizedThermalState(c.state), c.korean) << c.state;
    }
}

TEST(RedozuMenuBarStringsTests, ThermalStateNamesAreTheDashboardsInEveryLanguage)
{
    // The menu bar and the dashboard show the same state side by side, so a name changed in one
    // place must change in the other for all languages.
    for (const AppLanguage language : allAppLanguages()) {
        const RedozuCopy dashboard(language);
        for (const char* state : {"Nominal", "Fair", "Serious", "Critical", "Unknown"}) {
            EXPECT_EQ(RedozuMenuBarStrings(language).localizedThermalState(state),
                      dashboard.localizedThermalState(state))
                << rawValue(language) << " " << state;
        }
    }
    // The loop above would also pass if both sides fell back to English; this fixed French word
    // rules that out.
    EXPECT_EQ(RedozuMenuBarStrings(AppLanguage::french).localizedThermalState("Unknown"), "Inconnu");
}

TEST(RedozuMenuBarStringsTests, ReminderDetailsAndButtons)
{
    // 53687091 is a twentieth of 1073741824, rounded down. It shows as 5%, and dividing it by
    // 1048576 gives the 51.2 MB in the texts.
    const auto snapshot = sample(1073741824, 53687091, "High", "Critical");  // 5% free
    EXPECT_EQ(english.reminderDetail(lowDisk, snapshot), "Free space 5% · 51.2\u00A0MB left");
    EXPECT_EQ(korean.reminderDetail(lowDisk, snapshot), "여유 공간 5% · 51.2MB 남음");
    EXPECT_EQ(english.reminderDetail(memory, snapshot), "High memory pressure · review running apps in Memory Analysis");
    EXPECT_EQ(english.reminderDetail(thermalCritical, snapshot), "Thermal pressure Critical · pause heavy work");
    EXPECT_EQ(korean.reminderDetail(thermalCritical, snapshot), "열 압박 위험 · 작업을 잠시 줄이세요");
    // The severity does not change the text.
    EXPECT_EQ(english.reminderDetail({Kind::thermalPressure, Severity::warning}, snapshot),
              english.reminderDetail(thermalCritical, snapshot));

    EXPECT_EQ(english.triageReviewButtonTitle(Kind::lowDiskSpace), "Review Cleanup");
    EXPECT_EQ(english.triageReviewButtonTitle(Kind::highMemoryPressure), "Open Memory Analysis");
    EXPECT_EQ(english.triageReviewButtonTitle(Kind::thermalPressure), "Review System Status");
    EXPECT_EQ(korean.triageReviewButtonTitle(Kind::lowDiskSpace), "정리할 항목 검토");
    EXPECT_EQ(korean.triageReviewButtonTitle(Kind::highMemoryPressure), "메모리 분석 열기");
    EXPECT_EQ(korean.triageReviewButtonTitle(Kind::thermalPressure), "시스템 상태 보기");
}

TEST(RedozuMenuBarStringsTests, NotificationTitleAndBody)
{
    // One critical reminder anywhere in the list decides the title, so both orders give the same
    // result. An empty list gets the ordinary title.
    EXPECT_EQ(english.reminderNotificationTitle({lowDisk, thermalCritical}), "Redozu Critical Status");
    EXPECT_EQ(english.reminderNotificationTitle({thermalCritical, lowDisk}), "Redozu Critical Status");
    EXPECT_EQ(english.reminderNotificationTitle({lowDisk, memory}), "Redozu Needs Review");
    EXPECT_EQ(english.reminderNotificationTitle({}), "Redozu Needs Review");
    EXPECT_EQ(korean.reminderNotificationTitle({thermalCritical}), "Redozu 긴급 상태");
    EXPECT_EQ(korean.reminderNotificationTitle({memory}), "Redozu 확인 필요");

    // The body joins the details of the reminders it is given with "and", then adds the closing
    // sentence once. The snapshot supplies the figures, but it does not add reminders of its own.
    const auto snapshot = sample(1073741824, 53687091, "High");
    EXPECT_EQ(english.reminderNotificationBody({lowDisk}, snapshot),
              "Free space 5% · 51.2\u00A0MB left · Review only; Redozu does not clean anything from notifications.");
    EXPECT_EQ(english.reminderNotificationBody({lowDisk, memory}, snapshot),
              "Free space 5% · 51.2\u00A0MB left and High memory pressure · review running apps in Memory Analysis"
              " · Review only; Redozu does not clean anything from notifications.");
    EXPECT_EQ(korean.reminderNotificationBody({lowDisk}, snapshot),
              "여유 공간 5% · 51.2MB 남음 · 검토 알림일 뿐이며 정리를 실행하지 않습니다.");
}

// The time reads as the interface language writes it, whatever the system's locale: a German
// sentence never carries "2:05 PM".
TEST(RedozuMenuBarStringsTests, UpdateTimeReadsInTheInterfaceLanguage)
{
    // createDefault returns a copy that the caller owns, and adoptDefault takes ownership of what
    // it receives. The copy is therefore kept here and released back to ICU at the end. The checks
    // in between use EXPECT, so a failed row still reaches the restoring lines.
    std::unique_ptr<icu::TimeZone> systemZone(icu::TimeZone::createDefault());
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
    const icu::Locale systemLocale = icu::Locale::getDefault();
    // ICU calls do nothing when handed a status that already holds an error, so it has to start at
    // zero.
    UErrorCode status = U_ZERO_ERROR;
    // With the system locale fixed to US English, a row such as the German one fails if the
    // formatter takes the system's clock style instead of the interface language's.
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    const Platform::Date afternoon = Platform::Date::fromUnixSeconds(1'765'721'100);  // 14 Dec 2025, 14:05 UTC
    // The hour style belongs to the language: Korean, English and traditional Chinese use 12 hours
    // with their own word for the afternoon, the others 24. English has a narrow no-break space,
    // U+202F, before PM.
    const std::pair<AppLanguage, std::string> cases[] = {
        {AppLanguage::korean, "최근 갱신 오후 2:05"},
        {AppLanguage::english, "Updated 2:05\u202FPM"},
        {AppLanguage::japanese, "14:05 に更新"},
        {AppLanguage::simplifiedChinese, "更新于 14:05"},
        {AppLanguage::traditionalChinese, "更新於 下午2:05"},
        {AppLanguage::spanish, "Actualizado a las 14:05"},
        {AppLanguage::french, "Mis à jour à 14:05"},
        {AppLanguage::german, "Aktualisiert um 14:05"},
    };
    for (const auto& [language, expected] : cases) {
        EXPECT_EQ(RedozuMenuBarStrings(language).updated(afternoon), expected) << rawValue(language);
    }
    icu::Locale::setDefault(systemLocale, status);
    icu::TimeZone::adoptDefault(systemZone.release());
}

TEST(RedozuMenuBarStringsTests, TableLanguagesTranslateTheEnglishText)
{
    const RedozuMenuBarStrings japanese(AppLanguage::japanese);
    // The arguments are the English and the Korean text. Japanese must use the English one as its
    // key into the table and ignore the Korean one.
    const std::string title = japanese.text("Quick Triage", "빠른 상태 확인");
    EXPECT_EQ(title, localizedEnglishCopy(AppLanguage::japanese, "Quick Triage"));
    // A lookup that finds nothing could hand back the English text and satisfy the check above, so
    // the result must also differ from it.
    EXPECT_NE(title, "Quick Triage");
    EXPECT_EQ(japanese.triageReviewButtonTitle(Kind::lowDiskSpace),
              localizedEnglishCopy(AppLanguage::japanese, "Review Cleanup"));
    EXPECT_EQ(RedozuMenuBarStrings::percent(0.5), "50%");  // percentages are never translated
}
