/*
 * Asks the same question in two ways, once with the whole path and once with a folder object and
 * an item name, and requires both to give the answer in the table. A rule changed on only one side
 * shows up as a failing row.
 */
#include "CleanerCore/Safety/NoTouchPathPolicy.h"

#include <gtest/gtest.h>

using namespace CleanerCore;

// Walks ask the rule folder by folder; the answer must be the one the whole path gets.
TEST(NoTouchFolderItemsTests, FolderItemsAnswerAsTheWholePathDoes)
{
    struct Case {
        const char* folder;
        const char* name;
        bool protectedData;
    };
    // Names match by whole parts: "com.apple" is protected but "com.applesauce" is not, and
    // "Mailboxes" is not "Mail". A .Trash inside Mobile Documents lifts the protection, even for a
    // Library/Keychains below it. Case is ignored, and letters outside ASCII or an invalid byte
    // must not upset the match.
    const Case cases[] = {
        {"/Users/a/Library/Containers/com.apple.Safari/Data/Library", "Caches", true},
        {"/Users/a/Library/Containers", "com.apple", true},
        {"/Users/a/Library/Containers/com.applesauce", "Data", false},
        {"/Users/a/Library", "Containers", false},
        {"/Users/a/Library/Group Containers", "group.com.apple.notes", true},
        {"/Users/a/Library/Group Containers", "ABCDE.group.com.apple.y", false},
        {"/Users/a/Library/Mail", "V10", true},
        {"/Users/a/Library", "Mailboxes", false},
        {"/Users/a/Library", "Mobile Documents", true},
        {"/Users/a/Library/Mobile Documents/.Trash", "old.txt", false},
        {"/Users/a/Library/Mobile Documents/.Trash/Library", "Keychains", false},
        {"/Users/a/Library/Application Support/CloudDocs", "x", true},
        {"/Users/a/Library", "Application Support", false},
        {"/Users/a/Pictures/Photos Library.photoslibrary/resources", "x.jpg", true},
        {"/Users/a/Downloads", "disk2.img", false},
        {"/USERS/A/LIBRARY", "KEYCHAINS", true},
        {"/home/a/.ssh", "id_ed25519", true},
        {"/home/a/.local/share", "keyrings", true},
        {"/home/a/\xce\x9f\xce\x94\xce\x9f\xce\xa3/Library", "MAIL", true},
        {"/home/a/\xc3\x9cn\xc3\xaf" "code/LIBRARY", "\xc3\x9c", false},
        {"/home/a/.cache", "bad\xff\nname", false},
        {"/", "Users", false},
    };
    for (const auto& c : cases) {
        // The root already ends in a slash; adding another would ask about "//Users" instead of
        // "/Users".
        const auto path = std::string(c.folder) + (std::string_view(c.folder) == "/" ? "" : "/") + c.name;
        EXPECT_EQ(NoTouchPathPolicy::isNoTouchPath(std::string_view(path)), c.protectedData) << path;
        NoTouchPathPolicy::FolderItems items(c.folder);
        EXPECT_EQ(items.isNoTouchItem(c.name), c.protectedData) << path;
        const auto copy = items;  // a copy answers on its own text
        EXPECT_EQ(NoTouchPathPolicy::FolderItems(copy).isNoTouchItem(c.name), c.protectedData) << path;
    }
}
