#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include "ZireviDU/State/Preferences/SettingsFileGuard.h"

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QVariant>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace ZireviDU {
namespace {

QString settingsKey(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The whole text must be one number in the C form; "1,5", " 1" and "1x" are not numbers.
std::optional<double> parseNumber(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    double number = 0;
    const auto* end = bytes.constData() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.constData(), end, number);
    if (error != std::errc() || stop != end || bytes.isEmpty())
        return std::nullopt;
    return number;
}

// Writing is safe when nothing, a regular file or a folder (where Qt's save fails harmlessly)
// stands at the path; Qt would follow a link and block on a FIFO.
bool isSafeToLetQtWrite(const Platform::FileSystem& fileSystem, const QString& path)
{
    const auto status = fileSystem.status(path.toStdString());
    if (!status)
        return status.error().code == ENOENT;
    return status->isRegularFile() || status->type == Platform::FileType::directory;
}

}  // namespace

// Swallows Qt's own save requests (every write is saved through synchronize() instead) and runs
// the deferred saves on the preferences' thread.
class QSettingsPreferences::SaveContext final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::UpdateRequest || QObject::eventFilter(watched, event);
    }
};

QSettingsPreferences::QSettingsPreferences(const QString& filePath, const Platform::FileSystem& fileSystem)
    : filePath_(filePath)
    , fileSystem_(fileSystem)
    , settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
    , saveContext_(std::make_unique<SaveContext>())
{
    settings_->installEventFilter(saveContext_.get());
}

QSettingsPreferences::~QSettingsPreferences()
{
    // QSettings saves what is pending when it goes. Where that save would follow a link or block,
    // or would drop a value no copy of which could be kept, the object is left undestroyed.
    if (writesBlocked_ || !isSafeToLetQtWrite(fileSystem_, filePath_))
        static_cast<void>(settings_.release());
}

void QSettingsPreferences::setProblemHandler(ProblemHandler handler)
{
    std::vector<SettingsFileProblem> waiting;
    {
        std::lock_guard lock(problemMutex_);
        problemHandler_ = std::move(handler);
        if (problemHandler_)
            waiting.swap(undelivered_);
    }
    for (const auto& problem : waiting)
        deliver(problem);
}

void QSettingsPreferences::deliver(const SettingsFileProblem& problem) const
{
    ProblemHandler handler;
    {
        std::lock_guard lock(problemMutex_);
        if (!problemHandler_) {
            undelivered_.push_back(problem);
            return;
        }
        handler = problemHandler_;
    }
    handler(problem);
}

void QSettingsPreferences::noteUnusableValue(std::string_view key) const
{
    bool first = false;
    {
        std::lock_guard lock(problemMutex_);
        first = !valueProblemNoted_;
        valueProblemNoted_ = true;
    }
    const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    if (!first) {
        // The copy made for the first one holds this value too (or this run wrote it itself).
        dropUnusableValue(key);
        return;
    }
    const QString copy = keepSettingsFileAside(filePath_, fileSystem_);
    if (copy.isEmpty()) {
        // A value this run wrote itself is no loss; one from a file that could not be copied is.
        if (!fileSystem_.status(filePath_.toStdString()))
            return;
        {
            std::lock_guard lock(problemMutex_);
            writesBlocked_ = true;
        }
        std::fprintf(stderr, "Redozu: the setting %s in %s could not be read nor a copy of the file kept; the settings "
                             "are not saved in this run\n", qPrintable(name), qPrintable(filePath_));
    } else {
        std::fprintf(stderr, "Redozu: the setting %s in %s could not be read; a copy is kept at %s\n", qPrintable(name),
                     qPrintable(filePath_), qPrintable(copy));
        dropUnusableValue(key);
    }
    deliver(SettingsFileProblem{SettingsFileProblem::Kind::unreadableValue, filePath_, copy, name});
}

void QSettingsPreferences::dropUnusableValue(std::string_view key) const
{
    {
        std::lock_guard lock(problemMutex_);
        if (writesBlocked_)
            return;
    }
    {
        std::lock_guard lock(mutex_);
        settings_->remove(settingsKey(key));
    }
    const_cast<QSettingsPreferences*>(this)->scheduleSave();
}

bool QSettingsPreferences::wasReadable() const
{
    std::lock_guard lock(mutex_);
    return settings_->status() == QSettings::NoError;
}

void QSettingsPreferences::keepOnlyOwnKeys()
{
    {
        std::lock_guard lock(mutex_);
        const QString prefix = settingsKey(keyPrefix);
        std::vector<std::pair<QString, QVariant>> own;
        for (const QString& key : settings_->allKeys()) {
            if (key.startsWith(prefix))
                own.emplace_back(key, settings_->value(key));
        }
        // One clear and a few writes: removing thousands of keys one by one would take long.
        settings_->clear();
        for (const auto& [key, value] : own)
            settings_->setValue(key, value);
    }
    static_cast<void>(synchronize());
}

QString QSettingsPreferences::standardFilePath(const Platform::PlatformEnvironment& environment)
{
    return QString::fromStdString(environment.configHome) + QStringLiteral("/Redozu/Redozu.conf");
}

std::optional<std::string> QSettingsPreferences::keepInFileBeside(std::string_view name, std::string_view bytes) const
{
    const std::string settings = location();
    const auto slash = settings.rfind('/');
    const std::string path = settings.substr(0, slash == std::string::npos ? 0 : slash + 1) + std::string(name);
    // Only the person may read it, as the settings it came from.
    if (!fileSystem_.writeFileAtomically(path, bytes, 0600))
        return std::nullopt;
    return path;
}

