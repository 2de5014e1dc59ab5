// File URL texts and percent-decoding: what parses gives an absolute path, and every path
// survives the trip through its URL text byte for byte.
#include "FuzzInput.h"
#include "Platform/Foundation/FileURL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Platform::FileURL;
    const auto input = Fuzz::text(data, size);
    if (const auto url = FileURL::fromAbsoluteString(input)) {
        FUZZ_CHECK(!url->path().empty() && url->path().front() == '/');
        const auto again = FileURL::fromAbsoluteString(url->absoluteString());
        FUZZ_CHECK(again && again->path() == url->path());
    }
    Platform::percentDecode(input);
    // A path never holds a NUL byte.
    if (input.find('\0') != std::string_view::npos)
        return 0;
    const std::string path = "/" + std::string(input);
    FUZZ_CHECK(Platform::percentDecode(Platform::percentEncodePath(path)) == path);
    const auto url = FileURL::fileURLWithPath(path);
    const auto parsed = FileURL::fromAbsoluteString(url.absoluteString());
    FUZZ_CHECK(parsed && parsed->path() == url.path());
    url.standardized().pathComponents();
    return 0;
}
