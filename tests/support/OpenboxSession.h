#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/WaitUntil.h"

// Last: Xlib's macros (None, Bool, Status) would rename names in headers included after it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Debian's openbox managing a virtual display, as a desktop session would; stopped when this
// goes. running() is false when it cannot be started or has not taken the display within the
// wait, and the test then skips.
class OpenboxSession {
public:
    explicit OpenboxSession(const std::string& display)
    {
        _pid = fork();
        if (_pid == 0) {
            // What the window manager says about its configuration is not the test's output.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            setenv("DISPLAY", display.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (_pid < 0) {
            return;
        }
        Display* x = XOpenDisplay(display.c_str());
        if (!x) {
            return;
        }
        // A window manager that has taken the display names its check window on the root.
        const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
        _running = waitUntil(
            [&] {
                Atom type = 0;
                int format = 0;
                unsigned long count = 0;
                unsigned long left = 0;
                unsigned char* value = nullptr;
                const bool named = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type,
                                                      &format, &count, &left, &value) == Success &&
                                   count == 1;
                if (value) {
                    XFree(value);
                }
                return named || waitpid(_pid, nullptr, WNOHANG) == _pid;
            },
            60.0);
        _running = _running && kill(_pid, 0) == 0;
        XCloseDisplay(x);
    }
    ~OpenboxSession()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    OpenboxSession(const OpenboxSession&) = delete;
    OpenboxSession& operator=(const OpenboxSession&) = delete;

    bool running() const { return _running; }

private:
    pid_t _pid = -1;
    bool _running = false;
};
