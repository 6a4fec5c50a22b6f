// The library's ready-made views: a description names a container or a
// decoration by its interactor name alone and a function's button by its
// data type, and the view of that class is built; a dialog made of them is
// drawn and its buttons call the functions of the object it edits.
#include <box.hpp>
#include <embedvw.hpp>
#include <empty.hpp>
#include <fncbuttn.hpp>
#include <glue.hpp>
#include <menubox.hpp>
#include <grid.hpp>
#include <bbbox.hpp>
#include <bulletin.hpp>
#include <pushbtn.hpp>
#include <shell.hpp>
#include <textview.hpp>
#include <viewhooks.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <client.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

class ViewsReadyMadeSample : public KelObject {
public:
    KEL_GET_SDO(ViewsReadyMadeSample)
    KEL_SET_EQUALTO(ViewsReadyMadeSample)

    void add() { ++fAdded; }
    void remove() { ++fRemoved; }
    int fAdded { 0 };
    int fRemoved { 0 };
};

KEL_FNOFT_H(ViewsReadyMadeSample)
KEL_FNOFT_V(ViewsReadyMadeSample, void, (), 0)
KEL_FNOFT_V(ViewsReadyMadeSample, void, (), 1)
KEL_FNOFT_T(ViewsReadyMadeSample)
KEL_FNOFT_E(ViewsReadyMadeSample, add, kelAdapter)
KEL_FNOFT_E(ViewsReadyMadeSample, remove, kelAdapter)
KEL_FNOFT_ET(ViewsReadyMadeSample)
KEL_FNOPT_H(ViewsReadyMadeSample, KelObject, 2)
KEL_FNOPT_E(ViewsReadyMadeSample, 0)
KEL_FNOPT_E(ViewsReadyMadeSample, 1)
KEL_FNOPT_T(ViewsReadyMadeSample)
KEL_FIOFT_H(ViewsReadyMadeSample)
KEL_FIOFT_T(ViewsReadyMadeSample)
KEL_FIOFT_ET(ViewsReadyMadeSample)
KEL_FIOPT_H(ViewsReadyMadeSample, KelObject, 0)
KEL_FIOPT_T(ViewsReadyMadeSample)
KEL_CTC(ViewsReadyMadeSample, 0, VIEWS_TESTS)
KEL_CREATE(ViewsReadyMadeSample)
KEL_GET_MO(ViewsReadyMadeSample)

namespace {

std::string messages()
{
    std::string all;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        all += "[" + box.caption + ": " + box.text + "]";
    return all;
}

// Each name the library describes builds its own class, as a parent's
// description names it; an unknown name builds nothing and says so.
TEST(ReadyMadeViews, EachNameBuildsItsClassFromItsKindAndName)
{
    openHeadless();
    twResetMessageBoxes();
    struct Case {
        long viewType;
        const char* interactor;
        const char* dataType;
        const std::type_info& made;
    };
    const Case cases[] = {
        { 0, "Box", nullptr, typeid(KelBox) },
        { 0, "Grid", nullptr, typeid(KelGrid) },
        { 0, "Bulletin Board Box", nullptr, typeid(KelBBBox) },
        { 0, "Group", nullptr, typeid(KelBulletinBoard) },
        { 0, "Menu Box", nullptr, typeid(KelMenuBox) },
        { 1, "Text", nullptr, typeid(KelTextView) },
        { 1, "Spacing", nullptr, typeid(KelGlueView) },
        { 1, "Empty View", nullptr, typeid(KelEmptyView) },
        { 1, "Push Button", nullptr, typeid(KelPushButton) },
        { 2, "Function Button", "KelFunction", typeid(KelFunctionButton) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interactor);
        KelTable description;
        description.set(KelAtom("KelViewType"), KelData(c.viewType));
        description.set(KelAtom("Interactor Name"), KelData(KelAtom(c.interactor)));
        if (c.dataType)
            description.set(KelAtom("Data Type"), KelData(KelAtom(c.dataType)));
        KelProbeObject* made = nullptr;
        ASSERT_TRUE(KelMetaObject::createViewFromParentProperty(made, description, kelMFCDialogType,
                                                                kelViewInteractorType))
            << messages();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), c.made);
        KelRef<KelProbeObject> owned(made);
    }
    EXPECT_EQ(messages(), "");

    // A name no list holds, of each kind: the user is told and nothing is made.
    for (long viewType : { 0L, 1L }) {
        twResetMessageBoxes();
        KelTable unknown;
        unknown.set(KelAtom("KelViewType"), KelData(viewType));
        unknown.set(KelAtom("Interactor Name"), KelData(KelAtom("KelBox")));
        KelProbeObject* made = reinterpret_cast<KelProbeObject*>(1);
        EXPECT_FALSE(KelMetaObject::createViewFromParentProperty(made, unknown, kelMFCDialogType,
                                                                 kelViewInteractorType));
        EXPECT_EQ(made, nullptr);
        EXPECT_NE(messages().find("KelBox"), std::string::npos) << messages();
    }
    twResetMessageBoxes();
    closeHeadless();
}

