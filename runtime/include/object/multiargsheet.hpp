// The property sheet of the multi-argument function mapper: one argument
// slot per parameter of the function (and one for its return value), each
// offering the members of the argument side that can supply it, a constant
// where the parameter is primitive, a check box per member that can trigger
// the call, and the member that receives the return value. The property
// object writes these into the sheet table and reads the edited table back
// into the mapper's parameter indexes, constants, triggers and return
// member.
#pragma once

#include <array.hpp>
#include <atom.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <propobj.hpp>
#include <seq.hpp>
#include <typedarray.hpp>
#include <typeel.hpp>

class KelMapMultiArgFunction;
class KelParameterDescriptor;

class KelMapArgFuncElement : public KelObject {
public:
    KelMapArgFuncElement();
    // A parameter's slot: the members that match its type (by class, for a
    // reference or pointer), all of them when acceptAll, after "Constant
    // Value" for a primitive type.
    KelMapArgFuncElement(KelParameterDescriptor* parameter, KelArray<KelTypeElement>& members, bool acceptAll,
                         const KelAtom& selected);
    // The return value's slot: "(None)", then the members that can take the
    // value.
    KelMapArgFuncElement(KelParameterDescriptor* returnType, KelArray<KelTypeElement>& members,
                         const KelAtom& selected);
    // The name, the choice flag, the only choice and the choices; the type
    // too, so that a copy reads as its source.
    KelMapArgFuncElement(const KelMapArgFuncElement& other);
    ~KelMapArgFuncElement() override;
    KelMapArgFuncElement& operator=(const KelMapArgFuncElement& other);

    KEL_GET_SDO(KelMapArgFuncElement)
    KEL_SET_EQUALTO(KelMapArgFuncElement)

    // Selects the last choice equal to the name (none when no choice is);
    // for a nil name the first member after a leading "Constant Value",
    // else the first choice.
    void selectMember(const KelAtom& name);
    // The selected choice; nil when none is selected.
    KelAtom getSelectedChoice() const;

    static const KelAtom& constantValueName();
    static const KelAtom& noneName();

    KelAtom fArgName;
    KelNum<bool> fHasChoice { true };
    KelAtom fSelectedMember;
    KelAtom fArgType;
    KelTypedSeq fChoices { kelAtomType, 4, true };

private:
    void fixSingleChoice(const KelAtom& only);
};

class KelMultiArgMapPropertyObject : public KelPropertyObject {
public:
    KelMultiArgMapPropertyObject();
    // Builds the slots, fills the sheet and reads it back at once, so that
    // the mapper's lists are normalised to what the sheet shows.
    KelMultiArgMapPropertyObject(KelMapMultiArgFunction* mapper, KelTable* sheet);
    // The slots are made again from the mapper by the copy's own use.
    KelMultiArgMapPropertyObject(const KelMultiArgMapPropertyObject& other);
    ~KelMultiArgMapPropertyObject() override;
    KelMultiArgMapPropertyObject& operator=(const KelMultiArgMapPropertyObject& other);

    KEL_GET_SDO(KelMultiArgMapPropertyObject)
    KEL_SET_EQUALTO(KelMultiArgMapPropertyObject)

    using KelPropertyObject::getData;
    using KelPropertyObject::getProperties;
    using KelPropertyObject::setData;
    using KelPropertyObject::setProperties;

    void initFunctionList();
    // Writes the slots, constants, triggers and return choice into the
    // sheet table.
    void getProperties();
    // Reads them back into the mapper.
    void setProperties(KelTable& sheet);

    void getMemberList(KelArray<KelTypeElement>& out, bool probeableOnly);
    KelTypeElement* findElement(const KelAtom& name, long& index);
    KelAtom getNameFromList(long index);
    long findInList(KelTypeElement* element);
    static bool foundInList(KelTypedSeq* list, long index);
    long getDefaultTrigger();
    void setData(const KelAtom& key, const KelData& value);
    void removeData(long position);
    KelData getData(const KelAtom& key, const KelData& defaultValue);

    KelArray<KelMapArgFuncElement> fArgSlots;
    KelRef<KelMapArgFuncElement> fReturnSlot;
    KelTable* fSheetTable { nullptr };
    KelMapMultiArgFunction* fFunctionMapper { nullptr };

private:
    // An empty value of the slot's type: the default of its constant.
    static KelData emptyValueOf(const KelAtom& type);
};
