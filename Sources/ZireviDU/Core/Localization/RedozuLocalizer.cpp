/*
 * Resolves a key to its text in the chosen language and, when there are arguments, fills its
 * placeholders. The filling is one pass from left to right into a separate string, so inserted
 * text is not scanned again.
 */
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"

#include "ZireviDU/Core/Localization/RedozuLocalizationResources.h"

#include <charconv>

namespace ZireviDU {

std::string RedozuLocalizer::string(RedozuI18nKey key, const std::vector<std::string>& arguments) const
{
    std::string value = RedozuLocalizationResources::resolve(rawValue(key), language).value;
    return arguments.empty() ? value : formatLocalizedString(value, arguments);
}

std::string formatLocalizedString(std::string_view format, const std::vector<std::string>& arguments)
{
    std::string result;
    std::size_t nextArgument = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        // Tested before the placeholders, so "%%@" becomes "%@" and uses up no argument.
        if (rest.starts_with("%%")) {
            result += '%';
            ++i;
            continue;
        }
        if (rest.starts_with("%@")) {
            if (nextArgument < arguments.size()) {
                result += arguments[nextArgument++];
                ++i;
                continue;
            }
        } else if (rest.size() > 1 && rest[0] == '%' && rest[1] >= '1' && rest[1] <= '9') {
            std::size_t number = 0;
            const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), number);
            const std::string_view after(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
            // A number too large for size_t sets error and stays as written. The first digit is 1
            // to 9, so number - 1 cannot wrap.
            if (error == std::errc() && after.starts_with("$@") && number <= arguments.size()) {
                result += arguments[number - 1];
                // For "%12$@" this adds 4, and the loop's own step passes the "@".
                i += static_cast<std::size_t>(end - rest.data()) + 1;
                continue;
            }
        }
        result += format[i];
    }
    return result;
}

}  // namespace ZireviDU
