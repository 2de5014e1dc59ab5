/*
 * Writes JSON text by appending to one string, either by walking a JSON value or straight from a
 * candidate's fields. Both routes end in the same helpers for texts and whole numbers, which is
 * what keeps their output alike. Values the helpers do not format themselves go to the library's
 * dump. The candidate route has no sorted container to order its keys, so the order of its calls
 * is the order of the output.
 */
#include "CleanerCore/Audit/CompactJSONText.h"

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Text.h"

#include <charconv>

namespace CleanerCore {
namespace {

using nlohmann::json;

// The replace handler matters here: with the library's default one, dump throws on bytes that are
// not UTF-8.
std::string libraryText(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The parameter is unsigned on purpose. As a signed char, a UTF-8 byte such as 0xC3 would be
// negative, pass the test for control characters and be escaped.
bool needsEscape(unsigned char byte)
{
    return byte < 0x20 || byte == '"' || byte == '\\';
}

// A text as the library writes it: quoted, with the short escapes it uses, other control
// characters as \u00XX (lower-case hex) and everything else, DEL and UTF-8 included, as it is.
// Runs of bytes that need no escape are copied whole.
void appendText(std::string& out, std::string_view text)
{
    // A cheap first pass: ASCII is valid UTF-8 by definition, so the validation below runs only
    // for texts with a byte of 0x80 or more.
    bool ascii = true;
    for (const char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Decided before the opening quote is written, because the library's text brings its own
    // quotes.
    if (!ascii && !Platform::Text::isValidUTF8(text)) {
        out += libraryText(json(std::string(text)));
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
        // Copies the plain bytes gathered so far, then starts the next run after the escaped byte.
        // For a"b this appends a, the switch appends \", and the append after the loop adds b.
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
    // The longest 64-bit numbers, -9223372036854775808 and 18446744073709551615, take 20
    // characters, so the conversion cannot run out of room and its error code is not examined. No
    // terminator is written; the end pointer bounds the text.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
}

// Calls itself for each member and element, so the call stack grows with the nesting of the value.
void append(std::string& out, const json& value)
{
    switch (value.type()) {
    case json::value_t::object: {
        out += '{';
        bool first = true;
        // The library's default object type is a sorted map, so this walk yields the keys in
        // sorted order.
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
    // Signed and unsigned numbers are read as their own types, since an unsigned value above the
    // signed maximum would not survive the signed conversion.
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
        // Fractional numbers land here, so their digits are the library's own.
        out += libraryText(value);
    }
}

// The members of one object, written in the order they are given, which must be the library's
// (sorted by key).
class ObjectText {
public:
    // The braces follow the lifetime of this object: the constructor opens the JSON object and the
    // destructor closes it. An inner object must therefore be destroyed before the outer one
    // writes its next member.
    explicit ObjectText(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectText() { out_ += '}'; }
    ObjectText(const ObjectText&) = delete;
    ObjectText& operator=(const ObjectText&) = delete;

    void text(std::string_view key, std::string_view value)
    {
        name(key);
        appendText(out_, value);
    }
    template <typename Number>
    void whole(std::string_view key, Number value)
    {
        name(key);
        appendWhole(out_, value);
    }
    void boolean(std::string_view key, bool value)
    {
        name(key);
        out_ += value ? "true" : "false";
    }
    // Through the library, as the candidate's own coding writes dates (a finite number only).
    void date(std::string_view key, const Platform::Date& value)
    {
        name(key);
        out_ += libraryText(Platform::Json::date(value));
    }
    void value(std::string_view key, const json& value)
    {
        name(key);
        append(out_, value);
    }
    // An empty optional leaves out the key as well, rather than writing a null.
    template <typename Value, typename Write>
    void optional(std::string_view key, const std::optional<Value>& value, Write write)
    {
        if (value)
            (this->*write)(key, *value);
    }
    // Writes only the key and hands out the buffer. The caller must append exactly one value
    // before the next member is written, or the text is not valid JSON.
    std::string& nested(std::string_view key)
    {
        name(key);
        return out_;
    }

private:
    void name(std::string_view key)
    {
        if (!first_)
            out_ += ',';
        first_ = false;
        appendText(out_, key);
        out_ += ':';
    }

    std::string& out_;
    bool first_ = true;
};

// Keys compare byte by byte, so fileResourceIdentifier precedes fileSize (R before S) and
// systemFileNumber precedes systemNumber (F before N). A new member belongs at its sorted place.
void appendIdentity(std::string& out, const FileResourceIdentity& identity)
{
    ObjectText object(out);
    object.optional("creationDate", identity.creationDate, &ObjectText::date);
    if (identity.fileResourceIdentifier)
        object.text("fileResourceIdentifier", *identity.fileResourceIdentifier);
    object.optional("fileSize", identity.fileSize, &ObjectText::whole<std::int64_t>);
    object.optional("isDirectory", identity.isDirectory, &ObjectText::boolean);
    object.optional("modificationDate", identity.modificationDate, &ObjectText::date);
    object.optional("systemFileNumber", identity.systemFileNumber, &ObjectText::whole<std::uint64_t>);
    object.optional("systemNumber", identity.systemNumber, &ObjectText::whole<std::uint64_t>);
    object.optional("totalFileAllocatedSize", identity.totalFileAllocatedSize, &ObjectText::whole<std::int64_t>);
    if (identity.volumeIdentifier)
        object.text("volumeIdentifier", *identity.volumeIdentifier);
}

}  // namespace

std::string compactJSONText(const CleanupCandidate& candidate)
{
    std::string out;
    // A starting capacity to spare reallocations, not a limit; longer texts still grow the string.
    out.reserve(640);
    appendCompactJSONText(out, candidate);
    return out;
}

void appendCompactJSONText(std::string& out, std::string_view text)
{
    appendText(out, text);
}

void appendCompactJSONText(std::string& out, const CleanupCandidate& candidate)
{
    {
        // The inner block bounds this object's life, and the closing brace is appended where the
        // block ends.
        ObjectText object(out);
        if (candidate.appCacheContext)
            object.value("appCacheContext", json(*candidate.appCacheContext));
        object.text("category", rawValue(candidate.category));
        object.text("displayName", candidate.displayName);
        object.text("id", candidate.id);
        object.boolean("isSelectedByDefault", candidate.isSelectedByDefault);
        object.optional("lastModified", candidate.lastModified, &ObjectText::date);
        object.boolean("requiresManualReviewBySource", candidate.requiresManualReviewBySource);
        if (candidate.resourceIdentity)
            appendIdentity(object.nested("resourceIdentity"), *candidate.resourceIdentity);
        object.text("safety", rawValue(candidate.safety));
        object.whole("sizeBytes", candidate.sizeBytes);
        object.text("url", candidate.url.absoluteString());
    }
}

std::string compactJSONText(const nlohmann::json& json)
{
    std::string out;
    out.reserve(512);
    append(out, json);
    return out;
}

}  // namespace CleanerCore
