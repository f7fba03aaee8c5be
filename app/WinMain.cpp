// merge-demo on Windows: start-up and end. The program reads no command line,
// file or setting of its own; it runs until its window is closed, and ends
// with exit code 0.
#include <windows.h>

#include "window/win32/MainWindow.h"
#include "window/win32/Platform.h"
#include "window/ErrorDisplay.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    int exitCode = 0;
    const auto error = mergedemo::CatchError([&] {
        mergedemo::MainWindow Form1(instance);
        Form1.Show(showCommand);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (Form1.TakeDialogMessage(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        exitCode = static_cast<int>(msg.wParam);
    });
    if (error) {
        // No window to show it: the application's own box.
        mergedemo::ShowErrorBox(mergedemo::Utf16(*error),
                                mergedemo::Utf16(mergedemo::ApplicationTitle(mergedemo::ProgramFile())));
        return 1;
    }
    return exitCode;
}
