/*
 * Turns JSON values into the text of one array and reads JSON text back. Reading passes over the
 * text twice: a handler that only tracks nesting must accept it before the real parse builds
 * values. Writing works on strings: elements are encoded one by one, and the array is then
 * measured or joined from those pieces, so the size of a shorter array can be had without encoding
 * again.
 */
#include "CleanerCore/Audit/AuditLogCoding.h"

namespace CleanerCore::AuditLogCoding {
namespace {

constexpr std::string_view arrayOpening = "[\n";
constexpr std::string_view elementSeparator = ",\n";
constexpr std::string_view arrayClosing = "\n]";
constexpr std::string_view emptyArray = "[]";
constexpr std::string_view elementIndent = "  ";

// Checks well-formedness and depth without building values; the parser itself keeps its state
// on the heap, so any depth of input is safe to look at.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    // Returning false instead of throwing lets malformed text come out of sax_parse as a plain
    // false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // The 513th container open at once gives false, which makes the parser stop there and
    // sax_parse fail.
    bool enter() { return ++depth_ <= maximumDocumentDepth; }
    bool leave()
    {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
};

}  // namespace

std::optional<nlohmann::json> parseDocument(std::string_view text)
{
    DepthCheck check;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &check))
        return std::nullopt;
    return Platform::Json::parse(text);
}

std::string encodedElement(const nlohmann::json& element)
{
    const auto text = Platform::Json::dump(element, 2);
    std::string result(elementIndent);
    result.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '/') {
            result += "\\/";  // only strings can hold a slash in JSON text
        } else {
            result += c;
            // JSON escapes a line break inside a string, so a raw one is layout and the line after
            // it needs the extra indent.
            if (c == '\n')
                result += elementIndent;
        }
    }
    return result;
}

std::size_t arrayLength(const std::vector<std::string>& elements, std::size_t count)
{
    // Must come before the subtraction below, which would wrap around for an unsigned zero.
    if (count == 0)
        return emptyArray.size();
    // Two elements of 10 and 20 bytes give 2 + 2 + 1 * 2 + 30 = 36. `count` must not exceed the
    // vector's size, as the indexing is unchecked.
    std::size_t length = arrayOpening.size() + arrayClosing.size() + (count - 1) * elementSeparator.size();
    for (std::size_t index = 0; index < count; ++index)
        length += elements[index].size();
    return length;
}

std::string assembledArray(const std::vector<std::string>& elements, std::size_t count)
{
    if (count == 0)
        return std::string(emptyArray);
    std::string text;
    text.reserve(arrayLength(elements, count));
    text += arrayOpening;
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0)
            text += elementSeparator;
        text += elements[index];
    }
    text += arrayClosing;
    return text;
}

}  // namespace CleanerCore::AuditLogCoding
