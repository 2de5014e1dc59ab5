/*
 * Checks how the reason texts of skipped items are sorted into kinds of permission problem, and
 * how those kinds lead to a diagnosis and then to the steps of a wizard. A reason is matched by
 * the phrases in it, regardless of case and user locale. Items are then grouped by kind, and
 * wizardSteps turns the groups into review steps followed by general ones. The step ids serve as a
 * compact form of a step in the comparisons.
 */
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

using namespace ZireviDU;
using CleanerCore::SkippedItem;
using Kind = StoragePermissionIssueKind;
using Role = StoragePermissionWizardStepRole;

namespace {

// Pairs a path with a reason; the path is not looked up on disk, so made-up ones will do.
SkippedItem skipped(const std::string& path, const std::string& reason)
{
    return SkippedItem::make(Platform::FileURL::fileURLWithPath(path), reason);
}

TEST(StoragePermissionAdvisor, KindOfAReason)
{
    struct Case {
        const char* reason;
        std::optional<Kind> kind;
    };
    // A reason can contain the phrases of several kinds, and then the more specific one must win.
    // The first row also names Full Disk Access but stays a security-scoped problem, and a failed
    // attribute check that ends in "Permission denied" stays unreadableAttributes. Checking the
    // general read phrases first would break the latter. System messages use the curly apostrophe,
    // so it has to match as well. Reasons without a known phrase, the empty one included, have no
    // kind.
    const Case cases[] = {
        {"Could not start security-scoped access for custom folder. Remove and add the folder again, or grant Files & "
         "Folders or Full Disk Access.",
         Kind::securityScopedAccess},
        {"Custom folder stale bookmark. Remove and add this folder again before cleanup.", Kind::securityScopedAccess},
        {"Full Disk Access is required", Kind::fullDiskAccess},
        {"Allow Files & Folders for Desktop", Kind::filesAndFolders},
        {"The user is NOT AUTHORIZED to read this", Kind::authorization},
        {"Could not verify file attributes safely: Permission denied", Kind::unreadableAttributes},
        {"Could not verify file attributes safely: You don\u2019t have permission to view it.", Kind::unreadableAttributes},
        {"Could not enumerate folder", Kind::readOrEnumerateAccess},
        {"Could not enumerate package", Kind::readOrEnumerateAccess},
        {"The file \u201cMail\u201d couldn\u2019t be opened because you don\u2019t have permission to view it.",
         Kind::readOrEnumerateAccess},
        {"The file couldn\u2019t be opened.", Kind::readOrEnumerateAccess},
        {"COULD NOT READ FOLDER", Kind::readOrEnumerateAccess},
        // The Linux error descriptions our file system layer writes.
        {"Permission denied", Kind::readOrEnumerateAccess},
        {"Operation not permitted", Kind::readOrEnumerateAccess},
        {"Recently modified", std::nullopt},
        {"Symbolic links are skipped for safety", std::nullopt},
        {"No such file or directory", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoragePermissionAdvisor::issueKind(c.reason), c.kind) << c.reason;
        // The yes-or-no answer must agree with issueKind for each reason, or an item could count
        // as permission related without belonging to a diagnosis.
        EXPECT_EQ(StoragePermissionAdvisor::isPermissionRelated(c.reason), c.kind.has_value()) << c.reason;
    }
}

// Under a Turkish locale the capital I lower-cases to a dotless ı, which would keep a reason in
// capitals from matching its own marker.
TEST(StoragePermissionAdvisor, MatchingIgnoresTheUserLocale)
{
    // The ICU default locale belongs to the whole process, so it is kept here to be put back.
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Both phrases contain a capital I, the letter that Turkish rules lower-case differently. The
    // curly quotes make the text non-ASCII, so handling pure ASCII alone is not enough.
    const auto kind = StoragePermissionAdvisor::issueKind("\u201cFULL DISK ACCESS\u201d IS REQUIRED");
    const auto notPermitted = StoragePermissionAdvisor::issueKind("\u201cOPERATION NOT PERMITTED\u201d");
    // The results are already stored, so the locale is restored before they are compared, and
    // later tests do not run under Turkish rules.
    icu::Locale::setDefault(previous, status);
    EXPECT_EQ(kind, Kind::fullDiskAccess);
    EXPECT_EQ(notPermitted, Kind::readOrEnumerateAccess);
}

TEST(StoragePermissionAdvisor, DiagnosesGroupByKindInDeclarationOrder)
{
    // The read problems at index 0 and 3 are kept apart on purpose, and the Full Disk Access item
    // comes after the first of them. Grouping in order of appearance would therefore give a
    // different result from the one expected.
    const std::vector<SkippedItem> items{
        skipped("/home/a/one", "Permission denied"),
        skipped("/home/a/recent", "Recently modified"),
        skipped("/home/a/mail", "Full Disk Access needed"),
        skipped("/home/a/two", "Operation not permitted"),
        skipped("/home/a/attrs", "Could not verify file attributes safely: Permission denied"),
    };
    const auto diagnoses = StoragePermissionAdvisor::diagnoses(items);
    ASSERT_EQ(diagnoses.size(), 3U);
    EXPECT_EQ(diagnoses[0], (StoragePermissionDiagnosis{Kind::fullDiskAccess, {items[2]}}));
    // Items inside a group keep their input order.
    EXPECT_EQ(diagnoses[1], (StoragePermissionDiagnosis{Kind::readOrEnumerateAccess, {items[0], items[3]}}));
    EXPECT_EQ(diagnoses[2].kind, Kind::unreadableAttributes);
    EXPECT_EQ(diagnoses[1].count(), 2);

    // The flat list follows the input and not the order of kinds: only index 1, which has no
    // permission problem, is missing.
    EXPECT_EQ(StoragePermissionAdvisor::permissionRelatedSkippedItems(items),
              (std::vector{items[0], items[2], items[3], items[4]}));
    EXPECT_TRUE(StoragePermissionAdvisor::diagnoses(std::vector{items[1]}).empty());
}

// Reduces steps to their ids, which hold role, kind if there is one, count and sample paths, so a
// whole wizard can be compared as a list of strings.
std::vector<std::string> stepIDs(const std::vector<StoragePermissionWizardStep>& steps)
{
    std::vector<std::string> ids;
    for (const auto& step : steps) {
        ids.push_back(step.id());
    }
    return ids;
}

TEST(StoragePermissionAdvisor, WizardSteps)
{
    // Ten items are more than a step shows: its id lists the first three paths, while the count
    // remains 10.
    std::vector<SkippedItem> ten;
    for (int index = 0; index < 10; ++index) {
        ten.push_back(skipped("/home/a/d" + std::to_string(index), "Full Disk Access needed"));
    }
    const StoragePermissionDiagnosis fullDisk{Kind::fullDiskAccess, ten};
    // The path contains both separators used in the ids, a colon and a bar, and must appear in the
    // id unchanged.
    const StoragePermissionDiagnosis oneRead{Kind::readOrEnumerateAccess, {skipped("/home/a/x:y|z", "Permission denied")}};
    const StoragePermissionDiagnosis bookmark{Kind::securityScopedAccess, {skipped("/media/b", "stale bookmark")}};

    struct Case {
        std::vector<StoragePermissionDiagnosis> diagnoses;
        bool includesCustomFolders;
        std::vector<std::string> ids;
    };
    // Without a diagnosis there are no steps, even when custom folders are in use. Otherwise one
    // review step per diagnosis comes first, in the order given, then the system access step and
    // the rescan. The step for refreshing custom folders is added before these two if the flag is
    // set or, as in the last row, if a security-scoped diagnosis is present.
    const Case cases[] = {
        {{}, false, {}},
        {{}, true, {}},
        {{fullDisk},
         false,
         {"reviewBlockedItems:fullDiskAccess:10:/home/a/d0|/home/a/d1|/home/a/d2", "grantSystemAccess:0:", "rescan:0:"}},
        {{fullDisk},
         true,
         {"reviewBlockedItems:fullDiskAccess:10:/home/a/d0|/home/a/d1|/home/a/d2", "refreshCustomFolders:0:",
          "grantSystemAccess:0:", "rescan:0:"}},
        {{oneRead, bookmark},
         false,
         {"reviewBlockedItems:readOrEnumerateAccess:1:/home/a/x:y|z", "reviewBlockedItems:securityScopedAccess:1:/media/b",
          "refreshCustomFolders:0:", "grantSystemAccess:0:", "rescan:0:"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepIDs(StoragePermissionAdvisor::wizardSteps(c.diagnoses, c.includesCustomFolders)), c.ids);
    }

    const auto steps = StoragePermissionAdvisor::wizardSteps(std::vector{fullDisk}, false);
    EXPECT_EQ(steps.front(), (StoragePermissionWizardStep{Role::reviewBlockedItems, Kind::fullDiskAccess, 10,
                                                          {"/home/a/d0", "/home/a/d1", "/home/a/d2"}}));
    EXPECT_EQ(steps[1], (StoragePermissionWizardStep{Role::grantSystemAccess, std::nullopt, 0, {}}));
}

// The factory raises -3 to 0, and the id is built from the stored value. A step without a kind
// leaves that part out, so the id has one colon fewer than that of a diagnosis.
TEST(StoragePermissionWizardStep, NegativeCountsAreStoredAsZero)
{
    const auto step = StoragePermissionWizardStep::make(Role::reviewBlockedItems, std::nullopt, -3, {});
    EXPECT_EQ(step.count, 0);
    EXPECT_EQ(step.id(), "reviewBlockedItems:0:");
}

}  // namespace
