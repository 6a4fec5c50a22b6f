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
    auto* handler = new KelDataQueryHandler(static_cast<KelTable*>(fStorage->get(key)), true);
    fNested.emplace_back(handler);
    return handler;
}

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
    const long position = fPosition++;
    if (!data || !fSource || position >= fSource->getLength())
        return;
    const KelData& value = fSource->get(position);
    KelData current;
    data->getKelData(current);
    if (value.getType() == current.getType()) {
        data->setKelData(value);
        return;
    }
    value.checkType(current.getType());
    data->setKelData(value.transformToType(current.getType()));
}

// ==== class glue

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelQueryHandler, KelObject, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelDataQueryHandler, KelQueryHandler, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelSetQueryHandler, KelQueryHandler, KEL_OBJECT)
