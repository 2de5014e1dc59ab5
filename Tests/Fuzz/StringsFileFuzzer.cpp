// The strings-file reader of the interface's string tables.
#include "FuzzInput.h"
#include "ZireviDU/Core/Localization/StringsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZireviDU::StringsFile::parse(Fuzz::text(data, size));
    return 0;
}
