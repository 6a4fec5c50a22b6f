// KelEnumT<E>: an observable value of the C++ enumeration E, as fields,
// parameters and results carry it. Each instance is registered as the
// enumeration class of E's name (a meta-object of kind enumeration whose
// fields are the enumerators), so that a call by number builds one from an
// enumeration value, and "KelEnumT<Name>" names the same class.
//
//   header: KEL_DECLARE_ENUM_T(KelFooKind)
//   unit:   KEL_IMPLEMENT_ENUM_T(KelFooKind, "KelFooKind", KEL_OBJECT)
#pragma once

#include <kelenum.hpp>
#include <objectglue.hpp>

template <class E>
class KelEnumT : public KelEnumeration {
public:
    KelEnumT() = default;
    KelEnumT(E value) : fValue(value) { }
    KelEnumT(const KelEnumT& other) : KelEnumeration(other), fValue(other.getValue(nullptr)) { }
    ~KelEnumT() override = default;

    // Stores and fires.
    KelEnumT& operator=(const KelEnumT& other)
    {
        setValue(other.getValue(nullptr), nullptr);
        return *this;
    }
    KelEnumT& operator=(E value)
    {
        setValue(value, nullptr);
        return *this;
    }

    KEL_GET_SDO(KelEnumT)
    KEL_SET_EQUALTO(KelEnumT)

    operator E() const { return getValue(nullptr); }
    operator int() const override { return static_cast<int>(getValue(nullptr)); }
    // Stores without firing, as an enumeration is set from a value.
    void setEnumValue(int value) override { fValue = static_cast<E>(value); }

    virtual const E& getValue(KelClient* client = nullptr) const
    {
        (void)client;
        return fValue;
    }
    virtual void setValue(const E& value, KelClient* client = nullptr)
    {
        (void)client;
        fValue = value;
        markChange();
        fireProbes();
    }

private:
    E fValue {};
};

// Declares the members that KEL_IMPLEMENT_ENUM_T defines for E.
#define KEL_DECLARE_ENUM_T(E)                                                                     \
    template <>                                                                                   \
    KelRTMetaObject KelEnumT<E>::_kelMO;                                                          \
    template <>                                                                                   \
    void* KelEnumT<E>::_kelFit();                                                                 \
    template <>                                                                                   \
    void* KelEnumT<E>::_kelFnt();                                                                 \
    template <>                                                                                   \
    KelProbeObject* KelEnumT<E>::_kelCreateObject(const KelEnumT<E>* prototype);                  \
    template <>                                                                                   \
    KelMetaObject* KelEnumT<E>::kelGetMetaObject() const;
