// The range mapper's property sheet: its six indices become pick lists of
// the sides' members (the bounds with "Type Based" and "Constant Value" in
// front), its controller an enumeration value and its four constants
// numbers; bounds that are still type based show the bounds of the sides'
// types. The property object fills the sheet's table and writes the edited
// choices back into the mapper.
#pragma once

#include <atom.hpp>
#include <kelnum.hpp>
#include <propobj.hpp>
#include <seq.hpp>

class KelMapNumToNum;
class KelTable;
class KelTypeElementList;

class KelNumToNumPropertyObject : public KelPropertyObject {
public:
    // No mapper and no table.
    KelNumToNumPropertyObject();
    // Builds the pick lists from the mapper and fills the table.
    KelNumToNumPropertyObject(KelMapNumToNum* mapper, KelTable* table);
    // The pointers and the pick lists; not the master value.
    KelNumToNumPropertyObject(const KelNumToNumPropertyObject& other);
    ~KelNumToNumPropertyObject() override;
    KelNumToNumPropertyObject& operator=(const KelNumToNumPropertyObject& other);

    KEL_GET_SDO(KelNumToNumPropertyObject)
    KEL_SET_EQUALTO(KelNumToNumPropertyObject)

    using KelPropertyObject::getProperties;
    using KelPropertyObject::setProperties;

    void init();
    void buildLists();
    // The fixed choices first when asked for, then each member's full name;
    // the index selects its member (past the fixed choices), -1 the first
    // fixed choice and -2 the second.
    void initList(KelTypeElementList* list, KelTypedSeq& pickList, short index, bool withFixedChoices);
    // Fills the table.
    void getProperties();
    // The choices selected in `properties` become the mapper's indices; the
    // controller and the constants come from this object's own table.
    void setProperties(KelTable& properties);

    // The position of the first member of that full name; -1 for none.
    long getElementIndex(KelTypeElementList* list, KelAtom name);
    // -2 for "Constant Value", a member's position, else -1.
    void getIndexValue(short& index, KelTypeElementList* list, KelAtom name);
    // The pick list's selected entry as an index.
    void setIndexValues(KelTypedSeq& pickList, KelTypeElementList* list, short& index);
    // Type-based bounds (and member bounds whose constants are still
    // equal) show the bounds of the sides' types.
    void initConstValues(KelAtom leftType, KelAtom rightType);

    static const KelAtom& typeBasedName();
    static const KelAtom& constantValueName();

    KelMapNumToNum* fMapper { nullptr };
    KelTable* fTable { nullptr };
    KelTypedSeq fLeftCurrentChoices { kelAtomType, 8, true };
    KelTypedSeq fRightCurrentChoices { kelAtomType, 8, true };
    KelTypedSeq fLeftMinChoices { kelAtomType, 8, true };
    KelTypedSeq fLeftMaxChoices { kelAtomType, 8, true };
    KelTypedSeq fRightMaxChoices { kelAtomType, 8, true };
    KelTypedSeq fRightMinChoices { kelAtomType, 8, true };
    KelNum<short> fMaster;
};
