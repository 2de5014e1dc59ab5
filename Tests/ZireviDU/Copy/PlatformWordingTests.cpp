// Every text the interface can show on this desktop, in all eight languages, names what this
// build really does: no Finder, no System Settings, no Library folder, no Xcode. The catalogue's
// members (with the enumeration cases a Linux scan can produce), the texts written beside their
// Korean in the sources, the texts screens compose, the breadcrumbs, the toolbar and the string
// tables are read; the phone storage guide, which the dashboard never shows, is the one exception.
#include "InterfaceTexts.h"

#include "CleanerCore/Model/CleanupRecommendationReason.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "ZireviDU/Core/Dashboard/DashboardRouting.h"
#include "ZireviDU/Core/Dashboard/DashboardToolbarState.h"
#include "ZireviDU/Core/Home/HomeScreenCopy.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using namespace ZireviDU::CopyCatalogueCalls;
using namespace ZireviDU::InterfaceTexts;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupScanMode;

namespace {

// The macOS facilities, places and products a text must not send a Linux user to, in the eight
// languages' own forms. Each is a regular expression matched against the shown text.
const std::vector<std::string>& macOnlyWords()
{
    static const std::vector<std::string> words{
        // English, and the product names every language keeps.
        "Finder", "macOS", "\\bMac\\b", "System Settings", "System Preferences", "Privacy & Security",
        "Full Disk Access", "Files & Folders", "Activity Monitor", "App Store", "Library/", "~/Library",
        "Library folder", "Xcode", "Simulator", "iCloud", "Keychain", "Spotlight", "host_statistics", "\\bDock\\b",
        "menu bar", "security-scoped bookmark",
        // Korean.
        "파인더", "맥 ", "시스템 설정", "시스템 환경설정", "개인정보 보호 및 보안", "전체 디스크 접근", "파일 및 폴더",
        "활동 모니터", "키체인", "시뮬레이터", "메뉴 막대", "메뉴 바",
        // Japanese.
        "システム設定", "フルディスクアクセス", "アクティビティモニタ", "キーチェーン", "メニューバー",
        "プライバシーとセキュリティ", "シミュレータ",
        // Simplified and Traditional Chinese.
        "访达", "系统设置", "完全磁盘访问", "活动监视器", "钥匙串", "菜单栏", "隐私与安全性", "模拟器", "废纸篓", "系統設定",
        "完整磁碟取用", "活動監視器", "鑰匙圈", "選單列", "隱私權與安全性", "模擬器",
        // Spanish, French and German.
        "\\bAjustes\\b", "Acceso total al disco", "Monitor de Actividad", "Llavero", "barra de menús",
        "Réglages", "Accès complet au disque", "Moniteur d’activité", "Trousseau", "barre des menus",
        "Systemeinstellungen", "Festplattenvollzugriff", "Aktivitätsanzeige", "Schlüsselbund", "Menüleiste"};
    return words;
}

std::vector<std::string> macOnlyWordsIn(const std::string& text)
{
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> compiled;
        for (const std::string& word : macOnlyWords()) {
            compiled.emplace_back(word);
        }
        return compiled;
    }();
    std::vector<std::string> found;
    for (std::size_t index = 0; index < patterns.size(); ++index) {
        if (std::regex_search(text, patterns[index])) {
            found.push_back(macOnlyWords()[index]);
        }
    }
    return found;
}

// The phone storage guide's members: its page is never routed to on the desktop.
bool isPhoneGuideMember(const std::string& member)
{
    return member.starts_with("iOS") || member.starts_with("recommendedActions");
}

bool isPhoneGuideSource(const std::filesystem::path& file)
{
    return file.filename().string().starts_with("IOSStorageChecklist");
}

// A vector whose case is a cleanup category (or the recommendation reason or developer guidance
// of one) that no Linux location, the application's own folders or a custom folder can carry.
bool namesCategoryLinuxNeverFinds(const Vector& vector)
{
    const std::string kind = vector.caseName.substr(0, vector.caseName.find('/'));
    if (vector.member == "developerCleanupAdvisory") {
        return true;  // Xcode and simulator guidance: their categories have no Linux location
    }
    if (const auto category = CleanerCore::cleanupCategoryFromRawValue(kind)) {
        return !CleanerCore::StorageProfiles::isLinuxScanCategory(*category);
    }
    if (vector.member == "recommendationReason") {
        const auto& reasons = CleanerCore::RawValues<CleanerCore::CleanupRecommendationReason>::names;
        const auto position = std::find(reasons.begin(), reasons.end(), kind) - reasons.begin();
        return !CleanerCore::StorageProfiles::isLinuxScanCategory(static_cast<CleanupCategory>(position));
    }
    return false;
}

