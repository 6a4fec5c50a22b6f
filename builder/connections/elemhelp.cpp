/*
 * Stateless helpers on atoms, atom strings and dialogs; the close check is the one that depends on
 * shared state, the framework's main frame.
 */
#include "connections/elemhelp.hpp"
#include "connections/elematoms.hpp"

#include <docframe.hpp>

#include <cstring>

void kelNormalizeTypeElementType(KelAtom& typeName)
{
    static const KelAtom kept[] = { kelElKelFunctionElement, kelElKelPropertyElement,
                                    kelElKelPathElement, kelElKelTypeElementList,
                                    kelElKelDataElement };
    // The atom is rewritten in place only when nothing in the table matches, so a second call
    // changes nothing more.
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
    // The cast gives null both for a missing main frame and for one of another class.
    auto* frame = dynamic_cast<KelMultiDocFrame*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
    return frame ? frame->childMDIViewClosing(object) : true;
}

KelAtom kelWithoutDialogPrefix(const KelAtom& name)
{
    if (name == KEL_NIL_ATOM)
        return name;
    const char* text = name.str();
    // The first match returns, so "MFC Java X" becomes "Java X", not "X".
    for (const char* prefix : { "MFC ", "Java " }) {
        const std::size_t length = std::strlen(prefix);
        if (std::strncmp(text, prefix, length) == 0)
            return KelAtom(text + length);
    }
    return name;
}
