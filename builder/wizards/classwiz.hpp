// The class wizard: a class template from the gallery, or a member-bound
// control dropped while a class or a field is selected, gives the dialog
// being designed a way to show an object of that class: a button that pops
// up one of the class's views, a button for a member function taking the
// object, or the view itself embedded. The wizard asks which view and
// which way, adds the field or the functions to the dialog's class and
// builds the control that goes into the dialog.
#pragma once

#include "wizards/wizard.hpp"

#include <atom.hpp>
#include <dialog.hpp>
#include <imglist.hpp>
#include <kelnum.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <string>

class KelClassEl;
class KelFunctionEl;
class KelInteractor;
class KelProjectElement;

class KelClassWizard : public KelSubprojectWizard {
public:
    // The view types of candidate views and of the dialog that receives
    // the control.
    enum ViewType : int {
        kelNoViewType = -1,
        kelMFCDialogView = 0,
        kelMFCMenuView = 1,
        kelJavaMenuView = 2,
        kelJavaDialogView = 3,
    };
    // How the chosen view is shown (fComponentTypeDeck).
    enum Component : short {
        kelObjectButton = 0,
        kelFunctionButton = 1,
        kelEmbeddedDialog = 2,
    };

    KelClassWizard();
    // The registered choices and the target; the lists start empty.
    KelClassWizard(const KelClassWizard& other);
    KelClassWizard& operator=(const KelClassWizard& other);
    ~KelClassWizard() override;

    KEL_GET_SDO(KelClassWizard)
    KEL_SET_EQUALTO(KelClassWizard)

    // The class template's road; the wizard serves this one drop and lets
    // its dialog connection go afterwards.
    bool processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                         bool insertMode) override;

    // A member-bound control dropped while `selected` (a class or a field)
    // is selected: asks for the view of that class and binds the control
    // to the member it adds or to the field. The wizard serves this one
    // drop and lets its dialog connection go afterwards.
    void processEmbeddedField(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& rect, bool flag,
                              const KelRef<KelProjectElement>& selected);

    // --- the dialog's functions, called through "Connection Group"
    void viewSelected(long index);
    void viewTypeChanged();
    void menuSelected(long index);

    // --- the wizard's operations, in this order
    virtual void injectNewMemberToClass(KelTable* table, KelProjectElement* selected, KelTabItem* item);
    virtual KelFunctionEl* injectNewFunctionToClass(KelAtom argumentType, KelClassEl* target, bool withDialog,
                                                    KelAtom name, bool returnsVoid);
    virtual bool invokeClassWizardDialog(const KelAtom& initial);
    virtual KelRef<KelView> processViewChildForInjection(KelRef<KelInteractor> control, KelAtom dataType);
    virtual void findViewsFromClass(const KelData& source, bool java);
    virtual bool foundSuperClass(KelTable* classTable, KelTable* typesList, KelData& out);

    // The dialog's check before OK applies: an embedded view of another
    // type than the target, or a Java choice for an MFC target (or the
    // other way), is refused with message 10169 and the dialog stays open.
    static bool validateChoice(void* userData, KelDialog* dialog, KelObject* object, KelDialogReason reason);

    // --- published fields, in this order
    KelPrimitiveArray<KelString> fViewNames;
    KelNum<bool> fIsBitmapButton { false };
    KelNum<bool> fGenerateTerminateFunction { false };
    KelNum<bool> fGenerateValidateFunction { false };
    KelNum<bool> fGenerateInitFunction { false };
    KelString fViewValue;
    KelNum<short> fComponentTypeDeck { short(0) };
    KelImageList fButtonBitmaps;
    KelString fButtonCaption;
    KelString fMessageString;
    KelNum<bool> fIsMenuview { false };
    KelPrimitiveArray<KelString> fMenuNames;
    KelNum<unsigned short> fViewTypeDeck { static_cast<unsigned short>(0) };
    KelNum<bool> fAddEmbeddedAsVirtual { false };

    bool fNoTargetDialog { false };
    KelPrimitiveArray<KelNum<int>> fViewTypes;
    KelNum<int> fChosenViewType { -1 };
    KelNum<int> fTargetViewType { 0 };
    KelPrimitiveArray<KelString> fViewList;
    KelAtom fNewMemberName;
    KelAtom fNewMemberType;
    KelAtom fTemplateClassName;
    KelAtom fTargetDialogName;

protected:
    bool getUserInput(KelTabItem* item, KelTable* table) override;
    void insertToProject(KelRef<KelTabItem> item, KelTable* table) override;
    KelRef<KelView> getViewChild(KelTable* typesList) override;

private:
    void getSystemViews(KelTypedSeq* names, KelNum<int> type);
    void addCandidate(const std::string& name, int type);
    // The entry of the list becomes the choice; an embedded one of another
    // type than the target's says so.
    void choose(KelPrimitiveArray<KelString>& list, long index);
    // The view type of the candidate of that name; -1 for none.
    int typeOfView(const std::string& name);
    // What the gallery tells: the view type of the dialog being edited
    // (-1 for none), and whether the shown gallery's first tab is chosen.
    static int galleryViewType();
    static bool galleryFirstTab();
    KelRef<KelView> buttonChild();
    KelRef<KelView> embeddedChild();
    // Opens one of the two dialogs; its reason.
    KelDialogReason runDialog(const char* name, const char* menuTitle);
    void connectDialog();
};
