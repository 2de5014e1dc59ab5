/*
 * Checks the guidance panel for unreadable folders, from the plain explanation to the numbered
 * wizard cards and the list of sample paths. Skipped items go through the real advisor to become
 * diagnoses, and a panel given diagnoses builds a wizard from them; without any it shows only
 * title and body. The copy test works on the system clipboard, which is shared state, so it writes
 * a known text before checking what a copy does.
 */
#include "DesignTestSupport.h"

#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Widgets/Design/StorageAccessPanel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

using namespace ZireviDU;
using namespace DesignTest;

namespace {

using StorageAccessPanelTests = EnvironmentTest;

// Both items carry the same reason, and the test using them expects one set of three cards, not a
// set for each item. The second path contains a "./" part.
std::vector<StoragePermissionDiagnosis> fullDiskDiagnosis()
{
    const std::vector<CleanerCore::SkippedItem> items{
        {Platform::FileURL::fileURLWithPath("/home/ada/Library/Mail"), "Needs Full Disk Access"},
        {Platform::FileURL::fileURLWithPath("/home/ada/./Library/Safari"), "Needs Full Disk Access"},
    };
    return StoragePermissionAdvisor::diagnoses(items);
}

QStringList buttonTexts(const QWidget& widget)
{
    QStringList texts;
    // The search takes in nested children too, so an empty list means there is no button at any
    // depth. Names are read as assistive technology would get them.
    for (auto* button : widget.findChildren<QPushButton*>()) {
        texts << button->accessibleName();
    }
    return texts;
}

// Linux has no settings pane that grants file access: the panel explains and offers no button.
TEST_F(StorageAccessPanelTests, WithoutDiagnosesOnlyTheBody)
{
    // With no title given the panel uses its own default, and an absent body brings up the general
    // explanation.
    StorageAccessPanel panel({std::nullopt, std::nullopt, 0, false, {}});
    EXPECT_EQ(panel.wizard(), nullptr);
    EXPECT_EQ(panel.title(), QStringLiteral("Folder Access Guidance"));
    EXPECT_TRUE(panel.bodyText().startsWith(QStringLiteral("Readable folders are scanned")));
    EXPECT_TRUE(panel.findChildren<QPushButton*>().isEmpty());
}

TEST_F(StorageAccessPanelTests, KoreanTitleAndGivenBody)
{
    environment().setLanguage(AppLanguage::korean);
    // The count of 3 has no effect on the text here, because a body that is given is shown as it
    // stands.
    StorageAccessPanel panel({std::nullopt, QStringLiteral("본문"), 3, false, {}});
    EXPECT_EQ(panel.title(), QStringLiteral("접근 권한 안내"));
    EXPECT_EQ(panel.bodyText(), QStringLiteral("본문"));
    EXPECT_TRUE(buttonTexts(panel).isEmpty());
}

TEST_F(StorageAccessPanelTests, OneFullDiskDiagnosisGivesThreeNumberedCards)
{
    environment().setHomeDirectory("/home/ada");
    StorageAccessPanel panel({QStringLiteral("Access"), std::nullopt, 2, false, fullDiskDiagnosis()});
    ASSERT_NE(panel.wizard(), nullptr);
    // With no body given, the count of 2 goes into the sentence.
    EXPECT_TRUE(panel.bodyText().startsWith(QStringLiteral("2 skipped items look permission-related.")));
    const auto cards = panel.wizard()->stepCards();
    // Asserted because the loop indexes two arrays of three entries by card number.
    ASSERT_EQ(cards.size(), 3u);
    const char* counters[] = {"Step 1 of 3", "Step 2 of 3", "Step 3 of 3"};
    const char* symbols[] = {"externaldrive.fill", "gearshape", "arrow.clockwise"};
    for (std::size_t index = 0; index < cards.size(); ++index) {
        // Names start with the card's position, such as "0-" for the first, which keeps them
        // distinct even for equal steps.
        EXPECT_TRUE(cards[index]->objectName().startsWith(QString::number(index) + QLatin1Char('-')));
        // The card's first child widget carries the spoken text, beginning with the step counter.
        const QString spoken = cards[index]->findChildren<QWidget*>().front()->accessibleName();
        EXPECT_TRUE(spoken.startsWith(QLatin1String(counters[index]))) << spoken.toStdString();
        const auto views = cards[index]->findChildren<SymbolView*>();
        EXPECT_TRUE(std::any_of(views.begin(), views.end(), [&](SymbolView* view) { return view->symbol() == symbols[index]; }))
            << symbols[index];
    }
    // Only the review card has sample paths; the access card explains and has no button.
    EXPECT_EQ(cards[0]->findChildren<PermissionSamplePathsDisclosure*>().size(), 1);
    EXPECT_EQ(cards[1]->findChildren<PermissionSamplePathsDisclosure*>().size(), 0);
    EXPECT_EQ(cards[2]->findChildren<PermissionSamplePathsDisclosure*>().size(), 0);
    EXPECT_TRUE(buttonTexts(*cards[1]).isEmpty());
}

TEST_F(StorageAccessPanelTests, CopyPathsPutsTheShownPathsOnTheClipboard)
{
    environment().setHomeDirectory("/home/ada");
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text, so that a copy which writes nothing can't pass on leftovers.
    clipboard->setText(QStringLiteral("before"));
    PermissionSamplePathsDisclosure disclosure({"/home/ada/Library/Mail", "/home/ada/./Library/../Documents", "/srv/x"});
    EXPECT_FALSE(disclosure.isExpanded());
    EXPECT_EQ(disclosure.toggleButton()->accessibleName(), QStringLiteral("Sample paths (3)"));
    disclosure.toggleButton()->click();
    EXPECT_TRUE(disclosure.isExpanded());
    EXPECT_EQ(disclosure.copyButton()->accessibleName(), QStringLiteral("Copy paths"));
    disclosure.copyButton()->click();
    // Paths are tidied as well as shortened: "./Library/../Documents" collapses to "~/Documents".
    // They are joined by line breaks with none at the end, and the path outside home stays whole.
    EXPECT_EQ(clipboard->text(), QStringLiteral("~/Library/Mail\n~/Documents\n/srv/x"));

    // Shown escaped, copied as the real path text.
    PermissionSamplePathsDisclosure odd({"/home/ada/a\u202Egpj.exe"});
    const auto labels = odd.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text() == QStringLiteral("~/a\\u{202E}gpj.exe");
    }));
    // This disclosure was never expanded, so copying must work while it is collapsed.
    odd.copyButton()->click();
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("~/a\u202Egpj.exe"));

    clipboard->setText(QStringLiteral("kept"));
    // An empty list must leave the clipboard alone and not clear it.
    copyPermissionDiagnosticSamplePaths({});
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
}

TEST_F(StorageAccessPanelTests, EqualStepsAtDifferentPositionsGetSeparateCards)
{
    // The same step object is used twice, so only the position can tell the two cards apart.
    const auto step = StoragePermissionWizardStep::make(StoragePermissionWizardStepRole::rescan, std::nullopt, 0, {});
    PermissionWizard wizard({step, step});
    const auto cards = wizard.stepCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_NE(cards[0]->objectName(), cards[1]->objectName());
}

}  // namespace
