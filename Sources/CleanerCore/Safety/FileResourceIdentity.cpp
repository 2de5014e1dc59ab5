/*
 * Turns a file identity into a JSON object and back through the two functions nlohmann::json finds
 * by argument type, which must agree on key names and date form, since a field lost between them
 * makes the reread identity unequal to the one written.
 */
#include "CleanerCore/Safety/FileResourceIdentity.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

void to_json(nlohmann::json& json, const FileResourceIdentity& identity)
{
    // Set first so that an identity with no fields becomes {} and not null, as reading back
    // requires an object.
    json = nlohmann::json::object();
    // Both texts are stored, not rebuilt from the numbers on reading: a capture may take them from
    // a different path's status than the numbers.
    Json::setOptional(json, "fileResourceIdentifier", identity.fileResourceIdentifier);
    Json::setOptional(json, "volumeIdentifier", identity.volumeIdentifier);
    Json::setOptional(json, "isDirectory", identity.isDirectory);
    // A folder's identity has no sizes, and absent differs from 0 in comparison.
    Json::setOptional(json, "fileSize", identity.fileSize);
    Json::setOptional(json, "totalFileAllocatedSize", identity.totalFileAllocatedSize);
    Json::setOptional(json, "systemFileNumber", identity.systemFileNumber);
    Json::setOptional(json, "systemNumber", identity.systemNumber);
    Json::setOptional(json, "creationDate", identity.creationDate, Json::date);
    Json::setOptional(json, "modificationDate", identity.modificationDate, Json::date);
}

void from_json(const nlohmann::json& json, FileResourceIdentity& identity)
{
    Json::requireObject(json, "a file resource identity");
    // Builds a complete identity before assigning, so no earlier field survives, and a throwing
    // conversion leaves the target as it was. Designated initializers must keep the struct's
    // declaration order.
    identity = FileResourceIdentity{
        .fileResourceIdentifier = Json::optional<std::string>(json, "fileResourceIdentifier", Json::asString),
        .volumeIdentifier = Json::optional<std::string>(json, "volumeIdentifier", Json::asString),
        .isDirectory = Json::optional<bool>(json, "isDirectory", Json::asBool),
        .fileSize = Json::optional<std::int64_t>(json, "fileSize", Json::asInt64),
        .totalFileAllocatedSize = Json::optional<std::int64_t>(json, "totalFileAllocatedSize", Json::asInt64),
        .systemFileNumber = Json::optional<std::uint64_t>(json, "systemFileNumber", Json::asUInt64),
        .systemNumber = Json::optional<std::uint64_t>(json, "systemNumber", Json::asUInt64),
        .creationDate = Json::optional<Platform::Date>(json, "creationDate", Json::asDate),
        .modificationDate = Json::optional<Platform::Date>(json, "modificationDate", Json::asDate),
    };
}

}  // namespace CleanerCore
