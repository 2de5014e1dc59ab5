/*
 * Checks how running applications are found by matching process folders against desktop entries,
 * and how a quit request picks between closing windows, terminating and refusing. Most of the
 * tests write a small /proc and two application folders through ProcessFixture, then build a
 * LinuxRunningApplications over them whose terminate and window callbacks just record the pid. A
 * process is recognised by its pid together with its launch date, so a listing comes first and its
 * date is passed to requestQuit. The clock test and the child process test ask the real kernel
 * instead.
 */
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Platform/Processes/RunningApplications.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

using namespace Platform;
using TestSupport::FixtureTree;
using namespace std::string_literals;

namespace {

// Written as btime, the base of launch dates: with 100 ticks a second, a start at 500 ticks gives
// 1700000005.
constexpr std::uint64_t bootUnixSeconds = 1700000000;
const std::uint32_t owner = ::geteuid();  // fixture files belong to whoever runs the tests

// What varies between fixture processes; the defaults describe a sleeping child of init. userTicks
// is text and goes into stat as it stands.
struct ProcessSpec {
    int parent = 1;
    std::string comm = "app";
    char state = 'S';
    std::uint64_t startTicks = 500;
    std::string userTicks = "200";
    // Without a value no schedstat file is written, which leads the reader to the clock ticks in
    // stat.
    std::optional<std::string> schedstat = std::nullopt;
};

// The objects built by applications() hold a reference to fileSystem and callbacks that capture
// this, so the fixture must stay in place and outlive them. The callbacks read hasWindows and
// beforePinnedCheck when they run, so a change reaches objects already built; userID and
// processorTime are copied and need a new applications() call.
struct ProcessFixture {
    FixtureTree tree;
    FaultInjectingFileSystem fileSystem;
    std::uint32_t userID = owner;
    std::vector<std::int32_t> terminated;
    std::vector<std::int32_t> windowsClosed;
    bool hasWindows = false;
    std::function<void()> beforePinnedCheck;
    LinuxRunningApplications::ProcessorClock processorTime;

    ProcessFixture()
    {
        tree.fileWithContents("proc/stat", "cpu  1 2 3 4\nbtime " + std::to_string(bootUnixSeconds) + "\n");
        tree.directory("share/applications").directory("home/applications");
    }

    // Calling this again for the same pid rewrites stat and cmdline, which is how tests replace a
    // process. A schedstat file from an earlier call stays.
    ProcessFixture& process(int pid, const std::string& commandLine, const ProcessSpec& spec = {})
    {
        // By position in stat, the state is field 3, the parent 4, user and system ticks 14 and
        // 15, the start time 22 and the resident pages 24. Adding or dropping a filler number
        // would shift those after it.
        const auto folder = "proc/" + std::to_string(pid);
        // stime 100, 256 resident pages in stat.
        tree.fileWithContents(folder + "/stat", std::to_string(pid) + " (" + spec.comm + ") " + spec.state + " " +
                                                    std::to_string(spec.parent) + " 1 1 0 -1 0 0 0 0 0 " +
                                                    spec.userTicks + " 100 0 0 20 0 1 0 " +
                                                    std::to_string(spec.startTicks) + " 1000000 256 0 0\n");
        // Arguments in cmdline end with a zero byte, so callers pass literals with the s suffix; a
        // plain literal would be cut at the first one.
        tree.fileWithContents(folder + "/cmdline", commandLine);
        if (spec.schedstat)
            tree.fileWithContents(folder + "/schedstat", *spec.schedstat);
        return *this;
    }

    // The trailing action group has its own Name and Exec, so a reader that ignores group
    // boundaries would take "Other" for the application's name.
    ProcessFixture& entry(const std::string& relative, const std::string& body)
    {
        tree.fileWithContents(relative, "# comment\n[Desktop Entry]\nType=Application\n" + body +
                                            "\n[Desktop Action new]\nName=Other\nExec=other\n");
        return *this;
    }

