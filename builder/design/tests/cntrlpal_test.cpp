// The palette's descriptors: what a copy keeps, what a selection does, and
// their lives: each holds itself until whoever holds it lets go, and the
// palette tool lets go of every descriptor in its lists as it goes.
#include "design/cntrlpal.hpp"
#include "window/ctrlbuild.hpp"

#include <arglist.hpp>
#include <rrinfo.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

int gLive = 0;

// Counted while alive; still of the class it stands for (it has no
// meta-object of its own).
template <class Base>
class Counted : public Base {
public:
    Counted() { ++gLive; }
    ~Counted() override { --gLive; }
};

std::string text(const KelAtomString& value)
{
    return KelAtom(value).str();
}

TEST(ControlDescriptor, ACopyKeepsNameTypeBitmapSelectionAndWizardOnly)
{
    KelRef<KelControlDescriptor> original(new KelControlDescriptor);
    original->fName = KelAtom("KelStringType");
    original->fType = KelAtom("KelString");
    original->fBitmap = KelBitmap(4, 3);
    original->fSelected = true;
    original->fIsCollection = true;
    original->fPrettyName = KelString("Edit Control");
    original->fImageList = KelAtom("Control List");
    original->fImageIndex = 33L;
    original->fControlType = 3;
    original->fWizard = KelAtom("KelValueWizard");
    original->fUseImageId = false;
    KelRef<KelControlDescriptor> copy(new KelControlDescriptor(*original));
    EXPECT_EQ(text(copy->fName), "KelStringType");
    EXPECT_EQ(text(copy->fType), "KelString");
    EXPECT_EQ(copy->fBitmap.getWidth(), 4);
    EXPECT_EQ(copy->fBitmap.getHeight(), 3);
    EXPECT_TRUE(static_cast<bool>(copy->fSelected));
    EXPECT_EQ(text(copy->fWizard), "KelValueWizard");
    EXPECT_FALSE(copy->fUseImageId);
    // Not the display name, the image or the control kind.
    EXPECT_TRUE(copy->fPrettyName.isNull());
    EXPECT_TRUE(KelAtom(copy->fImageList) == KEL_NIL_ATOM);
    EXPECT_EQ(static_cast<long>(copy->fImageIndex), 0L);
    EXPECT_EQ(static_cast<int>(copy->fControlType), 0);
    EXPECT_FALSE(static_cast<bool>(copy->fIsCollection));
    // Each refers to itself.
    EXPECT_EQ(static_cast<KelControlDescriptor*>(copy->fThis), copy.operator->());
    EXPECT_EQ(static_cast<KelControlDescriptor*>(original->fThis), original.operator->());
    // An assignment copies the same set and keeps the target's own handle.
    KelRef<KelControlDescriptor> target(new KelControlDescriptor);
    target->fPrettyName = KelString("kept");
    *target = *original;
    EXPECT_EQ(text(target->fName), "KelStringType");
    EXPECT_EQ(std::string(target->fPrettyName), "kept");
    EXPECT_EQ(static_cast<KelControlDescriptor*>(target->fThis), target.operator->());
    for (auto* d : { original.operator->(), copy.operator->(), target.operator->() })
        d->releaseSelf();
}

TEST(ControlDescriptor, SelectingWithoutAPaletteToolOnlyMarksIt)
{
    KelRef<KelControlDescriptor> descriptor(new KelControlDescriptor);
    KelParameterList none;
    ASSERT_TRUE(descriptor->functionInvokeByName(KelAtom("controlSelected"), none));
    EXPECT_TRUE(static_cast<bool>(descriptor->fSelected));
    // With a palette tool, which does nothing with it in this builder.
    KelRef<KelControlPaletteTool> tool(new KelControlPaletteTool);
    descriptor->fSelected = false;
    descriptor->setPaletteTool(tool);
    descriptor->controlSelected();
    EXPECT_TRUE(static_cast<bool>(descriptor->fSelected));
    descriptor->releaseSelf();
}

TEST(ControlDescriptor, HoldsItselfUntilReleasedAndGoesWithTheLastReference)
{
    gLive = 0;
    auto* alone = new Counted<KelControlDescriptor>;
    EXPECT_EQ(gLive, 1);
    alone->releaseSelf();
    EXPECT_EQ(gLive, 0);
    KelRef<KelControlDescriptor> held(new Counted<KelDialogControl>);
    static_cast<KelDialogControl*>(held.operator->())->fDialogList.add(KelString("MFC Dialog"));
    held->releaseSelf();
    // Held by the outside handle still.
    EXPECT_EQ(gLive, 1);
    held = nullptr;
    EXPECT_EQ(gLive, 0);
}

