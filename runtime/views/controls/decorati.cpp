// The decoration base: the view's behaviour, with the decoration's kind in
// the stored description it writes.
#include <decorati.hpp>

#include "glue/viewsatomlist.hpp"

#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <table.hpp>

// A view is a decoration unless it says it is a container or a control; a
// decoration says neither, whatever it was copied from.
KelDecoration::KelDecoration()
{
    fIsContainerView = false;
    fIsControlView = false;
}

KelDecoration& KelDecoration::operator=(const KelDecoration& other)
{
    KelView::operator=(other);
    return *this;
}

KelDecoration::~KelDecoration() = default;

KelTable& KelDecoration::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    if (!sheet)
        table.set(kelAtomKelViewType, KelData(KelEnum(static_cast<_KelAtomRecord*>(kelAtomKelViewType), 1)));
    return table;
}

void KelDecoration::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
}

KEL_GLUE_WITHOUT_MEMBERS(KelDecoration, KelView, KEL_VIEWS)
