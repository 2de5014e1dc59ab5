#pragma once

#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Copy/StoredValueFault.h"

#include <nlohmann/json.hpp>

#include <cstddef>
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
// A key of its own for one backup of `key`'s undecodable data, beside the backup key:
// "<backup key>.<unix seconds>-<UUID>".
std::string uniqueBackupKey(std::string_view key);

// Stores `bytes` as a data value under `key` and writes the preferences. When the write fails
// the key gets back what it held before, so memory and file never disagree with the store.
Platform::PreferencesSaveResult save(Platform::Preferences& defaults, std::string_view key, std::string bytes);

// Damaged data larger than this is kept in a file of its own rather than in the settings file,
// which every start reads whole.
inline constexpr std::size_t largestBackupInSettings = 64 * 1024;

// Sets `bytes` aside under `backupKey`: in a file of that name beside the settings file when they
// are larger than largestBackupInSettings and that file can be written, else under the key. The
// file's path when they went to one.
std::optional<std::string> keepBackup(Platform::Preferences& defaults, const std::string& backupKey,
                                      const std::string& bytes);

// A decoding or encoding failure as one short line for a message.
std::string describe(const std::exception& error);

// The catalogue in the language the user chose in `defaults` (or the system's), read now.
RedozuCopy copy(const Platform::Preferences& defaults);

template <typename T>
struct Decoded {
    std::optional<T> value;
    std::string failure;  // set when value is absent
    StoredValueDamage damage = StoredValueDamage::notReadable;  // when value is absent
};

// Decodes a JSON document into T; never throws.
template <typename T>
Decoded<T> decode(std::string_view bytes)
{
    try {
        return {nlohmann::json::parse(bytes).get<T>(), {}};
    } catch (const nlohmann::json::parse_error& error) {
        return {std::nullopt, describe(error), StoredValueDamage::notReadable};
    } catch (const std::exception& error) {
        return {std::nullopt, describe(error), StoredValueDamage::unexpectedContent};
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

// Encodes `value` and saves it under `key`; absent on success, else the failure's description.
template <typename T>
std::optional<std::string> encodeAndSave(Platform::Preferences& defaults, std::string_view key, const T& value)
{
    std::string failure;
    auto encoded = encode(value, failure);
    if (!encoded)
        return failure;
    const auto saved = save(defaults, key, std::move(*encoded));
    if (!saved)
        return saved.failureDescription;
    return std::nullopt;
}

template <typename T>
struct Loaded {
    std::optional<T> value;
    std::optional<std::string> failure;  // the decoding failure of damaged data, set aside
    std::optional<std::string> backupKey;  // where that data was set aside
    std::optional<StoredValueFault> fault;  // the same, for the person: why, under which key, in which file
};

enum class BackupRecovery {
    ignoreBackup,
    restoreDecodableBackup,
    // Each damaged value gets a backup key of its own (uniqueBackupKey), so that no later damage
    // replaces an earlier copy; nothing is taken back from them.
    keepEachBackup,
};

// The start-up load of a store. Data under `key` that decodes is the value. Anything else there
// (data that does not decode, or a text, number or list where data belongs) is damage of this one
// value: written under the backup key, or in a file of that name when large (see keepBackup),
// replacing an older backup except with keepEachBackup; removed from the key, and the removal
// written, so that the next start reads the default quietly and sets nothing aside again; the
// fault is returned for the store's message. With
// restoreDecodableBackup, an empty key takes back a backup that decodes. The backup is never
// removed here: the data a message says was backed up stays until newer damaged data replaces it.
template <typename T>
Loaded<T> load(Platform::Preferences& defaults, std::string_view key, BackupRecovery recovery)
{
    const auto backup = backupKey(key);
    if (const auto stored = defaults.anyValue(key)) {
        Decoded<T> decoded;
        if (stored->isData) {
            decoded = decode<T>(stored->bytes);
            if (decoded.value)
                return {std::move(decoded.value), std::nullopt, std::nullopt, std::nullopt};
        } else {
            decoded = {std::nullopt, "a value of another kind than data", StoredValueDamage::anotherKind};
        }
        auto setAside = recovery == BackupRecovery::keepEachBackup ? uniqueBackupKey(key) : backup;
        auto backupFile = keepBackup(defaults, setAside, stored->bytes);
        defaults.remove(key);
        (void)defaults.synchronize();  // the caller's message tells the user; the backup is best effort
        StoredValueFault fault{decoded.damage, setAside, defaults.location(), backupFile.value_or(std::string())};
        return {std::nullopt, std::move(decoded.failure), std::move(setAside), std::move(fault)};
    }
    if (recovery == BackupRecovery::restoreDecodableBackup) {
        if (const auto stored = defaults.data(backup)) {
            auto decoded = decode<T>(*stored);
            if (decoded.value && save(defaults, key, *stored))
                return {std::move(decoded.value), std::nullopt, std::nullopt, std::nullopt};
        }
    }
    return {};
}

}  // namespace ZireviDU::StoredPreferenceData
