// The object-view mapper: its description, its probes on the two objects
// and the mappers it makes from descriptions.
#include <objviewmapper.hpp>

#include <metanames.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

// Joins two objects through a list of map elements, adding a class name for each side and a flag
// that says its probes are in. A description table fills it through setProperties; insertProbes
// then hooks both sides and starts the values, and removeProbes takes the hooks out again. A copy
// gets the base part and the names, but not the flag.
KelObjectViewMapper::KelObjectViewMapper(const KelObjectViewMapper& other)
    : KelMapElementList(other), fViewName(other.fViewName), fObjectName(other.fObjectName)
{
}

KelObjectViewMapper::~KelObjectViewMapper()
{
    // Null ends, because the two objects are not known here. A mapper already released by a
    // connection list has the flag down and skips this.
    if (fProbesInserted)
        removeProbes(nullptr, nullptr);
    disconnect(true, true);
}

KelObjectViewMapper& KelObjectViewMapper::operator=(const KelObjectViewMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElementList::operator=(other);
    fViewName = other.fViewName;
    fObjectName = other.fObjectName;
    fProbesInserted = false;
    return *this;
}

void KelObjectViewMapper::insertProbes(KelProbeObject* left, KelProbeObject* right)
{
    // Raised before the first insertion: if one side throws, the destructor still runs the
    // removal.
    fProbesInserted = true;
    insertRightHandSide(right);
    insertLeftHandSide(left);
    initProbeValues();
}

void KelObjectViewMapper::removeProbes(KelProbeObject* left, KelProbeObject* right)
{
    // The flag is not tested here. A mapper in two connection lists is let go once by each, so
    // both removals below must bear being called again.
    fProbesInserted = false;
    removeLeftHandSide(left);
    removeRightHandSide(right);
}

KelTable& KelObjectViewMapper::getProperties(bool sheet)
{
    // Set before the base builds the table, since setProperties leaves kelNoMapping behind; the
    // member keeps the new value afterwards.
    fMapType = kelMapBoth;
    KelTable& table = KelMapElementList::getProperties(sheet);
    table.delIfExists(kelNameLeftSide);
    table.delIfExists(kelNameRightSide);
    table.set(kelMetaLeftSideTypeName, KelData(fViewName.getAtom()));
    table.set(kelMetaRightSideTypeName, KelData(fObjectName.getAtom()));
    return table;
}

void KelObjectViewMapper::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElementList::setProperties(table, descriptor, sheet);
    // A missing entry gives the nil atom, so no name from an earlier description stays.
    fViewName = KelAtom(table.getOrDefault(kelMetaLeftSideTypeName, KelData(KEL_NIL_ATOM)));
    fObjectName = KelAtom(table.getOrDefault(kelMetaRightSideTypeName, KelData(KEL_NIL_ATOM)));
    fMapType = kelNoMapping;
}

bool KelObjectViewMapper::hasInstanceProperties()
{
    return true;
}

KelMapElement* KelObjectViewMapper::createMapElement(KelTable& description)
{
    if (!description.entryExists(kelNameTypeName))
        return nullptr;
    return restoreChild(description, nullptr, false);
}

// ==== class glue: the two class names

KEL_FNOFT_H(KelObjectViewMapper)
KEL_FNOFT_T(KelObjectViewMapper)
KEL_FNOFT_ET(KelObjectViewMapper)
KEL_FNOPT_H(KelObjectViewMapper, KelMapElementList, 0)
KEL_FNOPT_T(KelObjectViewMapper)
KEL_FIOFT_H(KelObjectViewMapper)
KEL_FIOFT_V(KelObjectViewMapper, KelAtomString, 0)
KEL_FIOFT_V(KelObjectViewMapper, KelAtomString, 1)
KEL_FIOFT_T(KelObjectViewMapper)
KEL_FIOFT_E(KelObjectViewMapper, fViewName)
KEL_FIOFT_E(KelObjectViewMapper, fObjectName)
KEL_FIOFT_ET(KelObjectViewMapper)
KEL_FIOPT_H(KelObjectViewMapper, KelMapElementList, 2)
KEL_FIOPT_E(KelObjectViewMapper, 0, 0)
KEL_FIOPT_E(KelObjectViewMapper, 1, 0)
KEL_FIOPT_T(KelObjectViewMapper)

KEL_CTC(KelObjectViewMapper, 0, KEL_OBJECT)
KEL_CREATE(KelObjectViewMapper)
KEL_GET_MO(KelObjectViewMapper)
