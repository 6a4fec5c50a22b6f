// The path object chooser and the tree adapter at its root: construction,
// the copies, the operations that exist as entry points, and their glue.
#include "frame/KelPathObjectChooser.hpp"

#include "glue/builderregister.hpp"

#include <probeobj.hpp>

namespace {

const KelAtom kConnectionGroup("Connection Group");

} // namespace

// ==== the tree adapter

KelPathProjectEl::KelPathProjectEl(const KelPathProjectEl& other) : KelTypeTreeAdp(other), fPathArray(other.fPathArray)
{
}

KelPathProjectEl::~KelPathProjectEl() = default;

KelPathProjectEl& KelPathProjectEl::operator=(const KelPathProjectEl& other)
{
    if (this == &other)
        return *this;
    KelTypeTreeAdp::operator=(other);
    fPathArray = other.fPathArray;
    return *this;
}

void KelPathProjectEl::nodeSelected(KelObject*, KelProjectElement*, long) { }

void KelPathProjectEl::nodeSuperSelected(KelObject*, KelProjectElement*, long) { }

KelObjectDataArray* KelPathProjectEl::getChildList()
{
    if (!fParentPathChooser || !fParentPathChooser->fRootElement)
        return nullptr;
    return &fParentPathChooser->fRootElement->getChildList();
}

// ==== the chooser

KelPathObjectChooser::KelPathObjectChooser()
{
    start();
}

KelPathObjectChooser::KelPathObjectChooser(const KelAtom&)
{
    start();
}

KelPathObjectChooser::KelPathObjectChooser(const KelAtom&, KelFieldDescriptor*)
{
    start();
}

KelPathObjectChooser::KelPathObjectChooser(const KelAtom&, KelFunctionDescriptor*)
{
    start();
}

KelPathObjectChooser::KelPathObjectChooser(const KelPathObjectChooser& other)
    : KelPropertyObject(other), fSignature(other.fSignature), fClassName(other.fClassName),
      fSelectedItemIsValid(other.fSelectedItemIsValid), fPathRoot(other.fPathRoot),
      fSelectedElement(other.fSelectedElement)
{
    start();
}

KelPathObjectChooser::~KelPathObjectChooser()
{
    disconnect(true, true);
    // The way back lets go of a chooser already going: the count it
    // releases must not reach the last one, which would delete it again.
    if (!isInline())
        setRefCount(2);
    fPathRoot.fParentPathChooser = nullptr;
}

KelPathObjectChooser& KelPathObjectChooser::operator=(const KelPathObjectChooser& other)
{
    if (this == &other)
        return *this;
    KelPropertyObject::operator=(other);
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    fSignature = other.fSignature;
    fClassName = other.fClassName;
    fSelectedItemIsValid = other.fSelectedItemIsValid;
    // The adapter's assignment keeps its way back to this chooser.
    fPathRoot = other.fPathRoot;
    fSelectedElement = other.fSelectedElement;
    return *this;
}

void KelPathObjectChooser::start()
{
    // The root adapter's way back is counted like any handle (an inline
    // chooser is not counted); its count is given back at once, so that
    // only the chooser's outside holders keep it.
    fPathRoot.fParentPathChooser = this;
    if (!isInline())
        setRefCount(getRefCount() - 1);
    connect(kConnectionGroup);
}

void KelPathObjectChooser::filterForSignature() { }

void KelPathObjectChooser::createMemberSignature() { }

void KelPathObjectChooser::addMemberToList() { }

void KelPathObjectChooser::computeIfSelectedIsValid()
{
    // Without a selection there is nothing to add.
    KelProjViewEl* selected = fSelectedElement;
    fSelectedItemIsValid = selected && isProjectElementValidForSignamture(selected);
}

void KelPathObjectChooser::setFunctionSignature(void*) { }

void KelPathObjectChooser::setFieldSignature(void*) { }

bool KelPathObjectChooser::isProjectElementValidForSignamture(KelProjViewEl*)
{
    return true;
}

void KelPathObjectChooser::removeMemberFromList() { }

void KelPathObjectChooser::setClassName(const KelAtom&) { }

void KelPathObjectChooser::addClassesToChooser(KelPrimitiveArray<KelAtomString>*) { }

void KelPathObjectChooser::setViewName(KelAtom) { }

