#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Platform/Processes/RunningApplications.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

using namespace Platform;
using TestSupport::FixtureTree;

namespace {

constexpr std::uint32_t tester = 1000;
constexpr std::uint64_t bootUnixSeconds = 1700000000;

struct ProcessFixture {
    FixtureTree tree;
    FaultInjectingFileSystem fileSystem;
    std::vector<std::pair<pid_t, int>> signals;
    int signalResult = 0;
    int signalErrno = 0;

    ProcessFixture()
    {
        tree.fileWithContents("proc/stat", "cpu  1 2 3 4\nbtime " + std::to_string(bootUnixSeconds) + "\n");
        tree.directory("share/applications").directory("home/applications");
    }

    ProcessFixture& process(int pid, int parent, const std::string& commandLine, std::uint32_t uid = tester,
                            const std::string& comm = "app", char state = 'S')
    {
        const auto folder = "proc/" + std::to_string(pid);
        tree.fileWithContents(folder + "/status", "Name:\t" + comm + "\nUmask:\t0022\nUid:\t" + std::to_string(uid) +
                                                      "\t" + std::to_string(uid) + "\t0\t0\n");
        // utime 200, stime 100, start time 500 ticks after boot, 256 resident pages.
        tree.fileWithContents(folder + "/stat", std::to_string(pid) + " (" + comm + ") " + state + " " +
                                                    std::to_string(parent) +
                                                    " 1 1 0 -1 0 0 0 0 0 200 100 0 0 20 0 1 0 500 1000000 256 0 0\n");
        tree.fileWithContents(folder + "/cmdline", commandLine);
        return *this;
    }

    ProcessFixture& entry(const std::string& relative, const std::string& body)
    {
        tree.fileWithContents(relative, "# comment\n[Desktop Entry]\nType=Application\n" + body +
                                            "\n[Desktop Action new]\nName=Other\nExec=other\n");
        return *this;
    }

    LinuxRunningApplications applications()
    {
        return LinuxRunningApplications(
            {.procRoot = tree.path("proc"),
             .applicationFolders = {tree.path("home/applications"), tree.path("share/applications")},
             .userID = tester,
             .sendSignal =
                 [this](pid_t pid, int signal) {
                     signals.emplace_back(pid, signal);
                     errno = signalErrno;
                     return signalResult;
                 }},
            fileSystem);
    }
};

const RunningApplication* find(const std::vector<RunningApplication>& list, std::int32_t pid)
{
    for (const auto& application : list)
        if (application.processIdentifier == pid)
            return &application;
    return nullptr;
}

}  // namespace

