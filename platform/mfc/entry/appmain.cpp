// The `main` of a program whose application object is a static object of
// its own (a generated executable, a class-library program): linked from
// the twappmain archive, so a program with a `main` of its own never takes
// this one.
#include <platform/afx_app.hpp>
#include <platform/kernel.hpp>
#include <platform/window.hpp>

int main()
{
    return AfxWinMain(GetModuleHandle(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
}
