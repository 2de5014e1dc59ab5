/*
 * Makes, reads and writes UUIDs through libuuid, with malformed text giving an absent value.
 */
#include "Platform/Foundation/UUID.h"

#include <uuid/uuid.h>

namespace Platform {

UUID UUID::random()
{
    Bytes bytes{};
    ::uuid_generate_random(bytes.data());
    return UUID(bytes);
}

std::optional<UUID> UUID::fromString(std::string_view text)
{
    // uuid_parse reads exactly 36 characters from a terminated string.
    if (text.size() != 36)
        return std::nullopt;
    const std::string terminated(text);
    Bytes bytes{};
    if (::uuid_parse(terminated.c_str(), bytes.data()) != 0)
        return std::nullopt;
    return UUID(bytes);
}

std::string UUID::uuidString() const
{
    // libuuid writes 36 characters and a terminator, hence 37; the returned string leaves the
    // terminator out.
    char text[37] = {};
    ::uuid_unparse_upper(bytes_.data(), text);
    return std::string(text, 36);
}

}  // namespace Platform
