// The walk over a client's dialogs.
#include <dialogiter.hpp>

#include <keldebug.hpp>

// Checks the walk's index against the client's dialog count in one place, which both accessors of
// the current dialog go through. A null client is replaced by the local one at construction, not
// at each step.
KelDialogIterator::KelDialogIterator(KelClient* client) : fClient(client ? client : KelClient::localClient())
{
}

KelDialogIterator::~KelDialogIterator() = default;

void* KelDialogIterator::getLowLevelCurrent()
{
    return nullptr;
}

long KelDialogIterator::countItems()
{
    return fClient ? fClient->getDialogCount() : 0;
}

KelRef<KelDialog> KelDialogIterator::getCurrent()
{
    return KelRef<KelDialog>(currentDialog());
}

KelDialogArg& KelDialogIterator::getCurrentDialogArg()
{
    if (KelDialog* dialog = currentDialog())
        return dialog->fDialogArgs;
    KEL_ASSERT_MSG(false, "KelDialogIterator::getCurrentDialogArg: no dialog at the current position");
    static KelDialogArg none;
    return none;
}

KelDialog* KelDialogIterator::currentDialog()
{
    const long index = currentIndex();
    // With a null client countItems() is 0, so this test also keeps fClient from being
    // dereferenced below.
    if (index < 0 || index >= countItems())
        return nullptr;
    return fClient->getDialog(static_cast<int>(index));
}
