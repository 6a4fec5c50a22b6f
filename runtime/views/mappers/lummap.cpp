// The luminosity-to-colour mapper: the number and colour sides, the colour
// it last saw, and its class glue.
#include <lummap.hpp>

#include <viewsregister.hpp>

#include <colorobj.hpp>
#include <kelvaluenames.hpp>
#include <memcand.hpp>
#include <seq.hpp>
#include <string.hpp>

namespace {

const KelAtom& colorTypeName()
{
    static const KelAtom name("KelColorObject");
    return name;
}

const KelAtom& numberTypeName()
{
    static const KelAtom name("KelNum<unsigned short>");
    return name;
}

// The colour object a value holds; null for anything else.
KelColorObject* colorObjectIn(const KelData& value)
{
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    return dynamic_cast<KelColorObject*>(kelFollowReference(static_cast<KelProbeObject*>(value)));
}

// Each component keeps its low 8 bits.
KelColor colorOf(KelColorObject& object)
{
    return KelColor(static_cast<unsigned char>(static_cast<int>(object.red)),
                    static_cast<unsigned char>(static_cast<int>(object.green)),
                    static_cast<unsigned char>(static_cast<int>(object.blue)));
}

// A numeric type other than the table enumeration (code 14) names the
// number side.
bool isNumberSide(KelTypeElement* side)
{
    if (!side)
        return false;
    const KelType code = kelNumericKelTypeFromName(side->getType());
    return code != kelVoidType && code != kelEnumType;
}

} // namespace

KelLumToColorMapper::KelLumToColorMapper(const KelLumToColorMapper& other) : KelMapElement(other)
{
}

KelLumToColorMapper::~KelLumToColorMapper()
{
    disconnect(true, true);
}

KelLumToColorMapper& KelLumToColorMapper::operator=(const KelLumToColorMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

bool KelLumToColorMapper::validate(KelTypeElement*, KelTypeElement*)
{
    KelAtom color = colorTypeName();
    KelAtom number = numberTypeName();
    // The pair's match converts numbers; each side must also be of the two
    // types exactly, so that no other number kind takes the luminosity.
    return validateType(color, number) && validate(fLeftSide) && validate(fRightSide);
}

bool KelLumToColorMapper::validate(KelTypeElement* side)
{
    return validateSideWithTypes(side, colorTypeName(), numberTypeName());
}

void KelLumToColorMapper::getCandidateList(KelTypeElement* element, KelTypedSeq& candidates)
{
    auto* candidate = new KelFieldCandidate;
    KelAtom color = colorTypeName();
    if (element && element->match(color)) {
        candidate->fName = KelString("Luminosity");
        candidate->fType = numberTypeName();
    } else {
        candidate->fName = KelString("Color");
        candidate->fType = colorTypeName();
    }
    candidates.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
}

KelString KelLumToColorMapper::getPrintName()
{
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(3044);
        return text;
    }();
    return name;
}

void KelLumToColorMapper::valueChanged(KelData& value, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    KelData carried;
    if (isNumberSide(from)) {
        fLuminosity = static_cast<unsigned short>(value);
        if (!to)
            return;
        KelProbeObject* source = nullptr;
        to->getMemberData(carried, source);
        KelColorObject* object = colorObjectIn(carried);
        if (!object)
            return;
        KelColor color = colorOf(*object);
        color.setHSL(fHue, fSaturation, fLuminosity);
        color.lum(fLuminosity);
        *object = color;
        return;
    }
    KelColorObject* object = colorObjectIn(value);
    if (!object)
        return;
    const KelColor color = colorOf(*object);
    fHue = color.hue();
    fSaturation = color.sat();
    fLuminosity = color.lum();
    if (to)
        to->setMemberData(KelData(fLuminosity), nullptr);
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelLumToColorMapper, KelMapElement, KEL_VIEWS)
