#include "CleanerCore/Foundation/LocalizedComparison.h"

#include "Platform/Foundation/Text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>
#include <string_view>

namespace CleanerCore {
namespace {

// The user's locale. Without one (LANG unset or "C") ICU picks en_US_POSIX, whose collation
// sorts every capital before every small letter; people's order is the root collation's.
icu::Locale userLocale()
{
    const auto& locale = icu::Locale::getDefault();
    return std::string_view(locale.getVariant()) == "POSIX" ? icu::Locale::getRoot() : locale;
}

// A collator per thread: opening one is costly and an instance is not meant to be shared.
icu::Collator* collator()
{
    thread_local const std::unique_ptr<icu::Collator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(userLocale(), status));
        if (U_FAILURE(status))
            return std::unique_ptr<icu::Collator>();
        made->setStrength(icu::Collator::SECONDARY);
        return made;
    }();
    return instance.get();
}

}  // namespace

int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b)
{
    auto* instance = collator();
    if (instance == nullptr)
        return Platform::Text::compareCodePoints(Platform::Text::lowercased(a), Platform::Text::lowercased(b));
    UErrorCode status = U_ZERO_ERROR;
    const auto result = instance->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return U_FAILURE(status) ? 0 : static_cast<int>(result);
}

}  // namespace CleanerCore
