/*
 * Picks the wording for the home page, onboarding, access banner and settings diagnostics from a
 * few facts: the direct flag, a skipped-item count and whether custom folders are included. With
 * direct set, the texts come as pairs from HomeTexts and go through shown; otherwise the catalogue
 * supplies finished strings. Symbol names bypass both, since they do not depend on the language.
 * The methods are const or static and keep nothing between calls, so they can be called in any
 * order.
 */
#include "ZireviDU/Core/Home/HomeScreenCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"

namespace ZireviDU {
namespace {

// Takes whole pairs as arguments because braced lists cannot be operands of the conditional
// operator. Both pairs are built before one is picked.
CopyText choose(bool condition, CopyText yes, CopyText no)
{
    return condition ? yes : no;
}

}  // namespace

std::string HomeScreenCopy::shown(CopyText text) const
{
    return catalogue.text(text);
}

std::string HomeScreenCopy::policyRow(std::size_t index, std::string_view cacheFolder) const
{
    // The index must be below 6, as the array is read without a bounds check. The folder is passed
    // whichever row is asked for, but it matters for index 2, cacheScopeRule, which names it.
    return catalogue.format(HomeTexts::policyRows[index], {TranslationArgument::path(std::string(cacheFolder))});
}

std::string_view HomeScreenCopy::onboardingPrimarySymbol(const MacAccessPolicy& policy)
{
    // The two tests are joined before the conditional applies, so either one gives the clockwise
    // arrow; with both false the open lock is returned.
    return policy.supportsDirectDistributionScans || policy.hasHomeAccessBookmark ? "arrow.clockwise" : "lock.open";
}

std::string HomeScreenCopy::onboardingAccessTitle(bool direct) const
{
    return direct ? shown(HomeTexts::directAccessTitle) : catalogue.macOnboardingAccessTitle();
}

std::string HomeScreenCopy::onboardingAccessBody(bool direct) const
{
    return direct ? shown(HomeTexts::directAccessBody) : catalogue.macOnboardingAccessBody();
}

std::string_view HomeScreenCopy::onboardingAccessSymbol(bool direct)
{
    return direct ? "externaldrive.badge.gearshape" : "folder.badge.gearshape";
}

std::string HomeScreenCopy::onboardingSkipNote(bool direct) const
{
    return direct ? shown(HomeTexts::directSkipNote) : catalogue.macOnboardingSkipCaption();
}

std::string HomeScreenCopy::bannerTitle() const
{
    return catalogue.homeAccessOnboardingTitle();
}

std::string HomeScreenCopy::bannerBody() const
{
    return catalogue.homeAccessOnboardingMessage();
}

std::string HomeScreenCopy::bannerButton() const
{
    return catalogue.homeAccessGrantButton();
}

std::string_view HomeScreenCopy::bannerSymbol()
{
    return "lock.fill";
}

std::string HomeScreenCopy::homeAccessStatusTitle(bool direct) const
{
    // Without direct this is the same string as bannerTitle, so the status and the banner read
    // alike.
    return direct ? shown(HomeTexts::accountAccessTitle) : catalogue.homeAccessOnboardingTitle();
}

std::string HomeScreenCopy::settingsAccessDiagnosticsTitle(std::int64_t skippedCount, bool includesCustomFolders) const
{
    // A positive count wins over includesCustomFolders; zero and negative counts fall through.
    // settingsAccessDiagnosticsBody tests in the same order, so title and body describe the same
    // case.
    if (skippedCount > 0)
        return shown({"Latest Scan Access Evidence", "최근 스캔의 접근 진단"});
    return shown(choose(includesCustomFolders, {"Custom Folder Access Guidance", "사용자 지정 폴더 접근 안내"},
                        {"Access Guidance", "접근 안내"}));
}

std::string HomeScreenCopy::settingsAccessDiagnosticsBody(std::int64_t skippedCount, bool includesCustomFolders) const
{
    if (skippedCount > 0) {
        const CopyText pattern{
            "The latest scans found {0} permission-related skipped items. Sample paths are path-specific evidence; "
            "Redozu cannot grant access automatically, and this evidence does not guarantee current or future "
            "access. Review the example paths, adjust the folders' permissions yourself, then scan again.",
            "최근 스캔에서 접근 권한 때문에 건너뛴 항목 {0}개를 찾았습니다. 예시 경로는 참고용이며, Redozu는 접근 "
            "권한을 자동으로 부여할 수 없습니다. 이 안내는 현재 또는 이후 접근을 보장하지 않습니다. 필요한 권한을 "
            "직접 조정한 뒤 다시 스캔하세요."};
        // The pattern is chosen by language before the count is filled in. For Korean, english()
        // therefore reads back the filled Korean pattern; other languages send the filled English
        // text through localized.
        const auto filled = EnglishCopy::format(language == AppLanguage::korean ? pattern.korean : pattern.english,
                                                {CopyValues::count(skippedCount)});
        return language == AppLanguage::korean ? filled.english() : filled.localized(language);
    }
    return shown(choose(
        includesCustomFolders,
        {"Custom folders depend on stored folder bookmarks and do not broaden access beyond folders you "
         "added. Redozu cannot grant access automatically. If scan results look empty, re-add the folder or check its "
         "permissions yourself, then scan again.",
         "사용자 지정 폴더는 사용자가 추가한 폴더 권한으로만 읽으며, 그 범위를 넘지 않습니다. Redozu는 접근 권한을 "
         "자동으로 부여할 수 없습니다. 스캔 결과가 비어 있으면 폴더를 다시 추가하거나 폴더 권한을 직접 확인한 뒤 "
         "다시 스캔하세요."},
        {"No latest-scan access diagnosis is available. Redozu cannot grant access automatically. If results do not "
         "match expectations, review path-specific evidence and the folders' permissions yourself, then scan again.",
         "최근 스캔의 접근 권한 기록이 없습니다. Redozu는 접근 권한을 자동으로 부여할 수 없습니다. 결과가 예상과 "
         "다르면 예시 경로와 제외 이유를 확인하고, 폴더 권한을 직접 확인한 뒤 다시 스캔하세요."}));
}

}  // namespace ZireviDU
