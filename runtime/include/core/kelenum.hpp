// Enumerations. KelEnumeration is the observable base of every enumeration
// class of the other libraries, which hold the value; it fixes their common
// interface and answers the process-wide look-ups between an enumeration's
// numbers, tags and pretty tags. An enumeration is described to the framework
// by a registered meta-object whose own fields are its enumerators: a field's
// name is a tag, its "Pretty Name" the pretty tag and its "Value" the number.
// The plain value that a KelData of type 14 carries is KelEnum
// (enumvalue.hpp).
#pragma once

#include "atom.hpp"
#include "classglue.hpp"
#include "enumvalue.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"
#include "nslist.hpp"
#include "probeobj.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

class KelEnumeration : public KelProbeObject {
public:
    KEL_DECLARE_CLASS_GLUE()

    using PrettyTagListFunction = KelTypedSeq* (*)(const KelAtom& name);

    // The number and the source are the derived class's to keep.
    KelEnumeration() : KelProbeObject(-1) { }
    explicit KelEnumeration(int) : KelProbeObject(-1) { }
    KelEnumeration(const KelEnumeration&) : KelProbeObject(-1) { }
    ~KelEnumeration() override = default;

    // Copies nothing: marks a change when the source is another object.
    KelEnumeration& operator=(const KelEnumeration& other)
    {
        KelProbeObject::operator=(other);
        return *this;
    }

    static KelProbeObject* _kelCreateObject(const KelEnumeration* source);

    // An object of another class is ignored.
    void setEqualTo(const KelProbeObject& other) override;
    // Type 14: the enumeration's name and its number.
    KelData& getKelData(KelData& value) const override;
    void setKelData(const KelData& value) override;

    // The typed enumerations hold the value and override all but
    // getEnumName: an enumeration's name is the name its class is
    // registered under.
    virtual operator int() const;
    virtual KelAtom getEnumName() const;
    virtual void setEnumValue(int value);
    virtual KelAtom getValuePrettyTag() const;
    virtual KelAtom getValueTag() const;

    // --- look-ups by enumeration name
    // The registered meta-object of that name when it describes an
    // enumeration; null otherwise.
    static KelMetaObject* getEnumerationMO(const KelAtom& name);
    // The tags in field order, a new sequence of atoms that the caller owns
    // (empty for an enumeration without enumerators); null for a name that
    // is no enumeration.
    static KelTypedSeq* getEnumerationTags(const KelAtom& name);
    // From the application's "Enum Table", else the first library's that
    // has one for the name, else the installed function; null when none
    // has it. The sequence belongs to its table or to the function.
    static KelTypedSeq* getEnumerationPrettyTags(const KelAtom& name);
    // The first enumerator in field order with that number; the nil atom
    // when none has it.
    static KelAtom getEnumerationTag(const KelAtom& name, int value, bool pretty);
    // The number of the first enumerator with that tag; kNoValue when none
    // has it.
    static int getEnumerationValue(const KelAtom& name, const KelAtom& tag, bool pretty);
    static void setEnumPrettyTagListFunction(PrettyTagListFunction function) { fPrettyTagListFunction = function; }
    static PrettyTagListFunction getEnumPrettyTagListFunction() { return fPrettyTagListFunction; }
    // The per-client value list of enumeration values, untyped: a
    // KelEnumerationNSList, made on the first call and kept until the
    // library unloads.
    static void* getNSStorage();

    static constexpr int kNoValue = -32767;

private:
    static PrettyTagListFunction fPrettyTagListFunction;
};

// The clients' values of enumeration objects, keyed by (object, client). A
// value is an object of the owner's own class, so that a typed enumeration
// keeps its number; it stays at its address until its entry is removed.
class KelEnumerationNSList : public KelNSListBase {
public:
    KelEnumerationNSList() { joinRegistry(); }
    ~KelEnumerationNSList() override;

    // The value of (object, client), a copy of the object when absent; a null
    // client is the current one.
    KelEnumeration* valueFor(KelEnumeration* object, KelClient* client);
    // Creates nothing.
    bool hasValue(const KelEnumeration* object, KelClient* client) const;
    void removeClient(KelClient* client) override;
    bool removeKey(KelNSKey& key) override;

protected:
    void removeAllKeysOf(void* object) override;

private:
    using Map = std::unordered_map<KelNSKey, std::unique_ptr<KelEnumeration>, KelNSKeyHash>;
    Map fMap;
};
