// The multimedia viewer library as the multimedia help viewer uses it: the
// library loaded while the wrapper lives, and its three entries. The
// library lies outside the system; a library with the same exports stands
// in for it.
#pragma once

#include <dll.hpp>

class KelMMViewerDll : public KelDll {
public:
    using FromMVB = unsigned short (*)(char* file);
    using Command = unsigned short (*)(unsigned short viewer, char* file, char* macro, unsigned short jumpToContext);
    using Quit = int (*)(unsigned short viewer);

    // Loads the library from the libraries' directory and binds its entries.
    KelMMViewerDll();
    // Closes the library.
    ~KelMMViewerDll() override;

    // Each calls its entry with the arguments as they are; without the
    // library or the entry nothing is called and 0 is answered.
    // A new viewer of the file; its number, 0 when none opened.
    unsigned short VwrFromMVB(char* file);
    // Runs the macro in the viewer.
    unsigned short VwrCommand(unsigned short viewer, char* file, char* macro, unsigned short jumpToContext);
    // Closes the viewer.
    int VwrQuit(unsigned short viewer);

private:
    FromMVB fFromMVB { nullptr };
    Command fCommand { nullptr };
    Quit fQuit { nullptr };
};
