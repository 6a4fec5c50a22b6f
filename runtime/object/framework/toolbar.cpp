// The toolbar object: its styles, its dock bar, showing through the views
// library's hook, and the class glue.
#include <toolbar.hpp>

#include <objectregister.hpp>

#include <array>

namespace {

// Keeps a toolbar's docking settings and turns them into the style bits and the dock bar number
// that a view needs. A change of the show state runs from showStateChanged through showToolbar to
// the static hook fShowToolbarFunc, which all toolbar objects share. Until a views library
// installs its own function, the hook holds this empty one, so showing a bar without views does
// nothing. Copying and assignment both go through copyDocking, which carries over the docking but
// not the names or the show state.
void noToolbar(KelToolbarObject*, bool, bool) { }

// The class library's dock bars by side: top, bottom, left, right.
constexpr std::array<unsigned int, 4> kDockBarIds { 0xE81B, 0xE81E, 0xE81C, 0xE81D };

} // namespace

// Constant initialisation makes the hook usable before any dynamic initialiser runs, and a
// function installed by such an initialiser is not overwritten later.
constinit KelHookSlot<void (*)(KelToolbarObject*, bool, bool)> KelToolbarObject::fShowToolbarFunc { &noToolbar };

KelToolbarObject::KelToolbarObject() = default;

KelToolbarObject::KelToolbarObject(KelObject* object, const KelAtom& dockViewName)
    : fObject(object), fDockViewName(dockViewName)
{
}

// The copy starts without a toolbar name and does not take over the dock view name either.
KelToolbarObject::KelToolbarObject(const KelToolbarObject& other) : KelObject(other), fToolbarName("")
{
    copyDocking(other);
}

KelToolbarObject::~KelToolbarObject()
{
    disconnect(true, true);
}

KelToolbarObject& KelToolbarObject::operator=(const KelToolbarObject& other)
{
    // Lives until the return, so it spans both the base assignment and the copying of the docking
    // members.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        copyDocking(other);
    }
    return *this;
}

// The casts read the plain value out of each number object, so the assignment sets a value and
// does not copy one KelNum onto another. fDockID and fDockManager are not in the field table below
// and are assigned directly. A new docking member has to be added here to reach copies.
void KelToolbarObject::copyDocking(const KelToolbarObject& other)
{
    fObject = other.fObject;
    fX = static_cast<long>(other.fX);
    fY = static_cast<long>(other.fY);
    fIsVertical = static_cast<bool>(other.fIsVertical);
    fAlignStyle = static_cast<unsigned long>(other.fAlignStyle);
    fBorderStyle = static_cast<unsigned long>(other.fBorderStyle);
    fSizeStyle = static_cast<unsigned long>(other.fSizeStyle);
    fFloat = static_cast<bool>(other.fFloat);
    fIsMultiFloat = static_cast<bool>(other.fIsMultiFloat);
    fDockID = other.fDockID;
    fDockManager = other.fDockManager;
}

unsigned long KelToolbarObject::getDockStyle() const
{
    // The parts are joined by OR, so a bit set in one part cannot be cleared by another.
    return fAlignStyle | fBorderStyle | fSizeStyle | getMultiFloatStyle();
}

unsigned int KelToolbarObject::getControlBarID() const
{
    // Side 2 gives 0xE81C, the left bar, while -1 or 4 falls back to 0xE81B, the top bar. The sign
    // is tested before the cast, which would turn -1 into a huge index.
    if (fDockSide < 0 || fDockSide >= static_cast<int>(kDockBarIds.size()))
        return kDockBarIds[0];
    return kDockBarIds[static_cast<std::size_t>(fDockSide)];
}

void KelToolbarObject::showToolbar(bool show, bool flag)
{
    fShowToolbarFunc(this, show, flag);
}

void KelToolbarObject::showStateChanged(KelNum<bool>& state)
{
    // The state is only read here, although the function table's signature passes it by reference.
    showToolbar(state, false);
}

