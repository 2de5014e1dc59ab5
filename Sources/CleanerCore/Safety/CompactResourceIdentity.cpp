#include "CleanerCore/Safety/CompactResourceIdentity.h"

#include <cmath>
#include <utility>

namespace CleanerCore {
namespace {

template <typename Value>
void store(const std::optional<Value>& value, std::uint16_t bit, Value& into, std::uint16_t& present)
{
    if (value) {
        into = *value;
        present |= bit;
    }
}

void storeDate(const std::optional<Platform::Date>& date, std::uint16_t bit, double& into, std::uint16_t& present)
{
    if (date) {
        into = date->secondsSinceReferenceDate;
        present |= bit;
    }
}

template <typename Value>
std::optional<Value> stored(std::uint16_t present, std::uint16_t bit, Value value)
{
    return (present & bit) != 0 ? std::optional(value) : std::nullopt;
}

std::optional<Platform::Date> storedDate(std::uint16_t present, std::uint16_t bit, double seconds)
{
    return (present & bit) != 0 ? std::optional(Platform::Date{seconds}) : std::nullopt;
}

// Dates are equal as Date compares them; a creation date that the texts are written from must
// also be written the same, which only the sign of a zero could change.
bool sameWrittenDate(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

CompactResourceIdentity::CompactResourceIdentity(const FileResourceIdentity& identity) : present_(identityBit)
{
    if (identity.isDirectory) {
        present_ |= isDirectoryBit;
        if (*identity.isDirectory)
            present_ |= isDirectoryValueBit;
    }
    store(identity.fileSize, fileSizeBit, fileSize_, present_);
    store(identity.totalFileAllocatedSize, totalFileAllocatedSizeBit, totalFileAllocatedSize_, present_);
    store(identity.systemFileNumber, systemFileNumberBit, systemFileNumber_, present_);
    store(identity.systemNumber, systemNumberBit, systemNumber_, present_);
    storeDate(identity.creationDate, creationDateBit, creationDate_, present_);
    storeDate(identity.modificationDate, modificationDateBit, modificationDate_, present_);
    const bool written = identity.systemNumber && identity.systemFileNumber && identity.fileResourceIdentifier &&
                         identity.volumeIdentifier &&
                         *identity.volumeIdentifier == FileResourceIdentity::volumeIdentifierText(*identity.systemNumber) &&
                         *identity.fileResourceIdentifier ==
                             FileResourceIdentity::fileIdentifierText(*identity.systemNumber, *identity.systemFileNumber,
                                                                      identity.creationDate);
    if (written)
        present_ |= writtenTextsBit;
    else
        texts_ = std::make_unique<Texts>(Texts{identity.fileResourceIdentifier, identity.volumeIdentifier});
}

CompactResourceIdentity::CompactResourceIdentity(const std::optional<FileResourceIdentity>& identity)
{
    if (identity)
        *this = CompactResourceIdentity(*identity);
}

CompactResourceIdentity::CompactResourceIdentity(const CompactResourceIdentity& other)
    : fileSize_(other.fileSize_),
      totalFileAllocatedSize_(other.totalFileAllocatedSize_),
      systemFileNumber_(other.systemFileNumber_),
      systemNumber_(other.systemNumber_),
      creationDate_(other.creationDate_),
      modificationDate_(other.modificationDate_),
      texts_(other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr),
      present_(other.present_)
{
}

CompactResourceIdentity& CompactResourceIdentity::operator=(const CompactResourceIdentity& other)
{
    if (this != &other)
        *this = CompactResourceIdentity(other);
    return *this;
}

CompactResourceIdentity::~CompactResourceIdentity() = default;

CompactResourceIdentity CompactResourceIdentity::of(const Platform::FileStatus& status)
{
    CompactResourceIdentity identity;
    identity.present_ = identityBit | isDirectoryBit | systemFileNumberBit | systemNumberBit | modificationDateBit |
                        writtenTextsBit;
    if (status.isDirectory()) {
        identity.present_ |= isDirectoryValueBit;
    } else {
        // Folders have no file size of their own.
        identity.present_ |= fileSizeBit | totalFileAllocatedSizeBit;
        identity.fileSize_ = static_cast<std::int64_t>(status.size);
        identity.totalFileAllocatedSize_ = static_cast<std::int64_t>(status.allocatedSize);
    }
    identity.systemFileNumber_ = status.inode;
    identity.systemNumber_ = status.device;
    storeDate(status.creationDate, creationDateBit, identity.creationDate_, identity.present_);
    identity.modificationDate_ = status.modificationDate.secondsSinceReferenceDate;
    return identity;
}

FileResourceIdentity CompactResourceIdentity::value() const
{
    if (!has_value())
        throw std::bad_optional_access();
    FileResourceIdentity identity;
    identity.isDirectory = stored(present_, isDirectoryBit, (present_ & isDirectoryValueBit) != 0);
    identity.fileSize = stored(present_, fileSizeBit, fileSize_);
    identity.totalFileAllocatedSize = stored(present_, totalFileAllocatedSizeBit, totalFileAllocatedSize_);
    identity.systemFileNumber = stored(present_, systemFileNumberBit, systemFileNumber_);
    identity.systemNumber = stored(present_, systemNumberBit, systemNumber_);
    identity.creationDate = storedDate(present_, creationDateBit, creationDate_);
    identity.modificationDate = storedDate(present_, modificationDateBit, modificationDate_);
    if (hasWrittenTexts()) {
        identity.fileResourceIdentifier =
            FileResourceIdentity::fileIdentifierText(systemNumber_, systemFileNumber_, identity.creationDate);
        identity.volumeIdentifier = FileResourceIdentity::volumeIdentifierText(systemNumber_);
    } else {
        identity.fileResourceIdentifier = texts_->fileResourceIdentifier;
        identity.volumeIdentifier = texts_->volumeIdentifier;
    }
    return identity;
}

CompactResourceIdentity::operator std::optional<FileResourceIdentity>() const
{
    return has_value() ? std::optional(value()) : std::nullopt;
}

bool operator==(const CompactResourceIdentity& a, const CompactResourceIdentity& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (!a.hasWrittenTexts() || !b.hasWrittenTexts())
        return a.value() == b.value();
    // Texts written from equal numbers are equal, and they are written from numbers compared here.
    using C = CompactResourceIdentity;
    const auto present = a.present_;
    const auto has = [present](std::uint16_t bit) { return (present & bit) != 0; };
    return a.present_ == b.present_ && (!has(C::fileSizeBit) || a.fileSize_ == b.fileSize_) &&
           (!has(C::totalFileAllocatedSizeBit) || a.totalFileAllocatedSize_ == b.totalFileAllocatedSize_) &&
           a.systemFileNumber_ == b.systemFileNumber_ && a.systemNumber_ == b.systemNumber_ &&
           (!has(C::creationDateBit) || sameWrittenDate(a.creationDate_, b.creationDate_)) &&
           (!has(C::modificationDateBit) || a.modificationDate_ == b.modificationDate_);
}

std::size_t hashValue(const CompactResourceIdentity& identity)
{
    return hashValue(static_cast<std::optional<FileResourceIdentity>>(identity));
}

}  // namespace CleanerCore
