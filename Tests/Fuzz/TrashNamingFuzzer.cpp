// Trash names and info texts: a usable name within the limit whatever the bytes, distinct per
// attempt, and an info text of exactly three lines whose path decodes back.
#include "FuzzInput.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Trash/Trash.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name(Fuzz::text(data, size));
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return 0;
    std::vector<std::string> names;
    for (const int attempt : {1, 2, 3, 10, 99, 10000}) {
        const auto trashed = Platform::Trash::trashName(name, attempt);
        FUZZ_CHECK(!trashed.empty() && trashed != "." && trashed != "..");
        FUZZ_CHECK(trashed.size() + 10 <= 255);
        FUZZ_CHECK(trashed.find('/') == std::string::npos);
        FUZZ_CHECK(std::find(names.begin(), names.end(), trashed) == names.end());
        names.push_back(trashed);
    }

    const auto info = Platform::Trash::infoFileContents("/home/fuzz/" + name, 0);
    FUZZ_CHECK(std::count(info.begin(), info.end(), '\n') == 3);
    const auto start = info.find("\nPath=") + 6;
    const auto encoded = info.substr(start, info.find('\n', start) - start);
    FUZZ_CHECK(Platform::percentDecode(encoded) == "/home/fuzz/" + name);
    return 0;
}
