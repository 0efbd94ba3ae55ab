/*
 * Runs another program to its end and reports how it ended, what it printed and what it cost.
 * RunProgram spawns it, drains its output through a pipe and only then reaps it. RunMeasured puts
 * a helper program in front, goes through RunProgram, and replaces time and memory with the two
 * numbers the helper printed.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "Stopwatch.h"

extern char** environ;

namespace orvex::bench {

ChildRun RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ChildRun run;
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: while it is open, read never sees the
    // end of the output.
    close(output[1]);
    if (spawned == 0) {
        char buffer[4096];
        // Reading comes before waiting, as a child that fills the pipe would block and never exit.
        for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, std::size_t(n));
    }
    close(output[0]);
    if (spawned != 0) return run;

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = SecondsSince(start);
    run.peakMemoryKib = usage.ru_maxrss;  // KiB on Linux
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    return run;
}

ChildRun RunMeasured(const std::vector<std::string>& arguments) {
    std::vector<std::string> measured{ORVEX_MEASURE_RUN_PROGRAM};
    measured.insert(measured.end(), arguments.begin(), arguments.end());
    ChildRun run = RunProgram(measured);
    double seconds = 0;
    long peak = 0;
    // Without both numbers the run counts as not exited, whatever its exit code.
    if (!run.exited || std::sscanf(run.output.c_str(), "%lf %ld", &seconds, &peak) != 2) {
        run.exited = false;
        return run;
    }
    run.seconds = seconds;
    run.peakMemoryKib = peak;
    return run;
}

}  // namespace orvex::bench
