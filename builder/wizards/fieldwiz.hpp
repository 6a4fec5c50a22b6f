// The member wizard: a field or function template dropped onto a dialog
// gives its members to the class of that dialog, under names free in it,
// merges the template's other classes, resources and styles as any
// subproject does, and places the first control of the template's view.
// The template's own container class never joins the project.
#pragma once

#include "wizards/wizard.hpp"

class KelMemberWizard : public KelSubprojectWizard {
public:
    KelMemberWizard() = default;
    KelMemberWizard(const KelMemberWizard& other);
    KelMemberWizard& operator=(const KelMemberWizard& other);
    ~KelMemberWizard() override;

    KEL_GET_SDO(KelMemberWizard)
    KEL_SET_EQUALTO(KelMemberWizard)

    // The class's "Member Template Container Class Dialog" view, else its
    // first view; null for none. (Callers know it by this spelling.)
    virtual KelTable* getDefualtViewTable(KelTable* classTable);
    // A member whose name the target class (or one above it) has takes
    // the first of name1, name2, ... free there and among the template's
    // own members, and every reference to it in the template follows.
    virtual void makeMemberNameSpacesUnique(KelTable* table, KelTable* members, KelClassEl* target);

protected:
    void insertToProject(KelRef<KelTabItem> item, KelTable* subproject) override;
    KelRef<KelView> getViewChild(KelTable* typesList) override;
    bool handleDependencyInjection(KelRef<KelTabItem> item, KelTable* subproject, bool skipPrimary) override;
};
