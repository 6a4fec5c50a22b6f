// The project wizard: a project template dropped from the gallery becomes
// a new project. The wizard asks for the name, folder, kind and data
// source, checks them, closes the open project, writes a personalised copy
// of the template as the new project file and opens it. KelDBDrivers is
// the list of data sources offered to a new project.
#pragma once

#include "wizards/wizard.hpp"

#include <datasource.hpp>
#include <fileinfo.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <typedarray.hpp>

class KelDialog;

class KelDBDrivers : public KelObject {
public:
    // One instance of each registered data-source class that has a name,
    // the builder's own source among them and selected.
    KelDBDrivers();
    KelDBDrivers(const KelDBDrivers& other);
    KelDBDrivers& operator=(const KelDBDrivers& other);
    ~KelDBDrivers() override;

    KEL_GET_SDO(KelDBDrivers)
    KEL_SET_EQUALTO(KelDBDrivers)

    bool hasDataSources() { return fDataSources.length() > 0; }
    void dataSourceSelected(KelNum<long>& index);
    KelDataSource* sourceAt(long index);

    // --- published fields, in this order
    KelObjectDataArray fDataSources;
    KelRef<KelDataSource> fCurrentDataSource;
    KelNum<bool> fIsLegacy { false };

private:
    void connectSelection();
    void selectionProbe(KelProbeObject*);
};

class KelProjectWizard : public KelTemplateWizard {
public:
    KelProjectWizard();
    // The template-wizard part and the sub-folder choice.
    KelProjectWizard(const KelProjectWizard& other);
    KelProjectWizard& operator=(const KelProjectWizard& other);
    ~KelProjectWizard() override;

    KEL_GET_SDO(KelProjectWizard)
    KEL_SET_EQUALTO(KelProjectWizard)

    bool processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& rect,
                         bool insert) override;

    // The dialog's validation: a cancel passes, anything else is checked.
    static bool validateNewProject(void* userData, KelDialog* dialog, KelObject* wizard, KelDialogReason reason);

    // --- the dialog's functions
    void assignProjectFolder(KelFileInfo& file);
    bool filesInit(KelFileInfo& file);
    bool fileValidate(KelFileInfo& file, KelDialog& dialog);
    void nameChanged();
    void createNameChanged() { nameChanged(); }

    // The folder the name is composed in; setting it recomposes the path.
    const KelFilePath& folderPath() const { return fFolderPath; }
    void setFolderPath(const KelFilePath& folder);

    // The wizard's dialog, answering true for OK; tests answer for it.
    static KelHookSlot<bool (*)(KelProjectWizard& wizard)> fDialogFunc;
    // Closes the open project, asking to save it; false when cancelled.
    static KelHookSlot<bool (*)()> fCloseProjectFunc;
    // Opens the written project file; the builder frame installs it.
    static KelHookSlot<void (*)(KelFileInfo& info, KelFilePath& path)> fOpenProjectFunc;

    // --- published fields, in this order
    KelFileInfo fProjectFileInfo;
    KelString fName;
    KelString fLocation;
    KelString fFullPath;
    KelNum<bool> fCreateNameDir { true };
    KelNum<int> fDefaultLayout;
    KelNum<int> fProjectType;
    KelNum<bool> fDatabase { false };
    KelNum<bool> fDBDriversExist { false };
    KelDBDrivers fDBDrivers;
    KelNum<bool> fClearDatabase { false };

protected:
    // The template's copy personalised for the project `name`.
    virtual void personalise(KelTable& copy, const KelString& name);

private:
    void connectFields();
    void nameProbe(KelProbeObject*);
    void createNameProbe(KelProbeObject*);
    // Writes the table to fFullPath; a failure is reported and answers false.
    bool writeProjectFile(KelTable& table);

    KelFilePath fFolderPath;
};