    LinuxRunningApplications applications()
    {
        // The home folder stands first because the earlier folder wins when both have an entry of
        // the same identifier.
        return LinuxRunningApplications(
            {.procRoot = tree.path("proc"),
             .applicationFolders = {tree.path("home/applications"), tree.path("share/applications")},
             .userID = userID,
             .terminate =
                 [this](std::int32_t pid, const std::function<bool()>& stillTheProcess) {
                     // Runs between the caller's own check and the pinned one, the moment in which
                     // a test can swap the process.
                     if (beforePinnedCheck)
                         beforePinnedCheck();
                     if (!stillTheProcess())
                         return QuitRequestOutcome::refused;
                     terminated.push_back(pid);
                     return QuitRequestOutcome::sent;
                 },
             .closeWindows =
                 [this](std::int32_t pid) {
                     // Recorded even when there is no window, so the list shows who was asked, not
                     // what was closed.
                     windowsClosed.push_back(pid);
                     return hasWindows;
                 },
             .processorTime = processorTime},
            fileSystem);
    }
};

// The pointer leads into the given list and is valid while that list lives unchanged; nullptr
// means the pid was not listed.
const RunningApplication* find(const std::vector<RunningApplication>& list, std::int32_t pid)
{
    for (const auto& application : list)
        if (application.processIdentifier == pid)
            return &application;
    return nullptr;
}

// Keeps the list's order, so comparisons also check that processes come sorted by pid.
std::vector<std::int32_t> identifiers(const std::vector<RunningApplication>& list)
{
    std::vector<std::int32_t> result;
    for (const auto& application : list)
        result.push_back(application.processIdentifier);
    return result;
}

// Tick rate and page size are asked of the running system, so the expected values hold whatever it
// uses.
const double ticksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
const std::uint64_t pageBytes = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));

}  // namespace

TEST(LinuxRunningApplicationsTests, ListsThisUsersProcessesThatMatchDesktopEntries)
{
    ProcessFixture fixture;
    // Of these, 104 matches no entry, and 107 is left out because the hidden entry in the home
    // folder masks the shared one. 105 has blanks and parentheses in its name, so the fields of
    // stat can be found only after the last closing parenthesis. 106 must be matched by the
    // program behind env and its assignments.
    fixture.entry("share/applications/org.gnome.TextEditor.desktop", "Name=Text Editor\nExec=/usr/bin/gedit %U")
        .entry("share/applications/tool.desktop", "Name=System Tool\nExec=tool")
        .entry("home/applications/tool.desktop", "Name=My Tool\nExec=\"/opt/my tool/tool\" --x")
        .entry("share/applications/kde4/agent.desktop", "Name=Agent\nExec=env A=1 B=2 agent\nNoDisplay=true")
        .entry("share/applications/gone.desktop", "Name=Gone\nExec=gone")
        .entry("home/applications/gone.desktop", "Name=Gone\nExec=gone\nHidden=true")
        .process(100, "/usr/bin/gedit\0--new\0"s, {.schedstat = "123456789 5 7\n"})
        .process(101, "/usr/bin/gedit\0--helper\0"s, {.parent = 100})  // its own helper
        .process(103, "", {.parent = 2})                                // a kernel thread
        .process(104, "/usr/bin/unknown\0"s)
        .process(105, "/opt/my tool/tool\0"s, {.comm = "my (odd) app", .state = 'Z'})
        .process(106, "agent\0"s)
        .process(107, "gone\0"s);
    // Names in /proc that are not numbers must be passed over, whether file or folder.
    fixture.tree.fileWithContents("proc/self", "not a process").directory("proc/sys");

    const auto list = fixture.applications().applications();
    EXPECT_EQ(identifiers(list), (std::vector<std::int32_t>{100, 105, 106}));

    const auto* editor = find(list, 100);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->name, "Text Editor");
    EXPECT_EQ(editor->identifier, "org.gnome.TextEditor");
    EXPECT_EQ(editor->executable, "gedit");
    EXPECT_FALSE(editor->isTerminated);
    EXPECT_TRUE(editor->isUserVisible);
    EXPECT_EQ(editor->launchDate, Date::fromUnixSeconds(static_cast<double>(bootUnixSeconds) + 500 / ticksPerSecond));
    EXPECT_EQ(editor->residentMemoryBytes, 256 * pageBytes);
    EXPECT_EQ(editor->cpuTimeNanoseconds, 123456789u) << "from schedstat";

    const auto* tool = find(list, 105);
    EXPECT_EQ(tool->name, "My Tool");  // the user's own entry wins
    EXPECT_EQ(tool->executable, "tool");
    EXPECT_TRUE(tool->isTerminated);
    // User and system ticks add up to 200 + 100 = 300; at 100 ticks a second that is 3 s, or
    // 3000000000 ns.
    EXPECT_EQ(tool->cpuTimeNanoseconds, static_cast<std::uint64_t>(300 / ticksPerSecond * 1e9))
        << "without schedstat, from the clock ticks";
    // An entry in a subfolder gets its path as identifier, with the slash turned into a dash.
    // NoDisplay clears isUserVisible but keeps the process in the list.
    EXPECT_EQ(find(list, 106)->identifier, "kde4-agent");
    EXPECT_FALSE(find(list, 106)->isUserVisible);

    // The same process read again has the same launch date, so it can be recognised.
    EXPECT_EQ(fixture.applications().applications(), list);
}

