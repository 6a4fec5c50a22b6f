// The object-view mapper as the connections of the object layer use it (a
// stand-in until the mapper family is built): it remembers its description,
// its sides' property tables and whether its probes are in.
#include <objviewmapper.hpp>

#include <table.hpp>

KelObjectViewMapper::KelObjectViewMapper(const KelObjectViewMapper& other)
    : KelObject(other), fDescription(other.fDescription ? new KelTable(*other.fDescription) : nullptr)
{
}

KelObjectViewMapper::~KelObjectViewMapper()
{
    disconnect(true, true);
    delete fDescription;
}

KelObjectViewMapper& KelObjectViewMapper::operator=(const KelObjectViewMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    KelTable* copy = other.fDescription ? new KelTable(*other.fDescription) : nullptr;
    delete fDescription;
    fDescription = copy;
    return *this;
}

void KelObjectViewMapper::setProperties(KelTable& table, KelFunctionDescriptor*, bool)
{
    KelTable* copy = new KelTable(table);
    delete fDescription;
    fDescription = copy;
}

void KelObjectViewMapper::setPropertyTable(KelTable* left, KelTable* right)
{
    fLeftProperties = left;
    fRightProperties = right;
}

void KelObjectViewMapper::insertProbes(KelProbeObject* left, KelProbeObject* right)
{
    fConnected = true;
    fRight = right;
    fLeft = left;
}

void KelObjectViewMapper::removeProbes(KelProbeObject* left, KelProbeObject* right)
{
    if (left && left != fLeft)
        return;
    if (right && right != fRight)
        return;
    fConnected = false;
    fLeft = nullptr;
    fRight = nullptr;
}
