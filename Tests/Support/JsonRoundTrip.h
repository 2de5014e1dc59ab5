#pragma once

#include "Platform/Foundation/Json.h"

#include <string>

namespace TestSupport {

// The value written as JSON text and read back, as a stored file would carry it.
template <typename T>
T throughJsonText(const T& value)
{
    const nlohmann::json json = value;
    return Platform::Json::parse(Platform::Json::dump(json))->template get<T>();
}

template <typename T>
T decoded(const std::string& text)
{
    return Platform::Json::parse(text)->template get<T>();
}

}  // namespace TestSupport
