// KelMapNumericToArrayFuncAndView: the number of a control in a remote
// view, used as an index into an array, calls a function of that array on
// every new value; where the array holds objects, the object at the index
// may be opened in a popup view whose dialog callbacks call the function's
// init, validate and terminate functions of the array.
#pragma once

#include <client.hpp>
#include <mapel.hpp>

class KelMetaObject;

class KelMapNumericToArrayFuncAndView : public KelMapElement {
public:
    KelMapNumericToArrayFuncAndView() = default;
    // The base only: the copy resolves its functions at its next
    // setProperties.
    KelMapNumericToArrayFuncAndView(const KelMapNumericToArrayFuncAndView& other);
    ~KelMapNumericToArrayFuncAndView() override;
    // The base only; the functions stay this mapper's own.
    KelMapNumericToArrayFuncAndView& operator=(const KelMapNumericToArrayFuncAndView& other);

    KEL_GET_SDO(KelMapNumericToArrayFuncAndView)
    KEL_SET_EQUALTO(KelMapNumericToArrayFuncAndView)

    using KelMapElement::setProperties;
    KelTable& getProperties(bool sheet) override;
    void getTableProperties(KelTable* table) override;
    // Resolves the function and its companions (not for the sheet's form).
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    KelString getPrintName() override;
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;

    // The popup's callbacks; the user data is the mapper.
    static bool kelValidateFunc(void* mapper, KelDialog* dialog, KelObject* object, KelDialogReason reason);
    static void kelCallback(void* mapper, KelObject* object, KelDialogReason reason);
    static void kelTerminateFunc(void* mapper, KelObject* object, KelDialogReason reason);

    KelMetaObject* fClass { nullptr };
    long fInitFunction { -1 };
    long fValidateFunction { -1 };
    long fTerminateFunction { -1 };
    long fFunction { -1 };
    long fArgumentField { -1 };

protected:
    // The left side when it is a function element, else the right.
    KelTypeElement* getFunctionElement();

private:
    // The array whose function is mapped: the function side's object.
    KelObject* target();
};
