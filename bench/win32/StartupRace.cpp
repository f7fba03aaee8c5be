// Starts two Windows programs in turns, A B A B ..., and reports for each the
// time from the start of its process until it first waits for input with its
// window shown and painted (WaitForInputIdle), with medians and the median of
// the pairs' ratios. Each program is then closed with WM_CLOSE and must end
// with exit code 0.
//
//   startup_race_win32 [--rounds N] [--warmup K] NAME=PROGRAM.exe NAME=PROGRAM.exe
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Holds the counted rounds only; the same index in both programs is the same round.
struct Program {
    std::wstring name;
    std::wstring path;
    std::vector<double> milliseconds;
};

// Takes a copy, so sorting leaves the caller's round order alone. The list must not be empty,
// which main ensures by asking for at least one round. For 10, 14, 11 and 30 the result is (11 +
// 14) / 2 = 12.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void Fail(const wchar_t* what, const std::wstring& program)
{
    std::fwprintf(stderr, L"startup_race_win32: %ls: %ls\n", program.c_str(), what);
    std::exit(1);
}

// Called by EnumWindows for each top-level window, with the process id passed through the LPARAM.
// GetParent gives the owner of an owned popup, so such windows are left out. Returning TRUE keeps
// the enumeration going, and posting does not wait for the other program.
BOOL CALLBACK CloseTopWindows(HWND window, LPARAM process)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window) && GetParent(window) == nullptr)
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

double StartOnce(const Program& program)
{
    // CreateProcessW may write into the command line, so it needs a modifiable buffer; the quotes
    // keep a path with spaces in one piece.
    std::wstring commandLine = L"\"" + program.path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER idle;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        Fail(L"cannot start", program.path);
    // Any result but 0 ends the race, be it the time limit or a failed wait.
    if (WaitForInputIdle(process.hProcess, 20000) != 0)
        Fail(L"did not wait for input within 20 s", program.path);
    QueryPerformanceCounter(&idle);
    // The stop time is already taken, so closing is not measured. WM_CLOSE is posted again after
    // each wait of 100 ms, and 200 such rounds make up the 20 s.
    for (int tries = 0; WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT; ++tries) {
        if (tries == 200)
            Fail(L"did not end within 20 s of WM_CLOSE", program.path);
        EnumWindows(CloseTopWindows, static_cast<LPARAM>(process.dwProcessId));
    }
    // Starts at 1 so that a failed query counts as a failed run.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0)
        Fail(L"ended with another exit code than 0", program.path);
    // With a frequency of 10,000,000 ticks a second, a difference of 2,500,000 ticks gives 250 ms.
    return static_cast<double>(idle.QuadPart - start.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    int rounds = 20;
    int warmup = 2;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--rounds" && i + 1 < argc)
            rounds = std::stoi(argv[++i]);
        else if (argument == L"--warmup" && i + 1 < argc)
            warmup = std::stoi(argv[++i]);
        else if (const auto equals = argument.find(L'='); equals != std::wstring::npos)
            programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}});
    }
    if (programs.size() != 2 || rounds < 1) {
        std::fputs("usage: startup_race_win32 [--rounds N] [--warmup K] NAME=PROGRAM NAME=PROGRAM\n", stderr);
        return 2;
    }
    std::vector<double> ratios;
    // With a warm-up of 2, rounds -2 and -1 run both programs but are dropped, and counting starts
    // at 0.
    for (int round = -warmup; round < rounds; ++round) {
        const double a = StartOnce(programs[0]);
        const double b = StartOnce(programs[1]);
        if (round < 0)
            continue;
        programs[0].milliseconds.push_back(a);
        programs[1].milliseconds.push_back(b);
        // Dividing within a round compares neighbouring runs, so slow changes in machine load
        // largely cancel. Times of 10, 20, 30 against 10, 10, 40 give ratios 1, 2 and 0.75 with
        // median 1, while the medians alone would give 20 / 10 = 2.
        ratios.push_back(a / b);
    }
    for (const Program& program : programs)
        std::wprintf(L"%-12ls start-up to input idle, median %.1f ms of %d runs\n", program.name.c_str(),
                     Median(program.milliseconds), rounds);
    std::wprintf(L"ratio %ls / %ls: median of the pairs %.3f\n", programs[0].name.c_str(), programs[1].name.c_str(),
                 Median(ratios));
    return 0;
}
