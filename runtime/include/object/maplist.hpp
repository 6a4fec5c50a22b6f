// Mapper lists: KelMapElementList maps nothing itself and holds child
// mappers; every operation that binds, unbinds, initialises or configures
// sides goes to each child in list order, with the same arguments, so one
// list connects a pair of objects through any number of mappers. It stores
// its children in its own table and makes them again by class name.
// KelObjectMapper is the list between two objects; the object-view mapper
// (objviewmapper.hpp) is the one a connection of a class builds.
#pragma once

#include <mapel.hpp>
#include <typedarray.hpp>

class KelMapElementList : public KelMapElement {
public:
    KelMapElementList() = default;
    // The base and the children (the same mappers).
    KelMapElementList(const KelMapElementList& other);
    // Lets the children go.
    ~KelMapElementList() override;
    // The base, then the children, under a compressor on the list.
    KelMapElementList& operator=(const KelMapElementList& other);

    KEL_GET_SDO(KelMapElementList)
    KEL_SET_EQUALTO(KelMapElementList)

    using KelMapElement::setProperties;
    // The base's table and "KelMapChildren", each child's stored form with
    // its class under "Type Name", whichever form is asked for.
    KelTable& getProperties(bool sheet) override;
    // Appends the children "KelMapChildren" describes to those held; a
    // child whose class cannot be made, or is no mapper, is left out.
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    bool hasInstanceProperties() override;
    void getLocalInstanceProperties(KelTable& table) override;
    // Shared: every child into the same table; otherwise one table per
    // child under "Mapper Children".
    void getInstanceProperties(KelTable& table, bool shared) override;
    // A "Mapper Children" sequence shorter than the list leaves the
    // children past its end alone.
    void setInstanceProperties(KelTable& table, KelTable& other, bool shared) override;
    void insertLeftHandSide(KelProbeObject* object) override;
    void insertRightHandSide(KelProbeObject* object) override;
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    void initProbeValues() override;
    void setPropertyTable(KelTable* left, KelTable* right) override;

    // The child made by the class a description names and restored from
    // it; null when the name is missing or names no mapper.
    static KelMapElement* restoreChild(KelTable& description, KelFunctionDescriptor* descriptor, bool sheet);

    KelArray<KelMapElement> fMapList;
};

class KelObjectMapper : public KelMapElementList {
public:
    KelObjectMapper() = default;
    KelObjectMapper(const KelObjectMapper& other) = default;
    ~KelObjectMapper() override;
    KelObjectMapper& operator=(const KelObjectMapper& other);

    KEL_GET_SDO(KelObjectMapper)
    KEL_SET_EQUALTO(KelObjectMapper)
};
