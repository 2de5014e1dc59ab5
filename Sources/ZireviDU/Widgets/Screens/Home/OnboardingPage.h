#pragma once

#include "ZireviDU/Widgets/Screens/Home/RebuildingPage.h"

class QPushButton;

namespace ZireviDU {

struct DashboardContext;
class HomeScreenCopy;

// The first-run page shown in place of every section until onboarding is done: what the
// application does and does not do, the language, three short cards (scan first, the access this
// variant needs, safety), the primary button that asks for access and starts the first scan, and
// "Set Up Later".
class OnboardingPage : public RebuildingPage {
    Q_OBJECT

public:
    explicit OnboardingPage(DashboardContext& context, QWidget* parent = nullptr);

    QPushButton* primaryButton() const { return primary_; }
    QPushButton* laterButton() const { return later_; }

protected:
    QWidget* buildContent() override;

private:
    QWidget* buildHeroCard(const HomeScreenCopy& copy);
    QWidget* buildHeader(const HomeScreenCopy& copy);
    QWidget* buildLanguageRow(const HomeScreenCopy& copy);
    QWidget* buildStepGrid(const HomeScreenCopy& copy, bool direct);
    QWidget* buildActions(const HomeScreenCopy& copy, bool direct);
    QWidget* buildSkipNote(const HomeScreenCopy& copy, bool direct);

    DashboardContext& context_;
    QPushButton* primary_ = nullptr;
    QPushButton* later_ = nullptr;
};

}  // namespace ZireviDU
