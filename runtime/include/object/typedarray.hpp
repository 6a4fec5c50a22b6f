// The typed faces of the arrays. KelArray<T> is an object data array whose
// owner reads and writes T*: its elements stay counted object values, so
// probes, selections and the remote protocol work unchanged.
// KelPrimitiveArray<T> keeps plain values of T in storage of its own and
// offers them as KelData through the element interface. Both sort with
// KelArraySorter. The instances of the object library are made once in it
// (long, bool and KelString values); others are made where they are used.
#pragma once

#include <array.hpp>
#include <arraysorter.hpp>
#include <keldebug.hpp>
#include <string.hpp>

#include <algorithm>
#include <type_traits>
#include <vector>

template <class T>
class KelArray : public KelObjectDataArray {
public:
    KelArray() = default;
    KelArray(const KelArray& other) : KelObjectDataArray(other) { }
    ~KelArray() override = default;
    KelArray& operator=(const KelArray& other)
    {
        turnProbesOff(kelScopeDeep);
        if (&other != this)
            KelObjectDataArray::operator=(other);
        turnProbesOn(false, kelScopeDeep);
        fireProbes();
        return *this;
    }
    // Another KelArray<T> only.
    void setEqualTo(const KelProbeObject& other) override
    {
        if (const auto* source = dynamic_cast<const KelArray<T>*>(&other))
            *this = *source;
    }
    // The element's object as a T; null for one of another class.
    void* getElementPtr(long index) override { return typed(KelObjectDataArray::getElementPtr(index)); }

    // The new element's index.
    long add(T* object) { return addData(KelData(static_cast<const KelProbeObject*>(object))); }
    T* operator[](long i) { return typedAt(i); }
    T* get() { return typedAt(getIndex()); }
    T* operator()() { return get(); }

    // The first index from `from` to `to` (the last for a negative to) whose
    // object the function accepts; -5 when none does or from is negative.
    long find(void* context, bool (*fn)(void*, T*), long from, long to)
    {
        if (from < 0)
            return kelIndexNotFound;
        if (to < 0)
            to = length() - 1;
        for (long i = from; i <= to && i < length(); ++i) {
            if (fn(context, typedAt(i)))
                return i;
        }
        return kelIndexNotFound;
    }
    // The comparison takes two T*; true for ascending order.
    void sort(int (*compare)(const void*, const void*), bool ascending)
    {
        KelArraySorter sorter(*this, compare, ascending);
        sorter.sort();
    }

private:
    static T* typed(void* object) { return dynamic_cast<T*>(static_cast<KelProbeObject*>(object)); }
    T* typedAt(long i) { return typed(KelObjectDataArray::getElementPtr(i)); }
};

namespace kel::array {

// A value of the element type from a KelData and back.
template <class T>
T valueOf(const KelData& data)
{
    if constexpr (std::is_same_v<T, KelString>)
        return KelString(data);
    else
        return static_cast<T>(data);
}

template <class T>
KelData dataOf(const T& value)
{
    return KelData(value);
}

} // namespace kel::array

template <class T>
class KelPrimitiveArray : public KelBaseArray {
public:
    KelPrimitiveArray() { fStorage.SetSize(0, kGrowStep); }
    KelPrimitiveArray(const KelPrimitiveArray& other) : KelBaseArray(other)
    {
        fStorage.SetSize(0, kGrowStep);
        fStorage.Copy(other.fStorage);
    }
    ~KelPrimitiveArray() override { disconnect(true, true); }
    KelPrimitiveArray& operator=(const KelPrimitiveArray& other)
    {
        turnProbesOff(kelScopeDeep);
        if (&other != this) {
            KelBaseArray::operator=(other);
            fStorage.Copy(other.fStorage);
        }
        turnProbesOn(false, kelScopeDeep);
        fireProbes();
        return *this;
    }
    void setEqualTo(const KelProbeObject& other) override
    {
        if (const auto* source = dynamic_cast<const KelPrimitiveArray<T>*>(&other))
            *this = *source;
    }

