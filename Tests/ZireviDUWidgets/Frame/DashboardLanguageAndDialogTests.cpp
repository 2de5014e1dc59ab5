/*
 * Checks that the frame's widgets follow the shared state while they are alive. A language picked
 * in one place is written to the preferences and retranslates the other pickers, the toolbar and
 * the sidebar, and the toolbar's buttons follow onboarding, access and phase. Nothing is rebuilt
 * between a change and its check. The last test covers the confirmation dialog and which of its
 * buttons the keyboard reaches.
 */
#include "DashboardFrameFixture.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardSidebar.h"
#include "ZireviDU/Widgets/Frame/DashboardToolbar.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/LanguagePicker.h"
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

TEST(LanguagePicker, ListsEachLanguageByItsOwnNameAndRetranslatesTheWindowLive)
{
    DashboardFrameFixture frame;
    frame.state->setLanguage(AppLanguage::japanese);
    LanguagePicker picker(*frame.state);
    // A second picker on the same state, which nobody touches, to show that a choice made in the
    // first one reaches it.
    LanguagePicker second(*frame.state);
    QStringList names;
    for (int index = 0; index < picker.menu()->count(); ++index) {
        names << picker.menu()->itemText(index);
    }
    EXPECT_EQ(names, (QStringList{"한국어", "English", "日本語", "简体中文", "繁體中文", "Español", "Français", "Deutsch"}));
    // U+2060 is the word joiner, an invisible character that forbids a line break. It is taken out
    // of the copy so that the visible text can be compared.
    EXPECT_EQ(picker.title()->text().remove(QChar(0x2060)), "言語");

    // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice by the user.
    // The test therefore emits it by hand; index 1 is English in the list above.
    picker.menu()->setCurrentIndex(1);
    emit picker.menu()->activated(1);
    EXPECT_EQ(frame.preferences.string(appLanguageStorageKey), "en");
    EXPECT_EQ(picker.title()->text(), "Language");
    EXPECT_EQ(second.menu()->currentText(), "English");  // every picker binds the same setting
    EXPECT_EQ(frame.view->toolbar()->title()->text(), "Storage cleanup");

    const int korean = picker.menu()->findText("한국어");
    // The current index is not moved this time, so the picker has to go by the index that the
    // signal carries.
    emit picker.menu()->activated(korean);
    EXPECT_EQ(frame.view->toolbar()->title()->text(), "저장 공간 정리");
    EXPECT_EQ(frame.view->sidebar()->groupHeaders().front()->text(), "작업 영역");
    EXPECT_EQ(frame.view->sidebar()->rows()[1]->accessibleName(),
              qText(RedozuCopy(AppLanguage::korean).macDashboardSectionTitle(MacDashboardSection::cleanup)));
    EXPECT_TRUE(frame.view->toolbar()->breadcrumbLabel()->text().endsWith("상태 요약"));
}

TEST(LanguagePickerCard, IsTheGlobeCardWithItsExplanationAt15PointsFollowingTheLanguage)
{
    DashboardFrameFixture frame;
    frame.state->setLanguage(AppLanguage::french);
    LanguagePickerCard card(*frame.state);
    ASSERT_NE(card.findChild<SymbolView*>(), nullptr);
    EXPECT_EQ(card.findChild<SymbolView*>()->symbol(), "globe");
    EXPECT_EQ(card.title(), qText(RedozuLocalizer{AppLanguage::french}.string(RedozuI18nKey::languageTitle)));
    EXPECT_TRUE(card.picker()->title()->isHidden()) << "the card's own title names it once";
    RedozuLabel* explanation = card.picker()->explanation();
    EXPECT_FALSE(explanation->isHidden());
    EXPECT_EQ(explanation->sourceText(),
              qText(RedozuLocalizer{AppLanguage::french}.string(RedozuI18nKey::settingsLanguageBody)));
    // The expected size goes through the same environment as the label's, so the check holds at
    // whatever scale the environment applies.
    EXPECT_EQ(explanation->font().pixelSize(), RedozuEnvironment::shared().pixelSize(15));

    // The card was built in French, so these checks show that its title and menu are updated in
    // place.
    frame.state->setLanguage(AppLanguage::german);
    EXPECT_EQ(card.title(), qText(RedozuLocalizer{AppLanguage::german}.string(RedozuI18nKey::languageTitle)));
    EXPECT_EQ(card.picker()->menu()->currentText(), "Deutsch");
}

