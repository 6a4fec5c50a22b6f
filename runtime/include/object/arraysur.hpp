// KelArraySurrogate stands in for another array, its real array: a view
// bound to the surrogate once keeps its binding while the array behind it
// is exchanged. Element operations go to the real array and the surrogate
// announces them through its own probe fields; the class's connection
// "Redirect" mirrors the real array's change fields onto the surrogate's,
// so changes made to the real array directly reach the surrogate's
// listeners too. Selections are the surrogate's own.
#pragma once

#include <array.hpp>
#include <kelref.hpp>

class KelArraySurrogate : public KelObjectDataArray {
public:
    // No real array.
    KelArraySurrogate();
    // Connected to the array under "Redirect" when there is one.
    explicit KelArraySurrogate(const KelRef<KelBaseArray>& array);
    // The object data array's part and the real array, connected again.
    KelArraySurrogate(const KelArraySurrogate& other);
    // Disconnected; the real array lives on while others hold it.
    ~KelArraySurrogate() override;
    // Under the probes turned off: the array part and, when it differs, the
    // other's real array, exchanged as realArray does; the probes fire once.
    KelArraySurrogate& operator=(const KelArraySurrogate& other);

    KEL_GET_SDO(KelArraySurrogate)
    KEL_SET_EQUALTO(KelArraySurrogate)

    // Forwarded to the real array; without one, the answers in brackets:
    // length 0, inserts and adds -1, elementAt an empty value, the rest
    // nothing. Inserts, adds and removals are then announced by the
    // surrogate as a base array announces them.
    long length() override;
    long insertDataAt(long index, const KelData& data, long count = 1) override;
    long insertBaseArrayAt(long startIndex, KelBaseArray& newArray) override;
    long addData(const KelData& data) override;
    long addBaseArray(KelBaseArray& array) override;
    void removeAt(long index, long count = 1, bool removeFromDataSource = false) override;
    void removeAll(bool removeFromDataSource = false) override;
    void setDataAt(long index, const KelData& data) override;
    KelData& elementAt(long index) override;
    long insertSorted(const KelData& data) override;
    // The surrogate's own selections.
    void selectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr) override;
    void deselectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr) override;
    void singleSelectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr) override;
    KelData getSubObjectArray(const KelString& field, long begin, long count,
                              KelEnumT<KelArrayViewDataRep> dataRep = kelIgnoreArrayViewInfo) override;
    // The real array; null when none.
    KelBaseArray* realArray() override;
    void growSize(int size) override;
    void* baseDataPtr() override;
    int elementSize() override;
    void* getElementPtr(long index) override;
    void swap(long a, long b) override;
    // The surrogate's own index.
    void setIndex(long index) override;
    long getIndex() override;

    // Exchanges the real array: disconnected, every selection cleared,
    // connected to the new one, the probes fired once. The same array
    // changes nothing.
    virtual void realArray(const KelRef<KelBaseArray>& array);
    // The real array's element; an empty value without one.
    virtual KelData& operator[](long i);

    KelRef<KelBaseArray> fRealArray;

private:
    // Disconnect, clear the selections, take the array and connect to it.
    void exchange(const KelRef<KelBaseArray>& array);
    void connectToReal();
};
