/*
 * Keeps each stored setting twice, in the preferences and in a field, and emits a signal when the
 * field changes. Setters write the preferences first; a change made elsewhere arrives through the
 * notifier, and reloadStoredSettings() compares what is stored with the fields. Because the signal
 * depends on the field, a write that comes back through the notifier is announced once. The
 * selected section lives only in its field.
 */
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"

namespace ZireviDU {
namespace {

CleanerCore::CleanupScanMode storedScanMode(const Platform::Preferences& preferences)
{
    return Platform::parsedText(preferences, DashboardPreferenceKey::scanMode, CleanerCore::cleanupScanModeFromRawValue)
        .value_or(CleanerCore::CleanupScanMode::standard);
}

RedozuAppearanceMode storedAppearance(const Platform::Preferences& preferences)
{
    return Platform::parsedText(preferences, appearanceModeStorageKey, redozuAppearanceModeFromRawValue)
        .value_or(RedozuAppearanceMode::system);
}

RedozuTextScale storedTextScale(const Platform::Preferences& preferences)
{
    return Platform::parsedText(preferences, textScaleStorageKey, redozuTextScaleFromRawValue).value_or(defaultTextScale);
}

}  // namespace

// The member preferredLanguages_ is declared before language_, so language_ is computed from the
// filled member and not from the parameter, which has been moved from by then.
DashboardRootState::DashboardRootState(Platform::Preferences& preferences,
                                       std::vector<std::string> preferredLanguages, QObject* parent)
    : QObject(parent)
    , preferences_(preferences)
    , notifier_(new PreferencesChangeNotifier(preferences, this))
    , preferredLanguages_(std::move(preferredLanguages))
    , language_(persistedAppLanguage(preferences, preferredLanguages_))
    , scanMode_(storedScanMode(preferences))
    , onboardingCompleted_(preferences.boolValue(DashboardPreferenceKey::onboardingCompleted).value_or(false))
    , appearanceMode_(storedAppearance(preferences))
    , textScale_(storedTextScale(preferences))
{
    connect(notifier_, &PreferencesChangeNotifier::valueChanged, this, &DashboardRootState::preferenceChanged);
}

void DashboardRootState::preferenceChanged(const QString& key)
{
    const std::string name = key.toStdString();
    if (name == RedozuDashboardLaunchRequestStore::destinationDefaultsKey ||
        name == RedozuDashboardLaunchRequestStore::requestIDDefaultsKey) {
        emit launchRequestChanged();
        return;
    }
    // Any other key reloads everything; a key that is no setting here changes no field and so
    // emits nothing.
    reloadStoredSettings();
}

void DashboardRootState::setLanguage(AppLanguage language)
{
    // Written even when the language is the current one, because that may so far have come from
    // the preferred languages alone and not been stored.
    preferences_.setString(appLanguageStorageKey, std::string(rawValue(language)));
    if (language != language_) {
        language_ = language;
        emit languageChanged();
    }
}

void DashboardRootState::setScanMode(CleanerCore::CleanupScanMode mode)
{
    preferences_.setString(DashboardPreferenceKey::scanMode, std::string(CleanerCore::rawValue(mode)));
    if (mode != scanMode_) {
        // The field is set before the signal, so a listener that reads scanMode() or sets another
        // mode from inside it starts from the new value.
        scanMode_ = mode;
        emit scanModeChanged();
    }
}

void DashboardRootState::setMacOnboardingCompleted(bool completed)
{
    preferences_.setBool(DashboardPreferenceKey::onboardingCompleted, completed);
    if (completed != onboardingCompleted_) {
        onboardingCompleted_ = completed;
        emit macOnboardingCompletedChanged();
    }
}

void DashboardRootState::setAppearanceMode(RedozuAppearanceMode mode)
{
    preferences_.setString(appearanceModeStorageKey, std::string(rawValue(mode)));
    // The reload reads back the value just written and emits appearanceChanged if it differs from
    // the field.
    reloadStoredSettings();
}

void DashboardRootState::setTextScale(RedozuTextScale scale)
{
    preferences_.setString(textScaleStorageKey, std::string(rawValue(scale)));
    reloadStoredSettings();
}

void DashboardRootState::setSelectedSection(MacDashboardSection section)
{
    if (section != selectedSection_) {
        selectedSection_ = section;
        emit selectedSectionChanged();
    }
}

void DashboardRootState::reloadStoredSettings()
{
    const AppLanguage language = persistedAppLanguage(preferences_, preferredLanguages_);
    const auto scanMode = storedScanMode(preferences_);
    const bool onboarding = preferences_.boolValue(DashboardPreferenceKey::onboardingCompleted).value_or(false);
    const RedozuAppearanceMode appearance = storedAppearance(preferences_);
    const RedozuTextScale textScale = storedTextScale(preferences_);
    // The fields are updated one group at a time: while languageChanged is handled, scanMode()
    // still returns the old mode if both changed.
    if (language != language_) {
        language_ = language;
        emit languageChanged();
    }
    if (scanMode != scanMode_) {
        scanMode_ = scanMode;
        emit scanModeChanged();
    }
    if (onboarding != onboardingCompleted_) {
        onboardingCompleted_ = onboarding;
        emit macOnboardingCompletedChanged();
    }
    // Both share one signal, so both fields are set before it; changing mode and scale together
    // emits it once.
    if (appearance != appearanceMode_ || textScale != textScale_) {
        appearanceMode_ = appearance;
        textScale_ = textScale;
        emit appearanceChanged();
    }
}

}  // namespace ZireviDU