// Deleted outright while it still holds itself (as anything made by name
// may be), a descriptor goes once: its self-references must not delete it
// a second time.
TEST(ControlDescriptor, DeletedWhileHoldingItselfGoesOnce)
{
    gLive = 0;
    delete new Counted<KelControlDescriptor>;
    EXPECT_EQ(gLive, 0);
    delete new Counted<KelDialogControl>;
    EXPECT_EQ(gLive, 0);
    delete new Counted<KelControlDescriptorBuilder>;
    EXPECT_EQ(gLive, 0);
    for (const char* name : { "KelControlDescriptor", "KelDialogControl", "KelControlDescriptorBuilder" }) {
        SCOPED_TRACE(name);
        KelProbeObject* made = KelProbeObject::createFromName(KelAtom(name), nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->getClassName().str(), name);
        delete made;
    }
}

TEST(ControlPaletteTool, FreesEveryDescriptorOfItsListsAsItGoes)
{
    gLive = 0;
    KelRef<KelControlDescriptor> outside;
    {
        KelRef<KelControlPaletteTool> tool(new KelControlPaletteTool);
        EXPECT_EQ(static_cast<int>(tool->fCurrentControl), -1);
        tool->fControlList.add(new Counted<KelControlDescriptor>);
        tool->fControlList.add(new Counted<KelDialogControl>);
        tool->fPrimitiveList.add(new Counted<KelControlDescriptorBuilder>);
        tool->fPrimitiveList.add(new Counted<KelDialogControl>);
        tool->fOtherList.add(new Counted<KelDialogControl>);
        outside = tool->fControlList[0];
        EXPECT_EQ(gLive, 5);
    }
    // The one held outside stays, released: it goes with that handle.
    EXPECT_EQ(gLive, 1);
    EXPECT_TRUE(outside->fThis.isNull());
    outside = nullptr;
    EXPECT_EQ(gLive, 0);
}

TEST(ControlPaletteTool, ACopyTakesTheFirstFiveFieldsAndFollowsTheSelectionAsALayoutTool)
{
    gLive = 0;
    KelRef<KelControlPaletteTool> tool(new KelControlPaletteTool);
    tool->fConnectMethod = 2;
    tool->fConnectType = KelString("KelString");
    tool->fCurrentControl = 4;
    tool->fControlList.add(new Counted<KelControlDescriptor>);
    tool->fDialogList.add(KelString("MFC Dialog"));
    tool->fOtherList.add(new Counted<KelControlDescriptor>);
    {
        KelRef<KelControlPaletteTool> copy(new KelControlPaletteTool(*tool));
        EXPECT_EQ(static_cast<int>(copy->fConnectMethod), 2);
        EXPECT_EQ(std::string(copy->fConnectType), "KelString");
        EXPECT_EQ(static_cast<int>(copy->fCurrentControl), 4);
        EXPECT_EQ(copy->fControlList.length(), 1);
        EXPECT_EQ(copy->fDialogList.length(), 0);
        EXPECT_EQ(copy->fOtherList.length(), 0);
    }
    // The layout tool's selection probe reaches a derived tool as well.
    KelContainer::fRRInfo.noSelection();
    tool->fNumSelected = 3;
    KelContainer::fRRInfo.noSelection();
    EXPECT_EQ(static_cast<int>(tool->fNumSelected), 0);
    tool = nullptr;
    EXPECT_EQ(gLive, 0);
}

// A new tool connects itself through its class's internal connection and
// so listens to the type it connects to; a copy is not connected.
TEST(ControlPaletteTool, ANewToolListensToItsConnectType)
{
    KelRef<KelControlPaletteTool> tool(new KelControlPaletteTool);
    EXPECT_TRUE(tool->fConnectType.hasProbes());
    tool->fConnectType = KelString("KelString");
    KelRef<KelControlPaletteTool> copy(new KelControlPaletteTool(*tool));
    EXPECT_FALSE(copy->fConnectType.hasProbes());
}

} // namespace
