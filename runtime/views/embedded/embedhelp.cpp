// The embedded view's answer to the help viewers, which lie below it: an
// embedded view names the help file of its content.
#include <embedvw.hpp>

#include "help/helplinks.hpp"

namespace {

bool embeddedViewHelpFile(KelView* view, KelAtom& file)
{
    auto* embedded = dynamic_cast<KelEmbeddedView*>(view);
    if (!embedded)
        return false;
    file = embedded->hasHelpFile() ? embedded->getHelpFile() : KEL_NIL_ATOM;
    return true;
}

struct InstallHelpLinks {
    InstallHelpLinks() { kelHelpLinks().isEmbeddedView = embeddedViewHelpFile; }
} installHelpLinks;

} // namespace
