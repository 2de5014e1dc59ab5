#include "CleanerCore/Export/ExportJSONObject.h"

#include <algorithm>
#include <cmath>

namespace CleanerCore {
namespace {

void requireFiniteNumbers(const nlohmann::ordered_json& value)
{
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        throw Platform::Json::EncodingError("Cannot write a number that is not finite");
    if (value.is_structured())
        for (const auto& element : value)
            requireFiniteNumbers(element);
}

}  // namespace

ExportJSONObject& ExportJSONObject::set(std::string key, nlohmann::ordered_json value)
{
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

ExportJSONObject& ExportJSONObject::setOptional(std::string key, const std::optional<std::string>& value)
{
    if (value)
        set(std::move(key), *value);
    return *this;
}

nlohmann::ordered_json ExportJSONObject::build()
{
    std::stable_sort(members_.begin(), members_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto object = nlohmann::ordered_json::object();
    auto& members = object.get_ref<nlohmann::ordered_json::object_t&>();
    members.reserve(members_.size());
    for (auto& [key, value] : members_)
        members.emplace_back(std::move(key), std::move(value));
    members_.clear();
    return object;
}

std::string exportJSONData(const nlohmann::ordered_json& document)
{
    requireFiniteNumbers(document);
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace CleanerCore

