// KelParameterDescriptor: one parameter of a function, or its return type, as
// class descriptions record it (type name, how it is passed, name, default
// value). It prints itself as a C++ declaration and as the mangled code that
// class tables store, and reads itself back from that code and from the
// "paramNames" and "paramInits" texts of a function.
#pragma once

#include "atom.hpp"
#include "string.hpp"

// How a parameter is passed. The numbers are the positions of the codes in the
// mangled form, which class tables store.
enum KelIndirectionType : int {
    kelByValue = 0,                 // T
    kelPointer = 1,                 // T*
    kelConstPointer = 2,            // const T*
    kelPointerConst = 3,            // T* const
    kelConstPointerConst = 4,       // const T* const
    kelReference = 5,               // T&
    kelConstReference = 6,          // const T&
    kelReferenceConst = 7,          // T& const
    kelConstReferenceConst = 8,     // const T& const
    kelRefReference = 9,            // KelRef<T>&
    kelConstRefReference = 10,      // const KelRef<T>&
    kelRefReferenceConst = 11,      // KelRef<T>& const
    kelConstRefReferenceConst = 12, // const KelRef<T>& const
};
inline constexpr int kelIndirectionTypeCount = 13;

class KelParameterDescriptor {
public:
    // A "void" passed by value, without name or default value.
    KelParameterDescriptor();
    // Spaces around the default value are dropped.
    KelParameterDescriptor(const KelAtom& type, KelIndirectionType indirection, const KelAtom& name,
                           const KelString& defaultValue);
    KelParameterDescriptor(const KelParameterDescriptor& other);
    KelParameterDescriptor& operator=(const KelParameterDescriptor& other);
    virtual ~KelParameterDescriptor();

    // Type and indirection; the name and the default value do not count.
    bool operator==(const KelParameterDescriptor& other) const
    {
        return fType == other.fType && fIndirection == other.fIndirection;
    }
    bool operator!=(const KelParameterDescriptor& other) const { return !(*this == other); }
    bool typeEqual(const KelParameterDescriptor& other) const { return fType == other.fType; }

    // Pointers include the counted references (9 to 12).
    bool getIsPointer() const;
    bool getIsReference() const;
    bool getIsConst() const;

    const KelAtom& getType() const { return fType; }
    void setType(const KelAtom& type) { fType = type; }
    const KelAtom& getName() const { return fName; }
    void setName(const KelAtom& name) { fName = name; }
    const KelString& getDefaultValue() const { return fDefaultValue; }
    void setDefaultValue(const KelString& value);
    KelIndirectionType getIndirection() const { return fIndirection; }
    void setIndirection(KelIndirectionType indirection) { fIndirection = indirection; }

    // Appends the declaration ("const KelString& s", "int n = 1") and answers
    // out. Strips leading spaces off this parameter's default value.
    KelString& getParameterString(KelString& out, bool withName, bool withDefault);
    // Appends the mangled code of the type and its indirection.
    void getMangledParameterTypeString(KelString& out) const;
    // Reads the type from code and the name and default value from the next
    // "@"-separated segments of names and inits, moving each pointer past what
    // it used. True when anything was read.
    bool setFromMangleInfo(char*& code, const char*& names, const char*& inits);

private:
    // As setFromMangleInfo; typeRead tells whether code gave a type.
    bool readMangleInfo(char*& code, const char*& names, const char*& inits, bool& typeRead);

    friend class KelSignatureDescriptor;

    KelAtom fType;
    KelAtom fName;
    KelString fDefaultValue;
    KelIndirectionType fIndirection { kelByValue };
};
