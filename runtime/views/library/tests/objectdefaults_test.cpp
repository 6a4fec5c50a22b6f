// The views every object class inherits from the object class: asked for by
// name on a described class, as a dialog's control names them, each builds
// its own view class and binds to the object the way its kind does.
#include <bmphotspot.hpp>
#include <boundmenu.hpp>
#include <ctreevw.hpp>
#include <embedvw.hpp>
#include <embemenu.hpp>
#include <fncbuttn.hpp>
#include <menubar.hpp>
#include <objbtn.hpp>
#include <objview.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>
#include <wrapper.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/treesample.hpp"

#include <client.hpp>
#include <edit.hpp>
#include <seq.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

TEST(ObjectDefaultViews, TheObjectClassListsThemInOrderBeforeTheJavaOnes)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelObject"), false);
    ASSERT_NE(meta, nullptr);
    std::vector<std::string> names;
    for (long i = meta->getConnectionBaseIndex(); i < meta->getConnectionCount(); ++i)
        names.push_back(meta->getConnectionName(i).str());
    const std::vector<std::string> expected = {
        "Function Button", "MFC KelObject Editor", "Embedded Menu", "Menu Object Button", "Bitmap HotSpot Object",
        "Embedded View", "Embedded Hierarchy View", "Virtual Tree View", "Wrapper", "Tree Control", "Object Button",
        "Java Bitmap Button", "Java URL Bitmap Button", "Java Button", "Java URL Button", "Java Virtual View",
        "Java Tree Control", "Java Wrapper",
    };
    EXPECT_EQ(names, expected);
}

namespace {

std::string messages()
{
    std::string all;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        all += "[" + box.caption + ": " + box.text + "]";
    return all;
}

std::string nameOf(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? "" : name.str();
}

KelData value(KelObject* object)
{
    return KelData(static_cast<const KelProbeObject*>(object));
}

// How a view of each kind is bound to the object it was made for.
enum class Binding {
    FunctionOnTheObject, // its function binding runs on the object
    Hotspot,             // a hotspot whose binding runs on the object
    DialogContents,      // it shows the contents of the object's own dialog
    Root,                // a tree rooted at the object, listing its children
    Editor,              // its editor edits the object
    Menu,                // a menu entry or group; built, not bound here
};

struct Case {
    const char* name;
    const char* dataType;
    KelInteractorType kind;
    const std::type_info& made;
    Binding binding;
};

// The object a view of `dataType` is bound to: a folder with two children,
// or a sample whose own dialog holds a heading and a row of buttons.
KelRef<KelObject> objectOf(const char* dataType)
{
    if (std::string(dataType) == "ViewsTreeFolder") {
        auto* folder = new ViewsTreeFolder("root");
        folder->add("a");
        folder->add("b");
        return KelRef<KelObject>(folder);
    }
    KelProbeObject* made = KelProbeObject::createFromName(KelAtom(dataType), nullptr);
    return KelRef<KelObject>(dynamic_cast<KelObject*>(made));
}

} // namespace

