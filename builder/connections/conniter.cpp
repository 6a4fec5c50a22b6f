#include "connections/conniter.hpp"

#include "connections/conectel.hpp"
#include "connections/controlel.hpp"
#include "connections/mapping.hpp"

KelConnectedControlIterator::KelConnectedControlIterator(KelProjectElement* element, KelObjectPath* path,
                                                         KelConnectionEl* connection, bool rightSide)
    : fElement(element), fPath(path), fConnection(connection), fRightSide(rightSide),
      // The control, MFC and Java kinds of an object connection hold
      // mappers too.
      fMapperMode(dynamic_cast<KelObjectConnection*>(connection) != nullptr)
{
    reset();
}

long KelConnectedControlIterator::countItems()
{
    return fConnection && fElement ? fConnection->fMembers.length() : 0;
}

bool KelConnectedControlIterator::isDone()
{
    return fPosition >= countItems();
}

void KelConnectedControlIterator::reset()
{
    KelIterator::reset();
    fPosition = -1;
    next();
}

void KelConnectedControlIterator::next()
{
    fCurrent = nullptr;
    const long length = countItems();
    while (fPosition < length && ++fPosition < length) {
        KelProjectElement* member = fConnection->fMembers[fPosition];
        if (fMapperMode) {
            if (auto* mapper = dynamic_cast<KelMapperEl*>(member))
                fCurrent = mapper->getTypeElement(fElement, fPath, fRightSide);
        } else if (auto* control = dynamic_cast<KelControlEl*>(member)) {
            fCurrent = control->isConnectedTo(fElement, fPath) ? control : nullptr;
        }
        if (fCurrent)
            return;
    }
}

void* KelConnectedControlIterator::getLowLevelCurrent()
{
    return fCurrent;
}

// ==== what the elements below count and look up through the walk

namespace {

int countConnected(KelProjectElement& element, KelObjectPath* path, KelConnectionEl* connection, bool rightSide)
{
    int count = 0;
    for (KelConnectedControlIterator it(&element, path, connection, rightSide); !it.isDone(); it.next())
        ++count;
    return count;
}

void findConnectionInfo(KelProjectElement& element, KelObjectPath* path, KelMapperEl* mapper, int& index,
                        int& ordinal, bool rightSide)
{
    KelObjectConnection* connection = mapper->owner();
    // A mapper without the element on that side has no place among its
    // connections there.
    if (!connection || !(rightSide ? mapper->isRightSide(&element, path) : mapper->isLeftSide(&element, path)))
        return;
    static const KelAtom single("KelTypeElementEl");
    static const KelAtom list("KelTypeElementListEl");
    int seen = 0;
    for (KelConnectedControlIterator it(&element, path, connection, rightSide); !it.isDone(); it.next()) {
        KelProjectElement* found = it.current();
        const KelAtom kind = found->kelGetMetaObject()->className();
        auto* side = kind == single || kind == list ? dynamic_cast<KelTypeElementEl*>(found) : nullptr;
        if (!side || !side->parent() || side->parent()->owner() != connection)
            continue;
        if (side->parent() == mapper) {
            index = static_cast<int>(it.currentIndex());
            ordinal = seen;
            return;
        }
        ++seen;
    }
}

struct InstallConnectedWalks {
    InstallConnectedWalks()
    {
        KelProjectElement::fConnectedCountFunc = &countConnected;
        KelProjectElement::fConnectionInfoFunc = &findConnectionInfo;
    }
} installConnectedWalks;

} // namespace
