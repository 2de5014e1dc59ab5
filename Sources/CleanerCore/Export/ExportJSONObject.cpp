/*
 * Writes JSON text by appending to strings, so a document never exists as one tree. Row objects
 * gather key and value pairs, sort them when built, and are then serialized at a fixed depth. Rows
 * go either into a separate list text or straight into the document through the same helper, which
 * is why a finished list can be spliced in unchanged. The writer needs ascending keys, a list's
 * begin, rows and end in that order, and the call for the bytes last.
 */
#include "CleanerCore/Export/ExportJSONObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace CleanerCore {
namespace {

using nlohmann::ordered_json;

constexpr std::string_view memberIndentation = "  ";
constexpr std::string_view rowIndentation = "    ";
// More than a row of any export document takes unless its texts are unusually long.
constexpr std::size_t reservedBytesPerRow = 1024;

// The serializer would write such a number as null without complaint, so the whole value is walked
// before any of it is written.
void requireFiniteNumbers(const ordered_json& value)
{
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        throw Platform::Json::EncodingError("Cannot write a number that is not finite");
    if (value.is_structured())
        for (const auto& element : value)
            requireFiniteNumbers(element);
}

// The value pretty-printed straight into `out`, every line after the first indented by
// `indentation` as well: the serializer indents nested lines from a starting level, which spares a
// temporary text per row and a second pass to indent it.
void appendIndented(std::string& out, const ordered_json& value, std::string_view indentation)
{
    requireFiniteNumbers(value);
    // This class sits in the library's detail namespace, which is not public API, so a library
    // update can change it.
    nlohmann::detail::serializer<ordered_json> serializer(nlohmann::detail::output_adapter<char>(out), ' ',
                                                          ordered_json::error_handler_t::replace);
    // Pretty-printed, non-ASCII text left unescaped, two spaces per level. A row starts at level
    // 4, so its members land at 6 and its closing brace at 4.
    serializer.dump(value, true, false, 2, static_cast<unsigned int>(indentation.size()));
}

void appendRow(std::string& out, bool isFirst, const ordered_json& row)
{
    out += isFirst ? "\n" : ",\n";
    out += rowIndentation;
    appendIndented(out, row, rowIndentation);
}

}  // namespace

ExportJSONObject& ExportJSONObject::set(std::string key, ordered_json value)
{
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

ordered_json ExportJSONObject::build()
{
    std::stable_sort(members_.begin(), members_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto object = ordered_json::object();
    // Appending to the underlying vector skips the search for an existing key, so each key must be
    // set once.
    auto& members = object.get_ref<ordered_json::object_t&>();
    members.reserve(members_.size());
    for (auto& [key, value] : members_)
        members.emplace_back(std::move(key), std::move(value));
    members_.clear();
    return object;
}

ExportJSONList::ExportJSONList(std::size_t rowCount)
{
    elements_.reserve(rowCount * reservedBytesPerRow);
}

void ExportJSONList::append(const ordered_json& row)
{
    appendRow(elements_, elements_.empty(), row);
}

ExportJSONWriter::ExportJSONWriter() : text_("{") {}

void ExportJSONWriter::reserveRows(std::size_t rowCount)
{
    text_.reserve(text_.size() + rowCount * reservedBytesPerRow);
}

void ExportJSONWriter::memberKey(std::string_view key)
{
    // Keys must rise strictly in byte order, so a repeated key throws as well. An empty last key
    // means that no member has been written yet.
    if (!lastKey_.empty() && key <= lastKey_)
        throw std::logic_error("Export document member \"" + std::string(key) + "\" is out of order");
    text_ += lastKey_.empty() ? "\n" : ",\n";
    lastKey_ = key;
    text_ += memberIndentation;
    text_ += ordered_json(key).dump();
    text_ += ": ";
}

void ExportJSONWriter::member(std::string_view key, const ordered_json& value)
{
    memberKey(key);
    appendIndented(text_, value, memberIndentation);
}

void ExportJSONWriter::member(std::string_view key, ExportJSONList&& list)
{
    beginList(key);
    // Taken over from the list so that endList() closes an empty one as "[]" and any other on a
    // line of its own.
    listIsEmpty_ = list.empty();
    text_ += list.elements_;
    list.elements_ = {};
    endList();
}

void ExportJSONWriter::beginList(std::string_view key)
{
    memberKey(key);
    text_ += '[';
    listIsEmpty_ = true;
}

void ExportJSONWriter::appendToList(const ordered_json& row)
{
    appendRow(text_, listIsEmpty_, row);
    listIsEmpty_ = false;
}

void ExportJSONWriter::endList()
{
    if (!listIsEmpty_) {
        text_ += '\n';
        text_ += memberIndentation;
    }
    text_ += ']';
}

std::string ExportJSONWriter::bytes() &&
{
    text_ += lastKey_.empty() ? "}" : "\n}";
    return std::move(text_);
}

}  // namespace CleanerCore
