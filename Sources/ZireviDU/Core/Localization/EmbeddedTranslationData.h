#pragma once

#include <string_view>

namespace ZireviDU {

// The JSON text of a translation data file compiled into the program ("shared", or a language
// code such as "fr"); empty for a name that has none. The definition is generated at build time
// from Resources/Localization.
std::string_view embeddedTranslationData(std::string_view name);

}  // namespace ZireviDU
