// KelNum<T>: an observable number of one of the eleven built-in arithmetic
// types. Fields that views, editors, mappers and remote clients connect to are
// declared as numbers, so that every assignment, wherever it comes from,
// reaches every listener. Every operator reads through the virtual getValue
// and writes through the virtual setValue, once each, so that the per-client
// numbers override only those two.
#pragma once

#include "classglue.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"
#include "probeobj.hpp"

#include <concepts>
#include <cstdint>
#include <type_traits>

// The arithmetic of the numbers: narrow kinds computed in int, the others in
// their own type, results converted back when stored. Integer results wrap
// at the type's width; the cases the language leaves undefined are given a
// result here so that no stored number can trap.
namespace kelnum {

template <class T>
using Promoted = decltype(+T());

template <class T>
constexpr T wrap(std::uint32_t bits)
{
    if constexpr (std::is_same_v<T, bool>)
        return bits != 0;
    else
        return static_cast<T>(bits);
}

template <class T>
constexpr T add(T v, T a)
{
    if constexpr (std::is_floating_point_v<T>)
        return v + a;
    else
        return wrap<T>(static_cast<std::uint32_t>(+v) + static_cast<std::uint32_t>(+a));
}

template <class T>
constexpr T subtract(T v, T a)
{
    if constexpr (std::is_floating_point_v<T>)
        return v - a;
    else
        return wrap<T>(static_cast<std::uint32_t>(+v) - static_cast<std::uint32_t>(+a));
}

template <class T>
constexpr T multiply(T v, T a)
{
    if constexpr (std::is_floating_point_v<T>)
        return v * a;
    else
        return wrap<T>(static_cast<std::uint32_t>(+v) * static_cast<std::uint32_t>(+a));
}

// An integer division by zero keeps the value; the most negative number
// divided by -1 wraps to itself.
template <class T>
constexpr T divide(T v, T a)
{
    if constexpr (std::is_floating_point_v<T>) {
        return v / a;
    } else {
        using P = Promoted<T>;
        if (+a == 0)
            return v;
        if constexpr (std::is_signed_v<P>) {
            if (+a == -1)
                return subtract<T>(T(0), v);
        }
        return static_cast<T>(static_cast<P>(+v) / static_cast<P>(+a));
    }
}

template <class T>
constexpr T remainder(T v, T a)
{
    using P = Promoted<T>;
    if (+a == 0)
        return v;
    if constexpr (std::is_signed_v<P>) {
        if (+a == -1)
            return T(0);
    }
    return static_cast<T>(static_cast<P>(+v) % static_cast<P>(+a));
}

// Counts beyond the word are taken modulo 32, as the processor does.
template <class T>
constexpr T shiftLeft(T v, T a)
{
    return wrap<T>(static_cast<std::uint32_t>(+v) << (static_cast<std::uint32_t>(+a) & 31u));
}

template <class T>
constexpr T shiftRight(T v, T a)
{
    return static_cast<T>(+v >> (static_cast<std::uint32_t>(+a) & 31u));
}

} // namespace kelnum

template <class T>
class KelNum : public KelProbeObject {
public:
    KEL_DECLARE_CLASS_GLUE()

    // None of the constructors marks a change or fires.
    KelNum() : KelProbeObject(-1) { }
    KelNum(T v) : KelProbeObject(-1), fValue(v) { }
    // The stored field, not the other's getValue; probes are never copied.
    KelNum(const KelNum<T>& other) : KelProbeObject(-1), fValue(other.fValue) { }
    ~KelNum() override = default;

    // A new number through the root's allocation, a copy of source when given.
    static KelProbeObject* _kelCreateObject(const KelNum<T>* source)
    {
        return source ? new KelNum<T>(*source) : new KelNum<T>();
    }

    // A number of another class is ignored.
    void setEqualTo(const KelProbeObject& other) override
    {
        if (const auto* number = dynamic_cast<const KelNum<T>*>(&other))
            *this = *number;
    }
    KelData& getKelData(KelData& value) const override
    {
        value = getValue(nullptr);
        return value;
    }
    // A value that cannot be read as T passes the conversion's report on and
    // leaves the number as it was.
    void setKelData(const KelData& value) override
    {
        const T v = value;
        setValue(v, nullptr);
    }

    // The client is ignored: a plain number has one value for all.
    virtual const T& getValue(KelClient* client = nullptr) const
    {
        (void)client;
        return fValue;
    }
    // Stores and announces on every call, also when the value is unchanged.
    virtual void setValue(const T& value, KelClient* client = nullptr)
    {
        (void)client;
        fValue = value;
        markChange();
        fireProbes();
    }

    T operator=(T a) { return store(a); }
    T operator=(const KelNum<T>& other) { return store(static_cast<T>(other)); }

    T operator+=(T a) { return store(kelnum::add(read(), a)); }
    T operator-=(T a) { return store(kelnum::subtract(read(), a)); }
    T operator*=(T a) { return store(kelnum::multiply(read(), a)); }
    T operator/=(T a) { return store(kelnum::divide(read(), a)); }
    T operator++() { return store(kelnum::add(read(), T(1))); }
    T operator--() { return store(kelnum::subtract(read(), T(1))); }
    T operator++(int)
    {
        const T v = read();
        setValue(kelnum::add(v, T(1)), nullptr);
        return v;
    }
    T operator--(int)
    {
        const T v = read();
        setValue(kelnum::subtract(v, T(1)), nullptr);
        return v;
    }

    T operator%=(T a) requires std::integral<T> { return store(kelnum::remainder(read(), a)); }
    T operator^=(T a) requires std::integral<T> { return store(static_cast<T>(+read() ^ +a)); }
    T operator&=(T a) requires std::integral<T> { return store(static_cast<T>(+read() & +a)); }
    T operator|=(T a) requires std::integral<T> { return store(static_cast<T>(+read() | +a)); }
    T operator<<=(T a) requires std::integral<T> { return store(kelnum::shiftLeft(read(), a)); }
    T operator>>=(T a) requires std::integral<T> { return store(kelnum::shiftRight(read(), a)); }
    // A bool is complemented as the int it promotes to, as the built-in ~ does.
    T operator~() const requires std::integral<T>
    {
        using Word = std::conditional_t<std::is_same_v<T, bool>, int, T>;
        return static_cast<T>(~+static_cast<Word>(read()));
    }

    operator T() const { return read(); }
    bool operator!() const { return read() == T(0); }

private:
    T read() const { return getValue(nullptr); }
    // One setValue, then the value read back (for a per-client number, the
    // current client's).
    T store(T v)
    {
        setValue(v, nullptr);
        return read();
    }

    T fValue {};
};

// The instances, registered and instantiated once, in the core library.
#define KEL_NUM_TYPES(X)                                                                          \
    X(bool)                                                                                       \
    X(char)                                                                                       \
    X(unsigned char)                                                                              \
    X(short)                                                                                      \
    X(unsigned short)                                                                             \
    X(int)                                                                                        \
    X(unsigned int)                                                                               \
    X(long)                                                                                       \
    X(unsigned long)                                                                              \
    X(float)                                                                                      \
    X(double)

#define KEL_DECLARE_NUM_INSTANCE(type)                                                            \
    template <> KelRTMetaObject KelNum<type>::_kelMO;                                             \
    extern template class KelNum<type>;
KEL_NUM_TYPES(KEL_DECLARE_NUM_INSTANCE)
#undef KEL_DECLARE_NUM_INSTANCE
