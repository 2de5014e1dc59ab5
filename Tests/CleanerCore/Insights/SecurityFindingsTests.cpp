/*
 * Checks how files are classed as security findings from their names and how the resulting list is
 * cut and ordered. The first test sends bare URLs through the detail and priority functions, one
 * table row per name. The second builds records in memory and runs the full selection, which works
 * in two stages: priority decides which records survive the limit, then size orders the survivors.
 * The two tests share no state, and the expected values in the second rest on the priorities fixed
 * by the first.
 */
#include "CleanerCore/Insights/SecurityFindings.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using Platform::FileURL;

namespace {

// Records of files that do not exist: the findings then carry no identity.
FileRecord recordAt(const std::string& path, std::int64_t size)
{
    // The one size fills both size fields, so the expected sizes below hold whichever of the two
    // the findings report.
    return FileRecord{FileURL::fileURLWithPath("/nonexistent-fixture/" + path), size, size, std::nullopt, false};
}

}  // namespace

TEST(SecurityFindingsTests, DetailAndPriorityFromTheNameAlone)
{
    struct Case {
        const char* name;
        // Empty means the name raises no finding. Priority cannot show this, since a suspicious
        // filename and a plain one both give 1, so each row states both values.
        std::optional<std::string> detail;
        int priority;
    };
    // A misleading name outranks its extension: the ".sh" row with a direction override gives 5,
    // not the 3 of a script. A known extension, in any letter case, outranks a suspicious word, so
    // "KEYGEN.DMG" is a disk image. The word must stand alone: "_", "-" and spaces end it, while
    // letters and digits, "É" included, extend it, so "crack2.zip" gives nothing. The extension
    // matters too, as "keygen-notes.md" shows.
    const Case cases[] = {
        {"Setup.PKG", "Installer package", 4},
        {"Profile.mobileconfig", "Configuration profile", 5},
        {"Link.webloc", "Web shortcut", 1},
        {"run.command", "Executable command script", 3},
        {"Mail.app", "Application bundle", 4},
        {"KEYGEN.DMG", "Disk image", 2},
        {"keygen.exe", "Suspicious filename pattern", 1},
        {"Photo_Crack.zip", "Suspicious filename pattern", 1},
        {"patcher", "Suspicious filename pattern", 1},
        {"tool crack v2.rar", "Suspicious filename pattern", 1},
        {"ключ-keygen.bin", "Suspicious filename pattern", 1},
        {"keygen-notes.md", std::nullopt, 1},
        {"crackers.zip", std::nullopt, 1},
        {"crack2.zip", std::nullopt, 1},
        {"KeygenÉ.zip", std::nullopt, 1},
        {"notes.txt", std::nullopt, 1},
        // What a Linux desktop installs from, mounts or runs.
        {"tool_1.0_amd64.deb", "Software package", 4},
        {"tool-1.0.x86_64.RPM", "Software package", 4},
        {"Krita-5.2.AppImage", "AppImage application", 4},
        {"org.example.App.flatpakref", "Flatpak reference", 4},
        {"app.flatpak", "Flatpak bundle", 4},
        {"core_16202.snap", "Snap package", 4},
        {"NVIDIA-Linux-x86_64.run", "Self-extracting installer", 4},
        {"debian-12-amd64.iso", "Disk image", 2},
        {"install.bash", "Shell script", 3},
        {"keygen.run", "Self-extracting installer", 4},
        {"café.deb", "Software package", 4},
        // Names drawn differently from what they are.
        {"photo\u202Egpj.sh", "Misleading file name", 5},
        {"report\u2067fdp.exe\u2069", "Misleading file name", 5},
        {"notes\u200F.txt", "Misleading file name", 5},
        {"invoice\u2024pdf", "Misleading file name", 5},
        {"setup.\u0455h", "Misleading file name", 5},
        {"update.\u0435x\u0435", "Misleading file name", 5},
        {"report\u2024final.pdf", std::nullopt, 1},
        {"Привет.txt", std::nullopt, 1},
        {"사진.jpg", std::nullopt, 1},
        {"보고서.최종", std::nullopt, 1},
        {"写真.ファイル", std::nullopt, 1},
        {"文件.ISO", "Disk image", 2},
        {"Ελλάδα.pdf", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        const auto url = FileURL::fileURLWithPath(std::string("/Users/u/Downloads/") + c.name);
        EXPECT_EQ(SecurityFindings::reviewDetail(url), c.detail) << c.name;
        EXPECT_EQ(SecurityFindings::reviewPriority(url), c.priority) << c.name;
    }
}

TEST(SecurityFindingsTests, PriorityDecidesTheCutAndSizeTheListing)
{
    std::vector<FileRecord> records;
    // 100 each of priorities 5, 4 and 1, sizes rising within each; the cut of 250 drops the 50
    // smallest priority-1 files, whatever their size against the others.
    for (int index = 0; index < 100; ++index) {
        records.push_back(recordAt("p" + std::to_string(index) + ".mobileconfig", 1000 + index));
        records.push_back(recordAt("i" + std::to_string(index) + ".pkg", 2000 + index));
        records.push_back(recordAt("w" + std::to_string(index) + ".webloc", 5000 + index));
    }
    // At 1 << 30 bytes this would head a list ordered by size. It has no detail, so finding 5099
    // at the front proves that it was left out.
    records.push_back(recordAt("plain.txt", 1 << 30));
    const auto findings = SecurityFindings::securityFindings(records, 250, Platform::systemFileSystem());
    ASSERT_EQ(findings.size(), 250u);
    // The survivors fall into three runs by size: 5099 down to 5050 at indexes 0 to 49, 2099 down
    // to 2000 at 50 to 149, and 1099 down to 1000 at 150 to 249. The lowest priority therefore
    // comes first in the listing.
    EXPECT_EQ(findings.front().sizeBytes, 5099);
    EXPECT_EQ(findings[49].sizeBytes, 5050);
    EXPECT_EQ(findings[50].sizeBytes, 2099);
    EXPECT_EQ(findings.back().sizeBytes, 1000);
    EXPECT_EQ(findings.front().kind, FileInsightKind::securitySignal);
    EXPECT_EQ(findings.front().safety, CleanupSafety::manualReview);
    EXPECT_EQ(findings.front().detail, "Web shortcut");
    EXPECT_FALSE(findings.front().resourceIdentity);

    // Equal sizes: the higher priority first.
    const auto tied = SecurityFindings::securityFindings({recordAt("a.webloc", 7), recordAt("b.pkg", 7)}, 20,
                                                         Platform::systemFileSystem());
    ASSERT_EQ(tied.size(), 2u);
    // The shortcut was passed in first, so keeping the input order would fail here.
    EXPECT_EQ(tied[0].displayName, "b.pkg");
    EXPECT_TRUE(SecurityFindings::securityFindings(records, 0, Platform::systemFileSystem()).empty());
}
