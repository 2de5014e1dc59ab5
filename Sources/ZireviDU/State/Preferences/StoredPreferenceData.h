#pragma once

#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Copy/RedozuCopy.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

// What the stores that keep a JSON document under one preference key share: the backup key of
// damaged data, saving with a checked write, readable decoding failures and the language of
// their messages.
namespace ZireviDU::StoredPreferenceData {

// Where undecodable data of `key` is set aside.
std::string backupKey(std::string_view key);

// Stores `bytes` as a data value under `key` and writes the preferences. When the write fails
// the key gets back what it held before, so memory and file never disagree with the store.
Platform::PreferencesSaveResult save(Platform::Preferences& defaults, std::string_view key, std::string bytes);

// A decoding or encoding failure as one short line for a message.
std::string describe(const std::exception& error);

// The catalogue in the language the user chose in `defaults` (or the system's), read now.
RedozuCopy copy(const Platform::Preferences& defaults);

template <typename T>
struct Decoded {
    std::optional<T> value;
    std::string failure;  // set when value is absent
};

// Decodes a JSON document into T; never throws.
template <typename T>
Decoded<T> decode(std::string_view bytes)
{
    try {
        return {nlohmann::json::parse(bytes).get<T>(), {}};
    } catch (const std::exception& error) {
        return {std::nullopt, describe(error)};
    }
}

// Encodes T as compact JSON text; absent with `failure` set when it cannot be written (a text that
// is not UTF-8, such as a path with odd bytes, cannot be stored without changing it).
template <typename T>
std::optional<std::string> encode(const T& value, std::string& failure)
{
    try {
        return nlohmann::json(value).dump();
    } catch (const std::exception& error) {
        failure = describe(error);
        return std::nullopt;
    }
}

}  // namespace ZireviDU::StoredPreferenceData
