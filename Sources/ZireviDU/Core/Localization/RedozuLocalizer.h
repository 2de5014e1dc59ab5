#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/RedozuI18nKey.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The text of a keyed string-table entry in one language, with text arguments formatted in.
struct RedozuLocalizer {
    AppLanguage language = AppLanguage::english;

    // With no arguments the resolved text is returned as it is ("%" means nothing then).
    std::string string(RedozuI18nKey key, const std::vector<std::string>& arguments = {}) const;

    friend bool operator==(const RedozuLocalizer&, const RedozuLocalizer&) = default;
};

// Fills a string-table format: "%@" takes the next argument, "%1$@" a numbered one, "%%" is a
// percent sign. Arguments are inserted as they are and never read as formats; a placeholder with
// no argument, or any other "%" sequence, stays as written.
std::string formatLocalizedString(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace ZireviDU
