#pragma once

#include "ZireviDU/Widgets/Screens/Home/RebuildingPage.h"

namespace ZireviDU {

struct DashboardContext;
class HomeScreenCopy;
struct IgnoredCleanupItem;

// The Settings section: language, appearance and text size (followed by every window at once),
// the fixed safety policy, the ignore list with Show Again and Clear Ignore List, the folder
// access of the running variant with the revoke button, and the access diagnostics of the latest
// scans. It stores nothing but those three preferences.
class SettingsPage : public RebuildingPage {
    Q_OBJECT

public:
    explicit SettingsPage(DashboardContext& context, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;

private:
    QWidget* buildLanguageCard();
    QWidget* buildAppearanceCard(const HomeScreenCopy& copy);
    QWidget* buildTextScaleCard(const HomeScreenCopy& copy);
    QWidget* buildSafetyPolicyCard(const HomeScreenCopy& copy);
    QWidget* buildIgnoreListCard(const HomeScreenCopy& copy);
    QWidget* buildIgnoredRow(const HomeScreenCopy& copy, const IgnoredCleanupItem& item);
    QWidget* buildFolderAccessCard(const HomeScreenCopy& copy);
    QWidget* buildHomeAccessStatus(const HomeScreenCopy& copy, bool direct);
    QWidget* buildAccessDiagnostics(const HomeScreenCopy& copy);
    void showAgain(const std::string& id);
    void clearIgnoreList();

    DashboardContext& context_;
    RedozuAppearanceMode builtAppearance_{};  // the appearance the content was built for
};

}  // namespace ZireviDU
