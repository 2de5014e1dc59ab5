/*
 * Fixes the exact wording of CleaningError's messages, how they are put together from a kind and a
 * path, and when two errors count as equal. Texts are compared whole, so rewording a message means
 * changing the table here too.
 */
#include "CleanerCore/Safety/CleaningError.h"

#include <gtest/gtest.h>

#include <string>

using CleanerCore::CleaningError;

// what() and errorDescription() have to agree, so that code catching std::exception shows the same
// text as code that knows the type.
TEST(CleaningErrorTests, MessageIsPrefixFollowedByPath)
{
    struct Case {
        CleaningError error;
        const char* message;
    };
    // cleanupCandidateChanged and cleanupCandidateRecentlyModified differ only in the end of their
    // sentences, which is easy to mix up when editing. moveToTrashUnavailable is the one row
    // without a path, and its text stands alone.
    const Case cases[] = {
        {CleaningError::pathNotAllowed("/tmp/x"), "Path is outside the active scan scope: /tmp/x"},
        {CleaningError::criticalPath("/"), "Refusing to clean critical path: /"},
        {CleaningError::protectedUserData("/p"), "Refusing to clean protected user data path: /p"},
        {CleaningError::symbolicLink("/l"), "Refusing to clean symbolic link: /l"},
        {CleaningError::unreadableAttributes("/u"), "Could not verify file attributes safely: /u"},
        {CleaningError::cleanupCandidateChanged("/c"),
         "Refusing to clean because the item changed since it was scanned: /c"},
        {CleaningError::cleanupCandidateRecentlyModified("/c"),
         "Refusing to clean because the item changed since the scan result: /c"},
        {CleaningError::cleanupValidationItemLimitExceeded("/v"),
         "Refusing to clean because validation exceeded the scanned item limit: /v"},
        {CleaningError::cleanupPostOperationVerificationFailed("/o"),
         "Could not verify cleanup operation after it completed: /o"},
        {CleaningError::restoreDestinationMissing("/m"), "Could not restore because the trashed item is missing: /m"},
        {CleaningError::restoreDestinationExists("/e"), "Could not restore because an item already exists at: /e"},
        {CleaningError::missingRestoreSourceIdentity("/i"),
         "Could not restore because the trashed item identity is unavailable: /i"},
        {CleaningError::restoreSourceChanged("/s"), "Could not restore because the trashed item changed: /s"},
        {CleaningError::moveToTrashUnavailable(), "Move to Trash is only available on macOS"},
    };
    for (const auto& c : cases) {
        // what() returns a C string, so the characters are compared; a plain equality of two
        // pointers would compare addresses.
        EXPECT_STREQ(c.error.what(), c.message);
        EXPECT_EQ(c.error.errorDescription(), c.message);
    }
    // A path passed for this kind is left out of the message. Wrapping the expected text in
    // std::string makes this a comparison of text.
    EXPECT_EQ(CleaningError(CleaningError::Kind::moveToTrashUnavailable, "/ignored").what(),
              std::string("Move to Trash is only available on macOS"));
}

TEST(CleaningErrorTests, EqualityByKindAndText)
{
    EXPECT_EQ(CleaningError::criticalPath("/a"), CleaningError::criticalPath("/a"));
    EXPECT_NE(CleaningError::criticalPath("/a"), CleaningError::criticalPath("/b"));
    // The same path under another kind is a different error, so the kind must take part in the
    // comparison.
    EXPECT_NE(CleaningError::criticalPath("/a"), CleaningError::symbolicLink("/a"));
    EXPECT_EQ(CleaningError::moveToTrashUnavailable(), CleaningError::moveToTrashUnavailable());
    // Catching through the base class shows that the error derives from std::exception and still
    // has its full text after being thrown.
    try {
        throw CleaningError::symbolicLink("/l");
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Refusing to clean symbolic link: /l");
    }
}
