// KelEnumT<E>: an observable value of the C++ enumeration E, as fields,
// parameters and results carry it. Each instance is registered as the
// enumeration class of E's name (a meta-object of kind enumeration whose
// fields are the enumerators), so that a call by number builds one from an
// enumeration value, and "KelEnumT<Name>" names the same class.
//
//   header: KEL_DECLARE_ENUM_T(KelFooKind)
//   unit:   KEL_IMPLEMENT_ENUM_T(KelFooKind, "KelFooKind", KEL_OBJECT)
#pragma once

#include <fielddesc.hpp>
#include <kelconst.hpp>
#include <kelenum.hpp>
#include <objectglue.hpp>

template <class E>
class KelEnumT : public KelEnumeration {
public:
    KelEnumT() = default;
    KelEnumT(int value) : fValue(static_cast<E>(value)) { }
    KelEnumT(E value) : fValue(value) { }
    // A fresh probe-object part: listeners and probe ID stay with the source.
    KelEnumT(const KelEnumT& other) : KelEnumeration(other), fValue(other.fValue) { }
    ~KelEnumT() override = default;

    // Each stores through setValue, so it marks a change and fires, and
    // answers the value read back. No test for self-assignment: re-assigning
    // fires as well.
    E operator=(const KelEnumT& other)
    {
        setValue(static_cast<E>(other), nullptr);
        return getValue(nullptr);
    }
    E operator=(int value)
    {
        setValue(static_cast<E>(value), nullptr);
        return getValue(nullptr);
    }
    E operator=(E value)
    {
        setValue(value, nullptr);
        return getValue(nullptr);
    }

    KEL_GET_SDO(KelEnumT)

    // Any enumerated value gives its number; an object of another kind is
    // ignored.
    void setEqualTo(const KelProbeObject& other) override
    {
        if (const auto* same = dynamic_cast<const KelEnumT*>(&other))
            operator=(*same);
        else if (const auto* value = dynamic_cast<const KelEnumeration*>(&other))
            operator=(static_cast<int>(*value));
    }

    operator E() const { return getValue(nullptr); }
    operator int() const override { return static_cast<int>(getValue(nullptr)); }
    // A value set from its value form announces itself like any other.
    void setEnumValue(int value) override { setValue(static_cast<E>(value), nullptr); }
    KelAtom getValueTag() const override { return findTag(false); }
    KelAtom getValuePrettyTag() const override { return findTag(true); }

    virtual const E& getValue(KelClient* client = nullptr) const
    {
        (void)client;
        return fValue;
    }
    // Fires also when the value does not change: a listener asked to be
    // told of every store.
    virtual void setValue(const E& value, KelClient* client = nullptr)
    {
        (void)client;
        fValue = value;
        markChange();
        fireProbes();
    }

private:
    // The enumeration's own fields are its values, in description order; the
    // first whose number is the current one names it. Nothing is cached: a
    // reloaded description is read afresh.
    KelAtom findTag(bool pretty) const
    {
        KelMetaObject* meta = kelGetMetaObject();
        if (!meta)
            return kelInvalidEnumValue;
        const int current = static_cast<int>(getValue(nullptr));
        for (KelFieldDescriptor field(meta, meta->getFieldBaseIndex()); field; field++) {
            if (static_cast<int>(field.getValue()) == current)
                return pretty ? field.getPrettyName() : field.getName();
        }
        return kelInvalidEnumValue;
    }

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