// A dialog described with a heading, a box, a spacing and two function
// buttons: every view is built, drawn in place, and each button calls its
// own function of the edited object.
TEST(ReadyMadeViews, ADialogOfThemIsDrawnAndItsButtonsCallTheirFunctions)
{
    openHeadless();
    twResetMessageBoxes();
    KelLocalClient client;
    KelCurrentClientSwitch current(&client);
    KelRef<ViewsReadyMadeSample> edited(new ViewsReadyMadeSample);
    KelDialogArg arg(KelAtom("Ready Made"));
    KelRef<KelDialog> dialog(edited->createDialog(arg));
    KelShell* shell = kelShellOfDialog(dialog);
    ASSERT_NE(shell, nullptr) << messages();
    EXPECT_EQ(messages(), "") << "every view is found";
    auto* content = dynamic_cast<KelEmbeddedView*>(shell->childView(0));
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->numChildren(), 2);
    EXPECT_NE(dynamic_cast<KelTextView*>(content->childView(0)), nullptr);
    auto* row = dynamic_cast<KelBox*>(content->childView(1));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->numChildren(), 3);
    auto* add = dynamic_cast<KelFunctionButton*>(row->childView(0));
    auto* remove = dynamic_cast<KelFunctionButton*>(row->childView(2));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_NE(dynamic_cast<KelGlueView*>(row->childView(1)), nullptr);
    HWND window = shell->getHWND();
    ASSERT_TRUE(window);
    UpdateWindow(window);
    expectViewsGolden(window, "ready_made_dialog");

    add->buttonPressed();
    add->buttonPressed();
    remove->buttonPressed();
    EXPECT_EQ(edited->fAdded, 2);
    EXPECT_EQ(edited->fRemoved, 1);

    dialog->close(kelCloseCancel);
    twResetMessageBoxes();
    closeHeadless();
}

// A dialog asked to close lets go of its object whichever way the close
// ends: its posted message handled by the window itself, with no
// application loop, or its window destroyed before that message came.
TEST(ReadyMadeViews, AClosedDialogLetsGoOfItsObject)
{
    struct Case {
        const char* how;
        KelCloseType type;
        bool destroyWindow;
    };
    const Case cases[] = {
        { "cancelled, messages handled", kelCloseCancel, false },
        { "confirmed, messages handled", kelCloseOK, false },
        { "cancelled, window destroyed", kelCloseCancel, true },
        { "confirmed, window destroyed", kelCloseOK, true },
    };
    openHeadless();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        twResetMessageBoxes();
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<ViewsReadyMadeSample> edited(new ViewsReadyMadeSample);
        const unsigned long before = edited->getRefCount();
        KelDialogArg arg(KelAtom("Ready Made"));
        KelRef<KelDialog> dialog(edited->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr) << messages();
        HWND window = shell->getHWND();
        ASSERT_TRUE(window);
        ASSERT_GT(edited->getRefCount(), before) << "the open dialog holds the object";
        dialog->close(c.type);
        if (c.destroyWindow) {
            DestroyWindow(window);
        } else {
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        EXPECT_FALSE(IsWindow(window));
        dialog = nullptr;
        EXPECT_EQ(edited->getRefCount(), before);
    }
    twResetMessageBoxes();
    closeHeadless();
}

} // namespace
