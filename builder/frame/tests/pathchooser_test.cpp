// The path object chooser: made by name, its root names it; a new
// selection is checked through its connection group, which enables "Add"
// in the dialog with the path list; a copy keeps what it should; the root
// adapter answers the root element's children.
#include "frame/KelPathObjectChooser.hpp"
#include "tests/fixtures/boundviews.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <containe.hpp>
#include <interact.hpp>
#include <metaobj.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using boundviews::boundTo;

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelRef<KelPathObjectChooser> madeByName()
{
    KelProbeObject* made = KelMetaObject::createFromName(KelAtom("KelPathObjectChooser"), nullptr);
    auto* chooser = dynamic_cast<KelPathObjectChooser*>(made);
    if (made && !chooser)
        delete made;
    return KelRef<KelPathObjectChooser>(chooser);
}

} // namespace

TEST(PathChooser, MadeByNameItsRootNamesItAndANewSelectionIsValid)
{
    KelRef<KelPathObjectChooser> chooser = madeByName();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->fPathRoot.fParentPathChooser, static_cast<KelPathObjectChooser*>(chooser));
    EXPECT_FALSE(static_cast<bool>(chooser->fSelectedItemIsValid));

    chooser->fSelectedElement = new KelProjViewEl;
    EXPECT_TRUE(static_cast<bool>(chooser->fSelectedItemIsValid)) << "the connection group checks the selection";

    // The entry points change nothing.
    KelRef<KelPrimitiveArray<KelString>> paths(new KelPrimitiveArray<KelString>);
    chooser->setPathList(paths);
    chooser->fCurrentPath = "Order.fCustomer";
    for (const char* function : { "filterForSignature", "createMemberSignature", "addMemberToList",
                                  "removeMemberFromList" }) {
        KelParameterList none;
        chooser->functionInvokeByName(KelAtom(function), none);
    }
    EXPECT_EQ(chooser->getPathList(), static_cast<KelPrimitiveArray<KelString>*>(paths));
    EXPECT_EQ(paths->length(), 0);
    EXPECT_EQ(text(chooser->getCurrentPath()), "Order.fCustomer");
}

// The chooser's dialog with the path list: "Add" waits for a selection.
// A chooser made by name for the dialog alone is freed once it is closed.
TEST(PathChooser, SelectingANodeEnablesAdd)
{
    twResetWindows();
    twResetMessageBoxes();
    KelRef<KelPathObjectChooser> chooser = madeByName();
    ASSERT_TRUE(chooser);
    const unsigned long held = chooser->getRefCount();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        chooser->setPathList(new KelPrimitiveArray<KelString>);
        KelDialogArg arg(KelAtom("Path Chooser With Add"));
        KelRef<KelDialog> dialog(chooser->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << box.caption << ": " << box.text;
        std::vector<KelView*> add;
        boundTo(shell, KelAtom("addMemberToList"), add);
        ASSERT_EQ(add.size(), 1u);
        auto* button = dynamic_cast<KelInteractor*>(add.front());
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->state(kelEnableState)) << "nothing selected yet";

        chooser->fSelectedElement = new KelProjViewEl;
        EXPECT_TRUE(button->state(kelEnableState));
        chooser->fSelectedElement = nullptr;
        EXPECT_FALSE(button->state(kelEnableState)) << "a cleared selection is checked again";
        dialogscript::close(*dialog, kelCloseCancel);
        EXPECT_EQ(chooser->getRefCount(), held) << "the closed dialog holds the chooser no more";
    }
    twResetMessageBoxes();
    twResetWindows();
}

TEST(PathChooser, ACopyKeepsSignatureClassValidityRootAndSelectionOnly)
{
    KelPathObjectChooser chooser;
    KelRef<KelProjViewEl> selected(new KelProjViewEl);
    chooser.fSignature = "long (void)";
    chooser.fClassName = KelAtomString("Order");
    chooser.fSelectedElement = selected;
    ASSERT_TRUE(static_cast<bool>(chooser.fSelectedItemIsValid));
    chooser.fPathRoot.fPathArray.add(new KelProjectElement);
    chooser.setPathList(new KelPrimitiveArray<KelString>);
    chooser.fFilterOnSignature = true;
    chooser.fCurrentPath = "Order.fTotal";

    auto expectCopied = [&](KelPathObjectChooser& copy) {
        EXPECT_EQ(text(copy.fSignature), "long (void)");
        EXPECT_EQ(copy.fClassName.getAtom(), KelAtom("Order"));
        EXPECT_TRUE(static_cast<bool>(copy.fSelectedItemIsValid));
        EXPECT_EQ(static_cast<KelProjViewEl*>(copy.fSelectedElement), static_cast<KelProjViewEl*>(selected));
        EXPECT_EQ(copy.fPathRoot.fPathArray.length(), 1);
        EXPECT_EQ(copy.fPathRoot.fParentPathChooser, &copy) << "the copied root names the copy";
        EXPECT_EQ(chooser.fPathRoot.fParentPathChooser, &chooser);
        EXPECT_EQ(copy.getPathList(), nullptr);
        EXPECT_FALSE(static_cast<bool>(copy.fFilterOnSignature));
        EXPECT_EQ(text(copy.getCurrentPath()), "");
    };
    {
        SCOPED_TRACE("copied");
        KelPathObjectChooser copy(chooser);
        expectCopied(copy);
    }
    {
        SCOPED_TRACE("assigned");
        KelPathObjectChooser assigned;
        assigned = chooser;
        expectCopied(assigned);
    }
}

// The root adapter answers the children of its chooser's root element, and
// nothing while either is missing.
TEST(PathChooser, TheRootAnswersTheRootElementsChildren)
{
    KelPathProjectEl lone;
    EXPECT_EQ(lone.getChildList(), nullptr);
    KelPathObjectChooser chooser;
    EXPECT_EQ(chooser.fPathRoot.getChildList(), nullptr);
    chooser.fRootElement = new KelProjViewEl;
    EXPECT_EQ(chooser.fPathRoot.getChildList(), &chooser.fRootElement->getChildList());
}

namespace {

// A chooser that says when it goes.
class WatchedChooser : public KelPathObjectChooser {
public:
    explicit WatchedChooser(bool& gone) : fGone(gone) { }
    ~WatchedChooser() override { fGone = true; }

private:
    bool& fGone;
};

} // namespace

// The root's way back names the chooser without keeping it: the chooser
// goes with its last outside holder, a copy's root names the copy, and an
// assignment keeps each root on its own chooser.
TEST(PathChooser, TheRootsWayBackDoesNotKeepTheChooser)
{
    bool gone = false;
    {
        KelRef<KelPathObjectChooser> held(new WatchedChooser(gone));
        EXPECT_EQ(held->getRefCount(), 1u) << "only the outside handle counts";
        EXPECT_EQ(held->fPathRoot.fParentPathChooser, static_cast<KelPathObjectChooser*>(held));
        KelRef<KelPathObjectChooser> copy(new KelPathObjectChooser(*held));
        EXPECT_EQ(copy->fPathRoot.fParentPathChooser, static_cast<KelPathObjectChooser*>(copy));
        *copy = *held;
        EXPECT_EQ(copy->fPathRoot.fParentPathChooser, static_cast<KelPathObjectChooser*>(copy));
        EXPECT_EQ(held->fPathRoot.fParentPathChooser, static_cast<KelPathObjectChooser*>(held));
    }
    EXPECT_TRUE(gone);
}
