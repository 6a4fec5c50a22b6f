// KelSignatureDescriptor and KelSignatureIterator: parsing the three texts of
// a function's description, comparing, and printing.
#include "sigdesc.hpp"

#include "keldebug.hpp"
#include "metaobj.hpp"

#include <cstring>

namespace {

const KelAtom& voidAtom()
{
    static const KelAtom name("void");
    return name;
}

const KelAtom& signatureKey()
{
    static const KelAtom key("signature");
    return key;
}

const KelAtom& paramNamesKey()
{
    static const KelAtom key("paramNames");
    return key;
}

const KelAtom& paramInitsKey()
{
    static const KelAtom key("paramInits");
    return key;
}

bool isPlainVoid(const KelParameterDescriptor& p)
{
    return p.getType() == voidAtom() && p.getIndirection() == kelByValue;
}

} // namespace

KelSignatureDescriptor::KelSignatureDescriptor() = default;

KelSignatureDescriptor::KelSignatureDescriptor(const KelAtom& returnType, KelIndirectionType indirection)
    : fReturnType(returnType, indirection, KEL_NIL_ATOM, KEL_EMPTY_STRING)
{
}

KelSignatureDescriptor::KelSignatureDescriptor(const KelAtom& code, const KelString& names, const KelString& inits)
{
    setupSignature(code, names, inits);
}

KelSignatureDescriptor::KelSignatureDescriptor(KelMetaObject* meta, long functionIndex)
{
    setupSignature(meta, functionIndex);
}

KelSignatureDescriptor::KelSignatureDescriptor(const KelSignatureDescriptor& other) = default;
KelSignatureDescriptor& KelSignatureDescriptor::operator=(const KelSignatureDescriptor& other) = default;
KelSignatureDescriptor::~KelSignatureDescriptor() = default;

void KelSignatureDescriptor::setupSignature(KelMetaObject* meta, long functionIndex)
{
    if (!meta) {
        setupSignature(KEL_NIL_ATOM, KEL_EMPTY_STRING, KEL_EMPTY_STRING);
        return;
    }
    KelAtom code(meta->getFunctionAttributeByIndex(functionIndex, signatureKey(), KelData(KEL_NIL_ATOM)));
    KelString names(meta->getFunctionAttributeByIndex(functionIndex, paramNamesKey(), KelData(KEL_EMPTY_STRING)));
    KelString inits(meta->getFunctionAttributeByIndex(functionIndex, paramInitsKey(), KelData(KEL_EMPTY_STRING)));
    setupSignature(code, names, inits);
}

void KelSignatureDescriptor::setupSignature(const KelAtom& code, const KelString& names, const KelString& inits)
{
    removeAll();
    std::string codeText(code.str());
    char* at = codeText.data();
    fConst = *at == 'C';
    if (fConst)
        ++at;

    fReturnType = KelParameterDescriptor();
    const char* noText = "";
    const char* noInits = "";
    bool typeRead = false;
    fReturnType.readMangleInfo(at, noText, noInits, typeRead);

    const char* nameText = names;
    const char* initText = inits;
    while (typeRead && *at != '\0') {
        KelParameterDescriptor parameter;
        parameter.readMangleInfo(at, nameText, initText, typeRead);
        if (typeRead)
            fParameters.push_back(parameter);
    }
    KEL_ASSERT_MSG(*at == '\0', code.str());

    // "(void)": no parameters.
    if (fParameters.size() == 1 && isPlainVoid(fParameters.front()))
        fParameters.clear();
}

void KelSignatureDescriptor::getParameterNames(KelString& names, KelString& inits)
{
    names = "";
    inits = "";
    for (const KelParameterDescriptor& p : fParameters) {
        if (isPlainVoid(p))
            continue;
        names += p.getName();
        names += "@";
        inits += p.getDefaultValue();
        inits += "@";
    }
}

void KelSignatureDescriptor::setParameterNames(const KelString& names, const KelString& inits)
{
    const char* nameText = names;
    const char* initText = inits;
    for (KelParameterDescriptor& p : fParameters) {
        char noCode[] = "";
        char* code = noCode;
        p.setFromMangleInfo(code, nameText, initText);
    }
}

void KelSignatureDescriptor::getMangledSignature(KelString& out)
{
    out = fConst ? "C" : "";
    fReturnType.getMangledParameterTypeString(out);
    if (fParameters.empty()) {
        KelParameterDescriptor().getMangledParameterTypeString(out);
        return;
    }
    for (const KelParameterDescriptor& p : fParameters)
        p.getMangledParameterTypeString(out);
}

long KelSignatureDescriptor::hasTypeArgument(const KelAtom& type)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, false);
    for (std::size_t i = 0; i < fParameters.size(); ++i) {
        const KelParameterDescriptor& p = fParameters[i];
        if (p.getType() == type)
            return static_cast<long>(i);
        if (meta && (p.getIsPointer() || p.getIsReference()) && meta->isA(p.getType()))
            return static_cast<long>(i);
    }
    return -1;
}

void KelSignatureDescriptor::getFunctionSignature(KelString& out, const KelAtom& name, const KelString& prefix,
                                                  const KelAtom& className, bool withDefaults)
{
    out = prefix;
    if (name != KEL_NIL_ATOM) {
        KelString qualified;
        if (className != KEL_NIL_ATOM) {
            qualified += className;
            qualified += "::";
        }
        qualified += name;
        // The return type carries the function's name only while it prints.
        KelAtom returnName = fReturnType.getName();
        fReturnType.setName(KelAtom(qualified));
        fReturnType.getParameterString(out, true, false);
        fReturnType.setName(returnName);
        out += "(";
    }
    for (std::size_t i = 0; i < fParameters.size(); ++i) {
        if (i > 0)
            out += ", ";
        fParameters[i].getParameterString(out, true, withDefaults);
    }
    if (name != KEL_NIL_ATOM) {
        out += ")";
        if (fConst)
            out += " const";
    }
}

long KelSignatureDescriptor::add(KelParameterDescriptor* parameter)
{
    fParameters.push_back(parameter ? *parameter : KelParameterDescriptor());
    return length() - 1;
}

bool KelSignatureDescriptor::operator==(const KelSignatureDescriptor& other) const
{
    if (!(fReturnType == other.fReturnType) || fConst != other.fConst || fParameters.size() != other.fParameters.size())
        return false;
    for (std::size_t i = 0; i < fParameters.size(); ++i) {
        if (fParameters[i] != other.fParameters[i])
            return false;
    }
    return true;
}

bool KelSignatureDescriptor::signatureTypesEqual(const KelSignatureDescriptor& other) const
{
    if (!fReturnType.typeEqual(other.fReturnType) || fConst != other.fConst
        || fParameters.size() != other.fParameters.size())
        return false;
    for (std::size_t i = 0; i < fParameters.size(); ++i) {
        if (!fParameters[i].typeEqual(other.fParameters[i]))
            return false;
    }
    return true;
}

KelParameterDescriptor* KelSignatureIterator::getCurrentParameter()
{
    long index = currentIndex();
    if (!fSignature || index < 0 || index >= fSignature->length())
        return nullptr;
    return &(*fSignature)[index];
}
