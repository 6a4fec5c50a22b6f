// Two mappers driven by the change of a watched member. KelProbeToProbeMapper
// fires the other member's probes, copying nothing, so that a change of one
// member refreshes whatever watches another. KelMapProbeToFunc calls a
// function of the other side's object: one without parameters at once, one
// that takes an object through an edit dialog opened on the client of the
// control that triggered, the function running when the user confirms (OK
// or Apply), with the function's init, validate and terminate functions
// around it.
#pragma once

#include <client.hpp>
#include <kelref.hpp>
#include <mapel.hpp>

class KelMetaObject;

class KelProbeToProbeMapper : public KelMapElement {
public:
    KelProbeToProbeMapper() = default;
    KelProbeToProbeMapper(const KelProbeToProbeMapper& other) = default;
    ~KelProbeToProbeMapper() override;
    KelProbeToProbeMapper& operator=(const KelProbeToProbeMapper& other);

    KEL_GET_SDO(KelProbeToProbeMapper)
    KEL_SET_EQUALTO(KelProbeToProbeMapper)

    using KelMapElement::getCandidateList;
    using KelMapElement::validate;
    bool validate(KelTypeElement* element) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    KelString getPrintName() override;
    // Fires the other member's probes; no value moves.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
};

class KelMapProbeToFunc : public KelMapElement {
public:
    KelMapProbeToFunc() = default;
    // The mapper base only: a copy is unset and has no dialog.
    KelMapProbeToFunc(const KelMapProbeToFunc& other);
    // An open dialog forgets its callbacks: it cannot call a mapper that is
    // gone.
    ~KelMapProbeToFunc() override;
    KelMapProbeToFunc& operator=(const KelMapProbeToFunc& other);

    KEL_GET_SDO(KelMapProbeToFunc)
    KEL_SET_EQUALTO(KelMapProbeToFunc)

    using KelMapElement::setProperties;
    KelTable& getProperties(bool sheet) override;
    void getTableProperties(KelTable* table) override;
    // Finds the function, its class and its init, validate and terminate
    // functions and argument field (not for the sheet's form).
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    KelString getPrintName() override;
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;

    // The dialog's callbacks; the user data is the mapper.
    static bool kelValidateFunc(void* mapper, KelDialog* dialog, KelObject* object, KelDialogReason reason);
    static void kelCallback(void* mapper, KelObject* object, KelDialogReason reason);
    static void kelTerminateFunc(void* mapper, KelObject* object, KelDialogReason reason);

    KelRef<KelObject> fEditObject;
    KelRef<KelDialog> fDialog;
    KelMetaObject* fMetaObject { nullptr };
    long fInitFunctionIndex { -1 };
    long fValidateFunctionIndex { -1 };
    long fTerminateFunctionIndex { -1 };
    long fFunctionIndex { -1 };
    long fArgFieldIndex { -1 };

protected:
    // The left side when it is a function element, else the right.
    KelTypeElement* getFunctionElement();

private:
    // The function element's object, where the functions are called.
    KelObject* functionOwner();
};
