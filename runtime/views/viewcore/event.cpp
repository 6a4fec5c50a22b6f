// The out-of-line members of events and commands.
#include <event.hpp>

KelEvent::~KelEvent() = default;

KelCommand::~KelCommand() = default;

void KelCommand::process()
{
    doIt();
    completed();
}
