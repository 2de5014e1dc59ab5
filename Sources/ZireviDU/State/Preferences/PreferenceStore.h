#pragma once

#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <QObject>

#include <optional>
#include <string>

namespace ZireviDU {

// What every store that keeps one JSON document under a preference key shares: where it keeps
// it, the last failure text it published, and the language of its messages.
class PreferenceStore : public QObject {
    Q_OBJECT

public:
    const std::optional<std::string>& lastErrorMessage() const { return lastErrorMessage_; }
    Platform::Preferences& defaults() const { return defaults_; }
    const std::string& storageKey() const { return storageKey_; }
    void clearError() { publishError(std::nullopt); }

signals:
    void lastErrorMessageChanged();

protected:
    // `defaults` must outlive the store.
    PreferenceStore(Platform::Preferences& defaults, std::string storageKey, QObject* parent);

    void publishError(std::optional<std::string> message);
    // The catalogue in the language the user chose in the store's preferences, read now.
    RedozuCopy copy() const;

private:
    Platform::Preferences& defaults_;
    std::string storageKey_;
    std::optional<std::string> lastErrorMessage_;
};

}  // namespace ZireviDU
