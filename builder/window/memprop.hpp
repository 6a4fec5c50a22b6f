// The property objects that edit the members of a class from the property
// sheet: the member chooser names a field of a required type or a function
// with a required signature, and can create one; the signature object
// shows a function's declaration (or a class template's parameter list) as
// one row of text and applies what the developer types in it.
#pragma once

#include "glue/builderglue.hpp"

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <paradesc.hpp>
#include <propobj.hpp>
#include <sigdesc.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <memory>

class KelClassEl;
class KelFunctionEl;
class KelMemberEl;

class KelMemberPropertyObject : public KelPropertyObject {
public:
    KelMemberPropertyObject() = default;
    // Takes `signature` over (null: a field is chosen). `parameter` gives
    // the type a chosen field must have; it is copied.
    KelMemberPropertyObject(KelMemberEl* member, KelSignatureDescriptor* signature, const KelAtom& name,
                            const KelString& newNameBase, KelParameterDescriptor* parameter, bool anyField,
                            bool acceptBoolNoArgs);
    // The copy has a signature and a parameter of its own; the list is not
    // copied.
    KelMemberPropertyObject(const KelMemberPropertyObject& other);
    ~KelMemberPropertyObject() override;
    KelMemberPropertyObject& operator=(const KelMemberPropertyObject& other);

    KEL_GET_SDO(KelMemberPropertyObject)
    KEL_SET_EQUALTO(KelMemberPropertyObject)

    KelAtom getName() const { return KelAtom(static_cast<const char*>(fMemberName)); }

    KelString& getDataString() override { return fMemberName; }
    // Empty stores no member; a member of the wrong kind or signature is
    // refused with a box; an unknown legal name may be created on Yes.
    bool setDataString(KelString& text) override;
    bool canEditString() override { return true; }
    // The dialog's OK: a new member when "Create " is checked, else the
    // selected name. The argument is not read.
    void setData(KelData& value) override;
    bool activate() override;
    void saveOldData() override { fOldMemberName = fMemberName; }
    void restoreOldData() override { fMemberName = fOldMemberName; }

    const KelSignatureDescriptor* requiredSignature() const { return fSignature.get(); }
    const KelParameterDescriptor* requiredParameter() const { return fParameter.get(); }

    // --- published fields, in this order
    KelPrimitiveArray<KelAtomString> fList;
    KelNum<bool> fAutoGenerate { false };

protected:
    // The acceptable members of the class and its superclasses below
    // KelObject, sorted by text, the current one selected.
    void resetList();
    // The nil atom takes the default name from fNewNameBase.
    bool addNewMember(const KelAtom& name);
    // A subclass of the required type stands in only where the value is
    // passed by pointer or reference; arrays never.
    bool getIsValidType(KelAtom typeName, bool isArray);

    KelString fMemberName;
    KelString fOldMemberName;
    KelMemberEl* fMember { nullptr };
    KelClassEl* fClass { nullptr };
    std::unique_ptr<KelSignatureDescriptor> fSignature;
    KelAtom fTypeName;
    bool fAnyField { false };
    KelString fNewNameBase;
    std::unique_ptr<KelParameterDescriptor> fParameter;
    bool fAcceptBoolNoArgs { false };

private:
    bool acceptsFunction(const KelSignatureDescriptor& candidate) const;
    void copyFrom(const KelMemberPropertyObject& other);
};

class KelFunctionSigPropertyObject : public KelPropertyObject {
public:
    KelFunctionSigPropertyObject() = default;
    explicit KelFunctionSigPropertyObject(KelFunctionEl* function);
    // The class template's parameter list.
    explicit KelFunctionSigPropertyObject(KelClassEl* classElement);
    KelFunctionSigPropertyObject(const KelFunctionSigPropertyObject& other);
    ~KelFunctionSigPropertyObject() override;
    KelFunctionSigPropertyObject& operator=(const KelFunctionSigPropertyObject& other);

    KEL_GET_SDO(KelFunctionSigPropertyObject)
    KEL_SET_EQUALTO(KelFunctionSigPropertyObject)

    bool isTemplateSignature() const { return fIsClassTemplate; }

    // The accepted text, or while the last one did not parse the text the
    // developer typed, which the function element keeps.
    KelString& getDataString() override;
    bool setDataString(KelString& text) override;
    bool canEditString() override { return true; }
    bool canEditObject() override { return false; }

    KelRef<KelFunctionEl> fFunction;
    KelRef<KelClassEl> fClass;
    KelString fSignatureText;
    bool fIsClassTemplate { false };

protected:
    bool parseFunctionSignature(KelString& text);
    bool parseClassTemplateSignature(KelString& text);

private:
    // The pending text of a refused declaration, or empty.
    KelString& pendingText();
    void reselect();
};
