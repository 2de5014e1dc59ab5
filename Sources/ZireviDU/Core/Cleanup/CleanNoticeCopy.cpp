/*
 * Translates a published English notice by comparing it with the sentences it could be. Matches
 * are exact, so the text compared here must be built the same way as the one published.
 */
#include "ZireviDU/Core/Cleanup/CleanNoticeCopy.h"

#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"

namespace ZireviDU::CleanNoticeCopy {
namespace {

// The refusal and the sentence after it stand on lines of their own.
constexpr std::string_view sentenceBreak = "\n";

}  // namespace

std::string refusalWithHistoryNotSaved(const Platform::FailureReason& refusal)
{
    return refusal.storedText() + std::string(sentenceBreak) + std::string(historyNotSavedEither.english);
}

std::string notice(const RedozuCopy& copy, std::string_view published,
                   const std::optional<Platform::FailureReason>& refusal)
{
    if (published == historyNotSaved.english)
        return copy.text(historyNotSaved);
    if (refusal) {
        // The empty item path means that a path the refusal carries is not taken for one already
        // shown.
        if (published == refusal->storedText())
            return CleanFailureCopy::reason(copy, *refusal, {});
        if (published == refusalWithHistoryNotSaved(*refusal))
            return CleanFailureCopy::reason(copy, *refusal, {}) + std::string(sentenceBreak) +
                   copy.text(historyNotSavedEither);
    }
    // Also reached when a refusal is given but the notice is another text.
    return copy.skippedReason(published);
}

}  // namespace ZireviDU::CleanNoticeCopy
