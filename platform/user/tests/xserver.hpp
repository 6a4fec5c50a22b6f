// A virtual X server for the tests that show windows on a real display: the
// one CI started and named in TW_TEST_DISPLAY when `shared` is asked for and
// it answers, else an Xvfb of the test's own (`-displayfd`, so parallel runs
// take free displays), stopped by its pid. And a hand that clicks and types
// on it through the server's test extension.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <sys/types.h>

class VirtualXServer {
public:
    VirtualXServer() = default;
    ~VirtualXServer() { stop(); }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // False when no server could be started (or reached).
    bool start(bool shared = false);
    void stop();
    const std::string& name() const { return fName; }
    bool isShared() const { return fShared; }

private:
    pid_t fServer { -1 };
    bool fShared { false };
    std::string fName;
};

// A connection that moves the pointer, clicks and types through XTEST.
class XHand {
public:
    explicit XHand(const std::string& display);
    ~XHand();
    XHand(const XHand&) = delete;
    XHand& operator=(const XHand&) = delete;

    // False when the server cannot be reached or has no test extension.
    bool ready() const { return fReady; }
    void click(int x, int y, int times = 1);
    void key(unsigned long keysym, bool down);
    void stroke(unsigned long keysym) { key(keysym, true); key(keysym, false); }
    // Letters, digits and '.', '/', '-', ' ' as a US keyboard types them.
    void type(const std::string& text);
    void sync();

private:
    ::Display* fDisplay { nullptr };
    bool fReady { false };
};
