// The builder's tools: the delete tool, which deletes whatever the
// builder has selected; the dependency tool, whose views show and confirm
// an element's dependencies; the customize tool, which holds the tool and
// toolbar managers for the customize dialog; and two classes without
// behaviour, the DLL manager and the indoctrinator tool.
#pragma once

#include "design/layouttl.hpp"
#include "frame/options.hpp"
#include "frame/toolmgr.hpp"
#include "glue/builderglue.hpp"
#include "project/projel.hpp"

#include <kelnum.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <tool.hpp>

class KelMenuMgr;
class KelProjElSelectMgr;
class KelTypeMgr;

class KelDeleteTool : public KelTaskTool {
public:
    KelDeleteTool() = default;
    KelDeleteTool(const KelDeleteTool& other) : KelTaskTool(other) { }
    ~KelDeleteTool() override;
    KelDeleteTool& operator=(const KelDeleteTool& other);

    KEL_GET_SDO(KelDeleteTool)
    KEL_SET_EQUALTO(KelDeleteTool)

    // A project element that allows it deletes itself and is no longer
    // selected; a view of the dialog being laid out is deleted as the
    // Delete key deletes it, unless its class is read-only (a beep).
    void activateAction() override;
};

class KelDependencyTool : public KelTaskTool {
public:
    KelDependencyTool();
    explicit KelDependencyTool(KelProjectElement* element);
    // Keeps fProjectEl at the manager's selection through the class's
    // "Select Manager Connection".
    explicit KelDependencyTool(KelProjElSelectMgr* manager);
    KelDependencyTool(const KelDependencyTool& other);
    ~KelDependencyTool() override;
    KelDependencyTool& operator=(const KelDependencyTool& other);

    KEL_GET_SDO(KelDependencyTool)
    KEL_SET_EQUALTO(KelDependencyTool)

    // Shows the element's dead dependencies ("MFC Delete View", or "MFC
    // Class Delete View" for a class) and answers how the user left it.
    static KelDialogReason showDeleteDependencies(KelProjectElement& element);

    // The element shown.
    KelRef<KelProjectElement> fProjectEl;
    // "Affect Subclasses": a change recomputes the element's dead list,
    // with the element as its second argument while it is set.
    KelNum<bool> fSubclasses { false };

private:
    void watchSubclasses();
    void subclassesProbe(KelProbeObject*);

    // The manager connected to, held while the connection stands.
    KelRef<KelProjElSelectMgr> fManager;
};

class KelDLLMgr : public KelObject {
public:
    KelDLLMgr() = default;
    KelDLLMgr(const KelDLLMgr& other) : KelObject(other) { }
    ~KelDLLMgr() override;
    KelDLLMgr& operator=(const KelDLLMgr& other);

    KEL_GET_SDO(KelDLLMgr)
    KEL_SET_EQUALTO(KelDLLMgr)
};

// The menu, type and options managers join it with their classes.
class KelCustomizeTool : public KelTaskTool {
public:
    KelCustomizeTool() = default;
    KelCustomizeTool(const KelCustomizeTool& other);
    ~KelCustomizeTool() override;
    KelCustomizeTool& operator=(const KelCustomizeTool& other);

    KEL_GET_SDO(KelCustomizeTool)
    KEL_SET_EQUALTO(KelCustomizeTool)

    // Each changes nothing.
    void addTool();
    void removeTool();
    void moveUp();
    void moveDown();
    void initManagers(KelToolMgr& tools, KelMenuMgr& menus, KelTypeMgr& types, KelToolbarMgr& toolbars);

    // The page shown, 0 to 2.
    KelNum<int> fCurrentManager { 0 };
    KelRef<KelToolMgr> fToolManager;
    KelRef<KelMenuMgr> fMenuManager;
    KelRef<KelTypeMgr> fTypeManager;
    KelRef<KelToolbarMgr> fToolbarManager;
    KelRef<KelOptions> fOptions;
    KelRef<KelDLLMgr> fDLLMgr;
};

class KelIndoctrinatorTool : public KelLayoutTool {
public:
    KelIndoctrinatorTool() = default;
    KelIndoctrinatorTool(const KelIndoctrinatorTool& other) : KelLayoutTool(other), fToken(other.fToken) { }
    ~KelIndoctrinatorTool() override;
    KelIndoctrinatorTool& operator=(const KelIndoctrinatorTool& other);

    KEL_GET_SDO(KelIndoctrinatorTool)
    KEL_SET_EQUALTO(KelIndoctrinatorTool)

    // Changes nothing.
    void aFunc1();

    KelString fToken;
};
