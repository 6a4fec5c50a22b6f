// KelToolbarObject: one toolbar of an application as a plain object: whose
// view it shows and under which dock view name, where and how it docks,
// whether it floats and whether it is shown. The framework keeps its
// toolbars in the toolbar tool's list; the views library's dock manager
// builds a bar from each, reading the style words and the dock bar's id
// computed here, and shows and hides it through a hook it installs.
#pragma once

#include <atom.hpp>
#include <atomstring.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>

class KelToolbarObject : public KelObject {
public:
    KelToolbarObject();
    KelToolbarObject(KelObject* object, const KelAtom& dockViewName);
    // The docking state; the dock view name and the toolbar's name start
    // empty and the show state at its default.
    KelToolbarObject(const KelToolbarObject& other);
    ~KelToolbarObject() override;
    // The docking state; the target keeps its names and show state.
    KelToolbarObject& operator=(const KelToolbarObject& other);

    KEL_GET_SDO(KelToolbarObject)
    KEL_SET_EQUALTO(KelToolbarObject)

    // The class library's control-bar style bits.
    static constexpr unsigned long kMultiFloatStyle = 0x40;

    unsigned long getDockStyle() const;
    unsigned long getBorderStyle() const { return fBorderStyle; }
    unsigned long getAlignStyle() const { return fAlignStyle; }
    unsigned long getMultiFloatStyle() const { return fIsMultiFloat ? kMultiFloatStyle : 0; }
    unsigned long getEnableDockingStyle() const { return getAlignStyle() | getMultiFloatStyle(); }
    // The class library's dock bar of fDockSide; top for any unknown side.
    unsigned int getControlBarID() const;

    void showToolbar(bool show, bool flag);
    // Published, so that stored connections pass the new show state.
    void showStateChanged(KelNum<bool>& state);

    // --- published fields
    KelRef<KelObject> fObject;
    KelNum<long> fX { 0L };
    KelNum<long> fY { 0L };
    KelNum<bool> fIsVertical { false };
    // Dock sides allowed: 0x1000 left, 0x2000 top, 0x4000 right, 0x8000
    // bottom.
    KelNum<unsigned long> fAlignStyle { 0xF000ul };
    // Borders: 0x0100 left, 0x0200 top, 0x0400 right, 0x0800 bottom.
    KelNum<unsigned long> fBorderStyle { 0x0F00ul };
    // 2: fixed size.
    KelNum<unsigned long> fSizeStyle { 2ul };
    KelNum<bool> fFloat { false };
    KelNum<bool> fIsMultiFloat { false };
    KelAtomString fDockViewName;
    KelString fToolbarName { "Toolbar" };
    KelNum<bool> fShowToolbar { true };

    // --- what the views library records
    // 0 top, 1 bottom, 2 left, 3 right.
    int fDockSide { 0 };
    unsigned int fDockID { 1 };
    void* fControlBarView { nullptr };
    void* fDockManager { nullptr };

    // Does nothing until the views library installs its own.
    static KelHookSlot<void (*)(KelToolbarObject* toolbar, bool show, bool flag)> fShowToolbarFunc;

private:
    void copyDocking(const KelToolbarObject& other);
};