// Each view, named by a dialog's control on a class that describes none of
// them, is found through the class's bases, builds its view class and binds
// to the object as its kind does.
TEST(ObjectDefaultViews, EachIsFoundThroughTheBaseAndBindsToTheObject)
{
    const Case cases[] = {
        { "Function Button", "ViewsReadyMadeSample", kelViewInteractorType, typeid(KelFunctionButton),
          Binding::FunctionOnTheObject },
        { "Embedded Menu", "ViewsReadyMadeSample", kelViewInteractorType, typeid(KelEmbeddedViewMenu), Binding::Menu },
        { "Embedded Menu", "ViewsReadyMadeSample", kelMenuInteractorType, typeid(KelMenuBar), Binding::Menu },
        { "Menu Object Button", "ViewsReadyMadeSample", kelMenuInteractorType, typeid(KelMenuObjectButton),
          Binding::Menu },
        { "Bitmap HotSpot Object", "ViewsReadyMadeSample", kelViewInteractorType, typeid(KelBMPView),
          Binding::Hotspot },
        { "Embedded View", "ViewsReadyMadeSample", kelViewInteractorType, typeid(KelObjectView),
          Binding::DialogContents },
        { "Embedded Hierarchy View", "ViewsReadyMadeSample", kelViewInteractorType, typeid(KelObjectView),
          Binding::DialogContents },
        { "Virtual Tree View", "ViewsTreeFolder", kelViewInteractorType, typeid(KelTreeCtrl), Binding::Root },
        { "Wrapper", "ViewsTreeFolder", kelViewInteractorType, typeid(KelWrapper), Binding::Editor },
        { "Tree Control", "ViewsTreeFolder", kelViewInteractorType, typeid(KelTreeCtrl), Binding::Root },
        { "Object Button", "ViewsReadyMadeSample", kelViewInteractorType, typeid(KelObjectButton),
          Binding::FunctionOnTheObject },
    };
    openHeadless();
    KelLocalClient client;
    KelCurrentClientSwitch current(&client);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in a " + (c.kind == kelMenuInteractorType ? "menu" : "dialog"));
        twResetMessageBoxes();
        // A control placed on a dialog carries its connection's parent
        // descriptor (its editor among it), with its name and data type.
        KelTable description;
        KelTable* connection = KelMetaObject::getControlTableFromName(KelAtom(c.dataType), KelAtom(c.name));
        ASSERT_NE(connection, nullptr) << "found through the bases";
        KelData parent;
        ASSERT_TRUE(connection->get(KelAtom("Parent Descriptor"), parent));
        auto* described = static_cast<KelTable*>(parent);
        for (long i = 0; i < described->getLength(); ++i)
            description.set(described->getAtomFromIndex(i), described->get(i));
        description.set(KelAtom("KelViewType"), KelData(2L));
        description.set(KelAtom("Interactor Name"), KelData(KelAtom(c.name)));
        description.set(KelAtom("Data Type"), KelData(KelAtom(c.dataType)));
        description.set(KelAtom("Field Name"), KelData(KelAtom("this")));
        KelProbeObject* made = nullptr;
        ASSERT_TRUE(KelMetaObject::createViewFromParentProperty(made, description, kelMFCDialogType, c.kind))
            << messages();
        KelRef<KelProbeObject> owned(made);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), c.made);
        EXPECT_EQ(messages(), "");
        if (c.binding == Binding::Menu)
            continue;
        auto* view = dynamic_cast<KelView*>(made);
        ASSERT_NE(view, nullptr);
        KelBridge* bridge = view->getBridge();
        ASSERT_NE(bridge, nullptr);
        KelRef<KelObject> object = objectOf(c.dataType);
        ASSERT_NE(static_cast<KelObject*>(object), nullptr);
        KelRef<KelEditor> heldEditor(bridge->makeEditor(nullptr, object, KelAtom(c.dataType), -1));
        KelEditor* editor = heldEditor;
        ASSERT_NE(editor, nullptr) << "the connection names the view's editor";
        EXPECT_EQ(editor->getParentObject(), static_cast<KelObject*>(object));
        switch (c.binding) {
        case Binding::FunctionOnTheObject:
        case Binding::Hotspot: {
            if (c.binding == Binding::Hotspot) {
                EXPECT_TRUE(static_cast<KelBMPView*>(made)->isHotspot());
            }
            // A press hands the editor a value: it opens the object's dialog.
            const long open = client.fDialogs.length();
            KelData pressed(0L);
            editor->receiveFromInteractor(pressed);
            ASSERT_EQ(client.fDialogs.length(), open + 1) << messages();
            auto* dialog = dynamic_cast<KelDialog*>(
                static_cast<KelProbeObject*>(client.fDialogs.elementAt(client.fDialogs.length() - 1)));
            KelShell* shell = kelShellOfDialog(dialog);
            ASSERT_NE(shell, nullptr);
            auto* contents = dynamic_cast<KelContainer*>(shell->childView(0));
            ASSERT_NE(contents, nullptr);
            EXPECT_EQ(contents->numChildren(), 2) << "the object's own dialog";
            dialog->close(kelCloseCancel);
            break;
        }
        case Binding::DialogContents: {
            auto* embedded = static_cast<KelObjectView*>(made);
            embedded->receiveFromEditor(value(object));
            ASSERT_EQ(embedded->numChildren(), 1);
            auto* dialog = dynamic_cast<KelEmbeddedView*>(embedded->childView(0));
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->numChildren(), 2) << "the heading and the row of the object's own dialog";
            break;
        }
        case Binding::Root:
            EXPECT_EQ(static_cast<KelTreeCtrl*>(made)->getRoot(), static_cast<KelObject*>(object));
            break;
        case Binding::Editor:
        case Binding::Menu:
            break;
        }
        bridge->stopEditing();
    }
    twResetMessageBoxes();
    closeHeadless();
}

// The editor of any object is built by name for a class without a dialog,
// but is no default dialog of the class; the menu group is no menu of it.
TEST(ObjectDefaultViews, TheEditorAndTheMenuGroupAreNoClasssOwn)
{
    openHeadless();
    twResetMessageBoxes();
    const KelAtom plain("ViewsTreeFolder");
    EXPECT_EQ(nameOf(KelMetaObject::getDefaultClassView(plain, kelViewInteractorType, true, kelMFCDialogType, true)),
              "");
    EXPECT_EQ(nameOf(KelMetaObject::getDefaultClassView(plain, kelViewInteractorType, false, kelMFCDialogType, true)),
              "")
        << "no control over the object is taken for the class's view";
    KelProbeObject* made = nullptr;
    ASSERT_TRUE(KelMetaObject::createComposedViewFromName(made, plain, KelAtom("MFC KelObject Editor"),
                                                          kelMFCDialogType, kelViewInteractorType))
        << messages();
    KelRef<KelProbeObject> owned(made);
    EXPECT_EQ(typeid(*made), typeid(KelEmbeddedView));
    EXPECT_EQ(messages(), "");

    std::unique_ptr<KelTypedSeq> menus(kelBuildEditorList(plain, kelMenuInteractorType, true, false));
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->getLength(), 0) << "the inherited menu group is not offered";
    twResetMessageBoxes();
    closeHeadless();
}