// The processor time of a whole process comes from its clock where one answers, then from
// schedstat, then from the clock ticks in stat; schedstat is never opened while a clock is given.
TEST(LinuxRunningApplicationsTests, ProcessorTimeFromTheClockThenSchedstatThenTicks)
{
    ProcessFixture fixture;
    fixture.entry("share/applications/app.desktop", "Name=App\nExec=app")
        .process(300, "app\0"s, {.schedstat = "111 5 7\n"})
        .process(301, "app\0"s, {.schedstat = "222 5 7\n"})
        .process(302, "app\0"s);
    // Answers for 300 alone. 301 has a schedstat of 222 that must not show up in its result.
    fixture.processorTime = [](std::int32_t pid) { return pid == 300 ? std::optional<std::uint64_t>(999) : std::nullopt; };
    const auto list = fixture.applications().applications();
    ASSERT_EQ(identifiers(list), (std::vector<std::int32_t>{300, 301, 302}));
    EXPECT_EQ(list[0].cpuTimeNanoseconds, 999u) << "the clock";
    EXPECT_EQ(list[1].cpuTimeNanoseconds, static_cast<std::uint64_t>(300 / ticksPerSecond * 1e9))
        << "a clock without an answer: the ticks, schedstat left unread";
    EXPECT_EQ(list[2].cpuTimeNanoseconds, static_cast<std::uint64_t>(300 / ticksPerSecond * 1e9)) << "the ticks";

    fixture.processorTime = {};
    EXPECT_EQ(fixture.applications().applications()[0].cpuTimeNanoseconds, 111u) << "a fixture /proc reads schedstat";
}

TEST(LinuxRunningApplicationsTests, TheKernelClockAnswersForLiveProcessesOnly)
{
    EXPECT_GT(LinuxRunningApplications::processCPUClock(::getpid()).value_or(0), 0u) << "this process";
    // 4194304 is the kernel's largest pid_max, never a process identifier itself.
    for (const std::int32_t pid : {0, -1, 4194304, std::numeric_limits<std::int32_t>::max()})
        EXPECT_FALSE(LinuxRunningApplications::processCPUClock(pid)) << pid;
}

TEST(LinuxRunningApplicationsTests, OnlyTheUsersOwnProcessesAndReadableFilesCount)
{
    ProcessFixture fixture;
    fixture.entry("share/applications/app.desktop", "Name=App\nExec=app")
        .process(200, "app\0"s)
        .process(201, "app\0"s)
        .process(202, "app\0"s, {.userTicks = std::to_string(std::numeric_limits<std::uint64_t>::max())})
        .process(203, "app\0"s);
    // An unreadable stat drops 201 from the list without an exception and without harm to its
    // neighbours.
    fixture.fileSystem.fail(FileOperation::openFileForReadingAt, fixture.tree.path("proc/201/stat"), EACCES);
    // /proc mounted with hidepid: another user's folder cannot even be looked at.
    fixture.fileSystem.fail(FileOperation::statusAt, fixture.tree.path("proc/203"), ENOENT);
    // Without btime no launch date can be worked out, yet the processes are still listed.
    fixture.fileSystem.fail(FileOperation::openFileForReadingAt, fixture.tree.path("proc/stat"), EACCES);
    std::vector<RunningApplication> list;
    ASSERT_NO_THROW(list = fixture.applications().applications());
    EXPECT_EQ(identifiers(list), (std::vector<std::int32_t>{200, 202}));
    EXPECT_FALSE(list[0].launchDate);
    // The largest 64-bit value plus 100 system ticks would wrap round to 99.
    EXPECT_EQ(list[1].cpuTimeNanoseconds, std::numeric_limits<std::uint64_t>::max()) << "the sum saturates";

    // The files still belong to the real user, so asking for another id matches none of them.
    fixture.userID = owner + 1;
    EXPECT_TRUE(fixture.applications().applications().empty()) << "someone else's processes";
}

