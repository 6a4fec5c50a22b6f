// KelParameterDescriptor: declarations, the mangled code and the reading of
// names and default values from a function's description.
#include "paradesc.hpp"

#include "sigdescmangle.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const KelAtom& voidAtom()
{
    static const KelAtom name("void");
    return name;
}

bool between(KelIndirectionType t, int low, int high)
{
    return t >= low && t <= high;
}

bool isConstIndirection(KelIndirectionType t)
{
    return t != kelByValue && t != kelPointer && t != kelReference && t != kelRefReference;
}

bool isLeadingConst(KelIndirectionType t)
{
    return t != kelByValue && t % 2 == 0;
}

bool isTrailingConst(KelIndirectionType t)
{
    return t == kelPointerConst || t == kelConstPointerConst || t == kelReferenceConst
        || t == kelConstReferenceConst || t == kelRefReferenceConst || t == kelConstRefReferenceConst;
}

// The array templates have counted-reference forms of their own.
bool isArrayTemplate(std::string_view type)
{
    std::string_view head = type.substr(0, type.find('<'));
    return head == "KelArray" || head == "KelPrimitiveArray" || head == "KelDBArray";
}

void stripSpaces(std::string& s)
{
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// From start on: "> >" for every ">>", one blank for every run of blanks.
void tidyDeclaration(std::string& s, std::size_t start)
{
    for (std::size_t i = s.find(">>", start); i != std::string::npos; i = s.find(">>", i))
        s.insert(i + 1, 1, ' ');
    for (std::size_t i = s.find("  ", start); i != std::string::npos; i = s.find("  ", i))
        s.erase(i, 1);
}

// The next "@"-terminated segment of text (up to the end when it has no "@");
// text moves past it and its "@".
std::string nextSegment(const char*& text)
{
    std::size_t n = std::strcspn(text, "@");
    std::string segment(text, n);
    text += n;
    if (*text == '@')
        ++text;
    return segment;
}

} // namespace

KelParameterDescriptor::KelParameterDescriptor() : fType(voidAtom()) { }

KelParameterDescriptor::KelParameterDescriptor(const KelAtom& type, KelIndirectionType indirection,
                                               const KelAtom& name, const KelString& defaultValue)
    : fType(type), fName(name), fIndirection(indirection)
{
    setDefaultValue(defaultValue);
}

KelParameterDescriptor::KelParameterDescriptor(const KelParameterDescriptor& other)
    : fType(other.fType), fName(other.fName), fDefaultValue(other.fDefaultValue),
      fIndirection(other.fIndirection)
{
}

KelParameterDescriptor& KelParameterDescriptor::operator=(const KelParameterDescriptor& other)
{
    fType = other.fType;
    fName = other.fName;
    fDefaultValue = other.fDefaultValue;
    fIndirection = other.fIndirection;
    return *this;
}

KelParameterDescriptor::~KelParameterDescriptor() = default;

bool KelParameterDescriptor::getIsPointer() const
{
    return between(fIndirection, kelPointer, kelConstPointerConst)
        || between(fIndirection, kelRefReference, kelConstRefReferenceConst);
}

bool KelParameterDescriptor::getIsReference() const
{
    return between(fIndirection, kelReference, kelConstReferenceConst);
}

bool KelParameterDescriptor::getIsConst() const
{
    return isConstIndirection(fIndirection);
}

void KelParameterDescriptor::setDefaultValue(const KelString& value)
{
    std::string text(static_cast<const char*>(value));
    stripSpaces(text);
    fDefaultValue = text.c_str();
}

KelString& KelParameterDescriptor::getParameterString(KelString& out, bool withName, bool withDefault)
{
    if (fType == KEL_NIL_ATOM)
        return out;
    std::string type(fType.str());
    std::string text;
    if (isLeadingConst(fIndirection))
        text += "const ";
    bool counted = between(fIndirection, kelRefReference, kelConstRefReferenceConst);
    bool arrayRef = counted && isArrayTemplate(type);
    if (counted && !arrayRef)
        text += "KelRef<";
    text += type;
    if (arrayRef)
        text.insert(text.find('<'), "Ref");
    if (between(fIndirection, kelPointer, kelConstPointerConst))
        text += '*';
    else if (between(fIndirection, kelReference, kelConstReferenceConst))
        text += '&';
    else if (counted)
        text += arrayRef ? "&" : ">&";
    if (isTrailingConst(fIndirection))
        text += " const";
    if (withName && fName != KEL_NIL_ATOM) {
        const char* name = fName.str();
        text += ' ';
        text += name[0] == '#' ? name + 1 : name;
    }

    std::string whole(static_cast<const char*>(out));
    std::size_t start = whole.size();
    whole += text;
    whole.erase(whole.find_last_not_of(' ') + 1);
    // Nested templates must not close with ">>", which older compilers read
    // as a shift.
    tidyDeclaration(whole, std::min(start, whole.size()));

    std::string value(static_cast<const char*>(fDefaultValue));
    value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
    fDefaultValue = value.c_str();
    if (withDefault && !value.empty())
        whole += " = " + value;
    out = whole.c_str();
    return out;
}

void KelParameterDescriptor::getMangledParameterTypeString(KelString& out) const
{
    kelMangleParameterType(fIndirection, fType.str(), out);
}

bool KelParameterDescriptor::setFromMangleInfo(char*& code, const char*& names, const char*& inits)
{
    bool typeRead = false;
    return readMangleInfo(code, names, inits, typeRead);
}

bool KelParameterDescriptor::readMangleInfo(char*& code, const char*& names, const char*& inits, bool& typeRead)
{
    const char* at = code;
    typeRead = kelDemangleParameterType(at, fType, fIndirection);
    code += at - code;

    bool readText = false;
    std::string defaultValue(static_cast<const char*>(fDefaultValue));
    if (names && *names != '\0') {
        readText = true;
        std::string segment = nextSegment(names);
        if (!segment.empty()) {
            std::size_t equals = segment.find('=');
            defaultValue = equals == std::string::npos ? std::string() : segment.substr(equals + 1);
            std::string name = segment.substr(0, equals);
            stripSpaces(name);
            fName = KelAtom(name.c_str());
        }
    }
    if (inits && *inits != '\0') {
        readText = true;
        std::string segment = nextSegment(inits);
        if (!segment.empty())
            defaultValue = segment;
    }
    stripSpaces(defaultValue);
    fDefaultValue = defaultValue.c_str();
    return typeRead || readText;
}
