#include "CleanerCore/Safety/FileResourceIdentity.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace CleanerCore {
namespace {

__extension__ typedef unsigned __int128 WideUnsigned;

// |value| in millionths, rounded half to even, for a finite value below 2^31 in magnitude.
std::optional<std::uint64_t> exactMicros(double value)
{
    constexpr double largest = 2147483648.0;
    if (!std::isfinite(value) || std::fabs(value) >= largest)
        return std::nullopt;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1), or 0
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // |value| = mantissa / 2^shift exactly, and the bound above keeps the shift above 21.
    const int shift = 53 - exponent;
    const WideUnsigned scaled = WideUnsigned{mantissa} * 1000000u;
    // Below a millionth by far: 0.
    if (shift >= 120)
        return 0;
    const WideUnsigned one = 1;
    auto quotient = scaled >> shift;
    const auto remainder = scaled & ((one << shift) - 1);
    const auto half = one << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0))
        ++quotient;
    return static_cast<std::uint64_t>(quotient);
}

// Text written on the stack, to be copied once at its length.
class StackText {
public:
    template <typename... Format>
    void appendNumber(auto number, Format... format)
    {
        length_ = static_cast<std::size_t>(
            std::to_chars(text_ + length_, text_ + sizeof text_, number, format...).ptr - text_);
    }
    void append(char character)
    {
        if (length_ < sizeof text_)
            text_[length_++] = character;
    }
    // What std::to_chars writes with six fixed decimals, digit for digit: the exact value rounded
    // half to even. Times of files lie well within what is worked out here in whole numbers, at a
    // fraction of the general conversion's cost; anything else takes that conversion.
    void appendSixDecimals(double value)
    {
        const auto micros = exactMicros(value);
        if (!micros) {
            appendNumber(value, std::chars_format::fixed, 6);
            return;
        }
        if (std::signbit(value))
            append('-');
        appendNumber(*micros / 1000000);
        append('.');
        char digits[6];
        auto rest = *micros % 1000000;
        for (auto digit = std::rbegin(digits); digit != std::rend(digits); ++digit, rest /= 10)
            *digit = static_cast<char>('0' + rest % 10);
        for (const char digit : digits)
            append(digit);
    }
    std::string text() const { return std::string(text_, length_); }

private:
    char text_[480];  // two numbers and the longest fixed-point double
    std::size_t length_ = 0;
};

}  // namespace

// Stable texts for the same file and the same volume, for as long as they exist. The birth time
// is part of the file's text where the file system records it, since inode numbers are reused,
// with six decimals and a point whatever the process's numeric locale, since stored identities
// are compared as text across runs that may have different locales. Each is written in one
// buffer: a clean writes two per item.
std::string FileResourceIdentity::fileIdentifierText(std::uint64_t device, std::uint64_t inode,
                                                     const std::optional<Platform::Date>& creationDate)
{
    // Copied once at its length.
    StackText text;
    text.appendNumber(device);
    text.append(':');
    text.appendNumber(inode);
    if (creationDate) {
        text.append('@');
        text.appendSixDecimals(creationDate->secondsSinceReferenceDate);
    }
    return text.text();
}

std::string FileResourceIdentity::volumeIdentifierText(std::uint64_t device)
{
    StackText text;
    for (const char character : std::string_view("dev:"))
        text.append(character);
    text.appendNumber(device);
    return text.text();
}

FileResourceIdentity FileResourceIdentity::of(const Platform::FileStatus& status)
{
    FileResourceIdentity identity;
    identity.fileResourceIdentifier = fileIdentifierText(status.device, status.inode, status.creationDate);
    identity.volumeIdentifier = volumeIdentifierText(status.device);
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
