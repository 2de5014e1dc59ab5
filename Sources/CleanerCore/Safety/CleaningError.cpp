/*
 * Builds the error for a refused path and turns exceptions into failure reasons, relying on each
 * kind having the same number as its reason code.
 */
#include "CleanerCore/Safety/CleaningError.h"

namespace CleanerCore {
namespace {

using Code = Platform::FailureReason::Code;

// The kinds are the first codes of a reason, in the same order.
static_assert(static_cast<int>(CleaningError::Kind::pathNotAllowed) == static_cast<int>(Code::outsideScanScope));
// A kind or code added to just one list ahead of this one shifts the numbers and stops the build;
// the order in between has to be kept by hand.
static_assert(static_cast<int>(CleaningError::Kind::restoreSourceChanged) ==
              static_cast<int>(Code::restoreSourceChanged));
static_assert(static_cast<int>(CleaningError::Kind::moveToTrashUnavailable) ==
              static_cast<int>(Code::moveToTrashUnavailable));

}  // namespace

// The message is made by reason(), which reads the kind and the text, so message_ must stay
// declared after both.
CleaningError::CleaningError(Kind kind, std::string text)
    : kind_(kind), text_(kind == Kind::moveToTrashUnavailable ? std::string() : std::move(text)),
      message_(reason().storedText())
{
}

Platform::FailureReason CleaningError::reason() const
{
    return Platform::FailureReason::at(static_cast<Code>(kind_), text_);
}

Platform::FailureReason failureReasonOf(const std::exception& error)
{
    // CleaningError derives straight from std::exception, so it needs a cast of its own.
    if (const auto* refusal = dynamic_cast<const CleaningError*>(&error))
        return refusal->reason();
    if (const auto* reasoned = dynamic_cast<const Platform::ReasonedError*>(&error))
        return reasoned->reason();
    return Platform::FailureReason::givenText(error.what());
}

}  // namespace CleanerCore
