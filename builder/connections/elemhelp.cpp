#include "connections/elemhelp.hpp"
#include "connections/elematoms.hpp"

#include <docframe.hpp>

void kelNormalizeTypeElementType(KelAtom& typeName)
{
    static const KelAtom kept[] = { kelElKelFunctionElement, kelElKelPropertyElement,
                                    kelElKelPathElement, kelElKelTypeElementList,
                                    kelElKelDataElement };
    for (const KelAtom& kind : kept) {
        if (typeName == kind)
            return;
    }
    typeName = kelElKelFieldElement;
}

int kelCompareAtomStrings(const KelAtomString& a, const KelAtomString& b)
{
    if (a < b)
        return -1;
    return a == b ? 0 : 1;
}

bool kelValidateElementClose(void*, KelDialog*, KelObject* object, KelDialogReason)
{
    auto* frame = dynamic_cast<KelMultiDocFrame*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
    return frame ? frame->childMDIViewClosing(object) : true;
}