TEST(LinuxRunningApplicationsTests, ASecondListingWithTheMemoRereadsOnlyWhatCanChange)
{
    ProcessFixture fixture;
    fixture.entry("share/applications/app.desktop", "Name=App\nExec=app")
        .process(300, "app\0"s)
        .process(301, "other\0"s)
        .process(302, "app\0"s);
    const auto applications = fixture.applications();
    ProcessListingMemo memo;
    EXPECT_EQ(identifiers(applications.applications(&memo)), (std::vector<std::int32_t>{300, 302}));

    // 300 is known: its command line is not needed again. 301 was no application. 302 now
    // names a new process of another program, and 303 started in between.
    fixture.fileSystem.fail(FileOperation::openFileForReadingAt, fixture.tree.path("proc/300/cmdline"), EACCES);
    fixture.process(301, "app\0"s).process(302, "other\0"s, {.startTicks = 900}).process(303, "app\0"s);
    // 301 keeps its start time, so the memo still takes it for no application although its command
    // line now matches. 302 has a new start time and is read again, as is the unknown 303.
    EXPECT_EQ(identifiers(applications.applications(&memo)), (std::vector<std::int32_t>{300, 303}));
    // Here 300 drops out because its command line, now needed, cannot be opened.
    EXPECT_EQ(identifiers(applications.applications()), (std::vector<std::int32_t>{301, 303}))
        << "without the memo everything is read";
}

TEST(LinuxRunningApplicationsTests, DesktopEntriesAreReadAgainWhenTheirFolderChanges)
{
    ProcessFixture fixture;
    fixture.process(400, "late\0"s);
    // One object serves both listings; a new one would read the entries afresh and prove nothing
    // about noticing the change.
    const auto applications = fixture.applications();
    EXPECT_TRUE(applications.applications().empty());
    fixture.entry("home/applications/late.desktop", "Name=Late\nExec=late");
    EXPECT_EQ(identifiers(applications.applications()), (std::vector<std::int32_t>{400}));
    EXPECT_EQ(applications.application(400)->name, "Late");
    EXPECT_FALSE(applications.application(401));
}

