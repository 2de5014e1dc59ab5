/*
 * Pins down, through tables of example paths, which paths the policy must shield from cleaning.
 * Each test hands one table to a shared helper, which asks the policy twice per row, once with a
 * file URL and once with plain text, and expects the same answer from both. Each table mixes
 * protected paths with near misses that must stay unprotected, so a rule that becomes too wide
 * fails just as one that becomes too narrow. The tests create no files, so the answers have to
 * come from the path text.
 */
#include "CleanerCore/Safety/NoTouchPathPolicy.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using Platform::FileURL;

namespace {

struct Case {
    const char* path;
    // The answer wanted from both overloads. False means that no rule at all may match the path,
    // not merely that the rule named by the test does not.
    bool protectedData;
};

void expectCases(const std::vector<Case>& cases)
{
    // Expectations rather than assertions let the loop go on, so one wrong row does not hide the
    // rows after it. The path is streamed because a failure in any row is reported at the same
    // source line.
    for (const auto& c : cases) {
        EXPECT_EQ(NoTouchPathPolicy::isNoTouchPath(FileURL::fileURLWithPath(c.path)), c.protectedData) << c.path;
        // This overload receives the row's raw text, so a row such as
        // "/Users/a/Library/Caches/../Mail" holds only if this route resolves the dots as well.
        EXPECT_EQ(NoTouchPathPolicy::isNoTouchPath(std::string_view(c.path)), c.protectedData) << c.path;
    }
}

}  // namespace

TEST(NoTouchPathPolicyTests, AppleContainers)
{
    // A container name must equal com.apple or go on with a dot, so com.applesauce fails. The
    // group. prefix counts only under Group Containers and only at the start of the name. In the
    // nested row the first Containers folder holds alpha.beta, which does not match, so the search
    // must go on to the second one.
    expectCases({
        {"/Users/a/Library/Containers/com.apple.Safari/Data/Library/Caches", true},
        {"/Users/a/Library/Containers/com.apple", true},
        {"/Users/a/Library/Containers/com.applesauce/Data", false},
        {"/Users/a/Library/Containers", false},
        {"/Users/a/Library/Group Containers", false},
        {"/Users/a/Library/Group Containers/group.com.apple.notes", true},
        {"/Users/a/Library/Group Containers/group.com.apple", true},
        {"/Users/a/Library/Group Containers/com.apple.x", true},
        {"/Users/a/Library/Group Containers/ABCDE.group.com.apple.y", false},
        {"/Users/a/Library/Containers/group.com.apple.notes", false},
        {"/Users/a/Library/Containers/alpha.beta/Data/Library/Containers/com.apple.x", true},
        {"/Library/Containers/com.apple.x", true},
    });
}

TEST(NoTouchPathPolicyTests, SensitiveLibraryFolders)
{
    // Folder names match as whole components: Mail and what lies below it are protected, Mailboxes
    // is not. Library may sit at any depth, as Projects/Library/Mail shows.
    expectCases({
        {"/Users/a/Library/Mail", true},
        {"/Users/a/Library/Mail/V10", true},
        {"/Users/a/Library/Mailboxes", false},
        {"/Users/a/Library/Keychains/login.keychain-db", true},
        {"/Users/a/Library/Messages", true},
        {"/Users/a/Library/CloudStorage/Dropbox", true},
        {"/Users/a/Library/Mobile Documents", true},
        {"/Users/a/Library/Mobile Documents/com~apple~CloudDocs", true},
        {"/Users/a/Library/Mobile Documents/.Trash/old.txt", false},
        {"/Users/a/Library/Mobile Documents/.Trash", false},
        // The first Mobile Documents decides for rule 2 ...
        {"/Users/a/Library/Mobile Documents/.Trash/Library/Keychains", false},
        // ... but the other rules still apply.
        {"/Users/a/Library/Mobile Documents/.Trash/Library/Containers/com.apple.x", true},
        {"/Users/a/Library/Mobile Documents/.Trash/disk.img", true},
        {"/Users/a/Library/Application Support", false},
        {"/Users/a/Library/Application Support/CloudDocs/x", true},
        {"/Users/a/Library/Application Support/FileProvider", true},
        {"/Users/a/Library/Application Support/File Provider/x", true},
        {"/Users/a/Library/Application Support/Editor", false},
        {"/Users/a/Library/FileProvider", true},
        {"/Users/a/Library/File Provider", true},
        {"/Users/a/Projects/Library/Mail", true},
        {"/Users/a/Library/Caches/x", false},
    });
}

