// The process-wide signature registry, the meta-object's mangling operations,
// its signature list, the questions answered through a function's signature
// and the invoker signatures that code generation asks for. The registry is a sorted table from mangled signature atoms to
// descriptors, which it owns; every meta-object's signature list points into
// it, so functions of one signature share one descriptor.
#include "sigdesc.hpp"
#include "sigdescmangle.hpp"

#include "values/coreatomlist.hpp"
#include "fielddesc.hpp"
#include "filepath.hpp"
#include "kelclass.hpp"
#include "keldebug.hpp"
#include "kelvaluenames.hpp"
#include "metaobj.hpp"
#include "table.hpp"

namespace {

// The registry lives while it has users: one static object of this file and
// one made on the first look-up, so that it outlasts the static
// initialisation and destruction of this file whichever comes first.
class SignatureRegistry {
public:
    SignatureRegistry()
    {
        if (fUsers++ == 0)
            fTable = new KelTable(16, true, true);
    }
    ~SignatureRegistry()
    {
        if (--fUsers != 0)
            return;
        for (long i = 0; i < fTable->getLength(); ++i)
            delete descriptorAt(i);
        delete fTable;
        fTable = nullptr;
    }
    SignatureRegistry(const SignatureRegistry&) = delete;
    SignatureRegistry& operator=(const SignatureRegistry&) = delete;

    static KelTable& table()
    {
        static SignatureRegistry firstUse;
        return *fTable;
    }

    static KelSignatureDescriptor* descriptorAt(long index)
    {
        if (!fTable || index < 0 || index >= fTable->getLength())
            return nullptr;
        return reinterpret_cast<KelSignatureDescriptor*>(static_cast<long>(fTable->get(index)));
    }

private:
    static inline int fUsers { 0 };
    static inline KelTable* fTable { nullptr };
};

SignatureRegistry gRegistryUser;

} // namespace

void KelMetaObject::getMangledParameterTypeString(KelIndirectionType indirection, const KelAtom& typeName,
                                                  KelString& out)
{
    kelMangleParameterType(indirection, typeName.str(), out);
}

bool KelMetaObject::getNextParamTypeFromSignature(char*& text, KelAtom& typeName, KelIndirectionType& indirection)
{
    const char* at = text;
    if (!kelDemangleParameterType(at, typeName, indirection))
        return false;
    text += at - text;
    return true;
}

KelSignatureDescriptor* KelMetaObject::getSignatureDescriptor(const KelAtom& signature, long& index)
{
    KelTable& registry = SignatureRegistry::table();
    index = registry.getIndexFromAtom(signature);
    if (index >= 0)
        return SignatureRegistry::descriptorAt(index);
    auto* descriptor = new KelSignatureDescriptor(signature, KEL_EMPTY_STRING, KEL_EMPTY_STRING);
    registry.set(signature, KelData(reinterpret_cast<long>(descriptor)));
    // The table is sorted: the new entry's position is found again.
    index = registry.getIndexFromAtom(signature);
    return descriptor;
}

KelSignatureDescriptor* KelMetaObject::getSignatureDescriptorFromIndex(long index)
{
    SignatureRegistry::table();
    return SignatureRegistry::descriptorAt(index);
}

void KelMetaObject::buildSignatureList()
{
    removeAllSignatures();
    // A run-time description reads its own function list: binding a class
    // table must not read the tables of its superclasses, which the base
    // index would.
    if (auto* runTime = dynamic_cast<KelRTMetaObject*>(this)) {
        KelTable* own = runTime->getClassFunctionList();
        for (long position = 0; own && position < own->getLength(); ++position) {
            auto* function = static_cast<KelTable*>(own->get(position));
            KelAtom signature = function ? KelAtom(function->getOrDefault(kelPropSignature, KelData(KEL_NIL_ATOM)))
                                         : KEL_NIL_ATOM;
            if (signature == KEL_NIL_ATOM)
                continue;
            long index;
            setSignature(position, getSignatureDescriptor(signature, index));
        }
        return;
    }
    long base = getFunctionBaseIndex();
    for (KelFunctionDescriptor function(this, base); function.isLegal(); ++function) {
        KelAtom signature(function.getAttribute(kelPropSignature, KelData(KEL_NIL_ATOM)));
        if (signature == KEL_NIL_ATOM)
            continue;
        long index;
        setSignature(function.getIndex() - base, getSignatureDescriptor(signature, index));
    }
}

KelSignatureDescriptor* KelMetaObject::getLocalSignatureDescriptorFromIndex(long index)
{
    long base = getFunctionBaseIndex();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? super->getLocalSignatureDescriptorFromIndex(index) : nullptr;
    }
    if (getSignatureListLength() == 0)
        buildSignatureList();
    if (index - base >= getSignatureListLength())
        return nullptr;
    return getSignature(index - base);
}

void KelMetaObject::setLocalSignatureDescriptorByIndex(long index, KelSignatureDescriptor* descriptor)
{
    long base = getFunctionBaseIndex();
    if (index < base) {
        if (KelMetaObject* super = getSuperClassMO())
            super->setLocalSignatureDescriptorByIndex(index, descriptor);
        return;
    }
    if (descriptor) {
        setSignature(index - base, descriptor);
        return;
    }
    if (index - base < getSignatureListLength())
        removeSignature(index - base);
}

// The return type of the function's signature descriptor; nil without one.
KelAtom KelMetaObject::getFunctionReturnTypeName(long index)
{
    KelSignatureDescriptor* signature = getLocalSignatureDescriptorFromIndex(index);
    return signature ? signature->getReturnType().getType() : KEL_NIL_ATOM;
}

KelAtom KelMetaObject::getMangledFunctionSignature(long index)
{
    KelSignatureDescriptor* descriptor = getLocalSignatureDescriptorFromIndex(index);
    if (!descriptor)
        return KEL_NIL_ATOM;
    KelString mangled;
    descriptor->getMangledSignature(mangled);
    return KelAtom(mangled);
}

void KelMetaObject::getInvokerSignatures(KelTable& signatures, MetaType kind)
{
    if (!isClass())
        return;
    for (long i = getFunctionBaseIndex(); i < getFunctionCount(); ++i) {
        KelAtom signature = getMangledFunctionSignature(i);
        if (signature == KEL_NIL_ATOM || signatures.entryExists(signature))
            continue;
        std::vector<KelAtom> types;
        if (!kelDemangleSignatureTypes(signature.str(), types)) {
            KEL_ASSERT_MSG(!"undecodable signature", signature.str());
            continue;
        }
        bool mentionsClass = false;
        for (const KelAtom& type : types)
            mentionsClass = mentionsClass || !kelIsPrimitiveType(type);
        if (mentionsClass) {
            if (kind == kelMetaClass || kind == kelMetaClassTemplate || kind == kelMetaEveryKind) {
                KelString file = getImplFile().getBaseName();
                file.toUpper();
                signatures.set(signature, KelData(file));
            }
        } else if (kind == kelMetaPrimitive || kind == kelMetaEveryKind) {
            signatures.set(signature, KelData(KEL_NULL_STRING));
        }
    }
}
