#include "CleanerCore/Safety/FileResourceIdentity.h"

#include <charconv>
#include <cstdint>

namespace CleanerCore {
namespace {

void appendNumber(std::string& text, std::uint64_t number)
{
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

// Stable texts for the same file and the same volume, for as long as they exist. The birth time
// is part of the file's text where the file system records it, since inode numbers are reused,
// with six decimals and a point whatever the process's numeric locale, since stored identities
// are compared as text across runs that may have different locales. Each is written in one
// buffer: a clean writes two per item.
std::string fileIdentifierText(const Platform::FileStatus& status)
{
    std::string text;
    text.reserve(64);
    appendNumber(text, status.device);
    text += ':';
    appendNumber(text, status.inode);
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
    std::string text = "dev:";
    appendNumber(text, status.device);
    return text;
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
