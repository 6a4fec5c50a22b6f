// Member candidates: their class names, and field candidates made from type
// names or from a type element.
#include <memcand.hpp>

#include <fieldel.hpp>
#include <typeel.hpp>

#include <cstring>
#include <string>

namespace {

bool namesArray(const char* type)
{
    return type && (std::strstr(type, "KelArray<") || std::strstr(type, "KelPrimitiveArray<"));
}

} // namespace

KelMemberCandidate::~KelMemberCandidate() = default;

const KelAtom& KelMemberCandidate::getClassName() const
{
    static const KelAtom name("KelMemberCandidate");
    return name;
}

KelFieldCandidate::KelFieldCandidate(const KelAtom& name, const KelAtom& typeName)
{
    fName = name.str();
    const char* type = typeName.str();
    fIsArray = namesArray(type);
    fType = typeName;
    // The wrapper's name opens the text: "KelEnumT<" and the closing ">" go.
    if (type && std::strstr(type, "KelEnumT<")) {
        const std::string text = type;
        if (text.size() > 10)
            fType = KelAtom(text.substr(9, text.size() - 10).c_str());
    }
}

KelFieldCandidate::KelFieldCandidate(KelTypeElement* element)
{
    fName = element->fName.getAtom().str();
    fType = element->fTypeName.getAtom();
    fIsArray = namesArray(fType.str());
    if (auto* field = dynamic_cast<KelFieldElement*>(element); field && !fIsArray)
        fIsArray = field->isArray();
    fIsPointer = element->getIsPointer();
}

KelFieldCandidate::~KelFieldCandidate() = default;

const KelAtom& KelFieldCandidate::getClassName() const
{
    static const KelAtom name("KelFieldCandidate");
    return name;
}

KelFieldCandidateList& KelFieldCandidateList::operator=(const KelFieldCandidateList& other)
{
    if (&other == this)
        return *this;
    KelMemberCandidate::operator=(other);
    fCandidates = other.fCandidates;
    return *this;
}

KelFieldCandidateList::~KelFieldCandidateList() = default;

const KelAtom& KelFieldCandidateList::getClassName() const
{
    static const KelAtom name("KelFieldCandidateList");
    return name;
}

void KelFieldCandidateList::addCandidate(KelFieldCandidate*)
{
}

KelFunctionCandidate::~KelFunctionCandidate() = default;

const KelAtom& KelFunctionCandidate::getClassName() const
{
    static const KelAtom name("KelFunctionCandidate");
    return name;
}
