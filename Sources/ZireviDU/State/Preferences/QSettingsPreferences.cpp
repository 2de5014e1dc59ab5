#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include <QByteArray>
#include <QVariant>

#include <charconv>
#include <cmath>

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

}  // namespace

QSettingsPreferences::QSettingsPreferences(const QString& filePath)
    : filePath_(filePath), settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

QSettingsPreferences::~QSettingsPreferences() = default;

bool QSettingsPreferences::wasReadable() const
{
    std::lock_guard lock(mutex_);
    return settings_->status() == QSettings::NoError;
}

QString QSettingsPreferences::standardFilePath(const Platform::PlatformEnvironment& environment)
{
    return QString::fromStdString(environment.configHome) + QStringLiteral("/Redozu/Redozu.conf");
}

QVariant QSettingsPreferences::value(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return settings_->value(settingsKey(key));
}

std::optional<std::string> QSettingsPreferences::string(std::string_view key) const
{
    const auto stored = value(key);
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString().toStdString();
}

std::optional<double> QSettingsPreferences::doubleValue(std::string_view key) const
{
    const auto stored = value(key);
    if (isNumberType(stored.typeId()))
        return stored.toDouble();
    if (stored.typeId() == QMetaType::QString)
        return parseNumber(stored.toString());
    return std::nullopt;
}

std::optional<bool> QSettingsPreferences::boolValue(std::string_view key) const
{
    const auto stored = value(key);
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

std::optional<std::string> QSettingsPreferences::data(std::string_view key) const
{
    const auto stored = value(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray bytes = stored.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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
}

void QSettingsPreferences::setString(std::string_view key, std::string value)
{
    write(key, string(key), value, QString::fromStdString(value));
}

void QSettingsPreferences::setDouble(std::string_view key, double value)
{
    write(key, doubleValue(key), value, value);
}

void QSettingsPreferences::setBool(std::string_view key, bool value)
{
    write(key, boolValue(key), value, value);
}

void QSettingsPreferences::setData(std::string_view key, std::string bytes)
{
    write(key, data(key), bytes, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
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
}

bool QSettingsPreferences::contains(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return settings_->contains(settingsKey(key));
}

Platform::PreferencesSaveResult QSettingsPreferences::synchronize()
{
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
