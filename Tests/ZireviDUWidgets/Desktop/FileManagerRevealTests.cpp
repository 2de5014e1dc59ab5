/*
 * Reveals files against a private session bus, where a double may hold the file manager's name, or
 * with no bus at all, and checks both the outcome and the route taken. RevealFixture supplies a
 * small file tree and logs the folders that reach the fallback opener, so a reveal shows up either
 * in the double's list or in that log. The DashboardActions tests run the same reveal through the
 * frame's services and check which message follows: notice, alert or export notice. Outcomes
 * arrive by callback, so the tests spin the event loop with a ten-second limit.
 */
#include "ZireviDU/Widgets/Desktop/FileManagerReveal.h"

#include "FileManagerDouble.h"
#include "Support/FixtureTree.h"
#include "Support/PrivateSessionBus.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/ExportNoticeToast.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

#include <QDBusConnection>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ZireviDU {
namespace {

// A tree with one file and one empty folder, plus a log of opened folders. The opener made by
// reveal() captures this fixture, so the fixture must stay in place and outlive the
// FileManagerReveal it hands out.
struct RevealFixture {
    RevealFixture()
    {
        tree.file("Downloads/report.pdf", 10);
        tree.directory("Documents");
    }
    std::string path(const std::string& relative) const { return tree.root() + "/" + relative; }

    // The opener logs the folder and reports success. A `failed` outcome therefore comes from
    // FileManagerReveal's own decision and not from the opener.
    FileManagerReveal reveal(const QDBusConnection& bus)
    {
        return FileManagerReveal(bus, [this](const std::string& folder) {
            opened << QString::fromStdString(folder);
            return true;
        });
    }

