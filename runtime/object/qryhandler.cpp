/*
 * Provides the receivers a query calls while it walks over data: entering a tag, an array or an
 * object returns the handler for that level, and a leaf goes to handleLeafData. The base class
 * returns itself on entry and leaves the leaf to its subclasses. The collecting handler numbers
 * what it receives and stores it in a table, with a nested table and a nested handler for an array
 * or object. The writing handler keeps the base's flat descent and hands the values of its source
 * table to the leaves in the order they are visited.
 */
#include <qryhandler.hpp>

#include <keldebug.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <cstdio>

// ---------------------------------------------------------------------------
// The base: enter everything with the same handler.

KelQueryHandler::~KelQueryHandler() = default;

KelQueryHandler& KelQueryHandler::operator=(const KelQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

KelQueryHandler* KelQueryHandler::enterHandlerTag(const KelAtom&, KelObject*, KelOQLParseNode*)
{
    return this;
}

// Returning the same handler makes the descent flat: the leaves inside an array arrive in the same
// sequence as those around it, which is what the single position counter of KelSetQueryHandler
// relies on.
KelQueryHandler* KelQueryHandler::enterArray(KelBaseArray*, KelOQLParseNode*, int, int)
{
    return this;
}

KelQueryHandler* KelQueryHandler::enterComplexField(KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>)
{
    return this;
}

void KelQueryHandler::handleLeafData(KelProbeObject*, bool, bool)
{
    KEL_ASSERT_MSG(false, "Pure virtual function");
}

bool KelQueryHandler::implementsProbing()
{
    return false;
}

void KelQueryHandler::setElementQuery(KelOQLParseNode*) { }

// ---------------------------------------------------------------------------
// Collecting data

KelDataQueryHandler::KelDataQueryHandler(const KelDataQueryHandler& other)
    : KelQueryHandler(other), fStorage(other.fStorage), fAcceptTags(other.fAcceptTags)
{
}

KelDataQueryHandler& KelDataQueryHandler::operator=(const KelDataQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelQueryHandler::operator=(other);
    return *this;
}

// Keys are the running count as decimal text: with the counter at 7 the key is "7" and the counter
// moves on to 8. The 24 bytes hold a 64-bit long with sign and terminator, 21 characters at most.
KelAtom KelDataQueryHandler::nextKey()
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", fCounter++);
    return KelAtom(text);
}

KelQueryHandler* KelDataQueryHandler::enterHandlerTag(const KelAtom&, KelObject*, KelOQLParseNode*)
{
    return fAcceptTags ? this : nullptr;
}

// An array or object takes one key, present or not, so later values keep their positions: a leaf,
// a null object and a leaf, counted from 0, are stored under "0", "1" and "2", with an empty value
// under "1". Without storage no key is used and null is returned.
KelQueryHandler* KelDataQueryHandler::enterNested(bool present)
{
    if (!fStorage)
        return nullptr;
    const KelAtom key = nextKey();
    if (!present) {
        fStorage->set(key, KelData());
        return nullptr;
    }
    fStorage->set(key, KelData(new KelTable(4)));
    // The nested handler writes into the table as the storage returns it and has a key count of
    // its own. fNested keeps hold of the handler whose bare pointer is returned.
    auto* handler = new KelDataQueryHandler(static_cast<KelTable*>(fStorage->get(key)), true);
    fNested.emplace_back(handler);
    return handler;
}

// Only a null array counts as absent; one without elements still gets its table.
KelQueryHandler* KelDataQueryHandler::enterArray(KelBaseArray* array, KelOQLParseNode*, int, int)
{
    return enterNested(array != nullptr);
}

KelQueryHandler* KelDataQueryHandler::enterComplexField(KelObject* object, KelOQLParseNode*, KelProbeObject*,
                                                        KelNum<int>)
{
    return enterNested(object != nullptr);
}

void KelDataQueryHandler::handleLeafData(KelProbeObject* data, bool, bool)
{
    if (!fStorage)
        return;
    // A null leaf stores an empty value rather than nothing, so that its key is still taken.
    KelData value;
    if (data)
        data->getKelData(value);
    fStorage->set(nextKey(), value);
}

// ---------------------------------------------------------------------------
// Writing data

KelSetQueryHandler::KelSetQueryHandler(const KelSetQueryHandler& other)
    : KelQueryHandler(other), fSource(other.fSource), fFlag(other.fFlag)
{
}

KelSetQueryHandler& KelSetQueryHandler::operator=(const KelSetQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelQueryHandler::operator=(other);
    return *this;
}