TEST(DashboardToolbar, ButtonsAppearAfterOnboardingAndFollowThePhase)
{
    // The second argument starts the frame with onboarding not completed, which is what hides both
    // buttons.
    DashboardFrameFixture frame({}, false);
    DashboardToolbar* toolbar = frame.view->toolbar();
    EXPECT_TRUE(toolbar->scanButton()->isHidden());
    EXPECT_TRUE(toolbar->accessButton()->isHidden());
    frame.state->setMacOnboardingCompleted(true);
    EXPECT_FALSE(toolbar->scanButton()->isHidden());

    // Without direct scans, a scan depends on access to the home folder, so the two setters
    // together make the scan button usable.
    frame.workflow.setSupportsDirectDistributionScans(false);
    frame.workflow.setHasHomeAccessBookmark(true);
    EXPECT_EQ(toolbar->scanButton()->text(), "Start New Scan");
    EXPECT_TRUE(toolbar->scanButton()->isEnabled());
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::scanning);
    EXPECT_EQ(toolbar->scanButton()->text(), "Grant Access to Scan");
    EXPECT_FALSE(toolbar->scanButton()->isEnabled());
    // Access is held here and the scan in progress is what disables the button, so the tooltip
    // asking for access must stay empty.
    EXPECT_TRUE(toolbar->scanButton()->toolTip().isEmpty());

    frame.workflow.setCleanupPhase(DashboardCleanupPhase::idle);
    frame.workflow.setHasHomeAccessBookmark(false);
    EXPECT_EQ(toolbar->accessButton()->text(), "Grant Access");
    EXPECT_EQ(toolbar->accessButton()->property("systemImage").toString(), "lock.open");
    // Now the missing access is the reason, and the tooltip says so.
    EXPECT_EQ(toolbar->scanButton()->toolTip(), "Grant home folder access before starting a scan.");
    frame.state->setSelectedSection(MacDashboardSection::settings);
    // The title stays the same in the settings section; it is the end of the breadcrumb that
    // changes with the section.
    EXPECT_EQ(toolbar->title()->text(), "Storage cleanup");
    EXPECT_TRUE(toolbar->breadcrumbLabel()->text().endsWith("preferences · safety policy"));
}

TEST(DashboardDialogsPresenter, DestructiveConfirmationsDefaultToCancelAndEscapeCancels)
{
    QWidget window;
    window.show();
    // The presenter asks for its parent window through a function instead of holding a pointer to
    // it. `window` is declared first and so outlives the presenter.
    DashboardDialogsPresenter dialogs([&] { return &window; });
    struct Case {
        AppLanguage language;
        const char* title;
        const char* confirm;
        const char* cancel;
    };
    const Case cases[] = {
        {AppLanguage::english, "Move selected items to Trash?", "Move Selected to Trash", "Cancel"},
        {AppLanguage::korean, "선택 항목을 휴지통으로 이동할까요?", "선택 항목을 휴지통으로 이동", "취소"},
    };
    for (const Case& c : cases) {
        // Counted per language, so the checks at the end of the pass show one cancel and no
        // confirm for this box alone.
        int confirmed = 0;
        int cancelled = 0;
        QMessageBox* box = dialogs.confirmDestructive(
            {qText(frameText(c.language, FrameCopy::moveDialogTitle)), "3 items",
             qText(frameText(c.language, FrameCopy::moveDialogConfirm)), qText(frameText(c.language, FrameCopy::cancel))},
            [&] { ++confirmed; }, [&] { ++cancelled; });
        // Window modality blocks the parent without a nested event loop, so confirmDestructive()
        // returns with the box open and the test can go on to drive it.
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), c.title);
        // Plain text keeps a file name that looks like markup from being rendered as such.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        auto* cancel = box->findChild<QPushButton*>("cancelButton");
        auto* confirm = box->findChild<QPushButton*>("confirmButton");
        EXPECT_EQ(confirm->text(), c.confirm);
        EXPECT_EQ(cancel->text(), c.cancel);
        // Both keyboard shortcuts lead to cancel: Return presses the default button and Escape the
        // escape button, so the destructive choice takes a deliberate click.
        EXPECT_EQ(box->defaultButton(), cancel);
        EXPECT_EQ(box->escapeButton(), cancel);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(cancelled, 1);
        EXPECT_EQ(confirmed, 0);
    }
    int confirmed = 0;
    // The cancel callback is left out here, which the presenter allows, and the click must run the
    // confirm callback exactly once.
    QMessageBox* box = dialogs.confirmDestructive({"t", "m", "Go", "Cancel"}, [&] { ++confirmed; });
    box->findChild<QPushButton*>("confirmButton")->click();
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace ZireviDU