TEST(LinuxRunningApplicationsTests, ListsThisUsersProcessesThatMatchDesktopEntries)
{
    ProcessFixture fixture;
    using namespace std::string_literals;
    fixture.entry("share/applications/org.gnome.TextEditor.desktop", "Name=Text Editor\nExec=/usr/bin/gedit %U")
        .entry("share/applications/tool.desktop", "Name=System Tool\nExec=tool")
        .entry("home/applications/tool.desktop", "Name=My Tool\nExec=\"/opt/my tool/tool\" --x")
        .entry("share/applications/kde4/agent.desktop", "Name=Agent\nExec=env A=1 B=2 agent\nNoDisplay=true")
        .entry("share/applications/gone.desktop", "Name=Gone\nExec=gone")
        .entry("home/applications/gone.desktop", "Name=Gone\nExec=gone\nHidden=true")
        .process(100, 1, "/usr/bin/gedit\0--new\0"s)
        .process(101, 100, "/usr/bin/gedit\0--helper\0"s)  // its own helper
        .process(102, 1, "/usr/bin/gedit\0"s, 0)            // another user's
        .process(103, 2, "")                                // a kernel thread
        .process(104, 1, "/usr/bin/unknown\0"s)
        .process(105, 1, "/opt/my tool/tool\0"s, tester, "my (odd) app", 'Z')
        .process(106, 1, "agent\0"s)
        .process(107, 1, "gone\0"s);
    fixture.tree.fileWithContents("proc/self", "not a process").directory("proc/sys");

    const auto list = fixture.applications().applications();
    std::vector<std::int32_t> listed;
    for (const auto& application : list)
        listed.push_back(application.processIdentifier);
    EXPECT_EQ(listed, (std::vector<std::int32_t>{100, 105, 106}));

    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const auto* editor = find(list, 100);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->name, "Text Editor");
    EXPECT_EQ(editor->identifier, "org.gnome.TextEditor");
    EXPECT_FALSE(editor->isTerminated);
    EXPECT_TRUE(editor->isUserVisible);
    EXPECT_EQ(editor->launchDate, Date::fromUnixSeconds(static_cast<double>(bootUnixSeconds) + 500 / ticks));
    EXPECT_EQ(editor->residentMemoryBytes, 256u * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)));
    EXPECT_DOUBLE_EQ(*editor->cpuTimeSeconds, 300 / ticks);

    EXPECT_EQ(find(list, 105)->name, "My Tool");  // the user's own entry wins
    EXPECT_TRUE(find(list, 105)->isTerminated);
    EXPECT_EQ(find(list, 106)->identifier, "kde4-agent");
    EXPECT_FALSE(find(list, 106)->isUserVisible);

    // The same process read again has the same launch date, so it can be recognised.
    EXPECT_EQ(fixture.applications().applications(), list);
}

TEST(LinuxRunningApplicationsTests, UnreadableFilesSkipTheProcessOrTheDate)
{
    ProcessFixture fixture;
    using namespace std::string_literals;
    fixture.entry("share/applications/app.desktop", "Name=App\nExec=app").process(200, 1, "app\0"s).process(201, 1, "app\0"s);
    fixture.fileSystem.fail(FileOperation::openFileForReadingAt, fixture.tree.path("proc/201/stat"), EACCES);
    fixture.fileSystem.fail(FileOperation::openFileForReadingAt, fixture.tree.path("proc/stat"), EACCES);
    std::vector<RunningApplication> list;
    ASSERT_NO_THROW(list = fixture.applications().applications());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].processIdentifier, 200);
    EXPECT_FALSE(list[0].launchDate);
}

TEST(LinuxRunningApplicationsTests, QuitRequestIsTerminateNeverKill)
{
    ProcessFixture fixture;
    auto applications = fixture.applications();
    EXPECT_EQ(applications.requestQuit(4242), QuitRequestOutcome::sent);
    fixture.signalResult = -1;
    fixture.signalErrno = ESRCH;
    EXPECT_EQ(applications.requestQuit(4243), QuitRequestOutcome::alreadyExited);
    fixture.signalErrno = EPERM;
    EXPECT_EQ(applications.requestQuit(4244), QuitRequestOutcome::failed);
    // 0 and -1 would signal a whole process group or every process.
    EXPECT_EQ(applications.requestQuit(0), QuitRequestOutcome::failed);
    EXPECT_EQ(applications.requestQuit(-1), QuitRequestOutcome::failed);
    EXPECT_EQ(fixture.signals, (std::vector<std::pair<pid_t, int>>{{4242, SIGTERM}, {4243, SIGTERM}, {4244, SIGTERM}}));
}

TEST(LinuxRunningApplicationsTests, ApplicationFoldersFollowTheDataDirectories)
{
    EXPECT_EQ(LinuxRunningApplications::applicationFolders("/h/.local/share", std::nullopt),
              (std::vector<std::string>{"/h/.local/share/applications", "/usr/local/share/applications",
                                        "/usr/share/applications"}));
    EXPECT_EQ(LinuxRunningApplications::applicationFolders("/h/d", "/a::relative:/b"),
              (std::vector<std::string>{"/h/d/applications", "/a/applications", "/b/applications"}));
}
