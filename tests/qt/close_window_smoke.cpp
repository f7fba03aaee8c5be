// Starts a program on the X display, waits until it shows a window with the
// given title and fixed size, closes that window the way a window manager does
// (WM_DELETE_WINDOW) and expects the program to end with exit code 0.
//   close-window-smoke PROGRAM TITLE WIDTH HEIGHT
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Generous limits for a loaded machine; the test measures no time.
constexpr int kPolls = 600;
// 600 polls of 50 ms give each of the two waits, for the window and for the exit, about 30
// seconds.
constexpr useconds_t kPollInterval = 50'000;

// Gives an empty string when the window has no _NET_WM_NAME of type UTF8_STRING. The limit of 1024
// counts 32-bit units, so up to 4096 bytes are read.
std::string WindowTitle(Display* display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long length = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &length,
                           &remaining, &data) == Success && data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), length);
        XFree(data);
    }
    return title;
}

// Searches only the root's direct children, so the window must not sit inside a window manager's
// frame. Returns 0 when no mapped window bears exactly this title, and the caller then polls
// again.
Window FindViewableWindow(Display* display, const std::string& title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && WindowTitle(display, children[i]) == title)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// The child's exit status, or -1 when it is still running.
int Exited(pid_t child, int* status)
{
    // Gives 0 once the child has ended, with its wait status in *status. That call also reaps the
    // child, so its pid must not be waited for or killed afterwards.
    return waitpid(child, status, WNOHANG) == child ? 0 : -1;
}

int Fail(pid_t child, const char* why)
{
    std::fprintf(stderr, "close-window-smoke: %s\n", why);
    // Callers pass 0 when there is no child or it is already reaped; kill with pid 0 would signal
    // this program's whole process group.
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: close-window-smoke PROGRAM TITLE WIDTH HEIGHT\n");
        return 2;
    }
    const std::string title = argv[2];
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return Fail(0, "cannot open the X display");

    const pid_t child = fork();
    if (child == 0) {
        // Returns only on failure. _exit then leaves the stdio buffers copied from the parent
        // unflushed, and the parent sees a program that ended before showing a window.
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return Fail(0, "cannot start the program");

    int status = 0;
    Window window = 0;
    for (int poll = 0; poll < kPolls && window == 0; ++poll) {
        // Checked before each search, so a program that fails at startup ends the test at once
        // instead of after the full wait.
        if (Exited(child, &status) == 0)
            return Fail(0, "the program ended before it showed its window");
        window = FindViewableWindow(display, title);
        if (window == 0)
            usleep(kPollInterval);
    }
    if (window == 0)
        return Fail(child, "no window with the expected title was shown");

    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    std::printf("window 0x%lx \"%s\" %dx%d\n", window, title.c_str(), attributes.width, attributes.height);
    if (attributes.width != width || attributes.height != height)
        return Fail(child, "the window does not have the expected size");
    // A window manager neither resizes nor maximises a window whose least and
    // greatest sizes are its size.
    XSizeHints hints{};
    long supplied = 0;
    // The sizes mean something only when their flags are set, so both flags are tested before the
    // numbers.
    if (XGetWMNormalHints(display, window, &hints, &supplied) == 0 || (hints.flags & PMinSize) == 0 ||
        (hints.flags & PMaxSize) == 0 || hints.min_width != width || hints.max_width != width ||
        hints.min_height != height || hints.max_height != height)
        return Fail(child, "the window tells the window manager that it can be resized");

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // With format 32 Xlib takes the data as longs: first the protocol's atom, then a timestamp.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // The polling below makes no X calls, so without this the event would stay in Xlib's buffer
    // and the program would never be asked to close.
    XFlush(display);

    for (int poll = 0; poll < kPolls; ++poll) {
        if (Exited(child, &status) == 0) {
            XCloseDisplay(display);
            // A program killed by a signal has no exit code, so this comes before WEXITSTATUS is
            // read.
            if (!WIFEXITED(status))
                return Fail(0, "the program did not end by itself");
            std::printf("exit code %d\n", WEXITSTATUS(status));
            return WEXITSTATUS(status) == 0 ? 0 : 1;
        }
        usleep(kPollInterval);
    }
    // The child is still running here, so its pid is passed on to be killed and reaped.
    return Fail(child, "the program did not end after its window was closed");
}
