/*
 * Runs the backend executable as a child process and checks its life from outside: it prints its
 * port, serves the seeded status over HTTP and exits with code 0 on SIGTERM. The port is read from
 * the child's standard output through a pipe, so that line has to arrive before the first request.
 */
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

// The executable as scripts start it: --port 0 prints the port it took, and SIGTERM stops it.
TEST(BackendProcess, PrintsItsPortServesTheSeedAndStopsOnTerm) {
    const char* bin = std::getenv("DIAMOND_BIN_DIR");
    std::string exe = bin ? std::string(bin) + "/diamond-backend" : std::string(DIAMOND_BACKEND_EXE);
    TempDir dir;
    std::string dataDir = dir.Path().string();

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {exe.c_str(), "--port", "0", "--data-dir", dataDir.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end: otherwise fgets would block for ever, instead of seeing
    // the end of the file, if the child exited without printing.
    close(out[1]);

    FILE* lines = fdopen(out[0], "r");
    char buffer[256] = {};
    ASSERT_NE(fgets(buffer, sizeof buffer, lines), nullptr);
    std::string line(buffer);
    const std::string prefix = "listening on 127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    int port = std::atoi(line.c_str() + prefix.size());
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    auto res = client.Get("/ServerStatus.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(nlohmann::json::parse(res->body)["AOS_DIST_VERSION"], "1.4.1");

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WIFEXITED is false for a process killed by the signal, so this requires that the child
    // handles SIGTERM and leaves normally.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    fclose(lines);
}
