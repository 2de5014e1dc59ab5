#pragma once

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/State/Preferences/SettingsFileProblem.h"

#include <QSettings>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ZireviDU {

// The application's preferences: an INI file read and written through QSettings. Safe to share
// between threads.
//
// INI keeps no types, so values are told apart by what the file says: bytes are stored in Qt's
// "@ByteArray(…)" form and read back only as bytes, texts only as texts (a hand-edited value
// without that form is a text, never bytes). Numbers and flags come back from the file as texts
// and are parsed exactly ("1.5", "true"/"false"); anything else reads as absent, and the first
// such value (or the first a reader could not use) makes a copy of the file kept aside before
// anything can overwrite it.
//
// The file is written only through synchronize(), which first makes sure a regular file (or
// nothing) stands at the path: Qt's own saves would follow a link there or block on a FIFO. A
// change is saved on a later turn of the event loop of the thread that made the preferences.
class QSettingsPreferences final : public Platform::Preferences {
public:
    using ProblemHandler = std::function<void(const SettingsFileProblem&)>;

    explicit QSettingsPreferences(const QString& filePath,
                                  const Platform::FileSystem& fileSystem = Platform::systemFileSystem());
    ~QSettingsPreferences() override;

    // Called, on the thread that met it, with each problem found after the file was opened: the
    // first stored value that could not be used (once a copy of the file is kept aside), and a
    // failed save (once, until a save succeeds again). Problems met before a handler is set are
    // handed to it when it is set.
    void setProblemHandler(ProblemHandler handler);

    // $XDG_CONFIG_HOME/Redozu/Redozu.conf of the given environment.
    static QString standardFilePath(const Platform::PlatformEnvironment& environment);

    const QString& filePath() const { return filePath_; }
    // False when the file was there but could not be read or parsed when opened.
    bool wasReadable() const;

    // Every key of this program begins so; a damaged file parses into keys that do not.
    static constexpr std::string_view keyPrefix = "redozu.";
    // Drops every key that is not one of this program's and writes the file: what a damaged file
    // parsed into is not settings, and must not be written back as if it were. Keep a copy of the
    // file first.
    void keepOnlyOwnKeys();

    std::optional<std::string> string(std::string_view key) const override;
    std::optional<double> doubleValue(std::string_view key) const override;
    std::optional<bool> boolValue(std::string_view key) const override;
    std::optional<std::string> data(std::string_view key) const override;
    std::optional<Platform::AnyStoredValue> anyValue(std::string_view key) const override;
    std::string location() const override { return filePath_.toStdString(); }
    std::optional<std::string> keepInFileBeside(std::string_view name, std::string_view bytes) const override;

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

    // A value that could not be used, of the wrong type or one the program does not know: the
    // file is kept aside and the problem reported, once per run; the value itself is then dropped
    // (the copy holds it), so the next start reads the default quietly instead of keeping another
    // copy of the whole file.
    void noteUnusableValue(std::string_view key) const override;

private:
    class SaveContext;

    QVariant value(std::string_view key) const;
    // `key`'s value as `convert` reads it; a value there that it cannot read is noted.
    template <typename T>
    std::optional<T> read(std::string_view key, std::optional<T> (*convert)(const QVariant&)) const;
    Platform::PreferencesSaveResult writeFile();
    void noteSaveResult(const Platform::PreferencesSaveResult& result);
    void deliver(const SettingsFileProblem& problem) const;
    void scheduleSave();
    // Drops a value the copy kept aside holds, without announcing it: it already read as absent.
    void dropUnusableValue(std::string_view key) const;
    // Stores `value` unless the key already reads as `wanted` (`current`); announces a real change.
    template <typename T>
    void write(std::string_view key, const std::optional<T>& current, const T& wanted, QVariant value);

    QString filePath_;
    const Platform::FileSystem& fileSystem_;
    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<SaveContext> saveContext_;
    std::atomic<bool> savePending_{false};

    mutable std::mutex problemMutex_;
    ProblemHandler problemHandler_;
    mutable std::vector<SettingsFileProblem> undelivered_;
    mutable bool valueProblemNoted_ = false;
    // No copy of a file with an unusable value could be made: writing would drop that value.
    mutable bool writesBlocked_ = false;
    bool saveFailureReported_ = false;
};

}  // namespace ZireviDU
