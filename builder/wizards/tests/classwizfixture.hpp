// The class wizard's tests: a project of an order whose dialog is being
// designed and a customer whose views the wizard offers, the dialog being
// edited as the rearrangement records it, the gallery tool that tells the
// dialog's view type, and a client that runs the wizard's dialogs headless
// by the test's script.
#pragma once

#include "wizards/classwiz.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "design/gallery.hpp"
#include "design/tabItem.hpp"
#include "tests/fixtures/classproject.hpp"
#include "tests/fixtures/javastandins.hpp"

#include <client.hpp>
#include <containe.hpp>
#include <embedvw.hpp>
#include <embemenu.hpp>
#include <interact.hpp>
#include <rrinfo.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <table.hpp>
#include <view.hpp>
#include <viewhooks.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace classwiztest {

inline std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

inline std::string name(const KelAtom& atom)
{
    return atom == KEL_NIL_ATOM ? std::string() : text(KelString(atom));
}

// Every message box since the last reset, "[caption: text]".
inline std::string boxes()
{
    std::string all;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        all += "[" + box.caption + ": " + box.text + "]";
    return all;
}

inline std::string strings(KelPrimitiveArray<KelString>& list)
{
    std::string all;
    for (long i = 0; i < list.length(); ++i)
        all += (all.empty() ? "" : ", ") + text(KelString(list.elementAt(i)));
    return all;
}

inline std::string joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& each : names)
        all += (all.empty() ? "" : ", ") + each;
    return all;
}

inline KelTable* child(KelTable& parent, const char* key)
{
    return parent.getOrCreate(KelAtom(key));
}

// A stored dialog or menu of `dataType` holding one output-only text on
// `field`.
inline KelTable* dialogTable(const char* constructor, int interactorType, const char* dataType, const char* field)
{
    auto* view = new KelTable(4);
    view->set(KelAtom("Constructor"), KelData(KelAtom(constructor)));
    KelTable* parent = child(*view, "Parent Descriptor");
    parent->set(KelAtom("KelInteractorType"), KelData(interactorType));
    parent->set(KelAtom("Data Type"), KelData(KelAtom(dataType)));
    parent->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    parent->set(KelAtom("Layout Style"), KelData(1L));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    auto* shown = new KelTable(4);
    shown->set(KelAtom("KelViewType"), KelData(2L));
    shown->set(KelAtom("Interactor Name"), KelData(KelAtom("Output Only")));
    shown->set(KelAtom("Data Type"), KelData(KelAtom("KelString")));
    shown->set(KelAtom("Field Name"), KelData(KelAtom(field)));
    children->pushValue(KelData(shown));
    parent->set(KelAtom("View Children"), KelData(children));
    child(*view, "Local Descriptor");
    return view;
}

// A button control of the class, under the control name it is asked by.
inline KelTable* buttonTable(const char* interactor)
{
    auto* view = new KelTable(4);
    view->set(KelAtom("Constructor"), KelData(KelAtom("KelObjectButton")));
    KelTable* parent = child(*view, "Parent Descriptor");
    parent->set(KelAtom("KelInteractorType"), KelData(0));
    parent->set(KelAtom("KelViewType"), KelData(2L));
    parent->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
    parent->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    child(*view, "Local Descriptor");
    return view;
}

// Opens the wizard's dialogs headless, runs the test's script while one is
// up and ends it as the script says; a script that asks to stay keeps the
// dialog up as the validation would.
class ScriptedClient : public KelLocalClient {
public:
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fOpened.push_back(name(arg.fDialogName) + (arg.fCaption.isEmpty() ? "" : " \"" + text(arg.fCaption) + "\""));
        fObject = object;
        KelRef<KelDialog> dialog(createDialog(object, arg));
        KelShell* shell = kelShellOfDialog(dialog);
        if (!shell)
            return kelCreateFailed;
        const KelDialogReason reason = fScript ? fScript(*shell) : kelCancelCallback;
        dialog->close(reason == kelOKCallback ? kelCloseOK : kelCloseCancel);
        // The close is posted: the dialog leaves the client before the
        // wizard it shows can go.
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        return reason;
    }
    std::function<KelDialogReason(KelShell&)> fScript;
    std::vector<std::string> fOpened;
    // The object the last dialog showed.
    KelObject* fObject { nullptr };
};

// A wizard whose protected steps the tests call.
class OpenWizard : public KelClassWizard {
public:
    using KelClassWizard::getUserInput;
    using KelClassWizard::getViewChild;
    using KelClassWizard::insertToProject;
};

