// What reaches a native button window, heard in front of the view's own
// window procedure: style changes with the button type the window has
// after each, enabling and showing. The button views' tests read it as a
// message log.
#pragma once

#include <platform/controls.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <string>
#include <vector>

class ButtonMessageLog {
public:
    using Lines = std::vector<std::string>;

    void listen(HWND window)
    {
        current() = this;
        fWindow = window;
        fPrevious = reinterpret_cast<WNDPROC>(SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(&hear)));
    }
    // Before the window goes.
    void stop()
    {
        if (fWindow && IsWindow(fWindow))
            SetWindowLong(fWindow, GWL_WNDPROC, reinterpret_cast<LONG>(fPrevious));
        fWindow = nullptr;
        current() = nullptr;
    }
    Lines take()
    {
        Lines lines;
        lines.swap(fLines);
        return lines;
    }
    static const char* typeName(HWND window)
    {
        switch (GetWindowLong(window, GWL_STYLE) & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON: return "default";
        case BS_PUSHBUTTON: return "push";
        default: return "other";
        }
    }

private:
    static ButtonMessageLog*& current()
    {
        static ButtonMessageLog* log = nullptr;
        return log;
    }
    // A line when the message arrives, finished with the button type the
    // window has once it is handled; what it sends meanwhile comes after.
    static LRESULT CALLBACK hear(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ButtonMessageLog* log = current();
        std::string line;
        if (message == BM_SETSTYLE)
            line = std::string("BM_SETSTYLE ") + ((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? "default" : "push");
        else if (message == WM_ENABLE)
            line = std::string("WM_ENABLE ") + (wParam ? "on" : "off");
        else if (message == WM_SHOWWINDOW)
            line = std::string("WM_SHOWWINDOW ") + (wParam ? "on" : "off");
        const std::size_t at = log->fLines.size();
        if (!line.empty())
            log->fLines.push_back(line);
        const LRESULT result = CallWindowProc(log->fPrevious, window, message, wParam, lParam);
        if (!line.empty())
            log->fLines[at] += std::string(" -> ") + typeName(window);
        return result;
    }

    HWND fWindow { nullptr };
    WNDPROC fPrevious { nullptr };
    Lines fLines;
};
