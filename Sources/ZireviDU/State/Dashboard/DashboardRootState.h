#pragma once

#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Appearance/RedozuAppearanceMode.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Preferences/PreferencesChangeNotifier.h"

#include <QObject>

#include <string>
#include <vector>

namespace ZireviDU {

// The dashboard window's state: the settings it keeps in the user's preferences and the
// transient choices of the open window. Every screen reads and writes through this one object,
// so a change made anywhere is seen everywhere at once.
class DashboardRootState : public QObject {
    Q_OBJECT

public:
    // The preferred languages decide the language while none is stored.
    DashboardRootState(Platform::Preferences& preferences, std::vector<std::string> preferredLanguages,
                       QObject* parent = nullptr);

    Platform::Preferences& preferences() const { return preferences_; }

    AppLanguage language() const { return language_; }
    void setLanguage(AppLanguage language);

    CleanerCore::CleanupScanMode scanMode() const { return scanMode_; }
    void setScanMode(CleanerCore::CleanupScanMode mode);

    bool isMacOnboardingCompleted() const { return onboardingCompleted_; }
    void setMacOnboardingCompleted(bool completed);

    RedozuAppearanceMode appearanceMode() const { return appearanceMode_; }
    void setAppearanceMode(RedozuAppearanceMode mode);
    RedozuTextScale textScale() const { return textScale_; }
    void setTextScale(RedozuTextScale scale);

    MacDashboardSection selectedSection() const { return selectedSection_; }
    void setSelectedSection(MacDashboardSection section);

    // Reads every stored setting again and announces the ones that changed. Runs by itself when
    // the preferences announce a change (the tray popover binds the same keys).
    void reloadStoredSettings();

signals:
    // One of the two launch-request keys changed (a request was written or consumed).
    void launchRequestChanged();
    void languageChanged();
    void scanModeChanged();
    void macOnboardingCompletedChanged();
    // The appearance mode or the text scale.
    void appearanceChanged();
    void selectedSectionChanged();

private:
    void preferenceChanged(const QString& key);

    Platform::Preferences& preferences_;
    PreferencesChangeNotifier* notifier_;
    std::vector<std::string> preferredLanguages_;
    AppLanguage language_;
    CleanerCore::CleanupScanMode scanMode_;
    bool onboardingCompleted_;
    RedozuAppearanceMode appearanceMode_;
    RedozuTextScale textScale_;
    MacDashboardSection selectedSection_ = MacDashboardSection::dashboard;
};

// Preference keys of the dashboard's stored settings.
namespace DashboardPreferenceKey {
inline constexpr std::string_view scanMode = "redozu.macScanMode";
inline constexpr std::string_view onboardingCompleted = "redozu.macOnboardingCompleted.v1";
}  // namespace DashboardPreferenceKey

}  // namespace ZireviDU
