// KelDataObject: an observable holder of one value of any type. A field that
// may hold any kind of value is a data object, and setting it notifies the
// probes on it like any other framework object. It is the base of the signal
// class and of the per-client data object.
#pragma once

#include "atom.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"
#include "probeobj.hpp"

class KelEnum;

class KelDataObject : public KelProbeObject {
    // Registered with the core's primitive classes, in their load order.
    KEL_DECLARE_CLASS_GLUE()

    KelDataObject() = default;
    // A copy of the value (its duplicate hook runs).
    explicit KelDataObject(const KelData& value);
    // A copy of the source's value; probes are never copied.
    KelDataObject(const KelDataObject& other);
    // Releases the value.
    ~KelDataObject() override;

    // --- the probe-object protocol
    // Copies the value of another data object; an object of any other class
    // is ignored.
    void setEqualTo(const KelProbeObject& other) override;
    void setKelData(const KelData& value) override;
    // Readers and writers all go through these two, so that the per-client
    // subclass answers with the current client's value. This class ignores
    // the client.
    virtual const KelData& getValue(KelClient* client = nullptr) const;
    // Stores a reference to another data object as a copy of its value;
    // marks the change and fires the probes even when the value is the one
    // already held.
    virtual void setValue(const KelData& value, KelClient* client = nullptr);

    // The create function of the class: a new heap object, a copy of the
    // prototype or void without one; null when memory runs out.
    static KelDataObject* _kelCreateObject(const KelDataObject* prototype);

    KelDataObject& operator=(const KelData& value)
    {
        setValue(value, nullptr);
        return *this;
    }
    KelDataObject& operator=(const KelDataObject& other)
    {
        setValue(other.getValue(nullptr), nullptr);
        return *this;
    }

    // Leaves the value void, without marking a change or firing probes.
    void invalidate();

    // --- reading, each through getValue
    operator const KelData&() const { return getValue(nullptr); }
    // Word 0 of the value as a pointer, whatever its type.
    void* getPtr() const;
    operator char() const { return getValue(nullptr); }
    operator unsigned char() const { return getValue(nullptr); }
    operator short() const { return getValue(nullptr); }
    operator unsigned short() const { return getValue(nullptr); }
    operator bool() const { return getValue(nullptr); }
    operator int() const { return getValue(nullptr); }
    operator unsigned int() const { return getValue(nullptr); }
    operator long() const { return getValue(nullptr); }
    operator unsigned long() const { return getValue(nullptr); }
    operator float() const { return getValue(nullptr); }
    operator double() const { return getValue(nullptr); }
    operator KelProbeObject*() const { return getValue(nullptr); }
    operator KelAtom() const;
    operator KelColor() const;
    // The value's text.
    operator KelString() const;
    operator KelAtomString() const;
    // The value converted to an enumeration value, as a table holds one.
    operator KelEnum() const;

private:
    KelData fValue;
};
