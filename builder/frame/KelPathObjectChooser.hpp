// The path object chooser, a property object for choosing a member of a
// class along an object path in a tree of the project's elements, and
// KelPathProjectEl, the tree adapter at the root of that tree. What exists
// of their behaviour is the chooser's own wiring: a new selection is
// checked for validity, which enables "Add" in its views.
#pragma once

#include "window/projview.hpp"
#include "window/typeview.hpp"

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelFieldDescriptor;
class KelFunctionDescriptor;
class KelPathObjectChooser;

class KelPathProjectEl : public KelTypeTreeAdp {
public:
    KelPathProjectEl() = default;
    // The path list; no chooser: the one that holds the copy names itself.
    KelPathProjectEl(const KelPathProjectEl& other);
    ~KelPathProjectEl() override;
    KelPathProjectEl& operator=(const KelPathProjectEl& other);

    KEL_GET_SDO(KelPathProjectEl)
    KEL_SET_EQUALTO(KelPathProjectEl)

    virtual void nodeSelected(KelObject* currentObject, KelProjectElement* parentObject, long arrayIndex);
    virtual void nodeSuperSelected(KelObject* currentObject, KelProjectElement* parentObject, long arrayIndex);
    // The children of the chooser's root element; null while either is
    // missing.
    virtual KelObjectDataArray* getChildList();

    // The chooser holds this adapter by value, so the way back must not
    // keep it alive: the chooser gives back the count this handle takes
    // (see KelPathObjectChooser::start).
    KelRef<KelPathObjectChooser> fParentPathChooser;
    KelArray<KelProjectElement> fPathArray;
};

class KelPathObjectChooser : public KelPropertyObject {
public:
    // Every constructor alike: the arguments name what to look for, which
    // nothing reads yet.
    KelPathObjectChooser();
    explicit KelPathObjectChooser(const KelAtom& className);
    KelPathObjectChooser(const KelAtom& className, KelFieldDescriptor* field);
    KelPathObjectChooser(const KelAtom& className, KelFunctionDescriptor* function);
    // Signature, class name, validity, root and selection; the path list,
    // the filter, the current path and the rest start empty.
    KelPathObjectChooser(const KelPathObjectChooser& other);
    ~KelPathObjectChooser() override;
    KelPathObjectChooser& operator=(const KelPathObjectChooser& other);

    KEL_GET_SDO(KelPathObjectChooser)
    KEL_SET_EQUALTO(KelPathObjectChooser)

    // --- the chooser's operations, in this order
    virtual void filterForSignature();
    virtual void createMemberSignature();
    virtual void addMemberToList();
    // The selection's validity, from isProjectElementValidForSignamture;
    // without a selection it is false.
    virtual void computeIfSelectedIsValid();
    virtual void setFunctionSignature(void* functionSig);
    virtual void setFieldSignature(void* fieldSig);
    // Every element is valid: nothing filters by signature yet.
    virtual bool isProjectElementValidForSignamture(KelProjViewEl* element);

    void removeMemberFromList();
    void setClassName(const KelAtom& className);
    void addClassesToChooser(KelPrimitiveArray<KelAtomString>* classList);
    void setViewName(KelAtom viewName);
    KelString getCurrentPath();
    void setPathList(KelPrimitiveArray<KelString>* pathList);
    KelPrimitiveArray<KelString>* getPathList();

    KelString fSignature;
    KelAtomString fClassName;
    KelNum<bool> fSelectedItemIsValid { false };
    KelPathProjectEl fPathRoot;
    KelRef<KelProjViewEl> fSelectedElement;
    KelNum<bool> fFilterOnSignature { false };
    KelRef<KelPrimitiveArray<KelString>> fPathList;
    KelString fCurrentPath;
    KelPrimitiveArray<KelAtomString> fClassNameList;
    KelNum<bool> fShowPaneHandle { false };
    // The project-view node whose children form the top of the tree, and
    // a second node nothing reads; neither is in the class table.
    KelRef<KelProjViewEl> fRootElement;
    KelRef<KelProjViewEl> fSecondElement;

private:
    void start();
};
