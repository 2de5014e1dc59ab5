#pragma once

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/Preferences/Preferences.h"

#include <QSettings>
#include <QString>

#include <memory>
#include <mutex>

namespace ZireviDU {

// The application's preferences: an INI file read and written through QSettings. Safe to share
// between threads.
//
// INI keeps no types, so values are told apart by what the file says: bytes are stored in Qt's
// "@ByteArray(…)" form and read back only as bytes, texts only as texts (a hand-edited value
// without that form is a text, never bytes). Numbers and flags come back from the file as texts
// and are parsed exactly ("1.5", "true"/"false"); anything else reads as absent.
class QSettingsPreferences final : public Platform::Preferences {
public:
    explicit QSettingsPreferences(const QString& filePath);
    ~QSettingsPreferences() override;

    // $XDG_CONFIG_HOME/Redozu/Redozu.conf of the given environment.
    static QString standardFilePath(const Platform::PlatformEnvironment& environment);

    const QString& filePath() const { return filePath_; }
    // False when the file was there but could not be read or parsed when opened.
    bool wasReadable() const;

    std::optional<std::string> string(std::string_view key) const override;
    std::optional<double> doubleValue(std::string_view key) const override;
    std::optional<bool> boolValue(std::string_view key) const override;
    std::optional<std::string> data(std::string_view key) const override;

    void setString(std::string_view key, std::string value) override;
    void setDouble(std::string_view key, double value) override;
    void setBool(std::string_view key, bool value) override;
    void setData(std::string_view key, std::string bytes) override;

    void remove(std::string_view key) override;
    bool contains(std::string_view key) const override;

    // Writes the file; fails when it could not be written (a missing or read-only folder, a
    // full disk). A file Qt could not fully parse is rewritten in its own form and counts as
    // written.
    Platform::PreferencesSaveResult synchronize() override;

private:
    QVariant value(std::string_view key) const;
    // Stores `value` unless the key already reads as `wanted` (`current`); announces a real change.
    template <typename T>
    void write(std::string_view key, const std::optional<T>& current, const T& wanted, QVariant value);

    QString filePath_;
    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace ZireviDU
