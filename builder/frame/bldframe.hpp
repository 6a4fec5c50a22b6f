// The builder's main frame, KelBuilderFramework: one per builder process,
// made by name from the launcher's fork. It owns the open project and the
// builder's tools, installs the builder's hooks into the core (the builder
// runtime, simulation, pseudo objects and the meta-object iterators), and
// is named by gBuilderFramework from the end of its construction to the
// start of its destruction. KelBuilderAbout is its about box.
#pragma once

#include "frame/bldtools.hpp"
#include "design/viewpict.hpp"
#include "glue/builderdll.hpp"
#include "project/project.hpp"

#include <aboutbox.hpp>
#include <docframe.hpp>
#include <kelnum.hpp>
#include <typedarray.hpp>

#include <platform/afx_coll.hpp>

class KelDialog;
class KelShell;

class KelBuilderAbout : public KelAboutBox {
public:
    KelBuilderAbout() = default;
    KelBuilderAbout(const KelBuilderAbout& other) : KelAboutBox(other) { }
    ~KelBuilderAbout() override;
    KelBuilderAbout& operator=(const KelBuilderAbout& other);

    KEL_GET_SDO(KelBuilderAbout)
    KEL_SET_EQUALTO(KelBuilderAbout)
};

class KelBuilderFramework : public KelMultiDocFrame {
public:
    KelBuilderFramework();
    // The shell references, fExiting and fResetConnectionMode; every other
    // member fresh.
    KelBuilderFramework(const KelBuilderFramework& other);
    // Disconnects, stops naming this frame, then the members go in the
    // reverse order of their construction.
    ~KelBuilderFramework() override;
    KelBuilderFramework& operator=(const KelBuilderFramework& other);

    KEL_GET_SDO(KelBuilderFramework)
    KEL_SET_EQUALTO(KelBuilderFramework)

    // --- the frame's operations
    bool currentFileNeedsSaving() override;
    bool onIdle(long count) override;
    void childSelected(long index) override;

    // --- the operations it adds, in this order
    virtual void editPropertySheet();
    virtual void editProject();

    // --- published fields, in this order (the members whose classes are
    // not yet in the library join them in this order)
    KelProject fProject;
    KelArray<KelObject> fChildViewList;
    KelPrimitiveArray<KelString> fWindowList;
    KelNum<bool> fTemplateIsLoaded;
    KelNum<short> fGalleryType;
    KelNum<bool> fEnableGalleryChoice;
    KelNum<bool> fViewSelected { false };
    KelNum<bool> fClassSelected { false };
    KelNum<bool> fViraravInstalled { false };

    // --- the rest of the state
    KelDeleteTool fDeleteTool;
    KelCustomizeTool fCustomizeTool;
    // Follows the selection; its tool view is the edit-dependencies
    // command's.
    KelRef<KelDependencyTool> fDependencyTool;
    KelRef<KelShell> fProjectWindowShell;
    KelRef<KelShell> fPropertySheetShell;
    KelRef<KelShell> fGalleryShell;
    KelRef<KelShell> fDependencyShell;
    KelRef<KelDialog> fMainDialog;
    bool fExiting { false };
    bool fTemplatesChanged { false };
    bool fResetConnectionMode { true };
    CArray<KelBuilderDLL, KelBuilderDLL&> fLoadedDLLs;
    KelPrimitiveArray<KelAtom> fConnectionNames;
    KelTable* fTemplateTable { nullptr };
    // The pictures of the open project, the runtime classes and the gallery.
    KelClassViewPictureMgr fPictureManager;

private:
    void installHooks();
    void watchChildViews();
    void childViewSelected(KelProbeObject* index);
};

// The frame from the end of its construction to the start of its
// destruction.
extern KelBuilderFramework* gBuilderFramework;
