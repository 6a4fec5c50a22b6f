// KelMapProbeToEdit turns a change of a watched member (the probe side)
// into the editing of an object in its dialog. The other side (the edit
// side) is a field holding the object, a function taking it, or a list of
// up to six such members; functions of that list, named by their positions,
// are called at fixed moments: call-edit-validate with the new value before
// anything else, init before the dialog opens or is raised, validate when
// the dialog asks, call on OK and Apply, terminate on OK and Cancel.
// KelProbeToEditPropertyObject is how the builder's property sheet edits
// those positions: it sorts the edit side's functions into lists by their
// signatures and turns the chosen names back into positions.
#pragma once

#include <atom.hpp>
#include <dialog.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <mapel.hpp>
#include <propobj.hpp>
#include <seq.hpp>
#include <viewsglue.hpp>

class KelFunctionElement;
class KelMapProbeToEdit;
class KelObjectDataArray;
class KelParameterList;
class KelTable;
class KelTypeElementList;

class KelProbeToEditPropertyObject : public KelPropertyObject {
public:
    // Five empty lists, no mapper.
    KelProbeToEditPropertyObject();
    // Sorts the mapper's functions and fills the mapper's table.
    KelProbeToEditPropertyObject(KelMapProbeToEdit* mapper, KelTable* table);
    // The five lists; no mapper, table or dialog argument.
    KelProbeToEditPropertyObject(const KelProbeToEditPropertyObject& other);
    ~KelProbeToEditPropertyObject() override;
    // The base and the five lists, under a compressor.
    KelProbeToEditPropertyObject& operator=(const KelProbeToEditPropertyObject& other);

    KEL_GET_SDO(KelProbeToEditPropertyObject)
    KEL_SET_EQUALTO(KelProbeToEditPropertyObject)

    using KelPropertyObject::getProperties;
    using KelPropertyObject::setProperties;
    // "Popup", then each list that is not empty, into the mapper's table.
    void getProperties();
    // The choices of an edited table become the mapper's positions.
    void setProperties(KelTable& table);

    KelTypedSeq fValidateList { kelAtomType, 8, true };
    KelTypedSeq fTerminateList { kelAtomType, 8, true };
    KelTypedSeq fInitList { kelAtomType, 8, true };
    KelTypedSeq fFunctionList { kelAtomType, 8, true };
    KelTypedSeq fCallEditValidateList { kelAtomType, 8, true };
    KelMapProbeToEdit* fMapper { nullptr };
    KelTable* fTable { nullptr };
    KelDialogArg* fDialogArg { nullptr };

protected:
    void enableFuncArrayEditing();
    void initListInformation();
    // Sorts the functions of the mapper's element list; answers the element
    // that yields the edited object.
    KelTypeElement* getAssocFunctions();
    // The last field, or function of one parameter, of the list.
    KelTypeElement* getEditedObject(KelTypeElementList* list);
    void clearLists();
    // "(None)" in front when asked; selects the entry of the function at
    // the position, the first entry for a negative one.
    void enableArray(KelTypedSeq& list, long position, bool withNone);
    // The position of the entry selected under the key; -1 for none.
    void getIndexValue(KelTable& table, KelAtom key, long& position);
    KelAtom getName(KelTypedSeq& list);
    // The position in the mapper's list side of the element of that full
    // name; -1 for none.
    long findElement(const KelAtom& name);
};

class KelMapProbeToEdit : public KelMapElement {
public:
    KelMapProbeToEdit();
    // The mapper part, the dialog, the positions, the edited object and the
    // type names; a dialog argument of its own, no element list and no
    // probe on its direction.
    KelMapProbeToEdit(const KelMapProbeToEdit& other);
    // Closes the dialog it opened, its callbacks taken away first.
    ~KelMapProbeToEdit() override;
    // As the copy, under a compressor; fHasAssocFunctions and the property
    // object stay this mapper's own.
    KelMapProbeToEdit& operator=(const KelMapProbeToEdit& other);

    KEL_GET_SDO(KelMapProbeToEdit)
    KEL_SET_EQUALTO(KelMapProbeToEdit)

    using KelMapElement::getCandidateList;
    using KelMapElement::setProperties;
    using KelMapElement::validate;
    // The stored form, or the sheet's, which a new property object fills.
    KelTable& getProperties(bool editing) override;
    // The base keys, the eight positions and names, the dialog argument.
    void getTableProperties(KelTable* table) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool editing) override;
    // The side can be probed.
    bool validate(KelTypeElement* side) override;
    // One probe candidate, at most six edit elements.
    bool validate(KelObjectDataArray& left, KelObjectDataArray& right) override;
    // One side probed, the other an object field or a function taking one.
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    // Offers nothing.
    void getCandidateList(KelTypeElement* element, KelTypedSeq& candidates) override;
    KelString getPrintName() override;
    // The probe side changed: find or make the object, open or raise its
    // dialog.
    void valueChanged(KelData& value, KelProbeObject* probe, KelTypeElement* from, KelTypeElement* to) override;
    // Which side is edited, and the edit side's element list.
    void computeMapType() override;
    // Nothing: editing starts only on a change.
    void initProbeValues() override;

    // The dialog applied (1) or ended (0 OK, 2 Cancel; 3 failed and 4
    // closed call nothing but let the dialog go).
    void argumentEditorFinished(KelDialogReason reason);
    // Whether the dialog may go on: the validate function's answer.
    bool validateArg(KelDialog* dialog);

    KelRef<KelProbeToEditPropertyObject> fPropertyObject;
    KelRef<KelTypeElementList> fElementList;
    KelRef<KelTypeElement> fProbeSide;
    KelRef<KelDialogArg> fDialogArg;
    KelRef<KelDialog> fDialog;
    long fInitFuncIndex { -1 };
    long fValFuncIndex { -1 };
    long fTerFuncIndex { -1 };
    long fCallFuncIndex { -1 };
    long fValEditIndex { -1 };
    long fObjectIndex { -1 };
    KelRef<KelObject> fEditedObject;
    KelAtom fObjectType;
    KelAtom fProbeType;
    long fMapTypeProbe { -1 };
    bool fHasAssocFunctions { false };

protected:
    friend class KelProbeToEditPropertyObject;

    // The edit side's list of members; null when neither side is a list.
    KelTypeElementList* getList();
    // A list side gives way to its first element.
    void computeElementSide(KelRef<KelTypeElement>& side);
    void mapTypeChanged(KelNum<int>* mapType);
    // The type names a class derived from "KelObject"; the first such type
    // becomes the edited object's type.
    bool getObjectArg(KelAtom& type);
    bool isValidFunction(KelFunctionElement* function);
    bool validateMultipleSelect(KelObjectDataArray& elements);
    bool validateObjectFunction(KelFunctionElement* function, KelTypeElement* other);

private:
    // The probe callback on fMapType.
    void mapTypeProbe(KelProbeObject* changed);
    // The element of the list side at the position; null outside it.
    KelTypeElement* listElement(long position);
    // Calls the list's function at the position with the arguments; false,
    // calling nothing, for a position that names no function.
    bool callListFunction(long position, KelParameterList& parameters);
    bool answerOf(long position, KelParameterList& parameters);
    // The object the edit element yields; null for none.
    KelObject* findEditedObject(KelTypeElement* to);
    void openOrRaiseDialog();

    // Whether fDialog is the one this mapper made, whose callbacks name it
    // (a copy shares its source's).
    bool fOpenedDialog { false };
    // Set as a dialog ends, so that one ending while it is made is not kept.
    bool fDialogEnded { false };
};