// The English texts of the members and cases above: written beside their Korean in the sources
// too, where they are read with the same exception.
const std::set<std::string>& unreachableEnglish()
{
    static const std::set<std::string> texts = [] {
        std::set<std::string> found;
        for (const Vector& vector : loadVectors()) {
            if (isPhoneGuideMember(vector.member) || namesCategoryLinuxNeverFinds(vector)) {
                found.insert(vector.english);
            }
        }
        return found;
    }();
    return texts;
}

struct Shown {
    std::string where;
    std::string text;
};

// Every text of the desktop interface in one language, each with where it comes from.
std::vector<Shown> shownTexts(AppLanguage language)
{
    std::vector<Shown> shown;
    const RedozuCopy copy(language);
    for (const Vector& vector : loadVectors()) {
        if (!isPhoneGuideMember(vector.member) && !namesCategoryLinuxNeverFinds(vector)) {
            shown.push_back({vector.member + " " + vector.caseName, call(copy, vector)});
        }
    }
    for (std::string& text : callMembersWithValues(copy)) {
        shown.push_back({"member with values", std::move(text)});
    }
    for (const SourceLiteral& literal : sourceLiterals()) {
        if (isPhoneGuideSource(literal.file) || unreachableEnglish().contains(literal.english)) {
            continue;
        }
        const std::string where = literal.file.filename().string() + ": " + literal.english;
        if (language == AppLanguage::korean) {
            shown.push_back({where, literal.korean.empty() ? literal.english : literal.korean});
        } else {
            shown.push_back({where, RedozuEnglishCopyTranslations::translate(withSampleCounts(literal.english), language)});
        }
    }
    for (const auto& composed : screenCompositions(false)) {
        shown.push_back({"composed: " + composed(AppLanguage::english), composed(language)});
    }
    for (const MacDashboardSection section : CleanerCore::allCases<MacDashboardSection>()) {
        if (section == MacDashboardSection::iosGuide) {
            continue;
        }
        for (const CleanupScanMode mode : CleanerCore::allCases<CleanupScanMode>()) {
            const FrameFolders folders{{"/home/a", "/home/a/.cache", "/home/a/.local/share"}, "~/Downloads"};
            shown.push_back({"breadcrumb", toolbarBreadcrumbLine(section, mode, language, folders)});
        }
    }
    for (const bool direct : {false, true}) {
        for (const bool granted : {false, true}) {
            for (const bool busy : {false, true}) {
                const DashboardToolbarState toolbar = dashboardToolbarState({direct, granted, busy}, language);
                if (toolbar.showsAccessButton) {
                    shown.push_back({"toolbar access", toolbar.accessTitle});
                }
                shown.push_back({"toolbar scan", toolbar.scanTitle});
                shown.push_back({"toolbar help", toolbar.scanHelp});
            }
        }
        const HomeScreenCopy home(language);
        shown.push_back({"onboarding access", home.onboardingAccessTitle(direct)});
        shown.push_back({"onboarding access", home.onboardingAccessBody(direct)});
        shown.push_back({"onboarding note", home.onboardingSkipNote(direct)});
        shown.push_back({"settings access", home.homeAccessStatusTitle(direct)});
    }
    const RedozuLocalizer localizer{language};
    for (const RedozuI18nKey key : allRedozuI18nKeys()) {
        shown.push_back({std::string(rawValue(key)), localizer.string(key, {"/01/02"})});
    }
    return shown;
}

TEST(PlatformWording, TheDetectorSeesMacOnlyWords)
{
    EXPECT_EQ(macOnlyWordsIn("Show in Finder"), std::vector<std::string>{"Finder"});
    EXPECT_EQ(macOnlyWordsIn("On Mac, default cleanup"), std::vector<std::string>{"\\bMac\\b"});
    EXPECT_TRUE(macOnlyWordsIn("MacInsightsViewModel · Machine").empty());
    EXPECT_FALSE(macOnlyWordsIn("~/Library/Caches").empty());
    EXPECT_FALSE(macOnlyWordsIn("システム設定を開く").empty());
    EXPECT_TRUE(macOnlyWordsIn("Show in File Manager · ~/.cache · /proc/meminfo").empty());
    // Each source gives texts: a source that silently stopped reading would pass anything.
    const std::vector<Shown> english = shownTexts(AppLanguage::english);
    EXPECT_GT(english.size(), 1000u);
}

