#pragma once

#include "CleanerCore/Export/RedactionPlaceholderTable.h"
#include "CleanerCore/Export/ReportExportPrivacyMode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerCore {

// Hands out numbered placeholders for the paths, names, identifiers and path-bearing texts of
// one export file (or of one write of the audit log), so that a shared file shows which rows
// refer to the same item without showing the item. The same value always gets the same
// placeholder within one context; numbers run from 1 per kind in the order of first sighting.
// Callers create one empty context per file and pass it to every row in turn.
class ReportExportRedactionContext {
public:
    // A context that always replaces values: the form the audit log uses.
    ReportExportRedactionContext() = default;
    // The context of one export file: a full export hands every value back unchanged and
    // remembers nothing; a redacted one replaces values as above.
    static ReportExportRedactionContext forPrivacyMode(ReportExportPrivacyMode privacyMode);

    std::string path(std::string_view value, std::string_view label);
    std::string name(std::string_view value, std::string_view label);
    std::string identifier(std::string_view value, std::string_view label);
    // The text itself when it names no path; otherwise a placeholder for the whole text.
    std::string freeText(std::string_view text, std::string_view label);

    // Whether a text names a file: a file URL, a home-relative path or an absolute path.
    static bool bearsPath(std::string_view text);
    // The label as it appears inside a placeholder: lower-cased letters and digits, other
    // characters collapsed to single "-", never empty.
    static std::string sanitizedLabel(std::string_view label);

    friend bool operator==(const ReportExportRedactionContext&, const ReportExportRedactionContext&) = default;

private:
    // Keys are in canonical (composed) form, so equivalent spellings share a placeholder.
    using Placeholders = RedactionPlaceholderTable;
    using Placeholder = RedactionPlaceholderTable::Placeholder;
    // A label as given and as written; an export uses a handful of labels many times.
    struct Label {
        std::string given;
        std::string sanitized;
        friend bool operator==(const Label&, const Label&) = default;
    };

    std::string placeholder(Placeholders& map, std::string_view prefix, std::string_view value,
                            std::string_view label);
    std::string placeholderText(std::string_view prefix, const Placeholder& placeholder) const;
    std::uint32_t labelIndex(std::string_view label);

    bool keepsValues_ = false;
    std::vector<Label> labels_;
    Placeholders paths_;
    Placeholders names_;
    Placeholders identifiers_;
    Placeholders freeTexts_;
};

}  // namespace CleanerCore
