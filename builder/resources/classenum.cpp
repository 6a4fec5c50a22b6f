// An enumeration's entry in the project's enumeration resources follows
// its tags: the entry is made anew, with the tags' texts in order, and put
// last.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"

namespace {

void rebuildEnumTable(KelClassEl& enumeration)
{
    KelResourceElMgr* enums = KelResourceElMgr::fProjectManagers.enums;
    if (!enumeration.isEnumeration() || !enums)
        return;
    KelTypedSeq texts(kelStringType, 0, true);
    for (long i = 0; i < enumeration.fFields.length(); ++i) {
        KelFieldEl* tag = enumeration.fFields[i];
        if (!tag)
            continue;
        KelString pretty = tag->enumPrettyName();
        const char* chars = pretty;
        texts.pushValue(KelData(chars && *chars ? pretty : KelString(tag->elementName())));
    }
    const KelAtom name = enumeration.elementName();
    if (KelResourceEl* entry = enums->getResource(name))
        enums->removeElement(enums->fResources, entry, true);
    KelRef<KelEnumEl> rebuilt = new KelEnumEl(name, texts);
    enums->addElement(enums->fResources, rebuilt, -1);
}

struct InstallClassEnumHooks {
    InstallClassEnumHooks() { KelClassEl::fEnumTableFunc = &rebuildEnumTable; }
} installClassEnumHooks;

} // namespace
