/*
 * Keeps the stores' shared failure text, signalling when it changes, and reads their message
 * catalogue from the same preferences object.
 */
#include "ZireviDU/State/Preferences/PreferenceStore.h"

#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

namespace ZireviDU {

PreferenceStore::PreferenceStore(Platform::Preferences& defaults, std::string storageKey, QObject* parent)
    : QObject(parent), defaults_(defaults), storageKey_(std::move(storageKey))
{
}

void PreferenceStore::publishError(std::optional<std::string> message)
{
    // Repeating the same text, or clearing when none is set, emits nothing.
    if (message == lastErrorMessage_)
        return;
    lastErrorMessage_ = std::move(message);
    emit lastErrorMessageChanged();
}

RedozuCopy PreferenceStore::copy() const
{
    return StoredPreferenceData::copy(defaults_);
}

}  // namespace ZireviDU
