// The message view: a message with three answer functions, registered so
// that its default view's buttons can call them.
#include <messagev.hpp>

#include <viewsregister.hpp>

#include <probeobj.hpp>

// Default construction leaves everything to KelMessage; the three answer functions are reachable
// by name only through the tables further down.
KelMessageView::KelMessageView() = default;

KelMessageView::KelMessageView(const KelMessageView& other) : KelMessage(other) { }

KelMessageView& KelMessageView::operator=(const KelMessageView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // All copying is done by the base, here and in the copy constructor, so a member added to this
    // class has to be copied in both places.
    KelMessage::operator=(other);
    return *this;
}

KelMessageView::~KelMessageView()
{
    disconnect(true, true);
}

// The numbers tie these tables together: yesResponse is 0, noResponse 1 and noToAll 2, in the
// order of their entries, and 3 is their count.
KEL_FNOFT_H(KelMessageView)
KEL_FNOFT_V(KelMessageView, void, (), 0)
KEL_FNOFT_V(KelMessageView, void, (), 1)
KEL_FNOFT_V(KelMessageView, void, (), 2)
KEL_FNOFT_T(KelMessageView)
KEL_FNOFT_E(KelMessageView, yesResponse, kelAdapter)
KEL_FNOFT_E(KelMessageView, noResponse, kelAdapter)
KEL_FNOFT_E(KelMessageView, noToAll, kelAdapter)
KEL_FNOFT_ET(KelMessageView)
KEL_FNOPT_H(KelMessageView, KelMessage, 3)
KEL_FNOPT_E(KelMessageView, 0)
KEL_FNOPT_E(KelMessageView, 1)
KEL_FNOPT_E(KelMessageView, 2)
KEL_FNOPT_T(KelMessageView)
KEL_FIOFT_H(KelMessageView)
KEL_FIOFT_T(KelMessageView)
KEL_FIOFT_ET(KelMessageView)
KEL_FIOPT_H(KelMessageView, KelMessage, 0)
KEL_FIOPT_T(KelMessageView)

KEL_CTC(KelMessageView, 0, KEL_VIEWS)
KEL_CREATE(KelMessageView)
KEL_GET_MO(KelMessageView)
