#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

// Why an item was not cleaned or restored, or why a whole clean was refused: a code and the
// values it names (the item, a folder, the system's error). Screens word it in the person's
// language from the code. `storedText()` is the English sentence that the history, the clean's
// record and the exports keep; those sentences are fixed, since stored files and other tools
// read them, and `fromStoredText` turns one back into its reason, so that an entry read from the
// disk is worded like a new one.
struct FailureReason {
    enum class Code {
        // The cleaning and restore checks; `path` is the item or a path inside it.
        outsideScanScope,
        criticalPath,
        protectedUserData,
        symbolicLink,
        unreadableAttributes,
        changedSinceScan,
        modifiedSinceScan,
        validationItemLimit,
        unverifiedAfterMove,
        restoreSourceMissing,
        restoreDestinationExists,
        restoreIdentityUnavailable,
        restoreSourceChanged,
        moveToTrashUnavailable,
        // The Trash; `path` is the item, `folder` the Trash folder or place named.
        itemUnreadable,
        noTrashOnVolume,
        trashFolderLinkOrNotFolder,
        trashFolderUnopened,
        trashFolderUnreadable,
        trashFolderOnAnotherVolume,
        trashFolderOfAnotherUser,
        trashFolderWritableByOthers,
        dataFolderUnopened,
        homeTrashCannotTake,
        trashEntryNotWritten,
        moveWouldCopy,
        moveFailed,
        noFreeTrashName,
        itemReplaced,
        itemReplacedNotPutBack,
        restoreWouldCopy,
        restoreFailed,
        // The clean's record; `folder` is the folder it is kept in.
        recordNotBegun,
        moveNotRecorded,
        // A duplicate's copy to keep is gone or changed, so the duplicate stays.
        keeperChanged,
        // A file operation's error alone.
        systemFailure,
        // Something the program did not foresee stopped the work; `text` is what it said.
        unexpectedFailure,
        // A text that came as it is (a scan's reason for passing an item over, or a stored
        // sentence of another shape).
        given,
    };

    Code code = Code::given;
    std::string path;
    std::string folder;
    int systemError = 0;  // the errno, where the system gave one
    std::string text;     // for `given` and `unexpectedFailure`

    static FailureReason at(Code code, std::string path) { return {code, std::move(path), {}, 0, {}}; }
    static FailureReason inFolder(Code code, std::string folder, std::string path, int systemError = 0)
    {
        return {code, std::move(path), std::move(folder), systemError, {}};
    }
    static FailureReason ofSystem(Code code, int systemError, std::string path = {})
    {
        return {code, std::move(path), {}, systemError, {}};
    }
    static FailureReason givenText(std::string text) { return {Code::given, {}, {}, 0, std::move(text)}; }
    static FailureReason unexpected(std::string text) { return {Code::unexpectedFailure, {}, {}, 0, std::move(text)}; }

    // The English sentence kept wherever a reason is stored, byte for byte as it always was.
    std::string storedText() const;
    // The reason a stored sentence says; a sentence of no known shape is `given`.
    static FailureReason fromStoredText(std::string_view text);

    friend bool operator==(const FailureReason&, const FailureReason&) = default;
};

// Every code, for tables that must cover them all.
inline constexpr int failureReasonCodeCount = static_cast<int>(FailureReason::Code::given) + 1;

// An error that carries its reason; what() is the reason's stored sentence.
class ReasonedError : public std::runtime_error {
public:
    explicit ReasonedError(FailureReason reason) : std::runtime_error(reason.storedText()), reason_(std::move(reason)) {}
    const FailureReason& reason() const { return reason_; }

private:
    FailureReason reason_;
};

}  // namespace Platform