TEST(LinuxRunningApplicationsTests, QuitRequestsGoOnlyToTheProcessThatWasListed)
{
    ProcessFixture fixture;
    fixture.entry("share/applications/app.desktop", "Name=App\nExec=app").process(500, "app\0"s);
    // The date comes from a separate object, so it must be worked out the same way in each for the
    // later requests to match.
    const auto listed = fixture.applications().application(500)->launchDate;
    ASSERT_TRUE(listed);

    auto applications = fixture.applications();
    // This program, its parent, its session leader, init, and process groups are never asked.
    for (const std::int32_t pid : {-1, 0, 1, static_cast<int>(::getpid()), static_cast<int>(::getppid()),
                                   static_cast<int>(::getsid(0))})
        EXPECT_EQ(applications.requestQuit(pid, listed), QuitRequestOutcome::refused) << pid;
    EXPECT_EQ(applications.requestQuit(599, listed), QuitRequestOutcome::alreadyExited);
    EXPECT_EQ(applications.requestQuit(500, Date{listed->secondsSinceReferenceDate + 1}), QuitRequestOutcome::refused)
        << "the identifier names a later process";
    EXPECT_EQ(applications.requestQuit(500, std::nullopt), QuitRequestOutcome::refused);
    // A refusal must come before either callback: no window is asked to close and nothing is
    // terminated.
    EXPECT_TRUE(fixture.terminated.empty());
    EXPECT_TRUE(fixture.windowsClosed.empty());

    EXPECT_EQ(applications.requestQuit(500, listed), QuitRequestOutcome::sent);
    EXPECT_EQ(fixture.windowsClosed, std::vector<std::int32_t>{500});
    EXPECT_EQ(fixture.terminated, std::vector<std::int32_t>{500}) << "no window: terminated";

    fixture.hasWindows = true;
    EXPECT_EQ(applications.requestQuit(500, listed), QuitRequestOutcome::sent);
    EXPECT_EQ(fixture.terminated.size(), 1u) << "its windows were asked to close instead";

    // Replaced between the first check and the signal: the pinned check refuses.
    fixture.hasWindows = false;
    // The hook rewrites stat with a start of 777 instead of 500 ticks, so the first check passes
    // and stillTheProcess() then finds another launch date.
    fixture.beforePinnedCheck = [&] { fixture.process(500, "app\0"s, {.startTicks = 777}); };
    EXPECT_EQ(applications.requestQuit(500, listed), QuitRequestOutcome::refused);
    EXPECT_EQ(fixture.terminated.size(), 1u);

    // Same pid, start and boot time as before, so the listed date matches and the user id alone
    // causes the refusal.
    ProcessFixture stranger;
    stranger.entry("share/applications/app.desktop", "Name=App\nExec=app").process(500, "app\0"s);
    stranger.userID = owner + 1;
    EXPECT_EQ(stranger.applications().requestQuit(500, listed), QuitRequestOutcome::refused);
    EXPECT_TRUE(stranger.terminated.empty());
}

TEST(LinuxRunningApplicationsTests, ARealQuitRequestEndsOurOwnChildWithTerminate)
{
    FixtureTree tree;
    tree.fileWithContents("applications/sleeper.desktop", "[Desktop Entry]\nType=Application\nName=Sleeper\nExec=sleep\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // execlp returns only on failure; _exit then ends the child without running the test program's
    // exit handlers a second time. The 30 seconds limit how long a child can linger if the test
    // stops early.
    if (child == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // No procRoot or callbacks are given, so this object works on the real /proc and sends a real
    // signal.
    const LinuxRunningApplications applications({.applicationFolders = {tree.path("applications")}, .userID = owner});
    std::optional<RunningApplication> found;
    // Until exec the child still shows the test program's command line and matches no entry. The
    // loop gives up after 2000 tries with 1 ms pauses, about two seconds.
    for (int attempt = 0; attempt < 2000 && !found; ++attempt) {  // until exec has replaced the fork's image
        found = applications.application(child);
        if (!found)
            ::usleep(1000);
    }
    ASSERT_TRUE(found);

    EXPECT_EQ(applications.requestQuit(child, Date{found->launchDate->secondsSinceReferenceDate - 5}),
              QuitRequestOutcome::refused);
    int status = 0;
    // With WNOHANG, 0 means the child exists and has not changed state, so the refused request did
    // not end it.
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "still running";

    EXPECT_EQ(applications.requestQuit(child, found->launchDate), QuitRequestOutcome::sent);
    // Waiting also reaps the child. Until then it would remain in /proc as a zombie, and the last
    // request could not find it gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(applications.requestQuit(child, found->launchDate), QuitRequestOutcome::alreadyExited);
}

TEST(LinuxRunningApplicationsTests, ApplicationFoldersFollowTheDataDirectories)
{
    // Without a list of data directories the two standard ones are used; the user's own folder
    // comes first in both cases.
    EXPECT_EQ(LinuxRunningApplications::applicationFolders("/h/.local/share", std::nullopt),
              (std::vector<std::string>{"/h/.local/share/applications", "/usr/local/share/applications",
                                        "/usr/share/applications"}));
    // The entry "relative" is dropped because it is not an absolute path.
    EXPECT_EQ(LinuxRunningApplications::applicationFolders("/h/d", "/a::relative:/b"),
              (std::vector<std::string>{"/h/d/applications", "/a/applications", "/b/applications"}));
}
