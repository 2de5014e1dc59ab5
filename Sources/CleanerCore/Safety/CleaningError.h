#pragma once

#include "Platform/Foundation/FailureReason.h"

#include <exception>
#include <string>
#include <string_view>

namespace CleanerCore {

// The one error raised when a path may not be touched or touching it cannot be proven safe. It
// travels on as its reason (a failed item's) or as its message, a fixed English sentence followed
// by the path concerned (the reason of a skipped scan root).
class CleaningError : public std::exception {
public:
    enum class Kind {
        pathNotAllowed,
        criticalPath,
        protectedUserData,
        symbolicLink,
        unreadableAttributes,
        cleanupCandidateChanged,
        cleanupCandidateRecentlyModified,
        cleanupValidationItemLimitExceeded,
        cleanupPostOperationVerificationFailed,
        restoreDestinationMissing,
        restoreDestinationExists,
        missingRestoreSourceIdentity,
        restoreSourceChanged,
        moveToTrashUnavailable,  // carries no text
    };

    CleaningError(Kind kind, std::string text);

    static CleaningError pathNotAllowed(std::string path) { return {Kind::pathNotAllowed, std::move(path)}; }
    static CleaningError criticalPath(std::string path) { return {Kind::criticalPath, std::move(path)}; }
    static CleaningError protectedUserData(std::string path) { return {Kind::protectedUserData, std::move(path)}; }
    static CleaningError symbolicLink(std::string path) { return {Kind::symbolicLink, std::move(path)}; }
    static CleaningError unreadableAttributes(std::string path) { return {Kind::unreadableAttributes, std::move(path)}; }
    static CleaningError cleanupCandidateChanged(std::string path)
    {
        return {Kind::cleanupCandidateChanged, std::move(path)};
    }
    static CleaningError cleanupCandidateRecentlyModified(std::string path)
    {
        return {Kind::cleanupCandidateRecentlyModified, std::move(path)};
    }
    static CleaningError cleanupValidationItemLimitExceeded(std::string path)
    {
        return {Kind::cleanupValidationItemLimitExceeded, std::move(path)};
    }
    static CleaningError cleanupPostOperationVerificationFailed(std::string path)
    {
        return {Kind::cleanupPostOperationVerificationFailed, std::move(path)};
    }
    static CleaningError restoreDestinationMissing(std::string path)
    {
        return {Kind::restoreDestinationMissing, std::move(path)};
    }
    static CleaningError restoreDestinationExists(std::string path)
    {
        return {Kind::restoreDestinationExists, std::move(path)};
    }
    static CleaningError missingRestoreSourceIdentity(std::string path)
    {
        return {Kind::missingRestoreSourceIdentity, std::move(path)};
    }
    static CleaningError restoreSourceChanged(std::string path) { return {Kind::restoreSourceChanged, std::move(path)}; }
    static CleaningError moveToTrashUnavailable() { return {Kind::moveToTrashUnavailable, {}}; }

    Kind kind() const { return kind_; }
    // The reason of the item refused: the kind's code and the path.
    Platform::FailureReason reason() const;
    // The path the error carries; empty for moveToTrashUnavailable.
    const std::string& text() const { return text_; }
    const std::string& errorDescription() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    friend bool operator==(const CleaningError& a, const CleaningError& b)
    {
        return a.kind_ == b.kind_ && a.text_ == b.text_;
    }

private:
    Kind kind_;
    std::string text_;
    std::string message_;
};

// Why the work on one item failed with `error`: the reason an error of ours carries, else the
// error's own text as it came.
Platform::FailureReason failureReasonOf(const std::exception& error);

}  // namespace CleanerCore
