// The project's enumeration entry that mirrors an enumeration class's tags.
#include "project/projdata.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"

void KelProjectData::replaceEnumEntry(const KelAtom& name, const KelTypedSeq& tags)
{
    // Removal comes before the add, so replacing an entry does not leave two under one name. An
    // unknown name gives a negative index, and the new entry is simply appended.
    KelResourceElMgr* enums = getProjectEnums();
    if (!enums)
        return;
    const long at = KelProjectElement::getElementNameIndex(enums->fResources, name);
    if (at >= 0)
        enums->removeElement(enums->fResources, at, true);
    enums->addElement(enums->fResources, new KelEnumEl(name, tags), -1);
}
