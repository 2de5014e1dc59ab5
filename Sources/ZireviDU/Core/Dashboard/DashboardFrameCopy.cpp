/*
 * Builds the wording around the dashboard's content: the sidebar's labelled groups and the
 * toolbar's title and subtitle line. toolbarBreadcrumbLine gets its subtitle from breadcrumb,
 * which uses either the folders passed in or the word pairs of breadcrumbCopy, resolved for the
 * language by frameText. The sidebar groups hold untranslated CopyText pairs, so one list serves
 * every language. That list is the only state kept here; it is built on first use and then shared
 * read-only.
 */
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"

#include "CleanerCore/Scanning/StorageProfiles.h"

#include <algorithm>
#include <string_view>

namespace ZireviDU {

std::string frameText(AppLanguage language, CopyText copy)
{
    return RedozuCopy(language).text(copy);
}

const std::vector<DashboardSidebarGroup>& dashboardSidebarGroups()
{
    static const std::vector<DashboardSidebarGroup> groups = [] {
        // The three primary sections plus the heatmap make four rows. The other four members of
        // sidebarAdvanced are spelled out in the second group, so a section added to that array
        // does not appear in the sidebar until it is listed here too.
        std::vector<MacDashboardSection> workspace(sidebarPrimary.begin(), sidebarPrimary.end());
        workspace.push_back(MacDashboardSection::heatmap);
        return std::vector<DashboardSidebarGroup>{
            {FrameCopy::workspaceGroup, workspace},
            {FrameCopy::itemsToReviewGroup,
             {MacDashboardSection::largeFiles, MacDashboardSection::downloads, MacDashboardSection::duplicates,
              MacDashboardSection::security}},
            {FrameCopy::safetyGroup, std::vector<MacDashboardSection>(sidebarFooter.begin(), sidebarFooter.end())},
        };
    }();
    return groups;
}

namespace {

CopyText breadcrumbCopy(MacDashboardSection section)
{
    using S = MacDashboardSection;
    // There is no default, so a compiler that checks enum switches can point out a section without
    // a subtitle.
    switch (section) {
    case S::dashboard: return {"host overview", "상태 요약"};
    case S::cleanup: break;  // the scan table's own folders, below
    case S::reviewEvidence: return {"review cadence · evidence timeline", "검토 주기·변화 기록"};
    case S::heatmap: return {"~/ user roots", "홈 폴더 주요 영역"};
    case S::largeFiles: return {"≥ 100 MB · home directory", "100MB 이상 파일"};
    case S::downloads: return {"", "다운로드 폴더"};  // else the downloads folder itself, below
    case S::duplicates: return {"SHA-256 · ≥ 20 MB", "중복 항목 분석"};
    case S::security: return {"review patterns", "설치 파일·스크립트 검토"};  // else after the downloads folder
    case S::system: return {"/proc · /sys · kernel figures", "공개 시스템 상태 지표"};
    case S::cpuAnalysis: return {"CPU load · trend analysis", "CPU 부하·추세 분석"};
    case S::memoryAnalysis: return {"memory usage · pressure analysis", "메모리 사용·압박 분석"};
    case S::iosGuide: return {"iOS sandbox · supported paths", "iOS에서 가능한 정리 범위"};
    case S::settings: return {"preferences · safety policy", "설정·안전 정책"};
    }
    return {"", ""};
}

}  // namespace

std::string breadcrumb(MacDashboardSection section, CleanerCore::CleanupScanMode scanMode, AppLanguage language,
                       const FrameFolders& folders)
{
    // Folder names read the same in every language; the list names what the scan of this mode walks.
    if (section == MacDashboardSection::cleanup) {
        // The separator goes before every folder but the first: a, b, c becomes "a · b · c". An
        // empty list gives an empty line, and the toolbar then shows the title alone.
        std::string line;
        for (const std::string& folder : CleanerCore::StorageProfiles::linuxDescribedLocations(scanMode, folders.scan)) {
            line += (line.empty() ? "" : " · ") + folder;
        }
        return line;
    }
    // The folder the downloads list and the installer review read, named as it is on disk; Korean
    // says in words what they review.
    const std::string folder = language == AppLanguage::korean ? std::string() : folders.downloads.value_or("");
    // With no folder, in Korean or when the downloads folder is switched off, this falls through
    // to the word pair.
    if (section == MacDashboardSection::downloads && !folder.empty()) {
        return folder;
    }
    const std::string words = frameText(language, breadcrumbCopy(section));
    if (section == MacDashboardSection::security && !folder.empty()) {
        return folder + " · " + words;
    }
    return words;
}

namespace {

std::string_view trimmed(std::string_view text)
{
    // Text of spaces alone must return early, since there is no last character to measure to. For
    // "  ab " first is 2 and the last non-space is 3, so two characters are kept.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool sameWords(std::string_view left, std::string_view right)
{
    // Folds only ASCII letters; accented letters must match byte for byte. Comparing sizes first
    // keeps std::equal from reading past the end of right.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

std::string toolbarBreadcrumbLine(MacDashboardSection section, CleanerCore::CleanupScanMode scanMode,
                                  AppLanguage language, const FrameFolders& folders)
{
    const std::string title = RedozuCopy(language).macDashboardSectionTitle(section);
    const std::string subtitle = breadcrumb(section, scanMode, language, folders);
    // A breadcrumb that opens with the section's own name (German "Einstellungen · …" under
    // "Einstellungen") says it once.
    static constexpr std::string_view separator = "·";
    // A view into subtitle, which has to stay alive and unchanged until the return copies the
    // rest.
    std::string_view rest = subtitle;
    // Only the part before the first dot is compared. Title "Settings" with "settings · safety
    // policy" leaves "safety policy". The skip uses separator.size() because the dot is more than
    // one byte in UTF-8.
    if (const auto at = rest.find(separator); at != std::string_view::npos && sameWords(trimmed(rest.substr(0, at)), title)) {
        rest = trimmed(rest.substr(at + separator.size()));
    } else if (sameWords(trimmed(rest), title)) {
        rest = {};
    }
    return rest.empty() ? title : title + " · " + std::string(rest);
}

}  // namespace ZireviDU
