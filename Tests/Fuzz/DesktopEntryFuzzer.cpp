// Desktop entries, read the way the running-applications listing reads installed ones.
#include "FuzzInput.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Processes/DesktopEntryIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = Fuzz::writeScratchFile("applications/fuzz.desktop", Fuzz::text(data, size));
    const Platform::DesktopEntryIndex index({Fuzz::scratchFolder() + "/applications"}, Platform::systemFileSystem());
    // A new input overwrites the same scratch file, and the index is built after the write.
    for (const auto& [program, entry] : *index.entriesByProgram()) {
        // The one file written is fuzz.desktop, so the expected identifier is its name without the
        // extension.
        FUZZ_CHECK(entry.identifier == "fuzz");
        FUZZ_CHECK(program.find('/') == std::string::npos);
    }
    return 0;
}
