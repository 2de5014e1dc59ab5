/*
 * Keeps a file's identity in little room: plain numbers and a word of bits that says which of them
 * are present. The two identifier texts are not stored when they are exactly what the numbers
 * give; they are written anew on request. An identity whose texts differ or are missing is kept
 * whole on the heap instead, owned by this object. present_ tells the two forms apart, so it must
 * be changed together with storage_. Accessors, equality and hashing work on both forms, and of()
 * fills the compact one straight from a file status.
 */
#include "CleanerCore/Safety/CompactResourceIdentity.h"

#include "CleanerCore/Model/RecordFields.h"

#include <cmath>
#include <functional>
#include <utility>

namespace CleanerCore {
namespace {

// An absent value leaves both the number and its bit alone, so a number may be read only after its
// bit has been checked.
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

// Dates are equal as Date compares them; a creation date that the texts are written from must
// also be written the same, which only the sign of a zero could change.
bool sameWrittenDate(double a, double b)
{
    // 0.0 == -0.0 holds, yet the two may be written differently; the sign test keeps identities
    // with different texts from being called equal.
    return a == b && std::signbit(a) == std::signbit(b);
}

// Both zeros compare equal, so they hash alike.
std::size_t dateHash(double seconds)
{
    // Creation dates of 0.0 and -0.0 are unequal by sameWrittenDate but share a hash, which a hash
    // permits; the reverse, equal values with different hashes, would break lookups.
    return std::hash<double>{}(seconds == 0 ? 0.0 : seconds);
}

// Both texts are the ones its numbers give.
bool textsAreWritten(const FileResourceIdentity& identity)
{
    // The tests for presence come first because the comparisons after them dereference all four
    // values. A missing creation date is no obstacle, as it is handed on as an optional.
    return identity.systemNumber && identity.systemFileNumber && identity.fileResourceIdentifier &&
           identity.volumeIdentifier &&
           *identity.volumeIdentifier == FileResourceIdentity::volumeIdentifierText(*identity.systemNumber) &&
           *identity.fileResourceIdentifier == FileResourceIdentity::fileIdentifierText(
                                                   *identity.systemNumber, *identity.systemFileNumber,
                                                   identity.creationDate);
}

}  // namespace

CompactResourceIdentity::CompactResourceIdentity(const FileResourceIdentity& identity) : present_(identityBit)
{
    if (!textsAreWritten(identity)) {
        // writtenTextsBit stays unset on this path, which marks the identity as kept whole and
        // makes the destructor free it.
        storage_.whole = new FileResourceIdentity(identity);
        return;
    }
    present_ |= writtenTextsBit;
    // Two bits hold three states: neither for unknown, isDirectoryBit alone for a file, both for a
    // folder.
    if (identity.isDirectory) {
        present_ |= isDirectoryBit;
        if (*identity.isDirectory)
            present_ |= isDirectoryValueBit;
    }
    store(identity.fileSize, fileSizeBit, storage_.numbers.fileSize, present_);
    store(identity.totalFileAllocatedSize, totalFileAllocatedSizeBit, storage_.numbers.totalFileAllocatedSize, present_);
    // textsAreWritten has made sure that this number and the next are present, so a compact
    // identity has both; equality and the text accessors count on it.
    store(identity.systemFileNumber, systemFileNumberBit, storage_.numbers.systemFileNumber, present_);
    store(identity.systemNumber, systemNumberBit, storage_.numbers.systemNumber, present_);
    storeDate(identity.creationDate, creationDateBit, storage_.numbers.creationDate, present_);
    storeDate(identity.modificationDate, modificationDateBit, storage_.numbers.modificationDate, present_);
}

CompactResourceIdentity::CompactResourceIdentity(const std::optional<FileResourceIdentity>& identity)
{
    // An absent identity leaves the object without a value; a present one is built as a temporary
    // and moved in.
    if (identity)
        *this = CompactResourceIdentity(*identity);
}

CompactResourceIdentity::CompactResourceIdentity(const CompactResourceIdentity& other) : present_(other.present_)
{
    // The heap copy has one owner, so a copy needs its own; sharing the pointer would free it
    // twice.
    if (other.isKeptWhole())
        storage_.whole = new FileResourceIdentity(*other.storage_.whole);
    else
        storage_.numbers = other.storage_.numbers;
}

CompactResourceIdentity::CompactResourceIdentity(CompactResourceIdentity&& other) noexcept
    : storage_(other.storage_), present_(other.present_)
{
    // The pointer now belongs to the new object. Clearing the bits leaves the source without a
    // value, and its destructor then frees nothing.
    other.present_ = 0;
}

CompactResourceIdentity& CompactResourceIdentity::operator=(const CompactResourceIdentity& other)
{
    // The copy is finished before this object changes, so a failed allocation leaves the old
    // identity in place. The temporary is then taken over by the move assignment.
    if (this != &other)
        *this = CompactResourceIdentity(other);
    return *this;
}

CompactResourceIdentity& CompactResourceIdentity::operator=(CompactResourceIdentity&& other) noexcept
{
    // Moving an object onto itself would otherwise free its own heap copy and then keep the
    // dangling pointer.
    if (this != &other) {
        // The old heap copy must go before storage_ is overwritten, since that holds the sole
        // pointer to it.
        if (isKeptWhole())
            delete storage_.whole;
        storage_ = other.storage_;
        present_ = other.present_;
        other.present_ = 0;
    }
    return *this;
}

CompactResourceIdentity::~CompactResourceIdentity()
{
    if (isKeptWhole())
        delete storage_.whole;
}

// Makes the compact form directly, without writing any text or using the heap. writtenTextsBit may
// be set unchecked, because the texts will be derived from the very numbers stored here.
CompactResourceIdentity CompactResourceIdentity::of(const Platform::FileStatus& status)
{
    CompactResourceIdentity identity;
    identity.present_ = identityBit | isDirectoryBit | systemFileNumberBit | systemNumberBit | modificationDateBit |
                        writtenTextsBit;
    auto& numbers = identity.storage_.numbers;
    // A file of 5000 bytes that takes up 8192 on disk gives isDirectory() false and the sizes 5000
    // and 8192; a folder gives true and no sizes.
    if (status.isDirectory()) {
        identity.present_ |= isDirectoryValueBit;
    } else {
        // Folders have no file size of their own.
        identity.present_ |= fileSizeBit | totalFileAllocatedSizeBit;
        numbers.fileSize = static_cast<std::int64_t>(status.size);
        numbers.totalFileAllocatedSize = static_cast<std::int64_t>(status.allocatedSize);
    }
    numbers.systemFileNumber = status.inode;
    numbers.systemNumber = status.device;
    // The creation date is the one optional part of a status used here, so its bit is set by
    // storeDate and not in the fixed list above.
    storeDate(status.creationDate, creationDateBit, numbers.creationDate, identity.present_);
    numbers.modificationDate = status.modificationDate.secondsSinceReferenceDate;
    return identity;
}

// Shared by the accessors: the caller names the bit and number for the compact form and the member
// to read for the whole one. A cleared bit gives an absent value, whatever the number holds.
template <typename Value>
std::optional<Value> CompactResourceIdentity::field(std::uint16_t bit, Value value,
                                                    std::optional<Value> FileResourceIdentity::*whole) const
{
    if (isKeptWhole())
        return storage_.whole->*whole;
    return has(bit) ? std::optional(value) : std::nullopt;
}

std::optional<bool> CompactResourceIdentity::isDirectory() const
{
    // The value bit itself is the answer here, and isDirectoryBit decides whether there is one.
    return field(isDirectoryBit, has(isDirectoryValueBit), &FileResourceIdentity::isDirectory);
}

std::optional<std::int64_t> CompactResourceIdentity::fileSize() const
{
    return field(fileSizeBit, storage_.numbers.fileSize, &FileResourceIdentity::fileSize);
}

std::optional<std::int64_t> CompactResourceIdentity::totalFileAllocatedSize() const
{
    return field(totalFileAllocatedSizeBit, storage_.numbers.totalFileAllocatedSize,
                 &FileResourceIdentity::totalFileAllocatedSize);
}

std::optional<std::uint64_t> CompactResourceIdentity::systemFileNumber() const
{
    return field(systemFileNumberBit, storage_.numbers.systemFileNumber, &FileResourceIdentity::systemFileNumber);
}

std::optional<std::uint64_t> CompactResourceIdentity::systemNumber() const
{
    return field(systemNumberBit, storage_.numbers.systemNumber, &FileResourceIdentity::systemNumber);
}

std::optional<Platform::Date> CompactResourceIdentity::creationDate() const
{
    return field(creationDateBit, Platform::Date{storage_.numbers.creationDate}, &FileResourceIdentity::creationDate);
}

std::optional<Platform::Date> CompactResourceIdentity::modificationDate() const
{
    return field(modificationDateBit, Platform::Date{storage_.numbers.modificationDate},
                 &FileResourceIdentity::modificationDate);
}

std::optional<std::string> CompactResourceIdentity::fileResourceIdentifier() const
{
    if (isKeptWhole())
        return storage_.whole->fileResourceIdentifier;
    if (!has_value())
        return std::nullopt;
    // Uses the same function that textsAreWritten compared with, so the text equals the one the
    // identity came with. It is made anew on every call.
    return FileResourceIdentity::fileIdentifierText(storage_.numbers.systemNumber, storage_.numbers.systemFileNumber, creationDate());
}

std::optional<std::string> CompactResourceIdentity::volumeIdentifier() const
{
    if (isKeptWhole())
        return storage_.whole->volumeIdentifier;
    if (!has_value())
        return std::nullopt;
    return FileResourceIdentity::volumeIdentifierText(storage_.numbers.systemNumber);
}

FileResourceIdentity CompactResourceIdentity::value() const
{
    // Behaves like std::optional, whose value() throws the same exception when empty.
    if (!has_value())
        throw std::bad_optional_access();
    if (isKeptWhole())
        return *storage_.whole;
    // Goes through the accessors so that absent fields stay absent and both texts are written out
    // again.
    FileResourceIdentity identity;
    identity.isDirectory = isDirectory();
    identity.fileSize = fileSize();
    identity.totalFileAllocatedSize = totalFileAllocatedSize();
    identity.systemFileNumber = systemFileNumber();
    identity.systemNumber = systemNumber();
    identity.creationDate = creationDate();
    identity.modificationDate = modificationDate();
    identity.fileResourceIdentifier = fileResourceIdentifier();
    identity.volumeIdentifier = volumeIdentifier();
    return identity;
}

CompactResourceIdentity::operator std::optional<FileResourceIdentity>() const
{
    // Checks first, so an object without a value converts to an empty optional where value() would
    // throw.
    return has_value() ? std::optional(value()) : std::nullopt;
}

bool operator==(const CompactResourceIdentity& a, const CompactResourceIdentity& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    // A whole identity has texts its numbers do not give, so both sides are expanded and compared
    // in full, texts included.
    if (a.isKeptWhole() || b.isKeptWhole())
        return a.value() == b.value();
    // Texts written from equal numbers are equal, and they are written from numbers compared here.
    using C = CompactResourceIdentity;
    const auto& x = a.storage_.numbers;
    const auto& y = b.storage_.numbers;
    // Equal bits mean that the same fields are present and the folder flag agrees, so testing the
    // bits of one side is enough below. The file and device numbers need no test, as the compact
    // form has both. The modification date enters no text, so the sign of a zero does not matter
    // there.
    return a.present_ == b.present_ && (!a.has(C::fileSizeBit) || x.fileSize == y.fileSize) &&
           (!a.has(C::totalFileAllocatedSizeBit) || x.totalFileAllocatedSize == y.totalFileAllocatedSize) &&
           x.systemFileNumber == y.systemFileNumber && x.systemNumber == y.systemNumber &&
           (!a.has(C::creationDateBit) || sameWrittenDate(x.creationDate, y.creationDate)) &&
           (!a.has(C::modificationDateBit) || x.modificationDate == y.modificationDate);
}

std::size_t hashValue(const CompactResourceIdentity& identity)
{
    if (!identity)
        return 0;
    // Starts at 1, apart from the 0 returned for an object without a value.
    std::size_t seed = 1;
    const auto add = [&seed](const auto& value, auto&& hash) {
        // The added 1 keeps a present value whose hash is 0 apart from an absent field, for
        // instance a file size of 0 where std::hash returns the number itself.
        combineHash(seed, value ? hash(*value) + 1 : 0);
    };
    const auto number = [](auto value) { return std::hash<decltype(value)>{}(value); };
    const auto date = [](Platform::Date value) { return dateHash(value.secondsSinceReferenceDate); };
    // Reading through the accessors makes the hash independent of the form the identity is kept
    // in. The texts are left out: identities that differ in them alone share a hash, and equality
    // tells them apart.
    add(identity.isDirectory(), number);
    add(identity.fileSize(), number);
    add(identity.totalFileAllocatedSize(), number);
    add(identity.systemFileNumber(), number);
    add(identity.systemNumber(), number);
    add(identity.creationDate(), date);
    add(identity.modificationDate(), date);
    return seed;
}

}  // namespace CleanerCore
