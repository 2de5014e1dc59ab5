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
// those numbers give (as for every identity one read of an item gives). Any other texts are kept
// out of line. It reads like std::optional<FileResourceIdentity>, making the identity, texts and
// all, each time its value is asked for, and equals exactly what that identity equals.
class CompactResourceIdentity {
public:
    CompactResourceIdentity() = default;
    CompactResourceIdentity(std::nullopt_t) {}
    CompactResourceIdentity(const FileResourceIdentity& identity);
    CompactResourceIdentity(const std::optional<FileResourceIdentity>& identity);
    CompactResourceIdentity(const CompactResourceIdentity& other);
    CompactResourceIdentity(CompactResourceIdentity&&) noexcept = default;
    CompactResourceIdentity& operator=(const CompactResourceIdentity& other);
    CompactResourceIdentity& operator=(CompactResourceIdentity&&) noexcept = default;
    ~CompactResourceIdentity();

    // What FileResourceIdentity::of(status) gives, without writing its texts.
    static CompactResourceIdentity of(const Platform::FileStatus& status);

    bool has_value() const { return (present_ & identityBit) != 0; }
    explicit operator bool() const { return has_value(); }
    FileResourceIdentity value() const;
    FileResourceIdentity operator*() const { return value(); }
    // `identity->field` reads a field of the identity made for the purpose.
    struct Arrow {
        FileResourceIdentity identity;
        const FileResourceIdentity* operator->() const { return &identity; }
    };
    Arrow operator->() const { return Arrow{value()}; }
    operator std::optional<FileResourceIdentity>() const;
    void reset() { *this = CompactResourceIdentity(); }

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
    // Texts that are not the ones the numbers give.
    struct Texts {
        std::optional<std::string> fileResourceIdentifier;
        std::optional<std::string> volumeIdentifier;
    };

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
        // Both texts are the ones the system number, file number and creation date give.
        writtenTextsBit = 1 << 9,
    };

    bool hasWrittenTexts() const { return (present_ & writtenTextsBit) != 0; }

    std::int64_t fileSize_ = 0;
    std::int64_t totalFileAllocatedSize_ = 0;
    std::uint64_t systemFileNumber_ = 0;
    std::uint64_t systemNumber_ = 0;
    double creationDate_ = 0;
    double modificationDate_ = 0;
    std::unique_ptr<Texts> texts_;  // only without writtenTextsBit
    std::uint16_t present_ = 0;
};

// Hashed as the std::optional of its identity is.
std::size_t hashValue(const CompactResourceIdentity& identity);

}  // namespace CleanerCore
