// Query handlers: what the evaluation of a parsed query does at each step.
// The data handler collects the values into numbered entries of a table
// (nested tables for arrays and object members); the set handler writes a
// table's values into the leaves, one after another in visiting order.
#pragma once

#include <array.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <oqlparse.hpp>

#include <vector>

class KelTable;

class KelQueryHandler : public KelObject {
public:
    KelQueryHandler() = default;
    KelQueryHandler(const KelQueryHandler& other) : KelObject(other) { }
    ~KelQueryHandler() override;
    KelQueryHandler& operator=(const KelQueryHandler& other);

    KEL_GET_SDO(KelQueryHandler)
    KEL_SET_EQUALTO(KelQueryHandler)

    // The three entering steps answer the handler that continues below, or
    // null to skip what is entered.
    virtual KelQueryHandler* enterHandlerTag(const KelAtom& tag, KelObject* object, KelOQLParseNode* subQuery);
    virtual KelQueryHandler* enterArray(KelBaseArray* array, KelOQLParseNode* subQuery, int lowerBound, int upperBound);
    virtual KelQueryHandler* enterComplexField(KelObject* object, KelOQLParseNode* subQuery, KelProbeObject* reference,
                                               KelNum<int> index);
    virtual void handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn);
    virtual bool implementsProbing();
    virtual void setElementQuery(KelOQLParseNode* query);
};

class KelDataQueryHandler : public KelQueryHandler {
public:
    KelDataQueryHandler() = default;
    // The storage is the caller's; without accept-tags, tags are skipped.
    KelDataQueryHandler(KelTable* storage, bool acceptTags) : fStorage(storage), fAcceptTags(acceptTags) { }
    KelDataQueryHandler(const KelDataQueryHandler& other);
    ~KelDataQueryHandler() override = default;
    KelDataQueryHandler& operator=(const KelDataQueryHandler& other);

    KEL_GET_SDO(KelDataQueryHandler)
    KEL_SET_EQUALTO(KelDataQueryHandler)

    KelQueryHandler* enterHandlerTag(const KelAtom& tag, KelObject* object, KelOQLParseNode* subQuery) override;
    KelQueryHandler* enterArray(KelBaseArray* array, KelOQLParseNode* subQuery, int lowerBound, int upperBound) override;
    KelQueryHandler* enterComplexField(KelObject* object, KelOQLParseNode* subQuery, KelProbeObject* reference,
                                       KelNum<int> index) override;
    void handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn) override;

    KelTable* getStorage() { return fStorage; }

private:
    // "0", "1", ... in visiting order.
    KelAtom nextKey();
    // A nested table under the next key with a handler on it, or an empty
    // value and null when there is nothing to enter.
    KelQueryHandler* enterNested(bool present);

    KelTable* fStorage { nullptr };
    long fCounter { 0 };
    bool fAcceptTags { false };
    // The handlers made for nested tables; they live as long as this one.
    std::vector<KelRef<KelDataQueryHandler>> fNested;
};

class KelSetQueryHandler : public KelQueryHandler {
public:
    KelSetQueryHandler() = default;
    KelSetQueryHandler(KelTable* source, bool flag) : fSource(source), fFlag(flag) { }
    KelSetQueryHandler(const KelSetQueryHandler& other);
    ~KelSetQueryHandler() override = default;
    KelSetQueryHandler& operator=(const KelSetQueryHandler& other);

    KEL_GET_SDO(KelSetQueryHandler)
    KEL_SET_EQUALTO(KelSetQueryHandler)

    // A null leaf, or one past the table's last value, is left as it is; the
    // position still advances so later leaves keep their values.
    void handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn) override;

private:
    long fPosition { 0 };
    KelTable* fSource { nullptr };
    bool fFlag { false };
};
