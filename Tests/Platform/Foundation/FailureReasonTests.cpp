#include "Platform/Foundation/FailureReason.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Platform::FailureReason;
using Code = FailureReason::Code;

// Every reason is stored as its sentence and read back from it whole, whatever its folder and
// path hold (the pieces of the sentences themselves included), so an entry read from the
// history is worded like a new one.
TEST(FailureReason, EveryReasonIsReadBackFromItsStoredSentence)
{
    const char* const awkward[] = {"/h/.cache/x", "/h/a (b): c", "/h/could not be made or opened (x)/y",
                                   "/h/ends with: "};
    for (int index = 0; index < Platform::failureReasonCodeCount; ++index) {
        const auto code = static_cast<Code>(index);
        for (const char* value : awkward) {
            const auto sentence = FailureReason{code, value, value, ENOSPC, value}.storedText();
            const auto reason = FailureReason::fromStoredText(sentence);
            EXPECT_EQ(reason.code, code) << sentence;
            EXPECT_EQ(reason.storedText(), sentence);
        }
    }
}

// The sentences stay byte for byte what the history, the records and the exports always held.
TEST(FailureReason, StoredSentencesKeepTheirBytes)
{
    struct Case {
        FailureReason reason;
        const char* stored;
    };
    const Case cases[] = {
        {FailureReason::ofSystem(Code::moveFailed, ENOSPC, "/h/x"),
         "Could not move to the Trash (No space left on device): /h/x"},
        {FailureReason::inFolder(Code::trashFolderOfAnotherUser, "/h/Trash", "/h/x"),
         "The Trash folder /h/Trash belongs to another user: /h/x"},
        {FailureReason::inFolder(Code::recordNotBegun, "/h/d", {}, EACCES),
         "Nothing was moved: the record of this clean could not be written in /h/d (Permission denied)"},
        {FailureReason::ofSystem(Code::systemFailure, ENOENT), "No such file or directory"},
        {FailureReason::at(Code::symbolicLink, "/h/l"), "Refusing to clean symbolic link: /h/l"},
        {FailureReason::givenText("Permission to read was refused"), "Permission to read was refused"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reason.storedText(), c.stored);
        EXPECT_EQ(FailureReason::fromStoredText(c.stored), c.reason) << c.stored;
    }
    // A sentence of no known shape, or whose error the system does not have, comes back as it is.
    EXPECT_EQ(FailureReason::fromStoredText("Could not move to the Trash (Disk on fire): /h/x"),
              FailureReason::givenText("Could not move to the Trash (Disk on fire): /h/x"));
}

}  // namespace
