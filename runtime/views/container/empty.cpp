// The empty view: a placeholder of 15 by 15 pixels that draws nothing of
// its own and does not resize, whatever its description says.
#include <empty.hpp>

#include "glue/viewsatomlist.hpp"

#include <viewsregister.hpp>


namespace {

const KelAtom kEmptyViewStyle("Empty View Style");
const KelAtom kEmpty("Empty");

} // namespace

KelEmptyView::KelEmptyView()
{
    fIsEmptyView = true;
    fBorderIsShowing = false;
    fStyleName = kEmptyViewStyle;
    fConfiguredName = kEmpty;
    settle();
    // The desired sizes are asked for after settle(), and the corner set by the base class stays;
    // the right and bottom edges follow from it.
    fBounds = KelRect(fBounds.left, fBounds.top, fBounds.left + desiredDrawableWidth(),
                      fBounds.top + desiredDrawableHeight());
}

KelEmptyView::KelEmptyView(const KelEmptyView& other) : KelDecoration(other)
{
    // Set again after the base copy, so a copy starts out as kEmpty even if its source was
    // configured with another name.
    fConfiguredName = kEmpty;
}

KelEmptyView& KelEmptyView::operator=(const KelEmptyView& other)
{
    KelDecoration::operator=(other);
    return *this;
}

KelEmptyView::~KelEmptyView() = default;

void KelEmptyView::settle()
{
    fBorderHeightIsShowing = false;
    fResizeHorizontal = false;
    fResizeVertical = false;
    setInteractorName(kelAtomEmptyView);
}

void KelEmptyView::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    // The base class reads the tables first and settle() then overwrites the marks and the
    // interactor name. In the other order a description could switch resizing on.
    KelDecoration::setProperties(descriptor, local, forSheet);
    settle();
}

KelString KelEmptyView::getPrettyName()
{
    return KelString("Empty", 0);
}

KEL_GLUE_WITHOUT_MEMBERS(KelEmptyView, KelDecoration, KEL_VIEWS)
