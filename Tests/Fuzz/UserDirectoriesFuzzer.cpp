// user-dirs.dirs: every folder it yields is absolute.
#include "FuzzInput.h"
#include "Platform/Environment/XDGUserDirectories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto folders = Platform::XDGUserDirectories::parse(Fuzz::text(data, size), "/home/fuzz");
    // A folder the text leaves out is an empty optional and passes. For one that is set, emptiness
    // is tested first, since front() on an empty string is undefined.
    for (const auto* folder : {&folders.download, &folders.desktop, &folders.documents, &folders.videos,
                               &folders.pictures, &folders.music})
        FUZZ_CHECK(!*folder || (!(*folder)->empty() && (*folder)->front() == '/'));
    return 0;
}
