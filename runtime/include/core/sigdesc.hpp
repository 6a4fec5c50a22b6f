// KelSignatureDescriptor: a function's signature as class descriptions store
// it (the mangled "signature" with the "paramNames" and "paramInits" texts),
// turned into a return type and an ordered list of parameters, and printed
// back as a C++ declaration or as the mangled code. KelSignatureIterator walks
// the parameters. Functions with the same mangled signature share one
// descriptor of the process-wide signature registry (KelMetaObject).
#pragma once

#include "atom.hpp"
#include "iterate.hpp"
#include "kelfwd.hpp"
#include "paradesc.hpp"
#include "string.hpp"

#include <vector>

class KelSignatureDescriptor {
public:
    // Returns "void", takes nothing, not const.
    KelSignatureDescriptor();
    KelSignatureDescriptor(const KelAtom& returnType, KelIndirectionType indirection);
    // Parsed from the mangled code, the names and the default values.
    KelSignatureDescriptor(const KelAtom& code, const KelString& names, const KelString& inits);
    // Parsed from the function's description in the class.
    KelSignatureDescriptor(KelMetaObject* meta, long functionIndex);
    KelSignatureDescriptor(const KelSignatureDescriptor& other);
    KelSignatureDescriptor& operator=(const KelSignatureDescriptor& other);

    virtual ~KelSignatureDescriptor();
    virtual void setupSignature(KelMetaObject* meta, long functionIndex);
    // Replaces everything. Parsing stops at the first part of code that does
    // not decode; the debug flavour reports such a code.
    virtual void setupSignature(const KelAtom& code, const KelString& names, const KelString& inits);
    // Each parameter's name and default value followed by "@"; a plain
    // "void" parameter is left out.
    virtual void getParameterNames(KelString& names, KelString& inits);
    // Only names and default values change.
    virtual void setParameterNames(const KelString& names, const KelString& inits);
    virtual void getMangledSignature(KelString& out);
    // The first parameter of the type (or, for a registered class, a pointer
    // or reference to one of its bases); -1 when none.
    virtual long hasTypeArgument(const KelAtom& type);
    // With a name: prefix, return type, name (qualified when className is
    // not nil), the parameter list and " const". Without: the bare list.
    virtual void getFunctionSignature(KelString& out, const KelAtom& name, const KelString& prefix,
                                      const KelAtom& className, bool withDefaults);

    long length() const { return static_cast<long>(fParameters.size()); }
    // 0 <= index < length() is the caller's.
    KelParameterDescriptor& operator[](long index) { return fParameters[static_cast<std::size_t>(index)]; }
    KelParameterDescriptor& typedElementAt(long index) { return (*this)[index]; }
    // Appends a copy and answers its index.
    long add(KelParameterDescriptor* parameter);
    void removeAll() { fParameters.clear(); }

    KelParameterDescriptor& getReturnType() { return fReturnType; }
    bool isConst() const { return fConst; }
    void isConst(bool on) { fConst = on; }

    // Return types, length, constness and each parameter by operator==
    // (types and indirections).
    bool operator==(const KelSignatureDescriptor& other) const;
    bool operator!=(const KelSignatureDescriptor& other) const { return !(*this == other); }
    // The same by types alone.
    bool signatureTypesEqual(const KelSignatureDescriptor& other) const;

private:
    KelParameterDescriptor fReturnType;
    std::vector<KelParameterDescriptor> fParameters;
    bool fConst { false };
};

class KelSignatureIterator : public KelIterator {
public:
    KelSignatureIterator() = default;
    explicit KelSignatureIterator(KelSignatureDescriptor* signature) : fSignature(signature) { }

    long countItems() override { return fSignature ? fSignature->length() : 0; }
    void* getLowLevelCurrent() override { return getCurrentParameter(); }
    // Null off the parameters.
    virtual KelParameterDescriptor* getCurrentParameter();

    KelParameterDescriptor* operator()() { return getCurrentParameter(); }
    KelParameterDescriptor* operator->() { return getCurrentParameter(); }
    long getIndex() { return currentIndex(); }

private:
    KelSignatureDescriptor* fSignature { nullptr };
};
