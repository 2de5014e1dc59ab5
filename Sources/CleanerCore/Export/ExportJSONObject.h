#pragma once

#include "Platform/Foundation/Json.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CleanerCore {

// One row object of an export document. Members may be set in any order; the object is built
// with its keys in ascending order, as export documents are written, so the order in the file
// is fixed by the keys and not by the code that fills it.
class ExportJSONObject {
public:
    ExportJSONObject& set(std::string key, nlohmann::ordered_json value);
    // Moves the members out; the builder is empty afterwards.
    nlohmann::ordered_json build();

private:
    std::vector<std::pair<std::string, nlohmann::ordered_json>> members_;
};

// The rows of one list of an export document, written as text as they come, so that a large
// export holds its rows as text rather than as a tree.
class ExportJSONList {
public:
    ExportJSONList() = default;
    // Room for about `rowCount` rows up front (see ExportJSONWriter::reserveRows).
    explicit ExportJSONList(std::size_t rowCount);

    // Throws Platform::Json::EncodingError for a number that is not finite.
    void append(const nlohmann::ordered_json& row);
    bool empty() const { return elements_.empty(); }

private:
    friend class ExportJSONWriter;
    std::string elements_;  // each row after ",\n" (or "\n" for the first) and its indentation
};

// The text of an export document: one root object written pretty-printed with two-space
// indentation, its members given in ascending key order (a member out of order is a
// programming error and throws std::logic_error). Text that is not valid UTF-8 is written with
// U+FFFD in its place; a number that is not finite throws Platform::Json::EncodingError, since
// JSON cannot express it.
class ExportJSONWriter {
public:
    ExportJSONWriter();

    // Room for about `rowCount` rows up front. Growing a large text step by step copies it
    // again and again into fresh memory, which costs more than the rows themselves; room that
    // is reserved but never written is never touched, so a generous guess costs no memory.
    void reserveRows(std::size_t rowCount);
    void member(std::string_view key, const nlohmann::ordered_json& value);
    void member(std::string_view key, ExportJSONList&& list);
    // Rows written straight into the document, for the list that is built where it is written.
    void beginList(std::string_view key);
    void appendToList(const nlohmann::ordered_json& row);
    void endList();

    std::string bytes() &&;

private:
    void memberKey(std::string_view key);

    std::string text_;
    std::string lastKey_;
    bool listIsEmpty_ = true;
};

}  // namespace CleanerCore