// ==== class glue: what the bar shows, where and how it docks; the show
// state as the one function

KEL_BND()

KEL_FNOFT_H(KelToolbarObject)
KEL_FNOFT_V(KelToolbarObject, void, (KelNum<bool>&), 0)
KEL_FNOFT_T(KelToolbarObject)
KEL_FNOFT_E(KelToolbarObject, showStateChanged, kelAdapter)
KEL_FNOFT_ET(KelToolbarObject)
KEL_FNOPT_H(KelToolbarObject, KelObject, 1)
KEL_FNOPT_E(KelToolbarObject, 0)
KEL_FNOPT_T(KelToolbarObject)
KEL_FIOFT_H(KelToolbarObject)
KEL_FIOFT_V(KelToolbarObject, KelRef<KelObject>, 0)
KEL_FIOFT_V(KelToolbarObject, KelNum<long>, 1)
KEL_FIOFT_V(KelToolbarObject, KelNum<long>, 2)
KEL_FIOFT_V(KelToolbarObject, KelNum<bool>, 3)
KEL_FIOFT_V(KelToolbarObject, KelNum<unsigned long>, 4)
KEL_FIOFT_V(KelToolbarObject, KelNum<unsigned long>, 5)
KEL_FIOFT_V(KelToolbarObject, KelNum<unsigned long>, 6)
KEL_FIOFT_V(KelToolbarObject, KelNum<bool>, 7)
KEL_FIOFT_V(KelToolbarObject, KelNum<bool>, 8)
KEL_FIOFT_V(KelToolbarObject, KelAtomString, 9)
KEL_FIOFT_V(KelToolbarObject, KelString, 10)
KEL_FIOFT_V(KelToolbarObject, KelNum<bool>, 11)
KEL_FIOFT_T(KelToolbarObject)
KEL_FIOFT_E(KelToolbarObject, fObject)
KEL_FIOFT_E(KelToolbarObject, fX)
KEL_FIOFT_E(KelToolbarObject, fY)
KEL_FIOFT_E(KelToolbarObject, fIsVertical)
KEL_FIOFT_E(KelToolbarObject, fAlignStyle)
KEL_FIOFT_E(KelToolbarObject, fBorderStyle)
KEL_FIOFT_E(KelToolbarObject, fSizeStyle)
KEL_FIOFT_E(KelToolbarObject, fFloat)
KEL_FIOFT_E(KelToolbarObject, fIsMultiFloat)
KEL_FIOFT_E(KelToolbarObject, fDockViewName)
KEL_FIOFT_E(KelToolbarObject, fToolbarName)
KEL_FIOFT_E(KelToolbarObject, fShowToolbar)
KEL_FIOFT_ET(KelToolbarObject)
KEL_FIOPT_H(KelToolbarObject, KelObject, 12)
KEL_FIOPT_E(KelToolbarObject, 0, 0)
KEL_FIOPT_E(KelToolbarObject, 1, 0)
KEL_FIOPT_E(KelToolbarObject, 2, 0)
KEL_FIOPT_E(KelToolbarObject, 3, 0)
KEL_FIOPT_E(KelToolbarObject, 4, 0)
KEL_FIOPT_E(KelToolbarObject, 5, 0)
KEL_FIOPT_E(KelToolbarObject, 6, 0)
KEL_FIOPT_E(KelToolbarObject, 7, 0)
KEL_FIOPT_E(KelToolbarObject, 8, 0)
KEL_FIOPT_E(KelToolbarObject, 9, 0)
KEL_FIOPT_E(KelToolbarObject, 10, 0)
KEL_FIOPT_E(KelToolbarObject, 11, 0)
KEL_FIOPT_T(KelToolbarObject)

KEL_CTC(KelToolbarObject, 0, KEL_OBJECT)
KEL_CREATE(KelToolbarObject)
KEL_GET_MO(KelToolbarObject)
