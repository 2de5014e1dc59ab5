#include "CleanerCore/Safety/FileResourceIdentity.h"

#include <charconv>

namespace CleanerCore {
namespace {

// Stable texts for the same file and the same volume, for as long as they exist. The birth time
// is part of the file's text where the file system records it, since inode numbers are reused,
// with six decimals and a point whatever the process's numeric locale, since stored identities
// are compared as text across runs that may have different locales. Each is written in one
// buffer: a clean writes two per item.
std::string fileIdentifierText(const Platform::FileStatus& status)
{
    std::string text;
    text.reserve(64);
    char number[24];
    text.append(number, std::to_chars(number, number + sizeof number, status.device).ptr);
    text += ':';
    text.append(number, std::to_chars(number, number + sizeof number, status.inode).ptr);
    if (status.creationDate) {
        char seconds[400];
        text += '@';
        text.append(seconds, std::to_chars(seconds, seconds + sizeof seconds,
                                           status.creationDate->secondsSinceReferenceDate, std::chars_format::fixed, 6)
                                 .ptr);
    }
    return text;
}

std::string volumeIdentifierText(const Platform::FileStatus& status)
{
    char number[24];
    return "dev:" + std::string(number, std::to_chars(number, number + sizeof number, status.device).ptr);
}

}  // namespace

FileResourceIdentity FileResourceIdentity::of(const Platform::FileStatus& status)
{
    FileResourceIdentity identity;
    identity.fileResourceIdentifier = fileIdentifierText(status);
    identity.volumeIdentifier = volumeIdentifierText(status);
    identity.isDirectory = status.isDirectory();
    // Folders have no file size of their own.
    if (!status.isDirectory()) {
        identity.fileSize = static_cast<std::int64_t>(status.size);
        identity.totalFileAllocatedSize = static_cast<std::int64_t>(status.allocatedSize);
    }
    identity.systemFileNumber = status.inode;
    identity.systemNumber = status.device;
    identity.creationDate = status.creationDate;
    identity.modificationDate = status.modificationDate;
    return identity;
}

std::optional<FileResourceIdentity> FileResourceIdentity::captureIfAvailable(const Platform::FileURL& url,
                                                                             const Platform::FileSystem& fileSystem)
{
    // First the resource values of the URL as given; without them there is no identity.
    const auto resource = fileSystem.status(url.path());
    if (!resource)
        return std::nullopt;
    auto identity = of(*resource);
    identity.systemFileNumber.reset();
    identity.systemNumber.reset();
    identity.creationDate.reset();
    identity.modificationDate.reset();
    // Then the file attributes at the standardized path; a failure leaves those fields absent.
    // Where the two paths are one, the read already made answers both.
    const auto standardized = url.standardizedPath();
    const auto attributes = standardized == url.path() ? resource : fileSystem.status(standardized);
    if (attributes) {
        identity.systemFileNumber = attributes->inode;
        identity.systemNumber = attributes->device;
        identity.creationDate = attributes->creationDate;
        identity.modificationDate = attributes->modificationDate;
    }
    return identity;
}

}  // namespace CleanerCore
