#pragma once

#include <string>

namespace ZireviDU {

// Why a value a store keeps under one preference key could not be used.
enum class StoredValueDamage {
    notReadable,        // not the JSON text the store writes (cut short, garbage, another format)
    unexpectedContent,  // JSON, but not the shape or the values the store writes
    anotherKind,        // a text, number or list where the store keeps data (a hand-edited line)
};

// A stored value found damaged when its store loaded it: set aside under `backupKey` in the
// preferences kept at `location` (empty when they are kept nowhere), or, when it was too large to
// be carried in them, in the file `backupFile`; and replaced by the store's default.
struct StoredValueFault {
    StoredValueDamage damage = StoredValueDamage::notReadable;
    std::string backupKey;
    std::string location;
    std::string backupFile;  // empty when the copy is under `backupKey`

    friend bool operator==(const StoredValueFault&, const StoredValueFault&) = default;
};

}  // namespace ZireviDU
