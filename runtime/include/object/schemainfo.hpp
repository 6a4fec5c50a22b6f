// What the database's schema tables say of the persistent classes: the
// whole schema (KelDBSchemaInfo), one row of the class table "KELClass"
// with the class's fields (KelDBClassInfo) and one row of the field table
// "KELField" (KelDBFieldInfo). Their members are published fields, so a
// record of the data source fills them column by column like any
// persistent object.
#pragma once

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <typedarray.hpp>

class KelDBFieldInfo : public KelObject {
public:
    KelDBFieldInfo();
    KelDBFieldInfo(const KelDBFieldInfo& other);
    ~KelDBFieldInfo() override;
    KelDBFieldInfo& operator=(const KelDBFieldInfo& other);

    KEL_GET_SDO(KelDBFieldInfo)
    KEL_SET_EQUALTO(KelDBFieldInfo)

    KelAtomString fName;
    KelNum<long> fId { -1 };
    KelAtomString fType;
    KelNum<bool> fIsArray { false };
    KelNum<bool> fIsRef { false };
    KelNum<long> fClassId { 0 };
    KelNum<bool> fIsUnique { false };
};

class KelDBClassInfo : public KelObject {
public:
    KelDBClassInfo();
    // The arrays share their elements with the other's.
    KelDBClassInfo(const KelDBClassInfo& other);
    ~KelDBClassInfo() override;
    KelDBClassInfo& operator=(const KelDBClassInfo& other);

    KEL_GET_SDO(KelDBClassInfo)
    KEL_SET_EQUALTO(KelDBClassInfo)

    // The first field in array order with that id; null when none has it.
    KelDBFieldInfo* getFieldInfo(long fieldId);

    KelAtomString fName;
    KelNum<long> fId { -1 };
    KelNum<long> fParentClass { -1 };
    KelArray<KelDBFieldInfo> fFields;
};

class KelDBSchemaInfo : public KelObject {
public:
    KelDBSchemaInfo();
    KelDBSchemaInfo(const KelDBSchemaInfo& other);
    ~KelDBSchemaInfo() override;
    KelDBSchemaInfo& operator=(const KelDBSchemaInfo& other);

    KEL_GET_SDO(KelDBSchemaInfo)
    KEL_SET_EQUALTO(KelDBSchemaInfo)

    // The first class in array order with that id; null when none has it.
    KelDBClassInfo* getClassInfo(long classId);

    KelArray<KelDBClassInfo> fClasses;
};
