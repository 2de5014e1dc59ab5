#include "CleanerCore/Audit/CompactJSONText.h"

#include "Platform/Foundation/Text.h"

#include <charconv>

namespace CleanerCore {
namespace {

using nlohmann::json;

std::string libraryText(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool needsEscape(unsigned char byte)
{
    return byte < 0x20 || byte == '"' || byte == '\\';
}

// A text as the library writes it: quoted, with the short escapes it uses, other control
// characters as \u00XX (lower-case hex) and everything else, DEL and UTF-8 included, as it is.
// Runs of bytes that need no escape are copied whole.
void appendText(std::string& out, const std::string& text)
{
    bool ascii = true;
    for (const char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii && !Platform::Text::isValidUTF8(text)) {
        out += libraryText(json(text));
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* at = run; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (!needsEscape(byte))
            continue;
        out.append(run, at);
        run = at + 1;
        switch (*at) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    out.append(run, end);
    out += '"';
}

template <typename Number>
void appendWhole(std::string& out, Number number)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
}

void append(std::string& out, const json& value)
{
    switch (value.type()) {
    case json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (!first)
                out += ',';
            first = false;
            appendText(out, member.key());
            out += ':';
            append(out, member.value());
        }
        out += '}';
        return;
    }
    case json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            append(out, element);
        }
        out += ']';
        return;
    }
    case json::value_t::string:
        appendText(out, value.get_ref<const std::string&>());
        return;
    case json::value_t::number_integer:
        appendWhole(out, value.get<std::int64_t>());
        return;
    case json::value_t::number_unsigned:
        appendWhole(out, value.get<std::uint64_t>());
        return;
    case json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case json::value_t::null:
        out += "null";
        return;
    default:
        out += libraryText(value);
    }
}

}  // namespace

std::string compactJSONText(const nlohmann::json& json)
{
    std::string out;
    out.reserve(512);
    append(out, json);
    return out;
}

}  // namespace CleanerCore