TEST(PlatformWording, NoShownTextNamesAMacOnlyFacilityInAnyLanguage)
{
    for (const AppLanguage language : allAppLanguages()) {
        for (const Shown& shown : shownTexts(language)) {
            const std::vector<std::string> words = macOnlyWordsIn(shown.text);
            if (!words.empty()) {
                ADD_FAILURE() << rawValue(language) << " | " << shown.where << " | " << readable(shown.text) << " | "
                              << words.front();
            }
        }
    }
}

// The interface speaks to the person one way in each language: formally where the language
// makes the choice (Sie, usted, vous, 您), so that no screen switches to the familiar form.
TEST(PlatformWording, EachLanguageAddressesThePersonInOneRegister)
{
    // A word alone: std::regex takes the bytes of an accented letter for word boundaries.
    const auto words = [](const std::string& alternatives) {
        return std::regex("(^|[\\s(«„¿¡])(" + alternatives + ")(?=[\\s,.;:!?)»“]|$)");
    };
    const std::vector<std::pair<AppLanguage, std::regex>> familiarForms{
        {AppLanguage::german, words("[Dd]u|[Dd]ein|[Dd]eine|[Dd]einen|[Dd]einem|[Dd]einer|[Dd]ir|[Dd]ich|kannst|hast|Wähle")},
        {AppLanguage::spanish, words("[Tt]u|[Tt]us|puedes|has|[Ee]lige|quieres")},
        {AppLanguage::french, words("[Tt]u|[Tt]on|[Tt]es|peux|[Cc]hoisis")},
        {AppLanguage::simplifiedChinese, std::regex("你")},
        {AppLanguage::traditionalChinese, std::regex("你")},
    };
    for (const auto& [language, familiar] : familiarForms) {
        for (const Shown& shown : shownTexts(language)) {
            if (std::regex_search(shown.text, familiar)) {
                ADD_FAILURE() << rawValue(language) << " | " << shown.where << " | " << readable(shown.text);
            }
        }
    }
}

// The texts that name where the scan looks and what it never touches come from the tables the
// scan and the no-touch rule use.
TEST(PlatformWording, LocationTextsNameWhatTheScanAndTheNoTouchRuleHold)
{
    const FrameFolders folders{{"/home/a", "/home/a/.cache", "/home/a/.local/share"}, std::nullopt};
    const std::string standard = breadcrumb(MacDashboardSection::cleanup, CleanupScanMode::standard, AppLanguage::german, folders);
    EXPECT_EQ(standard, "~/.cache");
    const std::string aggressive =
        breadcrumb(MacDashboardSection::cleanup, CleanupScanMode::aggressive, AppLanguage::japanese, folders);
    EXPECT_EQ(aggressive, "~/.cache · ~/.var/app/*/cache");
    const std::string direct = breadcrumb(MacDashboardSection::cleanup, CleanupScanMode::direct, AppLanguage::english, folders);
    for (const std::string& folder : CleanerCore::StorageProfiles::linuxDescribedLocations(CleanupScanMode::direct, folders.scan)) {
        EXPECT_NE(direct.find(folder), std::string::npos) << folder;
    }

    // Every secret store of the no-touch table is named where the sidebar and Settings describe
    // protected places, and each named place is one the rule really protects.
    const std::string sidebar = frameText(AppLanguage::english, FrameCopy::trustBody);
    const std::string policy = HomeScreenCopy(AppLanguage::english).shown(HomeTexts::policyRows[4]);
    for (const std::string_view store : CleanerCore::NoTouchPathPolicy::secretStoreComponents) {
        EXPECT_NE(policy.find("~/" + std::string(store)), std::string::npos) << store;
    }
    for (const char* named : {".ssh", ".gnupg", ".password-store", ".thunderbird", ".local/share/keyrings",
                              ".local/share/evolution/mail", ".local/share/Trash"}) {
        EXPECT_TRUE(CleanerCore::NoTouchPathPolicy::isNoTouchPath("/home/a/" + std::string(named))) << named;
    }
    for (const char* named : {"~/.ssh", "~/.gnupg", "~/.password-store"}) {
        EXPECT_NE(sidebar.find(named), std::string::npos) << named;
    }
}

}  // namespace
