// The arguments of a function called by name: one value per argument, the
// object each came with, and the objects the list makes for a call adapter
// (an object for a primitive value a parameter takes as an object, a handle
// for a parameter taken by reference). What the list makes is its own and
// lives until the list is emptied or destroyed, so that every address it
// hands out stays valid for the whole call.
#pragma once

#include "keldata.hpp"
#include "kelfwd.hpp"

#include <vector>

class KelParameterList {
public:
    explicit KelParameterList(int growBy = 4);
    // The values and the objects pushed with them; what the other list made
    // stays its own, so this list makes its own again when asked.
    KelParameterList(const KelParameterList& other);
    KelParameterList& operator=(const KelParameterList&) = delete;
    ~KelParameterList();

    // The object may be null; answers the argument's index.
    int push(KelProbeObject* object, const KelData& value);
    int count() const { return static_cast<int>(fValues.size()); }
    // Null for an argument that was never pushed.
    KelData* elementAt(int index);
    void setAt(int index, const KelData& value);
    void setReturnValue(const KelData& value) { fReturnValue = value; }
    // As generated invokers store their result: the second word is always 0
    // and means nothing here.
    void setReturnValue(const KelData& value, int) { fReturnValue = value; }
    KelData& getReturnValue(KelData& out) const;

    // The address to pass for an argument, given the parameter's value type,
    // whether it takes an object and whether by reference. Values are
    // converted in place. Throws a KelString when the parameter takes an
    // object of a class that cannot be created.
    void* get(int index, KelType type, bool asObject, bool byReference);

    // Empties the arguments, then deletes what the list made, the last first.
    void removeAll();

private:
    template <class E>
    void append(std::vector<E>& array, E element);
    bool isArgument(int index) const { return index >= 0 && index < count(); }
    KelProbeObject* temporaryFor(int index, KelType type);
    void* wrap(KelProbeObject* object, bool byReference);

    KelData fReturnValue;
    std::vector<KelData> fValues;
    std::vector<KelProbeObject*> fObjects;
    std::vector<KelProbeObject*> fTemporaries;
    int fGrowBy;
};
