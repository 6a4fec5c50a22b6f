// The File/New dialog's object, KelNewDialog, with one KelListObject per
// gallery tab that holds project or class templates; and the menu-bar
// manager KelMenuMgr with its menu bars, KelMenubar, which the customize
// tool refers to.
#pragma once

#include "design/layouttl.hpp"
#include "design/tabItem.hpp"
#include "project/projel.hpp"

#include <array.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <tool.hpp>

extern template class KelArray<KelTabItem>;

class KelListObject : public KelProjectElement {
public:
    KelListObject() = default;
    KelListObject(const KelListObject& other);
    ~KelListObject() override;
    KelListObject& operator=(const KelListObject& other);

    KEL_GET_SDO(KelListObject)
    KEL_SET_EQUALTO(KelListObject)

    // The page's title, the gallery tab's name; a field of its own beside
    // the element's label.
    KelString fName;
    KelArray<KelTabItem> fItemList;
};

extern template class KelArray<KelListObject>;

class KelNewDialog : public KelLayoutTool {
public:
    KelNewDialog();
    KelNewDialog(const KelNewDialog& other);
    ~KelNewDialog() override;
    KelNewDialog& operator=(const KelNewDialog& other);

    KEL_GET_SDO(KelNewDialog)
    KEL_SET_EQUALTO(KelNewDialog)

    // The tab at the index becomes current, its first item selected when
    // it has items and none is; a negative index leaves none current.
    void tabSelected(long index);
    void itemSuperSelect(long index);

    KelArray<KelListObject> fTabList;
    KelRef<KelListObject> fCurrentTab;
};

class KelMenubar : public KelObject {
public:
    KelMenubar() = default;
    KelMenubar(const KelMenubar& other);
    ~KelMenubar() override;
    KelMenubar& operator=(const KelMenubar& other);

    KEL_GET_SDO(KelMenubar)
    KEL_SET_EQUALTO(KelMenubar)

    KelString fName;
    KelArray<KelTool> fTools;
};

extern template class KelArray<KelMenubar>;

class KelMenuMgr : public KelObject {
public:
    // One empty menu bar, current and not in the list.
    KelMenuMgr();
    // The list copied, the current menu bar shared.
    KelMenuMgr(const KelMenuMgr& other);
    ~KelMenuMgr() override;
    KelMenuMgr& operator=(const KelMenuMgr& other);

    KEL_GET_SDO(KelMenuMgr)
    KEL_SET_EQUALTO(KelMenuMgr)

    // Nothing in the builder makes menu bars: both change nothing.
    void addMenu();
    void removeMenu();

    KelArray<KelMenubar> fMenubars;
    KelRef<KelMenubar> fCurrentMenubar;
};
