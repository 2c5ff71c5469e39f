/*
 * Starts a program, waits for it to end and reports its times, peak memory and output. Start sends
 * both output streams to a temporary file, polls the child while sampling its memory through
 * HighWaterKb, then reads the file back and deletes it. A program that cannot be started comes
 * back early with ok still false and the reason in error.
 */
#include "bench/ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {

namespace {

// The child's own high-water mark of resident memory (kB), from the kernel's count for its
// memory map; 0 once it has gone. The rusage figure cannot be used for this: a child started
// from this process inherits this process's peak (the benchmarks' worlds) at its exec.
long HighWaterKb(pid_t pid) {
    // A status file that is missing or has no VmHWM line gives 0. A line with 2048 kB returns
    // 2048, which Start turns into 2 MiB.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

ProcessRun ProcessRun::Start(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& environment) {
    ProcessRun run;
    char outputPath[] = "/tmp/carchase-bench-run-XXXXXX";
    int out = mkstemp(outputPath);
    if (out < 0) {
        run.error = std::string("no temporary file: ") + std::strerror(errno);
        return run;
    }
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once argStore is complete, as growth could move the strings they
    // point into; the same holds for envStore.
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one open file and so one write position, which keeps them from
    // overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out);
    // posix_spawn returns its error number instead of setting errno.
    if (spawned != 0) {
        run.error = program + " could not be started: " + std::strerror(spawned);
        std::remove(outputPath);
        return run;
    }
    int status = 0;
    rusage usage{};
    long peakKb = 0;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        // Sampled while the child runs, since its memory map is gone after exit; max keeps the
        // earlier figure when a read gives 0.
        peakKb = std::max(peakKb, HighWaterKb(pid));
        usleep(5000);
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6 +
                     double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
    run.peakMiB = double(peakKb) / 1024.0;
    std::ifstream in(outputPath);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::remove(outputPath);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The status shown is the raw wait value, so an exit code of 1 appears as 256.
    if (!run.ok) run.error = program + " failed (status " + std::to_string(status) + "): " + run.output;
    return run;
}

}  // namespace bench
