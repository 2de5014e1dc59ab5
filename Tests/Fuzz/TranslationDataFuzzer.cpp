// The translation data: the shared keys and patterns, and one language's tables.
#include "FuzzInput.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = Fuzz::text(data, size);
    try {
        ZireviDU::SharedTranslationData::parse(input);
    } catch (const std::invalid_argument&) {
    }
    try {
        ZireviDU::LanguageTranslationData::parse(input);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
