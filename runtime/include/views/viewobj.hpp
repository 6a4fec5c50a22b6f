// KelViewObj: a named entry for a view description of a class, which opens
// that view for editing inside a new frame, in rearrange mode.
#pragma once

#include <atom.hpp>
#include <object.hpp>
#include <viewsglue.hpp>

class KelShell;

class KelViewObj : public KelObject {
public:
    KelViewObj() = default;
    KelViewObj(const KelAtom& viewName, const KelAtom& className, void* environment);
    // Both names and the environment; never the shell.
    KelViewObj(const KelViewObj& other);
    // The same, under a compressor on the target, which keeps its shell.
    KelViewObj& operator=(const KelViewObj& other);

    KEL_GET_SDO(KelViewObj)
    KEL_SET_EQUALTO(KelViewObj)

    // --- the operations after the object's, in this order
    // Nothing here; the builder's entry hears its frame close.
    virtual void viewClosing() { }
    virtual void setShell(KelShell* shell) { fShell = shell; }

    // A new frame holding the class's view of the entry's name, laid out
    // once and sized from the description's shell; null (nothing opened)
    // when the class, the description, its tables or its view are missing.
    KelShell* callEdit();

    KelShell* getShell() const { return fShell; }
    // The class whose view the entry opens; getClassName() is the entry's own.
    const KelAtom& getEditedClassName() const { return fClassName; }
    const KelAtom& getViewName() const { return fViewName; }
    void* getEnvironment() const { return fEnvironment; }

private:
    KelAtom fClassName;
    KelAtom fViewName;
    void* fEnvironment { nullptr };
    // The frame callEdit opened last; not owned.
    KelShell* fShell { nullptr };
};
