#pragma once

#include "Platform/Foundation/Json.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CleanerCore {

// One object of an export document. Members may be set in any order; the object is built with
// its keys in ascending order, as export documents are written, so the order of every object
// in the file is fixed by its keys and not by the code that fills it.
class ExportJSONObject {
public:
    ExportJSONObject& set(std::string key, nlohmann::ordered_json value);
    // Left out, not written as null, when absent.
    ExportJSONObject& setOptional(std::string key, const std::optional<std::string>& value);
    // Moves the members out; the builder is empty afterwards.
    nlohmann::ordered_json build();

private:
    std::vector<std::pair<std::string, nlohmann::ordered_json>> members_;
};

// The bytes of an export document: pretty-printed, UTF-8 (bytes that are not valid UTF-8 become
// U+FFFD). Throws Platform::Json::EncodingError when the document holds a number that is not
// finite, which JSON cannot express.
std::string exportJSONData(const nlohmann::ordered_json& document);

}  // namespace CleanerCore