TEST(NoTouchPathPolicyTests, BundlesAndDiskImages)
{
    // The bundle rule looks for a dotted ending on any component, so a file inside a
    // .photoslibrary folder is protected, while a folder named just "backup" is not. The two disk
    // images match by their full names instead: disk.img is protected and disk2.img is not.
    expectCases({
        {"/Users/a/Pictures/Photos Library.photoslibrary/resources/x.jpg", true},
        {"/Users/a/Music/Music Library.musiclibrary", true},
        {"/Users/a/Movies/TV Library.tvlibrary", true},
        {"/Users/a/Library/Application Support/MobileSync/Backup/x.backup", true},
        {"/Users/a/old.origin/file", true},
        {"/Users/a/.backup", true},
        {"/Users/a/Downloads/disk.img", true},
        {"/Users/a/VMs/vm.img", true},
        {"/Users/a/Downloads/disk2.img", false},
        {"/Users/a/Downloads/photoslibrary", false},
        {"/Users/a/Downloads/backup", false},
    });
}

TEST(NoTouchPathPolicyTests, CaseSlashesAndDotsNeverMatter)
{
    // Dots must be resolved before the rules are applied: Mail/.. comes down to Library and is
    // free, while Caches/../Mail comes down to Mail and is protected.
    expectCases({
        {"/USERS/A/LIBRARY/KEYCHAINS", true},
        {"/Users/a/library/mail", true},
        {"/Users/a/Library/Mail/", true},
        {"/Users/a/Library/Caches/../Mail", true},
        {"/Users/a/Library/./Mail/", true},
        {"/Users/a/Library/Mail/..", false},
        {"/Users/a/LIBRARY/CONTAINERS/COM.APPLE.MAIL", true},
        {"/Users/a/Pictures/X.PHOTOSLIBRARY", true},
        {"/", false},
        {"/Users", false},
    });
}

TEST(NoTouchPathPolicyTests, LinuxSecretAndMailStores)
{
    // Rules of several components need them adjacent and in order: .local/share/keyrings matches
    // even below /srv/backups, but .local/share/other/keyrings does not.
    expectCases({
        {"/home/a/.ssh", true},
        {"/home/a/.ssh/id_ed25519", true},
        {"/home/a/.gnupg/private-keys-v1.d", true},
        {"/home/a/.password-store/bank.gpg", true},
        {"/home/a/.thunderbird/abc.default/ImapMail", true},
        {"/home/a/.local/share/keyrings", true},
        {"/home/a/.local/share/keyrings/login.keyring", true},
        {"/home/a/.local/share/evolution/mail", true},
        {"/home/a/.local/share/evolution/mail/local/cur", true},
        {"/home/a/.SSH", true},
        {"/home/a/.Local/Share/Keyrings", true},
        {"/home/a/.cache/thing/.ssh/x", true},
        {"/srv/backups/.local/share/keyrings", true},
        // Near misses stay unprotected.
        {"/home/a/.sshx", false},
        {"/home/a/ssh", false},
        {"/home/a/.ssh-agent-cache", false},
        {"/home/a/.gnupg2", false},
        {"/home/a/.local/keyrings", false},
        {"/home/a/.local/share/other/keyrings", false},
        {"/home/a/share/keyrings", false},
        {"/home/a/.local/share", false},
        {"/home/a/.local/share/evolution", false},
        {"/home/a/.local/share/evolution/calendar", false},
        {"/home/a/.local/share/mail", false},
        {"/home/a/.cache/evolution/mail", false},
        {"/home/a/.cache/thunderbird", false},
    });
}

TEST(NoTouchPathPolicyTests, TrashFoldersAnywhere)
{
    // After ".Trash-" the rows accept 1000 and 0 but neither an empty ending nor "old". Plain
    // Trash counts only directly below .local/share.
    expectCases({
        {"/home/a/.local/share/Trash", true},
        {"/home/a/.local/share/Trash/files/old.txt", true},
        {"/home/a/.cache/.Trash-1000", true},
        {"/home/a/.cache/.Trash-1000/files/x", true},
        {"/media/disk/.Trash/1000/files/x", true},
        {"/home/a/.Trash", true},
        {"/home/a/.cache/.TRASH-0", true},
        // Near misses stay unprotected, and the cloud documents' own Trash keeps its exception.
        {"/home/a/.cache/.Trash-", false},
        {"/home/a/.cache/.Trash-old", false},
        {"/home/a/.cache/Trash", false},
        {"/home/a/.cache/trash-cli", false},
        {"/home/a/.local/share", false},
        {"/home/a/.local/share/TrashBin", false},
        {"/Users/a/Library/Mobile Documents/.Trash/old.txt", false},
    });
}
