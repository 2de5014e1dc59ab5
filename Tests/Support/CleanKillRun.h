#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>

extern char** environ;

namespace TestSupport {

// Runs the clean-kill helper (a real clean of `root`'s fixture cache folder in a process of its
// own, killed with SIGKILL just before file operation `killAt`, 0: never); returns its wait
// status and what it printed (the number of operations of a whole clean).
inline std::pair<int, std::string> runCleanKillHelper(const char* helper, const std::string& root, long long killAt)
{
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string killText = std::to_string(killAt);
    const char* arguments[] = {helper, root.c_str(), killText.c_str(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, helper, &actions, nullptr, const_cast<char**>(arguments), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {status, output};
}

}  // namespace TestSupport