QVariant QSettingsPreferences::value(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return settings_->value(settingsKey(key));
}

namespace {

std::optional<std::string> asText(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString().toStdString();
}

std::optional<double> asNumber(const QVariant& stored)
{
    if (isNumberType(stored.typeId()))
        return stored.toDouble();
    if (stored.typeId() == QMetaType::QString)
        return parseNumber(stored.toString());
    return std::nullopt;
}

std::optional<bool> asFlag(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    if (stored.typeId() == QMetaType::QString) {
        const auto text = stored.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<std::string> asBytes(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray bytes = stored.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::optional<Platform::AnyStoredValue> QSettingsPreferences::anyValue(std::string_view key) const
{
    const auto stored = value(key);
    if (!stored.isValid())
        return std::nullopt;
    if (const auto bytes = asBytes(stored))
        return Platform::AnyStoredValue{*bytes, true};
    // A list is what a hand-written "a,b" reads as; any other kind has a text form.
    const QString text = stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QLatin1Char(','))
                                                                   : stored.toString();
    return Platform::AnyStoredValue{text.toStdString(), false};
}

template <typename T>
std::optional<T> QSettingsPreferences::read(std::string_view key, std::optional<T> (*convert)(const QVariant&)) const
{
    const auto stored = value(key);
    auto result = convert(stored);
    if (!result && stored.isValid())
        noteUnusableValue(key);
    return result;
}

std::optional<std::string> QSettingsPreferences::string(std::string_view key) const
{
    return read(key, &asText);
}

std::optional<double> QSettingsPreferences::doubleValue(std::string_view key) const
{
    return read(key, &asNumber);
}

std::optional<bool> QSettingsPreferences::boolValue(std::string_view key) const
{
    return read(key, &asFlag);
}

std::optional<std::string> QSettingsPreferences::data(std::string_view key) const
{
    return read(key, &asBytes);
}

template <typename T>
void QSettingsPreferences::write(std::string_view key, const std::optional<T>& current, const T& wanted, QVariant value)
{
    if (current && *current == wanted)
        return;
    {
        std::lock_guard lock(mutex_);
        settings_->setValue(settingsKey(key), value);
    }
    notifyChanged(key);
    scheduleSave();
}

void QSettingsPreferences::scheduleSave()
{
    // One save for a burst of changes (a word typed letter by letter), on a later turn.
    if (savePending_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        saveContext_.get(),
        [this] {
            savePending_ = false;
            static_cast<void>(synchronize());
        },
        Qt::QueuedConnection);
}

void QSettingsPreferences::setString(std::string_view key, std::string value)
{
    write(key, asText(this->value(key)), value, QString::fromStdString(value));
}

void QSettingsPreferences::setDouble(std::string_view key, double value)
{
    write(key, asNumber(this->value(key)), value, value);
}

void QSettingsPreferences::setBool(std::string_view key, bool value)
{
    write(key, asFlag(this->value(key)), value, value);
}

void QSettingsPreferences::setData(std::string_view key, std::string bytes)
{
    write(key, asBytes(value(key)), bytes, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void QSettingsPreferences::remove(std::string_view key)
{
    {
        std::lock_guard lock(mutex_);
        if (!settings_->contains(settingsKey(key)))
            return;
        settings_->remove(settingsKey(key));
    }
    notifyChanged(key);
    scheduleSave();
}

bool QSettingsPreferences::contains(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return settings_->contains(settingsKey(key));
}

Platform::PreferencesSaveResult QSettingsPreferences::synchronize()
{
    auto result = writeFile();
    noteSaveResult(result);
    return result;
}

void QSettingsPreferences::noteSaveResult(const Platform::PreferencesSaveResult& result)
{
    {
        std::lock_guard lock(problemMutex_);
        const bool firstFailure = !result && !saveFailureReported_;
        saveFailureReported_ = !result;
        if (!firstFailure)
            return;
    }
    std::fprintf(stderr, "Redozu: %s\n", result.failureDescription.c_str());
    deliver(SettingsFileProblem{SettingsFileProblem::Kind::saveFailed, filePath_, {},
                                QString::fromStdString(result.failureDescription)});
}

Platform::PreferencesSaveResult QSettingsPreferences::writeFile()
{
    const std::string path = filePath_.toStdString();
    {
        std::lock_guard lock(problemMutex_);
        if (writesBlocked_)
            return Platform::PreferencesSaveResult::failure(
                "The settings file was not written: a value in it could not be read nor a copy of it kept: " + path);
    }
    const auto status = fileSystem_.status(path);
    if (status ? !status->isRegularFile() : status.error().code != ENOENT)
        return Platform::PreferencesSaveResult::failure("The settings file could not be written: " + path +
                                                        " is not a regular file");
    std::lock_guard lock(mutex_);
    // A QSettings object keeps the first error it ever met, so each write is checked through a
    // fresh one (they share the file's pending changes). A parse error found while merging a file
    // changed by hand would hide a failed write behind it, so that case is written once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSettings writer(filePath_, QSettings::IniFormat);
        writer.sync();
        if (writer.status() == QSettings::AccessError)
            return Platform::PreferencesSaveResult::failure("The settings file could not be written: " +
                                                            filePath_.toStdString());
        if (writer.status() == QSettings::NoError)
            break;
    }
    return {};
}

}  // namespace ZireviDU
