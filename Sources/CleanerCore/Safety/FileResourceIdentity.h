#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace CleanerCore {

// Nine file-system facts about one item, taken when a scan sees it and compared again before the
// item is cleaned or restored. Equality is field by field: an identity that lacks a field the
// other has is a different identity.
struct FileResourceIdentity {
    std::optional<std::string> fileResourceIdentifier{};
    std::optional<std::string> volumeIdentifier{};
    std::optional<bool> isDirectory{};
    std::optional<std::int64_t> fileSize{};
    std::optional<std::int64_t> totalFileAllocatedSize{};
    std::optional<std::uint64_t> systemFileNumber{};
    std::optional<std::uint64_t> systemNumber{};
    std::optional<Platform::Date> creationDate{};
    std::optional<Platform::Date> modificationDate{};

    // The identity of the item at `url` as the file system sees it now, without following a link
    // at the URL; absent when the item cannot be examined.
    static std::optional<FileResourceIdentity> captureIfAvailable(const Platform::FileURL& url,
                                                                  const Platform::FileSystem& fileSystem);
    // The identity one read of an item gives.
    static FileResourceIdentity of(const Platform::FileStatus& status);
    // The texts that identity holds, written from the item's device, file number and birth time.
    static std::string fileIdentifierText(std::uint64_t device, std::uint64_t inode,
                                          const std::optional<Platform::Date>& creationDate);
    static std::string volumeIdentifierText(std::uint64_t device);

    auto fields() const
    {
        return std::tie(fileResourceIdentifier, volumeIdentifier, isDirectory, fileSize, totalFileAllocatedSize,
                        systemFileNumber, systemNumber, creationDate, modificationDate);
    }
    friend bool operator==(const FileResourceIdentity& a, const FileResourceIdentity& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

// Every key is optional; an absent field is never written.
void to_json(nlohmann::json& json, const FileResourceIdentity& identity);
void from_json(const nlohmann::json& json, FileResourceIdentity& identity);

}  // namespace CleanerCore
