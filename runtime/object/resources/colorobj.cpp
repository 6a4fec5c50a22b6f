// KelColorObject and KelTableObject.
#include <colorobj.hpp>

#include <objectregister.hpp>

namespace {

// Holds a colour as three components that can be watched one by one, and a table pointer with a
// value beside it, in two objects that announce changes through probes. KelColor values come in
// through setColor and go out through getColor, on which getRGB is built. Construction fires
// nothing, while the assignment operators open a compressor first and change the fields under it.
// Editing a colour goes through a replaceable function, which starts out as the one below and
// yields no dialog.
KelDialog* noDialog(KelObject*, KelDialogArg&)
{
    return nullptr;
}

} // namespace

KelDialog* (*KelColorObject::fNativeEditFunc)(KelObject*, KelDialogArg&) = noDialog;
KelTypedSeq KelColorObject::fCustomColorList(kelColorType, 8, true);

KelColorObject::KelColorObject() = default;

KelColorObject::KelColorObject(const KelColor& color)
{
    // No announcement: nothing can have attached a probe to an object still under construction.
    setColor(color, false);
}

KelColorObject::KelColorObject(const KelColorObject& other)
    : KelObject(other), red(other.red), green(other.green), blue(other.blue)
{
}

KelColorObject::~KelColorObject()
{
    // Done in the destructor body, while red, green and blue still exist; members are destroyed
    // only after it.
    disconnect(true, true);
}

KelColorObject& KelColorObject::operator=(const KelColorObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        red = other.red;
        green = other.green;
        blue = other.blue;
    }
    return *this;
}

KelColorObject& KelColorObject::operator=(const KelColor& color)
{
    // The compressor holds the announcement back until all three are set.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    setColor(color, true);
    return *this;
}

void KelColorObject::setColor(const KelColor& color, bool fire)
{
    // Each component is a byte of the colour, so always within 0 to 255.
    red = static_cast<int>(color.red());
    green = static_cast<int>(color.green());
    blue = static_cast<int>(color.blue());
    // Comes last, so a probe run by this call reads the complete new colour.
    if (fire)
        fireProbes();
}

KelColor KelColorObject::getColor()
{
    // The components are ints that can also be set directly, and the narrowing keeps just their
    // low eight bits: 300 comes out as 44 and -1 as 255.
    return KelColor(static_cast<unsigned char>(static_cast<int>(red)), static_cast<unsigned char>(static_cast<int>(green)),
                    static_cast<unsigned char>(static_cast<int>(blue)));
}

unsigned long KelColorObject::getRGB() const
{
    // getColor is not const but only reads the components, so casting const away changes nothing
    // here.
    return static_cast<unsigned long>(const_cast<KelColorObject*>(this)->getColor());
}

KelDialog* KelColorObject::createDialog(KelDialogArg& arg)
{
    return fNativeEditFunc(this, arg);
}

KelTableObject::KelTableObject() = default;

KelTableObject::KelTableObject(const KelTableObject& other) : KelObject(other), fValue(other.fValue)
{
}

KelTableObject::~KelTableObject()
{
    disconnect(true, true);
}

KelTableObject& KelTableObject::operator=(const KelTableObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        // fTable is not taken over: the target keeps the table it had, and the copy constructor
        // does not pass on the source's either.
        fValue = other.fValue;
    }
    return *this;
}

KelTable* KelTableObject::getTable()
{
    return fTable;
}

void KelTableObject::setTable(KelTable* table)
{
    // Stores the bare pointer without releasing the one it replaces, and fires even when the same
    // table is set again.
    fTable = table;
    fireProbes();
}

bool KelTableObject::propertyChanged(const KelAtom&, KelData&)
{
    return false;
}

bool KelTableObject::propertyChanged(KelTypedSeq&, KelData&, const KelAtom&, KelData&)
{
    return false;
}

// This getter and the four after it return an empty reference, so a caller has to test the result
// before using it.
KelRef<KelPropertyObject> KelTableObject::getBitmapPropertyObject()
{
    return KelRef<KelPropertyObject>();
}

KelRef<KelPropertyObject> KelTableObject::getResourceSeqPropertyObject()
{
    return KelRef<KelPropertyObject>();
}

KelRef<KelPropertyObject> KelTableObject::getIconPropertyObject()
{
    return KelRef<KelPropertyObject>();
}

KelRef<KelPropertyObject> KelTableObject::getCursorPropertyObject()
{
    return KelRef<KelPropertyObject>();
}

KelRef<KelPropertyObject> KelTableObject::getFontPropertyObject()
{
    return KelRef<KelPropertyObject>();
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelColorObject)
KEL_FNOFT_T(KelColorObject)
KEL_FNOFT_ET(KelColorObject)
KEL_FNOPT_H(KelColorObject, KelObject, 0)
KEL_FNOPT_T(KelColorObject)
KEL_FIOFT_H(KelColorObject)
KEL_FIOFT_V(KelColorObject, KelNum<int>, 0)
KEL_FIOFT_V(KelColorObject, KelNum<int>, 1)
KEL_FIOFT_V(KelColorObject, KelNum<int>, 2)
KEL_FIOFT_T(KelColorObject)
KEL_FIOFT_E(KelColorObject, red)
KEL_FIOFT_E(KelColorObject, green)
KEL_FIOFT_E(KelColorObject, blue)
KEL_FIOFT_ET(KelColorObject)
KEL_FIOPT_H(KelColorObject, KelObject, 3)
KEL_FIOPT_E(KelColorObject, 0, 0)
KEL_FIOPT_E(KelColorObject, 1, 0)
KEL_FIOPT_E(KelColorObject, 2, 0)
KEL_FIOPT_T(KelColorObject)

KEL_CTC(KelColorObject, 0, KEL_OBJECT)
KEL_CREATE(KelColorObject)
KEL_GET_MO(KelColorObject)

KEL_FNOFT_H(KelTableObject)
KEL_FNOFT_T(KelTableObject)
KEL_FNOFT_ET(KelTableObject)
KEL_FNOPT_H(KelTableObject, KelObject, 0)
KEL_FNOPT_T(KelTableObject)
KEL_FIOFT_H(KelTableObject)
KEL_FIOFT_T(KelTableObject)
KEL_FIOFT_ET(KelTableObject)
KEL_FIOPT_H(KelTableObject, KelObject, 0)
KEL_FIOPT_T(KelTableObject)

KEL_CTC(KelTableObject, 0, KEL_OBJECT)
KEL_CREATE(KelTableObject)
KEL_GET_MO(KelTableObject)
