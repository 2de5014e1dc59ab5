#pragma once

#include "CleanerCore/Safety/FileResourceIdentity.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace CleanerCore {

// An optional FileResourceIdentity in the form a scan keeps it by the hundred thousand: its
// numbers and dates side by side with one bit each saying whether it is there, and its two texts
// kept as nothing more than the numbers they are written from whenever they are exactly the texts
// those numbers give (as for every identity one read of an item gives). Any other identity is kept
// whole, out of line. It reads like std::optional<FileResourceIdentity>, making the identity, texts
// and all, each time its value is asked for, and equals exactly what that identity equals; its
// fields, its hash and its equality with another of its kind are read from the numbers alone.
class CompactResourceIdentity {
public:
    CompactResourceIdentity() = default;
    CompactResourceIdentity(std::nullopt_t) {}
    CompactResourceIdentity(const FileResourceIdentity& identity);
    CompactResourceIdentity(const std::optional<FileResourceIdentity>& identity);
    CompactResourceIdentity(const CompactResourceIdentity& other);
    CompactResourceIdentity(CompactResourceIdentity&& other) noexcept;
    CompactResourceIdentity& operator=(const CompactResourceIdentity& other);
    CompactResourceIdentity& operator=(CompactResourceIdentity&& other) noexcept;
    ~CompactResourceIdentity();

    // What FileResourceIdentity::of(status) gives, without writing its texts.
    static CompactResourceIdentity of(const Platform::FileStatus& status);

    bool has_value() const { return (present_ & identityBit) != 0; }
    explicit operator bool() const { return has_value(); }
    FileResourceIdentity value() const;
    FileResourceIdentity operator*() const { return value(); }
    operator std::optional<FileResourceIdentity>() const;
    void reset() { *this = CompactResourceIdentity(); }

    // The identity's fields, each absent when the identity is; only the texts are written out.
    std::optional<bool> isDirectory() const;
    std::optional<std::int64_t> fileSize() const;
    std::optional<std::int64_t> totalFileAllocatedSize() const;
    std::optional<std::uint64_t> systemFileNumber() const;
    std::optional<std::uint64_t> systemNumber() const;
    std::optional<Platform::Date> creationDate() const;
    std::optional<Platform::Date> modificationDate() const;
    std::optional<std::string> fileResourceIdentifier() const;
    std::optional<std::string> volumeIdentifier() const;

    friend bool operator==(const CompactResourceIdentity& a, const CompactResourceIdentity& b);
    friend bool operator==(const CompactResourceIdentity& a, std::nullopt_t) { return !a; }
    friend bool operator==(const CompactResourceIdentity& a, const FileResourceIdentity& b)
    {
        return a == CompactResourceIdentity(b);
    }
    friend bool operator==(const CompactResourceIdentity& a, const std::optional<FileResourceIdentity>& b)
    {
        return a == CompactResourceIdentity(b);
    }

private:
    enum : std::uint16_t {
        identityBit = 1 << 0,
        isDirectoryBit = 1 << 1,
        isDirectoryValueBit = 1 << 2,
        fileSizeBit = 1 << 3,
        totalFileAllocatedSizeBit = 1 << 4,
        systemFileNumberBit = 1 << 5,
        systemNumberBit = 1 << 6,
        creationDateBit = 1 << 7,
        modificationDateBit = 1 << 8,
        // Both texts are the ones the system number, file number and creation date give; without
        // it, an identity is kept whole.
        writtenTextsBit = 1 << 9,
    };

    struct Numbers {
        std::int64_t fileSize = 0;
        std::int64_t totalFileAllocatedSize = 0;
        std::uint64_t systemFileNumber = 0;
        std::uint64_t systemNumber = 0;
        double creationDate = 0;
        double modificationDate = 0;
    };

    bool hasWrittenTexts() const { return (present_ & writtenTextsBit) != 0; }
    bool isKeptWhole() const { return has_value() && !hasWrittenTexts(); }
    bool has(std::uint16_t bit) const { return (present_ & bit) != 0; }
    template <typename Value>
    std::optional<Value> field(std::uint16_t bit, Value value, std::optional<Value> FileResourceIdentity::*whole) const;

    // Copied as it is, whichever it holds.
    union Storage {
        Numbers numbers{};             // with writtenTextsBit
        FileResourceIdentity* whole;  // any other identity, owned
    };
    Storage storage_;
    std::uint16_t present_ = 0;
};

// Equal identities hash alike; the texts take no part.
std::size_t hashValue(const CompactResourceIdentity& identity);

}  // namespace CleanerCore