void KelSetQueryHandler::handleLeafData(KelProbeObject* data, bool, bool)
{
    // The position moves on before the checks, so a null leaf uses up its source value: with
    // leaves a, null, c and the source x, y, z, a gets x, c gets z and y is passed over. Leaves
    // past the end of the source stay unchanged.
    const long position = fPosition++;
    if (!data || !fSource || position >= fSource->getLength())
        return;
    const KelData& value = fSource->get(position);
    KelData current;
    data->getKelData(current);
    // The leaf's present type decides: a value of equal type is written as it is, another is
    // converted first, so an integer leaf offered text is given the text transformed to an
    // integer.
    if (value.getType() == current.getType()) {
        data->setKelData(value);
        return;
    }
    value.checkType(current.getType());
    data->setKelData(value.transformToType(current.getType()));
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelQueryHandler)
KEL_FNOFT_V(KelQueryHandler, KelQueryHandler*, (const KelAtom&, KelObject*, KelOQLParseNode*), 0)
KEL_FNOFT_V(KelQueryHandler, KelQueryHandler*, (KelBaseArray*, KelOQLParseNode*, int, int), 1)
KEL_FNOFT_V(KelQueryHandler, void, (KelProbeObject*, bool, bool), 2)
KEL_FNOFT_V(KelQueryHandler, KelQueryHandler*, (KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>), 3)
KEL_FNOFT_T(KelQueryHandler)
KEL_FNOFT_E(KelQueryHandler, enterHandlerTag, kelAdapter)
KEL_FNOFT_E(KelQueryHandler, enterArray, kelAdapter)
KEL_FNOFT_E(KelQueryHandler, handleLeafData, kelAdapter)
KEL_FNOFT_E(KelQueryHandler, enterComplexField, kelAdapter)
KEL_FNOFT_ET(KelQueryHandler)
KEL_FNOPT_H(KelQueryHandler, KelObject, 4)
KEL_FNOPT_E(KelQueryHandler, 0)
KEL_FNOPT_E(KelQueryHandler, 1)
KEL_FNOPT_E(KelQueryHandler, 2)
KEL_FNOPT_E(KelQueryHandler, 3)
KEL_FNOPT_T(KelQueryHandler)
KEL_FIOFT_H(KelQueryHandler)
KEL_FIOFT_T(KelQueryHandler)
KEL_FIOFT_ET(KelQueryHandler)
KEL_FIOPT_H(KelQueryHandler, KelObject, 0)
KEL_FIOPT_T(KelQueryHandler)
KEL_CTC(KelQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelQueryHandler)
KEL_GET_MO(KelQueryHandler)

KEL_FNOFT_H(KelDataQueryHandler)
KEL_FNOFT_V(KelDataQueryHandler, KelQueryHandler*, (const KelAtom&, KelObject*, KelOQLParseNode*), 0)
KEL_FNOFT_V(KelDataQueryHandler, KelQueryHandler*, (KelBaseArray*, KelOQLParseNode*, int, int), 1)
KEL_FNOFT_V(KelDataQueryHandler, void, (KelProbeObject*, bool, bool), 2)
KEL_FNOFT_V(KelDataQueryHandler, KelQueryHandler*, (KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>), 3)
KEL_FNOFT_T(KelDataQueryHandler)
KEL_FNOFT_E(KelDataQueryHandler, enterHandlerTag, kelAdapter)
KEL_FNOFT_E(KelDataQueryHandler, enterArray, kelAdapter)
KEL_FNOFT_E(KelDataQueryHandler, handleLeafData, kelAdapter)
KEL_FNOFT_E(KelDataQueryHandler, enterComplexField, kelAdapter)
KEL_FNOFT_ET(KelDataQueryHandler)
KEL_FNOPT_H(KelDataQueryHandler, KelQueryHandler, 4)
KEL_FNOPT_E(KelDataQueryHandler, 0)
KEL_FNOPT_E(KelDataQueryHandler, 1)
KEL_FNOPT_E(KelDataQueryHandler, 2)
KEL_FNOPT_E(KelDataQueryHandler, 3)
KEL_FNOPT_T(KelDataQueryHandler)
KEL_FIOFT_H(KelDataQueryHandler)
KEL_FIOFT_T(KelDataQueryHandler)
KEL_FIOFT_ET(KelDataQueryHandler)
KEL_FIOPT_H(KelDataQueryHandler, KelQueryHandler, 0)
KEL_FIOPT_T(KelDataQueryHandler)
KEL_CTC(KelDataQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelDataQueryHandler)
KEL_GET_MO(KelDataQueryHandler)

KEL_FNOFT_H(KelSetQueryHandler)
KEL_FNOFT_V(KelSetQueryHandler, void, (KelProbeObject*, bool, bool), 0)
KEL_FNOFT_T(KelSetQueryHandler)
KEL_FNOFT_E(KelSetQueryHandler, handleLeafData, kelAdapter)
KEL_FNOFT_ET(KelSetQueryHandler)
KEL_FNOPT_H(KelSetQueryHandler, KelQueryHandler, 1)
KEL_FNOPT_E(KelSetQueryHandler, 0)
KEL_FNOPT_T(KelSetQueryHandler)
KEL_FIOFT_H(KelSetQueryHandler)
KEL_FIOFT_T(KelSetQueryHandler)
KEL_FIOFT_ET(KelSetQueryHandler)
KEL_FIOPT_H(KelSetQueryHandler, KelQueryHandler, 0)
KEL_FIOPT_T(KelSetQueryHandler)
KEL_CTC(KelSetQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelSetQueryHandler)
KEL_GET_MO(KelSetQueryHandler)
