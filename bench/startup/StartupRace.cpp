// Starts two programs in turns, A B A B ..., each with a library preloaded
// that ends it after its first paint, and reports for each the wall time from
// the start of the process to its end and its peak resident memory, with
// medians and the ratios of the pairs; the CPU time (user and system) is
// shown as well, since on a busy machine it moves less than the wall time.
//
//   startup_race --preload LIB [--rounds N] [--warmup K] NAME=PROGRAM NAME=PROGRAM
//
// The programs run with this process's environment plus LD_PRELOAD=LIB; a
// program that has not ended after 20 s is killed, and any run that does not
// end with exit code 0 fails the whole race.
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Program {
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    std::vector<double> peakKiB;
};

struct Run {
    double milliseconds;
    double cpuMilliseconds; // user and system
    double peakKiB;
};

double Milliseconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "startup_race: %s\n", message.c_str());
    std::exit(1);
}

// The environment of this process with LD_PRELOAD replaced.
std::vector<std::string> ChildEnvironment(const std::string& preload)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("LD_PRELOAD="))
            environment.emplace_back(*entry);
    environment.push_back("LD_PRELOAD=" + preload);
    return environment;
}

Run Start(const Program& program, const std::vector<std::string>& environment)
{
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (const int error = posix_spawn(&pid, program.path.c_str(), nullptr, nullptr, argv, envp.data()))
        Fail("cannot start " + program.path + ": " + std::strerror(error));

    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            Fail("wait4: " + std::string(std::strerror(errno)));
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            kill(pid, SIGKILL);
            Fail(program.name + " did not end within 20 s: did it paint a window?");
        }
        usleep(200);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(program.name + " ended with status " + std::to_string(status));
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss)};
}

} // namespace

int main(int argc, char** argv)
{
    std::string preload;
    int rounds = 30;
    int warmup = 3;
    std::vector<Program> programs;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--preload" && k + 1 < argc) {
            preload = argv[++k];
        } else if (arg == "--rounds" && k + 1 < argc) {
            rounds = std::atoi(argv[++k]);
        } else if (arg == "--warmup" && k + 1 < argc) {
            warmup = std::atoi(argv[++k]);
        } else if (const auto equals = arg.find('='); equals != std::string_view::npos && !arg.starts_with("-")) {
            programs.push_back({std::string(arg.substr(0, equals)), std::string(arg.substr(equals + 1)), {}, {}, {}});
        } else {
            Fail("usage: startup_race --preload LIB [--rounds N] [--warmup K] NAME=PROGRAM NAME=PROGRAM");
        }
    }
    if (preload.empty() || programs.size() != 2 || rounds < 1 || warmup < 0)
        Fail("usage: startup_race --preload LIB [--rounds N] [--warmup K] NAME=PROGRAM NAME=PROGRAM");

    const std::vector<std::string> environment = ChildEnvironment(preload);
    for (int round = 0; round < warmup + rounds; ++round) {
        for (Program& program : programs) {
            const Run run = Start(program, environment);
            if (round >= warmup) {
                program.milliseconds.push_back(run.milliseconds);
                program.cpuMilliseconds.push_back(run.cpuMilliseconds);
                program.peakKiB.push_back(run.peakKiB);
            }
        }
    }

    Program& a = programs[0];
    Program& b = programs[1];
    std::vector<double> timeRatios;
    std::vector<double> cpuRatios;
    std::vector<double> memoryDifferences;
    for (int k = 0; k < rounds; ++k) {
        timeRatios.push_back(a.milliseconds[k] / b.milliseconds[k]);
        cpuRatios.push_back(a.cpuMilliseconds[k] / b.cpuMilliseconds[k]);
        memoryDifferences.push_back(a.peakKiB[k] - b.peakKiB[k]);
    }
    std::printf("%d rounds in turns (%d more at first, not counted), each to the first paint:\n", rounds, warmup);
    std::printf("  %-12s %10s %10s %10s %12s %14s\n", "", "median ms", "min ms", "max ms", "median CPU ms",
                "peak RSS KiB");
    for (const Program& p : programs)
        std::printf("  %-12s %10.1f %10.1f %10.1f %12.1f %14.0f\n", p.name.c_str(), Median(p.milliseconds),
                    *std::min_element(p.milliseconds.begin(), p.milliseconds.end()),
                    *std::max_element(p.milliseconds.begin(), p.milliseconds.end()), Median(p.cpuMilliseconds),
                    Median(p.peakKiB));
    std::printf("  %s / %s wall time, median of the %d pairs: %.3f\n", a.name.c_str(), b.name.c_str(), rounds,
                Median(timeRatios));
    std::printf("  %s / %s CPU time, median of the %d pairs: %.3f\n", a.name.c_str(), b.name.c_str(), rounds,
                Median(cpuRatios));
    std::printf("  %s - %s peak memory, median of the %d pairs: %+.0f KiB (%+.2f MiB)\n", a.name.c_str(),
                b.name.c_str(), rounds, Median(memoryDifferences), Median(memoryDifferences) / 1024);
    return 0;
}
