// The redaction scanner: labels come out in placeholder form (ASCII only as lower-case letters,
// digits and single dashes; other letters as they lower-case), and a text that names a path never
// comes out of a redacting context unchanged.
#include "CleanerCore/Export/ReportExportRedactionContext.h"
#include "FuzzInput.h"

using CleanerCore::ReportExportRedactionContext;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto part = Fuzz::parts(Fuzz::text(data, size), 2);
    const auto label = ReportExportRedactionContext::sanitizedLabel(part[1]);
    FUZZ_CHECK(!label.empty());
    for (char c : label)
        FUZZ_CHECK((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || static_cast<unsigned char>(c) >= 0x80);
    FUZZ_CHECK(label.find("--") == std::string::npos);

    ReportExportRedactionContext context;
    const auto redacted = context.freeText(part[0], part[1]);
    if (ReportExportRedactionContext::bearsPath(part[0]))
        FUZZ_CHECK(redacted != part[0]);
    FUZZ_CHECK(context.freeText(part[0], part[1]) == redacted);
    context.path(part[0], part[1]);
    context.name(part[0], part[1]);
    context.identifier(part[0], part[1]);
    return 0;
}
