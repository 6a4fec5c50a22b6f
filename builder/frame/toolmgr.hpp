// The builder's tools, tool categories and toolbars as plain data for the
// customize dialog: KelToolMgr (every tool and the categories),
// KelToolCategory (a named group of tools), KelToolbarMgr (the toolbars)
// and KelToolbar (a named list of tools). Their add and remove functions
// change nothing: the tools themselves are the frame's members.
#pragma once

#include "glue/builderglue.hpp"

#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <tool.hpp>
#include <typedarray.hpp>

class KelToolCategory : public KelObject {
public:
    KelToolCategory() = default;
    KelToolCategory(const KelToolCategory& other);
    ~KelToolCategory() override;
    KelToolCategory& operator=(const KelToolCategory& other);

    KEL_GET_SDO(KelToolCategory)
    KEL_SET_EQUALTO(KelToolCategory)

    void addTool();
    void removeTool();

    // The list every category shows as all tools: the newest tool
    // manager's, or an empty list while there is none.
    static KelArray<KelTool>& allTools();

    KelString fName;
    KelArray<KelTool> fTools;
    // The newest tool manager's list; null while there is none.
    static KelRef<KelObjectDataArray> fAllTools;
};

class KelToolMgr : public KelObject {
public:
    // Its list becomes every category's all tools.
    KelToolMgr();
    KelToolMgr(const KelToolMgr& other);
    // A category's all tools no longer names this manager's list.
    ~KelToolMgr() override;
    KelToolMgr& operator=(const KelToolMgr& other);

    KEL_GET_SDO(KelToolMgr)
    KEL_SET_EQUALTO(KelToolMgr)

    void addCategory();
    void removeCategory();

    KelArray<KelTool> fTools;
    KelArray<KelToolCategory> fToolCategories;
    KelRef<KelToolCategory> fCurrentCategory;
};

class KelToolbar : public KelObject {
public:
    KelToolbar() = default;
    KelToolbar(const KelToolbar& other);
    ~KelToolbar() override;
    KelToolbar& operator=(const KelToolbar& other);

    KEL_GET_SDO(KelToolbar)
    KEL_SET_EQUALTO(KelToolbar)

    KelArray<KelTool> fTools;
    KelString fName;
};

class KelToolbarMgr : public KelObject {
public:
    KelToolbarMgr();
    KelToolbarMgr(const KelToolbarMgr& other);
    ~KelToolbarMgr() override;
    KelToolbarMgr& operator=(const KelToolbarMgr& other);

    KEL_GET_SDO(KelToolbarMgr)
    KEL_SET_EQUALTO(KelToolbarMgr)

    void addToolbar();
    void removeToolbar();

    KelArray<KelToolbar> fToolbars;
    KelRef<KelToolbar> fCurrentToolbar;
};
