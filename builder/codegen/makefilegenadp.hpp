// KelMakeFileGenAdp, the generator that keeps the developer's workspace file
// and the make projects it lists. The projects hold it as their workspace
// and report their progress through its status line; what it does with the
// workspace file itself is added to it as that reading and writing is built.
#pragma once

#include "codegen/codegenadp.hpp"

class KelMakeFileGenAdp : public KelCodeGenAdp {
public:
    KelMakeFileGenAdp() : KelCodeGenAdp(KelAtom("Make File Generator")) { }
};
