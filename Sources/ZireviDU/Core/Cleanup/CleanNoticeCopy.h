#pragma once

#include "Platform/Foundation/FailureReason.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <optional>

#include <string>
#include <string_view>

// The notice line under a clean or a restore. The view model publishes it in English when it
// makes it itself (a refusal, a history that could not be written); this says it in the
// catalogue's language.
namespace ZireviDU::CleanNoticeCopy {

// An entry that did not reach the history file.
inline constexpr CopyText historyNotSaved{
    "The cleanup history could not be saved. Items already moved to the Trash stay there.",
    "정리 기록을 저장할 수 없습니다. 이미 휴지통으로 옮긴 항목은 휴지통에 그대로 있습니다."};
// Said after the refusal of a clean whose entry did not reach the history either.
inline constexpr CopyText historyNotSavedEither{"The cleanup history could not be saved either.",
                                                "정리 기록도 저장할 수 없습니다."};

// The English notice of a refused clean whose entry could not be saved either: the refusal first,
// so that the notice still says that nothing moved and why.
std::string refusalWithHistoryNotSaved(const Platform::FailureReason& refusal);

// The notice as the view model published it, in the catalogue's language. `refusal` is the
// reason of the refused clean the view model last published a notice for: a notice that is its
// sentence (alone or followed by the history's) is worded from the reason. The view model's own
// sentences are translated, and a text the screen passed in its language is kept.
std::string notice(const RedozuCopy& copy, std::string_view published,
                   const std::optional<Platform::FailureReason>& refusal = std::nullopt);

}  // namespace ZireviDU::CleanNoticeCopy
