// The view of a signal menu entry.
#include <KelSignalMenuButtonView.hpp>

#include <viewsregister.hpp>

KelSignalMenuButtonView& KelSignalMenuButtonView::operator=(const KelSignalMenuButtonView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelButtonMenuView::operator=(other);
    return *this;
}

KelSignalMenuButtonView::~KelSignalMenuButtonView() = default;

KEL_GLUE_WITHOUT_MEMBERS(KelSignalMenuButtonView, KelButtonMenuView, KEL_VIEWS)
