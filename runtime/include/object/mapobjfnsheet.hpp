// The object-to-function mapper's property sheet: for each parameter of
// the function, the members of the object's class whose type fits it (the
// one member, or a pick list when several fit) and, for a function that
// returns a value, "(None)" and the members that can take the result. The
// property object fills the sheet's table and writes the chosen member
// names back into the mapper.
#pragma once

#include <atom.hpp>
#include <propobj.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <typedarray.hpp>

class KelMapObjectToFunction;
class KelMetaObject;
class KelParameterDescriptor;

class KelObjToFncMapPropertyObject : public KelPropertyObject {
public:
    // No mapper and no table.
    KelObjToFncMapPropertyObject();
    // Builds the entries from the mapper, fills the table and reads it back
    // at once, so that opening the sheet already writes the current choices
    // into the mapper.
    KelObjToFncMapPropertyObject(KelMapObjectToFunction* mapper, KelTable* table);
    // The pointers, the entries, the return choices and the flags.
    KelObjToFncMapPropertyObject(const KelObjToFncMapPropertyObject& other);
    ~KelObjToFncMapPropertyObject() override;
    KelObjToFncMapPropertyObject& operator=(const KelObjToFncMapPropertyObject& other);

    KEL_GET_SDO(KelObjToFncMapPropertyObject)
    KEL_SET_EQUALTO(KelObjToFncMapPropertyObject)

    using KelPropertyObject::getProperties;
    using KelPropertyObject::setProperties;

    void emptyLists();
    void initLists();
    // Appends the names of the class's fields whose type fits the
    // parameter, in field order.
    void matchObjectFields(KelParameterDescriptor* parameter, KelMetaObject* meta, KelTypedSeq& list);
    // Fills the table.
    void getProperties();
    // The chosen names become the mapper's member list and return member.
    void setProperties(KelTable& properties);

    static const KelAtom& noneName();
    static const KelAtom& returnKey();

    KelTable* fTable { nullptr };
    KelMapObjectToFunction* fMapper { nullptr };
    KelTable fParameterEntries;
    KelTypedSeq fReturnChoices { kelAtomType, 4, true };
    KelPrimitiveArray<bool> fPickListFlags;
    bool fHasReturnChoices { false };

private:
    bool isPickList(long entry);
    void addEntry(const KelAtom& name, const KelData& value);
};
