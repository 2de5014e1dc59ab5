/*
 * Makes, parses and prints UUIDs with libuuid, working directly on the 16 bytes.
 */
#include "CleanerCore/Foundation/UUID.h"

#include <uuid/uuid.h>

namespace CleanerCore {

UUID UUID::make()
{
    UUID uuid;
    ::uuid_generate_random(uuid.bytes.data());
    return uuid;
}

std::optional<UUID> UUID::fromString(std::string_view text)
{
    constexpr std::size_t standardLength = 36;
    if (text.size() != standardLength)
        return std::nullopt;
    // uuid_parse reads up to a terminating zero, which a string_view need not have.
    const std::string terminated(text);
    UUID uuid;
    if (::uuid_parse(terminated.c_str(), uuid.bytes.data()) != 0)
        return std::nullopt;
    return uuid;
}

std::string UUID::uuidString() const
{
    // 36 characters and the terminating zero.
    char text[37];
    ::uuid_unparse_upper(bytes.data(), text);
    return text;
}

}  // namespace CleanerCore
