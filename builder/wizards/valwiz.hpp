// The value wizard: a control template dropped while a numeric, boolean or
// enumeration field is selected becomes one control, or a bank of them in a
// box, each standing for one value of the field and connected to it.
// KelValueItem is one row of the wizard's list of values.
#pragma once

#include "glue/bldenums.hpp"
#include "wizards/wizard.hpp"

#include <array.hpp>
#include <atomstring.hpp>
#include <dataobject.hpp>
#include <enumt.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <typedarray.hpp>

#include <string>

class KelBox;
class KelShell;


class KelValueItem : public KelObject {
public:
    KelValueItem();
    // Whether the value may be edited, and the tag shown, stay this item's.
    KelValueItem(const KelValueItem& other);
    KelValueItem& operator=(const KelValueItem& other);
    ~KelValueItem() override = default;

    KEL_GET_SDO(KelValueItem)
    KEL_SET_EQUALTO(KelValueItem)

    // --- published fields, in this order
    KelString fName;
    KelDataObject fValue;
    KelEnumT<kelValueTypes> fValueType;
    KelNum<double> fDoubleNumericValue;
    KelPrimitiveArray<KelString> fEnumValue;
    KelNum<bool> fBoolValue;
    KelNum<long> fLongNumericValue;
    KelNum<bool> fAllowValChange;
    KelString fCurVal;
};

class KelValueWizard : public KelSubprojectWizard {
public:
    KelValueWizard();
    // The list and the choices made; the enumeration's tables and the
    // dialog's switches start afresh.
    KelValueWizard(const KelValueWizard& other);
    KelValueWizard& operator=(const KelValueWizard& other);
    ~KelValueWizard() override = default;

    KEL_GET_SDO(KelValueWizard)
    KEL_SET_EQUALTO(KelValueWizard)

    bool processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                         bool insertMode) override;

    // --- the dialog's functions
    void numberChanged();
    void createBankChanged();
    void addItem();
    void deleteItem();
    bool deleteVarify(KelBaseArray* array, long index);

    // The wizard's dialog, answering true for OK; tests answer for it.
    static KelHookSlot<bool (*)(KelValueWizard& wizard)> fValueDialogFunc;
    // The choice of one of several free tags; the item holds them in
    // fEnumValue. True for OK, with the chosen tag selected.
    static KelHookSlot<bool (*)(KelValueItem& choice)> fEnumChoiceDialogFunc;

    // --- published fields, in this order
    KelString fControlName;
    KelAtomString fFieldName;
    KelAtomString fFieldTypeName;
    KelNum<bool> fCreateABank;
    KelObjectDataArray fValueList;
    KelRef<KelValueItem> fCurrentItem;
    KelNum<bool> fShowNumberEd;
    KelNum<char> fNumberOfControls;
    KelNum<bool> fVerticalBox;
    KelNum<bool> fEnableAdd;
    KelNum<bool> fEnableDelete;

    int fValueKind { 0 };
    KelPrimitiveArray<KelString> fEnumTags;
    KelPrimitiveArray<KelString> fEnumPrettyTags;
    KelPrimitiveArray<KelNum<int>> fEnumValues;
    KelShell* fShell { nullptr };
    KelNum<char> fPrevNumberOfControls;
    bool fSkipNumberChange { false };

    // The item at an index of the list; null outside it.
    KelValueItem* itemAt(long index);

protected:
    bool getUserInput(KelTabItem* item, KelTable* table) override;
    void insertToView(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect, bool insertMode,
                      KelTable* table) override;
    KelRef<KelView> getViewChild(KelTable* table) override;

    virtual void setUpTypeInfo();
    virtual KelRef<KelView> createControl(KelAtom caption, KelData value);
    virtual KelRef<KelBox> getContainer();

private:
    KelRef<KelView> getEnumChild();
    KelRef<KelView> getBoolChild();
    KelRef<KelView> getIntChild();
    KelRef<KelView> getFloatChild();
    // The family's one walk: `valueOf` gives an item's value.
    KelRef<KelView> makeChildren(KelData (KelValueWizard::*valueOf)(KelValueItem&));
    KelData enumValueOf(KelValueItem& item);
    KelData boolValueOf(KelValueItem& item);
    KelData longValueOf(KelValueItem& item);
    KelData doubleValueOf(KelValueItem& item);

    void connectDialog();
    void bankProbe(KelProbeObject*);
    void numberProbe(KelProbeObject*);
    void selectionProbe(KelProbeObject*);
    bool isNumericKind() const { return fValueKind == kelIntegerNumericValueType || fValueKind == kelFloatNumericValueType; }
    KelValueItem* appendItem(int valueType);
    // Appends the items of values from .. to-1 of a numeric bank.
    void appendNumbers(long from, long to);
    std::string fieldName() const;
};
