#pragma once

#include "ZireviDU/Core/Appearance/DisplayText.h"

#include <cstdint>
#include <string>

namespace ZireviDU {

// A value that the copy catalogue puts into an English text before the text is translated.
// Counts and plain values become part of the text, so templates can match them (several do
// match a literal count). Byte sizes, paths and error messages are opaque: they cross the
// translation lookup as one private token, so that no template splits them (a size such as
// "4.5 GB" holds a full stop) and no term fix rewrites them (a path is shown as it is on disk).
// A path or name, and an error message (which may quote one), is held in its display-safe form
// (DisplayText::escapedForDisplay): a name read from disk can hold a line break or a
// bidirectional override that would otherwise reorder the whole sentence around it, so no
// sentence shows one raw. The form is stable, so a value passed twice is escaped once.
struct TranslationArgument {
    enum class Kind { count, byteSize, path, errorMessage, plain };

    Kind kind = Kind::plain;
    std::string value;

    static TranslationArgument count(std::int64_t number) { return {Kind::count, std::to_string(number)}; }
    static TranslationArgument byteSize(std::string formatted) { return {Kind::byteSize, std::move(formatted)}; }
    static TranslationArgument path(std::string_view path) { return {Kind::path, DisplayText::escapedForDisplay(path)}; }
    static TranslationArgument errorMessage(std::string_view message)
    {
        return {Kind::errorMessage, DisplayText::escapedForDisplay(message)};
    }
    static TranslationArgument plain(std::string text) { return {Kind::plain, std::move(text)}; }

    bool isOpaque() const { return kind == Kind::byteSize || kind == Kind::path || kind == Kind::errorMessage; }

    friend bool operator==(const TranslationArgument&, const TranslationArgument&) = default;
};

}  // namespace ZireviDU
