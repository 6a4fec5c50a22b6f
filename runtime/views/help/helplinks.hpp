// What the help viewers ask of the embedded view, which lies above them:
// whether a view is an embedded view that names a help file, and which.
// The embedded view's layer puts its answer in as the library loads; until
// then no view is one.
#pragma once

#include <atom.hpp>

class KelView;

struct KelHelpLinks {
    // True when the view is an embedded view; `file` is its help file, nil
    // when it names none.
    bool (*isEmbeddedView)(KelView* view, KelAtom& file);
};

// The links in force; a test may change one and must put it back.
KelHelpLinks& kelHelpLinks();
