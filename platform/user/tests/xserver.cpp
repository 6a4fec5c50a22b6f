// The virtual X server of the display tests and the hand that drives it.
#include "xserver.hpp"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool answers(const std::string& name)
{
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace

bool VirtualXServer::start(bool shared)
{
    const char* given = std::getenv("TW_TEST_DISPLAY");
    if (shared && given && *given && answers(given)) {
        fName = given;
        fShared = true;
        return true;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    std::string fd = std::to_string(pipeEnds[1]);
    // -noreset: a server resets when its last client leaves, and refuses
    // connections meanwhile; a test opens and closes several in a row.
    const char* argv[] = { "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                           "-noreset", nullptr };
    fServer = fork();
    if (fServer < 0)
        return false;
    if (fServer == 0) {
        // The server goes with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipeEnds[0]);
        execvp("Xvfb", const_cast<char* const*>(argv));
        _exit(127);
    }
    close(pipeEnds[1]);
    // The server writes its display number once it listens.
    std::string number;
    pollfd ready { pipeEnds[0], POLLIN, 0 };
    char c = 0;
    while (poll(&ready, 1, 20000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        stop();
        return false;
    }
    fName = ":" + number;
    return true;
}

void VirtualXServer::stop()
{
    if (fServer > 0) {
        kill(fServer, SIGTERM);
        waitpid(fServer, nullptr, 0);
    }
    fServer = -1;
    fShared = false;
}

XHand::XHand(const std::string& display) : fDisplay(XOpenDisplay(display.c_str()))
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    fReady = fDisplay && XTestQueryExtension(fDisplay, &event, &error, &major, &minor);
}

XHand::~XHand()
{
    if (fDisplay)
        XCloseDisplay(fDisplay);
}

void XHand::click(int x, int y, int times)
{
    XTestFakeMotionEvent(fDisplay, 0, x, y, CurrentTime);
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(fDisplay, 1, True, CurrentTime);
        XTestFakeButtonEvent(fDisplay, 1, False, CurrentTime);
    }
    sync();
}

// The key whose first level is the symbol: XKeysymToKeycode may answer a
// key of the numeric pad for '.', which the program reads as that key.
void XHand::key(unsigned long keysym, bool down)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(fDisplay, &first, &last);
    int perKey = 0;
    KeySym* map = XGetKeyboardMapping(fDisplay, static_cast<KeyCode>(first), last - first + 1, &perKey);
    KeyCode code = XKeysymToKeycode(fDisplay, keysym);
    for (int i = 0; map && i <= last - first; ++i) {
        if (map[i * perKey] == keysym) {
            code = static_cast<KeyCode>(first + i);
            break;
        }
    }
    if (map)
        XFree(map);
    XTestFakeKeyEvent(fDisplay, code, down ? True : False, CurrentTime);
}

void XHand::type(const std::string& text)
{
    for (char c : text) {
        unsigned long keysym = c == '.' ? XK_period : c == '/' ? XK_slash : c == '-' ? XK_minus : c == ' ' ? XK_space
                                                                                             : static_cast<unsigned long>(std::tolower(static_cast<unsigned char>(c)));
        bool upper = std::isupper(static_cast<unsigned char>(c));
        if (upper)
            key(XK_Shift_L, true);
        stroke(keysym);
        if (upper)
            key(XK_Shift_L, false);
    }
    sync();
}

void XHand::sync()
{
    XSync(fDisplay, False);
}