    // --- the element interface over the values
    long length() override { return fStorage.GetSize(); }
    long insertDataAt(long index, const KelData& data, long count = 1) override
    {
        return insertAt(index, kel::array::valueOf<T>(data), count);
    }
    long insertBaseArrayAt(long index, KelBaseArray& other) override
    {
        KEL_ASSERT(index >= 0);
        // Only an array of the same values is read as one.
        auto* values = dynamic_cast<KelPrimitiveArray<T>*>(&other);
        if (index < 0 || !values || values->length() == 0)
            return index;
        index = std::min(index, length());
        const std::vector<T> inserted(values->fStorage.GetData(), values->fStorage.GetData() + values->length());
        const long count = static_cast<long>(inserted.size());
        fStorage.InsertAt(static_cast<int>(index), inserted[0], static_cast<int>(count));
        for (long k = 1; k < count; ++k)
            fStorage.ElementAt(static_cast<int>(index + k)) = inserted[static_cast<std::size_t>(k)];
        selectionsInsertedAt(index, count);
        fireProbes();
        sLengthChanged.fireProbes();
        return index;
    }
    long addData(const KelData& data) override { return add(kel::array::valueOf<T>(data)); }
    long addBaseArray(KelBaseArray& array) override { return insertBaseArrayAt(length(), array); }
    void removeAt(long index, long count = 1, bool removeFromDataSource = false) override
    {
        if (count < 1 || index < 0 || index >= length())
            return;
        count = std::min(count, length() - index);
        fActiveElement = elementAt(index);
        fStorage.RemoveAt(static_cast<int>(index), static_cast<int>(count));
        // Values have no data source: the flag only travels on.
        announceRemoved(index, count, removeFromDataSource);
    }
    void removeAll(bool removeFromDataSource = false) override
    {
        // Once, while the values are still there.
        sAboutToRemoveAll.fireProbes();
        fStorage.RemoveAll();
        announceEmptied();
        fElementBuffer = 0;
        fActiveElement.invalidate();
        sRemoveAll.fireProbes();
    }
    void setDataAt(long index, const KelData& data) override { setAt(index, kel::array::valueOf<T>(data)); }
    KelData& elementAt(long index) override
    {
        fElementBuffer = index >= 0 && index < length()
            ? kel::array::dataOf(fStorage.ElementAt(static_cast<int>(index)))
            : KelData();
        return fElementBuffer;
    }
    void growSize(int size) override
    {
        if (size >= 0)
            fStorage.SetSize(fStorage.GetSize(), size);
    }
    void* baseDataPtr() override { return fStorage.GetData(); }
    int elementSize() override { return static_cast<int>(sizeof(T)); }
    // The address of the value.
    void* getElementPtr(long index) override
    {
        if (index < 0 || index >= length())
            return nullptr;
        return &fStorage.ElementAt(static_cast<int>(index));
    }

    // --- the typed operations, in this order
    // As KelArray's find, over the values' addresses.
    virtual long find(void* context, bool (*fn)(void*, T*), long from, long to)
    {
        if (from < 0)
            return kelIndexNotFound;
        if (to < 0)
            to = length() - 1;
        for (long i = from; i <= to && i < length(); ++i) {
            if (fn(context, &fStorage.ElementAt(static_cast<int>(i))))
                return i;
        }
        return kelIndexNotFound;
    }
    // The comparison takes two T* (the values' addresses).
    virtual void sort(int (*compare)(const void*, const void*), bool ascending)
    {
        KelArraySorter sorter(*this, compare, ascending);
        sorter.sort();
    }

    // The new value's index.
    long add(const T& value)
    {
        fActiveElement = kel::array::dataOf(value);
        fInsertedAt = static_cast<long>(fStorage.Add(value));
        KelBaseArray::addData(fActiveElement.getValue(nullptr));
        fElementBuffer = 0;
        fActiveElement.invalidate();
        return fInsertedAt;
    }
    // Inserts count copies before the index (clipped to the end); a negative
    // index is refused with -1.
    long insertAt(long index, const T& value, long count = 1)
    {
        if (index < 0 || count < 1)
            return index < 0 ? -1 : std::min(index, length());
        fActiveElement = kel::array::dataOf(value);
        index = std::min(index, length());
        fStorage.InsertAt(static_cast<int>(index), value, static_cast<int>(count));
        if (count == 1) {
            fInsertedAt = index;
            KelBaseArray::insertDataAt(index, fActiveElement.getValue(nullptr), 1);
        } else {
            // The selections follow their elements however many came.
            selectionsInsertedAt(index, count);
            fireProbes();
        }
        fElementBuffer = 0;
        fActiveElement.invalidate();
        return index;
    }
    // An index at or past the end grows the array to it.
    void setAt(long index, const T& value)
    {
        if (index < 0)
            return;
        fActiveElement = kel::array::dataOf(value);
        fStorage.SetAtGrow(static_cast<int>(index), value);
        fSetAt = index;
        fElementBuffer = 0;
        fActiveElement.invalidate();
    }
private:
    static constexpr int kGrowStep = 10;

    CArray<T, const T&> fStorage;
};

// The instances made once in the object library.
extern template class KelPrimitiveArray<long>;
extern template class KelPrimitiveArray<bool>;
extern template class KelPrimitiveArray<KelString>;