KelString KelPathObjectChooser::getCurrentPath()
{
    return fCurrentPath;
}

void KelPathObjectChooser::setPathList(KelPrimitiveArray<KelString>* pathList)
{
    fPathList = pathList;
}

KelPrimitiveArray<KelString>* KelPathObjectChooser::getPathList()
{
    return fPathList;
}

// ==== glue

KEL_FNOFT_H(KelPathProjectEl)
KEL_FNOFT_V(KelPathProjectEl, void, (KelObject*, KelProjectElement*, long), 0)
KEL_FNOFT_V(KelPathProjectEl, void, (KelObject*, KelProjectElement*, long), 1)
KEL_FNOFT_V(KelPathProjectEl, KelObjectDataArray*, (), 2)
KEL_FNOFT_T(KelPathProjectEl)
KEL_FNOFT_E(KelPathProjectEl, nodeSelected, kelAdapter)
KEL_FNOFT_E(KelPathProjectEl, nodeSuperSelected, kelAdapter)
KEL_FNOFT_E(KelPathProjectEl, getChildList, kelAdapter)
KEL_FNOFT_ET(KelPathProjectEl)
KEL_FNOPT_H(KelPathProjectEl, KelTypeTreeAdp, 3)
KEL_FNOPT_E(KelPathProjectEl, 0)
KEL_FNOPT_E(KelPathProjectEl, 1)
KEL_FNOPT_E(KelPathProjectEl, 2)
KEL_FNOPT_T(KelPathProjectEl)
KEL_FIOFT_H(KelPathProjectEl)
KEL_FIOFT_V(KelPathProjectEl, KelRef<KelPathObjectChooser>, 0)
KEL_FIOFT_V(KelPathProjectEl, KelArray<KelProjectElement>, 1)
KEL_FIOFT_T(KelPathProjectEl)
KEL_FIOFT_E(KelPathProjectEl, fParentPathChooser)
KEL_FIOFT_E(KelPathProjectEl, fPathArray)
KEL_FIOFT_ET(KelPathProjectEl)
KEL_FIOPT_H(KelPathProjectEl, KelTypeTreeAdp, 2)
KEL_FIOPT_E(KelPathProjectEl, 0, 0)
KEL_FIOPT_E(KelPathProjectEl, 1, 0)
KEL_FIOPT_T(KelPathProjectEl)
KEL_CTC(KelPathProjectEl, 0, KEL_BUILDER)
KEL_CREATE(KelPathProjectEl)
KEL_GET_MO(KelPathProjectEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelPathProjectEl)

