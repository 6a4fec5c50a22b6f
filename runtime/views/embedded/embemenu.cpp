// The embedded menu group: its own small set of settings, its menu-box
// look, and the orientation it takes from where it is placed.
#include <embemenu.hpp>

#include "glue/viewsatomlist.hpp"

#include <shell.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <table.hpp>

namespace {

const KelAtom kInlinePopups("Make Child Popups Inline");
const KelAtom kMenuInteractorName("Menu Interactor Name");
const KelAtom kStructType("KelStructType");
const KelAtom kSystemStyle("System");
// These entries are dropped only from the edit form of the table; the stored form keeps whatever
// the base class wrote for them.
const KelAtom kViewOnlyKeys[] = { KelAtom("Tab Order"), KelAtom("Help Context String"), KelAtom("Tool Tip Text") };

KelData enumValue(const KelAtom& enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

} // namespace

KelEmbeddedViewMenu& KelEmbeddedViewMenu::operator=(const KelEmbeddedViewMenu& other)
{
    if (&other == this)
        return *this;
    // The compressor lives until the function returns, so the base class assignment and the copy
    // of fInlinePopups both happen within its scope.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelEmbeddedView::operator=(other);
    fInlinePopups = other.fInlinePopups;
    return *this;
}

KelEmbeddedViewMenu::~KelEmbeddedViewMenu() = default;

void KelEmbeddedViewMenu::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    // The inherited settings are read first because the fixed look set below has to win over them,
    // whatever the table says about borders, title or style.
    KelInteractor::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
    fInlinePopups = kelBoolEntry(instance, kInlinePopups, false);
    // An empty field name means an unbound menu: it lies horizontally, has both margins and is at
    // least 40 by 40. A bound one is vertical, has no margins and can shrink to 20 by 10.
    const bool bound = getFieldName() != KelAtom();
    layoutStyle = bound ? kelVertical : kelHorizontal;
    borderIsShowing(false);
    borderHeightIsShowing(false);
    filledHeightIsShowing(false);
    titleIsShowing(false);
    marginIsShowing(!bound);
    internalMarginIsShowing(!bound);
    fTitleWidth = 0;
    setStyle(kSystemStyle);
    fMinContainerWidth = bound ? 20 : 40;
    fMinContainerHeight = bound ? 10 : 40;
    if (!edit)
        setDescriptorChildren(&local, nullptr);
    // An edit keeps a name that is already configured. Otherwise the name is rebuilt from the
    // pretty name, which contains the interactor name.
    if (!edit || fConfiguredName == KelAtom())
        fConfiguredName = KelAtom(static_cast<const char*>(getPrettyName()));
    calcOrientation(layoutStyle);
    requestNewBounds(this, false);
}

KelTable& KelEmbeddedViewMenu::getProperties(bool edit)
{
    KelTable& table = KelInteractor::getProperties(edit);
    getBridgeProperties(table, edit);
    table.setOrDefault(kInlinePopups, KelData(fInlinePopups), KelData(false), false);
    if (edit) {
        for (const KelAtom& key : kViewOnlyKeys)
            table.delIfExists(key);
        return table;
    }
    table.set(kelAtomKelViewType, enumValue(kelAtomKelViewType, 2));
    table.set(kelAtomKelInteractorType, enumValue(kelAtomKelInteractorType, 0));
    table.set(kStructType, enumValue(kStructType, 1));
    table.set(kMenuInteractorName, KelData(getInteractorName()));
    return table;
}

KelTable* KelEmbeddedViewMenu::localProperties()
{
    // Each call allocates a new table and this object keeps no pointer to it.
    auto* table = new KelTable;
    getDescriptorChildren(table);
    return table;
}

KelString KelEmbeddedViewMenu::getPrettyName()
{
    KelString name("Embedded Menu Group: ");
    name += static_cast<const char*>(KelString(getInteractorName()));
    return name;
}

void KelEmbeddedViewMenu::parentChanged()
{
    // Replaces the orientation chosen in setProperties. It is set before the base call so that
    // KelBox already sees the new value; a null parent fails the cast and gives kelSameAsParent.
    layoutStyle = dynamic_cast<KelShell*>(getParentContainer()) ? kelHorizontal : kelSameAsParent;
    KelBox::parentChanged();
}

KEL_GLUE_WITHOUT_MEMBERS(KelEmbeddedViewMenu, KelEmbeddedView, KEL_VIEWS)