class ClassWizardProject : public projtesting::ClassProject {
protected:
    ClassWizardProject() : ClassProject(nullptr), fCurrent(&fClient)
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        define("CWOrder", "KelObject",
               { { "KelString", "number" }, { "CWCustomer", "buyer" }, { "BldSampleStranger", "odd" } });
        define("CWCustomer", "KelObject", { { "KelString", "name" } });
        openTypes();
        store("CWCustomer", "MFC Customer Form", dialogTable("KelEmbeddedView", 0, "CWCustomer", "name"));
        store("CWCustomer", "MFC Customer Menu", dialogTable("KelEmbeddedViewMenu", 1, "CWCustomer", "name"));
        store("CWCustomer", "Java Customer Form", dialogTable("KelJavaEmbeddedView", 0, "CWCustomer", "name"));
        store("CWCustomer", "Object Button", buttonTable("Object Button"));
        store("CWCustomer", "Function Button", buttonTable("Function Button"));
        store("CWOrder", "MFC Order Form", dialogTable("KelEmbeddedView", 0, "CWOrder", "number"));
        store("CWOrder", "MFC Order Summary", dialogTable("KelEmbeddedView", 0, "CWOrder", "number"));
        editing("CWOrder", "MFC Order Form");
    }
    ~ClassWizardProject() override
    {
        KelRRInfo& record = KelContainer::fRRInfo;
        record.setEmbeddedDialog(nullptr);
        record.setDialogFrame(nullptr);
        record.setCreatedView(nullptr);
        record.fCreateHandled = false;
        fEdited = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    void store(const char* className, const char* viewName, KelTable* view)
    {
        std::unique_ptr<KelTable> owned(view);
        // A stored dialog's top view carries the dialog's name.
        KelTable* parent = child(*owned, "Parent Descriptor");
        if (!parent->entryExists(KelAtom("Interactor Name")))
            parent->set(KelAtom("Interactor Name"), KelData(KelAtom(viewName)));
        cls(className)->storeView(KelAtom(viewName), *owned);
    }
    // The dialog in rearrange mode: a view of the class under that name, of
    // the kind of the view type (0 MFC dialog, 1 MFC menu, 2 Java menu, 3
    // Java dialog).
    void editing(const char* className, const char* viewName, int viewType = KelClassWizard::kelMFCDialogView)
    {
        switch (viewType) {
        case KelClassWizard::kelMFCMenuView:
            fEdited = new KelEmbeddedViewMenu;
            break;
        case KelClassWizard::kelJavaMenuView:
            fEdited = new KelJavaEmbeddedViewMenu;
            break;
        case KelClassWizard::kelJavaDialogView:
            fEdited = new KelJavaEmbeddedView;
            break;
        default:
            fEdited = new KelEmbeddedView;
        }
        std::unique_ptr<KelTable> view(dialogTable("KelEmbeddedView", 0, className, "number"));
        KelTable* parent = child(*view, "Parent Descriptor");
        parent->set(KelAtom("Interactor Name"), KelData(KelAtom(viewName)));
        fEdited->setProperties(*parent, *child(*view, "Local Descriptor"), false);
        KelContainer::fRRInfo.setEmbeddedDialog(fEdited);
    }
    // The dialog being edited is of that view type.
    void target(int viewType) { editing("CWOrder", "MFC Order Form", viewType); }
    KelFieldEl* field(const char* className, const char* fieldName)
    {
        KelClassEl* owner = cls(className);
        for (long i = 0; owner && i < owner->fFields.length(); ++i) {
            auto* each = dynamic_cast<KelFieldEl*>(KelProjectElement::elementAt(owner->fFields, i));
            if (each && each->elementName() == KelAtom(fieldName))
                return each;
        }
        return nullptr;
    }
    KelFunctionEl* function(const char* className, const char* functionName)
    {
        KelClassEl* owner = cls(className);
        for (long i = 0; owner && i < owner->fFunctions.length(); ++i) {
            auto* each = dynamic_cast<KelFunctionEl*>(KelProjectElement::elementAt(owner->fFunctions, i));
            if (each && each->elementName() == KelAtom(functionName))
                return each;
        }
        return nullptr;
    }
    // The gallery item of a control, or of a composed view, of the class.
    KelRef<KelTabItem> item(const char* caption, const char* dataType)
    {
        KelRef<KelTabItem> made = new KelTabItem;
        made->fType = KelTabItem::kelControlItem;
        made->fName = KelString(caption);
        made->fViewName = KelAtom(caption);
        made->fDataType = KelAtom(dataType);
        made->fMemberBound = true;
        return made;
    }

    ScriptedClient fClient;
    KelCurrentClientSwitch fCurrent;
    KelGalleryTool fGallery;
    KelRef<KelEmbeddedView> fEdited;
};

} // namespace classwiztest