    // Turns the callback into a return value by running the event loop until the outcome is set. A
    // timeout fails the expectation here and then returns `failed`, so a test that expects
    // `failed` still cannot pass by timing out.
    RevealOutcome revealAndWait(FileManagerReveal& reveal, const std::string& relative)
    {
        std::optional<RevealOutcome> outcome;
        reveal.reveal(path(relative), [&](RevealOutcome result) { outcome = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        return outcome.value_or(RevealOutcome::failed);
    }

    TestSupport::FixtureTree tree;
    QStringList opened;
};

// The dashboard's state in one language and the frame's services on `bus`, opening folders
// through `openFolder`.
struct FrameFixture {
    // The comma expression stores the language and yields true for languageStored. Members are
    // initialized in declaration order, so the write falls after `preferences` is built and before
    // `state` is, which is why the flag sits between the two.
    FrameFixture(const std::string& language, const RevealFixture& reveal, QDBusConnection bus,
                 std::function<bool(const std::string&)> openFolder)
        : languageStored((preferences.setString(appLanguageStorageKey, language), true))
    {
        DashboardFrameServices::Options options;
        options.bus = std::move(bus);
        // The tree's root stands in for the home folder, so a path below it shows up in messages
        // as "~/Downloads/..." whatever the temporary root is called.
        options.realHomeDirectory = QString::fromStdString(reveal.tree.root());
        options.openFolder = std::move(openFolder);
        services = std::make_unique<DashboardFrameServices>(context, options);
    }

    Platform::InMemoryPreferences preferences;
    bool languageStored;  // before the state reads it
    DashboardRootState state{preferences, {}};
    FixedDashboardWorkflow workflow;
    DashboardContext context{state, workflow};
    // Declared last, so it is destroyed before the context, workflow and state it was built on. It
    // is a pointer because its options are put together in the constructor's body.
    std::unique_ptr<DashboardFrameServices> services;
};

TEST(FileManagerReveal, AskTheFileManagerToSelectAnItemThatExists)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection doubleSide = bus.connection();
    FileManagerDouble fileManager;
    // The object is registered before the name, so a caller that sees the name on the bus also
    // finds the object behind it.
    ASSERT_TRUE(doubleSide.registerObject("/org/freedesktop/FileManager1", &fileManager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(doubleSide.registerService("org.freedesktop.FileManager1"));

    RevealFixture fixture;
    FileManagerReveal reveal = fixture.reveal(bus.connection());
    EXPECT_EQ(fixture.revealAndWait(reveal, "Downloads/report.pdf"), RevealOutcome::selectedItem);
    // Comparing the whole list shows that one call came with one file URL, and the empty `opened`
    // below shows that the folder fallback stayed out of it.
    EXPECT_EQ(fileManager.shown,
              QStringList{QUrl::fromLocalFile(QString::fromStdString(fixture.path("Downloads/report.pdf"))).toString()});
    EXPECT_TRUE(fixture.opened.isEmpty());

    // A name that is not UTF-8 reaches the file manager as its bytes.
    fixture.tree.file("Downloads/bad\xFF\xFEname", 4);
    // The bytes FF and FE cannot occur in UTF-8, so a detour through text would lose them. In the
    // URL they must appear percent-encoded: bad, FF, FE, name becomes "bad%FF%FEname".
    EXPECT_EQ(fixture.revealAndWait(reveal, "Downloads/bad\xFF\xFEname"), RevealOutcome::selectedItem);
    ASSERT_EQ(fileManager.shown.size(), 2);
    EXPECT_TRUE(fileManager.shown[1].endsWith(QStringLiteral("/Downloads/bad%FF%FEname")))
        << fileManager.shown[1].toStdString();
    // Takes the list back to one entry, so the size check at the end shows that the missing item
    // added nothing.
    fileManager.shown.removeLast();

    // A missing item is never sent to the file manager: its folder opens instead.
    EXPECT_EQ(fixture.revealAndWait(reveal, "Downloads/gone.zip"), RevealOutcome::openedParentOfMissingItem);
    EXPECT_EQ(fixture.opened, QStringList{QString::fromStdString(fixture.path("Downloads"))});
    EXPECT_EQ(fileManager.shown.size(), 1);
}

TEST(FileManagerReveal, WithoutAFileManagerOnlyARealFolderIsOpened)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    RevealFixture fixture;
    // Where the folder of a missing item was, a program now stands: it must not be opened.
    fixture.tree.file("Documents-file", 5);
    FileManagerReveal reveal = fixture.reveal(bus.connection());

    // The item exists but nobody owns the file manager's name, so the reveal falls back to opening
    // Downloads.
    EXPECT_EQ(fixture.revealAndWait(reveal, "Downloads/report.pdf"), RevealOutcome::openedContainingFolder);
    // The parent exists but is a regular file, so it does not count as a folder.
    EXPECT_EQ(fixture.revealAndWait(reveal, "Documents-file/item"), RevealOutcome::failed);
    // The link leads to a real folder, yet the reveal must fail: a parent that is a symbolic link
    // is not opened.
    fixture.tree.link("Linked", fixture.path("Documents"));
    EXPECT_EQ(fixture.revealAndWait(reveal, "Linked/item"), RevealOutcome::failed);
    EXPECT_EQ(fixture.revealAndWait(reveal, "Missing/item"), RevealOutcome::failed);
    // One entry after four reveals: the three failures were decided before the opener was called,
    // since the opener would have accepted them.
    EXPECT_EQ(fixture.opened, QStringList{QString::fromStdString(fixture.path("Downloads"))});
}

// A session without a bus (a bare X session) still answers: the folder opens, or the reveal fails.
TEST(FileManagerReveal, WithoutASessionBusTheFolderOpensAtOnce)
{
    RevealFixture fixture;
    FileManagerReveal reveal = fixture.reveal(QDBusConnection(QString()));
    EXPECT_EQ(fixture.revealAndWait(reveal, "Downloads/report.pdf"), RevealOutcome::openedContainingFolder);
    EXPECT_EQ(fixture.revealAndWait(reveal, "Missing/item"), RevealOutcome::failed);
    EXPECT_EQ(fixture.opened, QStringList{QString::fromStdString(fixture.path("Downloads"))});
}

// The opener's success separates the two messages. A missing item whose folder exists ends in a
// notice, while a missing folder leaves nothing to open and ends in an alert.
TEST(DashboardActions, RevealReportsAMissingItemByNoticeAndAMissingFolderByAlert)
{
    RevealFixture fixture;
    // No bus: nothing can leave the test.
    FrameFixture frame("en", fixture, QDBusConnection(QString()), [&](const std::string& folder) {
        fixture.opened << QString::fromStdString(folder);
        return true;
    });
    DashboardFrameServices& services = *frame.services;
    DashboardActions& actions = services.actions();

    actions.revealInFinder(fixture.path("Downloads/gone.zip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions.finderRevealNotice().has_value(); }, 10000));
    // Taken as a copy, because the second reveal below puts another notice in its place.
    const FinderRevealNotice first = *actions.finderRevealNotice();
    EXPECT_EQ(first.title, "Opened Parent Folder");
    // The last line of the message is the path with the home shortened: the tree's root plus
    // "/Downloads/gone.zip" reads "~/Downloads/gone.zip".
    EXPECT_TRUE(first.message.ends_with("\n~/Downloads/gone.zip")) << first.message;
    actions.revealInFinder(fixture.path("Downloads/gone.zip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions.finderRevealNotice().has_value(); }, 10000));
    // Revealing the same item twice gives equal texts, so the id is what tells the second notice
    // from the first.
    EXPECT_NE(actions.finderRevealNotice()->id, first.id);

    actions.revealInFinder(fixture.path("Nowhere/gone.zip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions.finderRevealAlert().has_value(); }, 10000));
    EXPECT_EQ(actions.finderRevealAlert()->title, "No File Manager Found");
    // The alert takes the notice's place, so the two are not up together.
    EXPECT_FALSE(actions.finderRevealNotice());
    ASSERT_NE(services.dialogs().current(), nullptr);
    // Clicks the real button, which checks the way back as well: closing the dialog must also
    // clear the alert held by the actions.
    services.dialogs().current()->findChild<QPushButton*>("dismissButton")->click();
    EXPECT_FALSE(actions.finderRevealAlert());
}

// After an export the file manager shows the file where one answers; where none does, the notice
// over the window says where it was saved. Neither way is an alert, which would read as a
// failure and take the next click.
TEST(DashboardActions, AnExportIsShownByTheFileManagerOrNamedInANoticeNeverInAnAlert)
{
    RevealFixture fixture;
    const QString exported = QString::fromStdString(fixture.path("Downloads/report.pdf"));

    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    FileManagerDouble fileManager;
    QDBusConnection doubleSide = bus.connection();
    // The bus and the double serve both passes, but the frame is built anew in each, so no notice
    // or dialog carries over from one to the next.
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "a file manager answers" : "nothing answers");
        if (answers) {
            ASSERT_TRUE(doubleSide.registerObject("/org/freedesktop/FileManager1", &fileManager,
                                                  QDBusConnection::ExportAllSlots));
            ASSERT_TRUE(doubleSide.registerService("org.freedesktop.FileManager1"));
        } else {
            doubleSide.unregisterService("org.freedesktop.FileManager1");
            doubleSide.unregisterObject("/org/freedesktop/FileManager1");
        }
        // No desktop to open a folder either.
        FrameFixture frame("fr", fixture, bus.connection(), [](const std::string&) { return false; });
        DashboardFrameServices& services = *frame.services;
        services.window(DashboardPageRegistry{});
        DashboardActions& actions = services.actions();
        // The double outlives the pass, so its list is emptied for the count below to cover this
        // pass alone.
        fileManager.shown.clear();

        actions.revealExportedFile(exported);
        if (answers) {
            // Replies come back in order: once a later reveal has its answer, so has the export's.
            std::optional<RevealOutcome> later;
            services.reveal().reveal(exported.toStdString(), [&](RevealOutcome outcome) { later = outcome; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return later.has_value(); }, 10000));
            // Two entries for the same file: one from the export and one from the later reveal
            // that served as the marker.
            EXPECT_EQ(fileManager.shown.size(), 2);
            EXPECT_FALSE(actions.exportNotice());
            // Null, not merely hidden: the toast is not created while there is no notice to show.
            // Compare the other branch, where it stays in place after dismissal and is hidden.
            EXPECT_EQ(services.exportNotice(), nullptr);
        } else {
            // With no file manager on the bus and an opener that returns false, both routes fail,
            // and the notice is what remains.
            ASSERT_TRUE(QTest::qWaitFor([&] { return actions.exportNotice().has_value(); }, 10000));
            EXPECT_EQ(actions.exportNotice()->title, "Exportation enregistrée");
            EXPECT_EQ(actions.exportNotice()->message, "Le fichier a été enregistré.\n~/Downloads/report.pdf");
            ASSERT_NE(services.exportNotice(), nullptr);
            EXPECT_FALSE(services.exportNotice()->isHidden());
            // The click has to clear the notice in the actions, and the toast must then hide in
            // step with it.
            services.exportNotice()->findChild<QPushButton*>("exportNoticeDismiss")->click();
            EXPECT_FALSE(actions.exportNotice());
            EXPECT_TRUE(services.exportNotice()->isHidden());
        }
        EXPECT_FALSE(actions.finderRevealAlert());
        EXPECT_FALSE(actions.finderRevealNotice());
        EXPECT_EQ(services.dialogs().current(), nullptr);
    }
}

TEST(DashboardActions, AbbreviatesTheHomeInRevealMessages)
{
    // The home counts as a prefix only at a path boundary. "/home/ab/x" begins with the text
    // "/home/a", but the next character is "b" and not "/", so the path comes back unchanged.
    EXPECT_EQ(abbreviatingWithTilde("/home/a/Downloads/x", "/home/a"), "~/Downloads/x");
    EXPECT_EQ(abbreviatingWithTilde("/home/a", "/home/a"), "~");
    EXPECT_EQ(abbreviatingWithTilde("/home/ab/x", "/home/a"), "/home/ab/x");
}

}  // namespace
}  // namespace ZireviDU
