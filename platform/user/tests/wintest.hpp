// What the window manager's tests share: a fixture with a private runtime
// directory and a clean window system, a window class whose procedure each
// test can steer per window, message logs with named windows, and golden
// files under tests/data (TW_REGENERATE_GOLDEN=1 rewrites them).
#pragma once

#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>
#include <platform/windowhooks.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

// Answers a message itself (a value) or leaves it to DefWindowProc (nothing).
using TwTestHandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline constexpr const char* kTestClass = "TwTestWindow";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the test class titled `name`, known by that name in logs.
    HWND make(const std::string& name, DWORD style, int x, int y, int width, int height,
              HWND parent = nullptr, DWORD exStyle = 0, HMENU menu = nullptr);
    // A window of the test class whose procedure asks `handler` first, from
    // its very first message on.
    HWND makeWith(const TwTestHandler& handler, const std::string& name, DWORD style, int x, int y,
                  int width, int height, HWND parent = nullptr, DWORD exStyle = 0);
    // The same, of another class registered with registerTestClass.
    HWND makeOf(const char* className, const std::string& name, DWORD style, int x, int y, int width,
                int height, HWND parent = nullptr, DWORD exStyle = 0);
    // Steers an existing window.
    void handle(HWND window, const TwTestHandler& handler);
    void name(HWND window, const std::string& name);

    // Takes every message the queue holds, dispatching each.
    void pump();

    // The messages recorded since the last call, one line each.
    std::string log();
    void startLog();

    std::string fDirectory;
};

// A class whose windows the tests steer like those of the test class, with
// its own class style and background.
ATOM registerTestClass(const char* name, UINT style, HBRUSH background);

// Compares `text` with tests/data/`file`, or rewrites the file.
void expectGolden(const std::string& file, const std::string& text);
// The same with the golden file in another area's data directory.
void expectGoldenIn(const std::string& directory, const std::string& file, const std::string& text);

RECT rectOf(HWND window);
std::string text(const RECT& rect);
