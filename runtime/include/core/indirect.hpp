// Indirect primitives: a number or a string that views, editors and probes
// see as an ordinary primitive object, bound to a plain variable of the
// application's own data. refresh pulls the variable into the object and
// announces a difference; the one-argument setValue pushes a value into both.
// A bound character buffer is written with every change of the string, never
// beyond the capacity it was bound with.
#pragma once

#include "kelnum.hpp"
#include "string.hpp"

#include <cfloat>
#include <climits>
#include <cstddef>
#include <limits>
#include <optional>
#include <type_traits>

namespace kelind {

// The variable content read as "no value": the type's largest value; bool
// has none.
template <class A>
constexpr std::optional<A> emptyMarker()
{
    if constexpr (std::is_same_v<A, bool>)
        return std::nullopt;
    else if constexpr (std::is_same_v<A, float>)
        return FLT_MAX;
    else if constexpr (std::is_same_v<A, double>)
        return DBL_MAX;
    else
        return std::numeric_limits<A>::max();
}

} // namespace kelind

template <class V, class T, class A>
class KelInd : public T {
public:
    KelInd() = default;
    // Bound; the variable is not read.
    explicit KelInd(A* p) : fPointer(p) { }
    KelInd(const KelInd& other) : T(other), fPointer(other.fPointer) { }
    ~KelInd() override = default;

    // The object changes and fires; the variable is left as it is.
    KelInd& operator=(const A& value)
    {
        T::operator=(value);
        return *this;
    }
    KelInd& operator=(const KelInd& other)
    {
        T::operator=(static_cast<const T&>(other));
        return *this;
    }

    void refresh() override { syncPointer(); }
    virtual void setPointer(A* p, bool sync)
    {
        fPointer = p;
        if (sync && p)
            syncPointer();
    }
    virtual A* getPointer() { return fPointer; }
    // T's setter, unchanged; declared again so that a call with one
    // argument means the setter below.
    void setValue(const V& value, KelClient* client) override { T::setValue(value, client); }
    // Into the variable and the object, announced only when it differs.
    virtual void setValue(const A& value)
    {
        if (this->getValue(nullptr) == value)
            return;
        if (fPointer)
            *fPointer = value;
        T::setValue(value, nullptr);
    }

    // The variable's contents into the object; the empty marker shows as 0
    // and always fires.
    void syncPointer()
    {
        if (!fPointer)
            return;
        if constexpr (kelind::emptyMarker<A>().has_value()) {
            if (*fPointer == *kelind::emptyMarker<A>()) {
                T::setValue(V(0), nullptr);
                return;
            }
        }
        setValue(*fPointer);
    }

private:
    A* fPointer { nullptr };
};

// The string form, bound to a character buffer of a known capacity (the
// terminating zero included). A binding that names no capacity may use only
// what the buffer held when it was bound: its text and the zero.
template <>
class KelInd<KelString, KelString, const char> : public KelString {
public:
    KelInd() = default;
    explicit KelInd(const char* p);
    KelInd(const char* p, std::size_t capacity);
    KelInd(const KelInd& other);
    ~KelInd() override;

    // Both write the bound buffer, through fireProbes.
    KelInd& operator=(const char* text);
    KelInd& operator=(const KelInd& other);

    void refresh() override;
    // The string's change announcement, then its text into the buffer, cut
    // to the capacity.
    void fireProbes() override;
    virtual void setPointer(const char* p, bool sync);
    virtual const char* getPointer();
    // Binds to the buffer that starts at `first` and takes its text; the
    // same buffer keeps the capacity it was bound with.
    void setValue(const KelString& value, KelClient* client) override { KelString::setValue(value, client); }
    virtual void setValue(const char& first);

    void setPointer(const char* p, std::size_t capacity, bool sync);
    std::size_t capacity() const { return fCapacity; }
    void syncPointer();

private:
    void bind(const char* p, std::size_t capacity);

    const char* fPointer { nullptr };
    std::size_t fCapacity { 0 };
};

#define KEL_DECLARE_IND_INSTANCE(type) extern template class KelInd<type, KelNum<type>, type>;
KEL_NUM_TYPES(KEL_DECLARE_IND_INSTANCE)
#undef KEL_DECLARE_IND_INSTANCE
