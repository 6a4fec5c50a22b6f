#include "connections/mapperel.hpp"

#include "glue/builderregister.hpp"

#include <string>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string prettyName(KelTypeElementEl* side)
{
    KelTypeElement* element = side ? side->getRealTypeElement() : nullptr;
    return element ? text(element->getPrettyName()) : std::string();
}

} // namespace

KelMapperEl::KelMapperEl()
{
    fType = 85;
}

KelMapperEl::KelMapperEl(KelTypeElementEl* left, KelTypeElementEl* right) : fLeftSide(left), fRightSide(right)
{
    fType = 85;
}

KelMapperEl::~KelMapperEl()
{
}

void KelMapperEl::computeName()
{
    const std::string name =
        prettyName(fLeftSide) + " (" + std::string(fMapperName.str()) + ") " + prettyName(fRightSide);
    fName = KelString(name.c_str());
    setNameAtom(KelAtom(name.c_str()));
    for (KelTypeElementEl* side : { static_cast<KelTypeElementEl*>(fLeftSide),
                                    static_cast<KelTypeElementEl*>(fRightSide) }) {
        if (side)
            side->fName = fName;
    }
}

void KelMapperEl::deleteDependency(KelProjectElement* gone)
{
    KelProjectElement::deleteDependency(gone);
}

void KelMapperEl::setSideType(const KelAtom&, const KelAtom&)
{
}

KEL_GLUE_WITHOUT_MEMBERS(KelMapperEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMapperEl)