KEL_FNOFT_H(KelPathObjectChooser)
KEL_FNOFT_V(KelPathObjectChooser, void, (), 0)
KEL_FNOFT_V(KelPathObjectChooser, void, (), 1)
KEL_FNOFT_V(KelPathObjectChooser, void, (), 2)
KEL_FNOFT_V(KelPathObjectChooser, void, (), 3)
KEL_FNOFT_V(KelPathObjectChooser, void, (), 4)
KEL_FNOFT_V(KelPathObjectChooser, void, (void*), 5)
KEL_FNOFT_V(KelPathObjectChooser, void, (void*), 6)
KEL_FNOFT_V(KelPathObjectChooser, void, (const KelAtom&), 7)
KEL_FNOFT_V(KelPathObjectChooser, void, (KelPrimitiveArray<KelAtomString>*), 8)
KEL_FNOFT_V(KelPathObjectChooser, void, (KelAtom), 9)
KEL_FNOFT_V(KelPathObjectChooser, KelString, (), 10)
KEL_FNOFT_V(KelPathObjectChooser, void, (KelPrimitiveArray<KelString>*), 11)
KEL_FNOFT_V(KelPathObjectChooser, KelPrimitiveArray<KelString>*, (), 12)
KEL_FNOFT_T(KelPathObjectChooser)
KEL_FNOFT_E(KelPathObjectChooser, filterForSignature, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, createMemberSignature, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, addMemberToList, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, removeMemberFromList, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, computeIfSelectedIsValid, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, setFunctionSignature, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, setFieldSignature, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, setClassName, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, addClassesToChooser, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, setViewName, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, getCurrentPath, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, setPathList, kelAdapter)
KEL_FNOFT_E(KelPathObjectChooser, getPathList, kelAdapter)
KEL_FNOFT_ET(KelPathObjectChooser)
KEL_FNOPT_H(KelPathObjectChooser, KelPropertyObject, 13)
KEL_FNOPT_E(KelPathObjectChooser, 0)
KEL_FNOPT_E(KelPathObjectChooser, 1)
KEL_FNOPT_E(KelPathObjectChooser, 2)
KEL_FNOPT_E(KelPathObjectChooser, 3)
KEL_FNOPT_E(KelPathObjectChooser, 4)
KEL_FNOPT_E(KelPathObjectChooser, 5)
KEL_FNOPT_E(KelPathObjectChooser, 6)
KEL_FNOPT_E(KelPathObjectChooser, 7)
KEL_FNOPT_E(KelPathObjectChooser, 8)
KEL_FNOPT_E(KelPathObjectChooser, 9)
KEL_FNOPT_E(KelPathObjectChooser, 10)
KEL_FNOPT_E(KelPathObjectChooser, 11)
KEL_FNOPT_E(KelPathObjectChooser, 12)
KEL_FNOPT_T(KelPathObjectChooser)
KEL_FIOFT_H(KelPathObjectChooser)
KEL_FIOFT_V(KelPathObjectChooser, KelString, 0)
KEL_FIOFT_V(KelPathObjectChooser, KelAtomString, 1)
KEL_FIOFT_V(KelPathObjectChooser, KelNum<bool>, 2)
KEL_FIOFT_V(KelPathObjectChooser, KelPathProjectEl, 3)
KEL_FIOFT_V(KelPathObjectChooser, KelRef<KelProjViewEl>, 4)
KEL_FIOFT_V(KelPathObjectChooser, KelNum<bool>, 5)
KEL_FIOFT_V(KelPathObjectChooser, KelRef<KelPrimitiveArray<KelString>>, 6)
KEL_FIOFT_V(KelPathObjectChooser, KelString, 7)
KEL_FIOFT_V(KelPathObjectChooser, KelPrimitiveArray<KelAtomString>, 8)
KEL_FIOFT_V(KelPathObjectChooser, KelNum<bool>, 9)
KEL_FIOFT_T(KelPathObjectChooser)
KEL_FIOFT_E(KelPathObjectChooser, fSignature)
KEL_FIOFT_E(KelPathObjectChooser, fClassName)
KEL_FIOFT_E(KelPathObjectChooser, fSelectedItemIsValid)
KEL_FIOFT_E(KelPathObjectChooser, fPathRoot)
KEL_FIOFT_E(KelPathObjectChooser, fSelectedElement)
KEL_FIOFT_E(KelPathObjectChooser, fFilterOnSignature)
KEL_FIOFT_E(KelPathObjectChooser, fPathList)
KEL_FIOFT_E(KelPathObjectChooser, fCurrentPath)
KEL_FIOFT_E(KelPathObjectChooser, fClassNameList)
KEL_FIOFT_E(KelPathObjectChooser, fShowPaneHandle)
KEL_FIOFT_ET(KelPathObjectChooser)
KEL_FIOPT_H(KelPathObjectChooser, KelPropertyObject, 10)
KEL_FIOPT_E(KelPathObjectChooser, 0, 0)
KEL_FIOPT_E(KelPathObjectChooser, 1, 0)
KEL_FIOPT_E(KelPathObjectChooser, 2, 0)
KEL_FIOPT_E(KelPathObjectChooser, 3, 0)
KEL_FIOPT_E(KelPathObjectChooser, 4, 0)
KEL_FIOPT_E(KelPathObjectChooser, 5, 0)
KEL_FIOPT_E(KelPathObjectChooser, 6, 0)
KEL_FIOPT_E(KelPathObjectChooser, 7, 0)
KEL_FIOPT_E(KelPathObjectChooser, 8, 0)
KEL_FIOPT_E(KelPathObjectChooser, 9, 0)
KEL_FIOPT_T(KelPathObjectChooser)
KEL_CTC(KelPathObjectChooser, 0, KEL_BUILDER)
KEL_CREATE(KelPathObjectChooser)
KEL_GET_MO(KelPathObjectChooser)
KEL_BUILDER_FORCE_INSTANTIATE(KelPathObjectChooser)
