#include "ZireviDU/Core/Cleanup/CleanNoticeCopy.h"

#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"

namespace ZireviDU::CleanNoticeCopy {
namespace {

// The refusal and the sentence after it stand on lines of their own.
constexpr std::string_view sentenceBreak = "\n";

}  // namespace

std::string refusalWithHistoryNotSaved(std::string_view refusal)
{
    return std::string(refusal) + std::string(sentenceBreak) + std::string(historyNotSavedEither.english);
}

std::string notice(const RedozuCopy& copy, std::string_view published)
{
    if (published == historyNotSaved.english)
        return copy.text(historyNotSaved);
    // Matched from the end: the refusal names a folder, which may hold a line break of its own.
    const std::string tail = std::string(sentenceBreak) + std::string(historyNotSavedEither.english);
    if (published.size() > tail.size() && published.ends_with(tail)) {
        published.remove_suffix(tail.size());
        return CleanFailureCopy::reason(copy, published, {}) + std::string(sentenceBreak) +
               copy.text(historyNotSavedEither);
    }
    return CleanFailureCopy::reason(copy, published, {});
}

}  // namespace ZireviDU::CleanNoticeCopy
