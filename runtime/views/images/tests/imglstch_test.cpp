// The image-list choosers: the names on offer with and without the names
// hook, the choice a selection makes through the chooser's own connection,
// the selections that make none, and the property object's saved selection
// that a cancel restores.
#include "imagetables.hpp"
#include "tests/fixtures/signature.hpp"

#include <imglist.hpp>
#include <imglstch.hpp>
#include <imglstvw.hpp>
#include <inputinfo.hpp>

#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <objviewmapper.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> namesOf(KelPrimitiveArray<KelAtom>& names)
{
    std::vector<std::string> texts;
    for (long i = 0; i < names.length(); ++i)
        texts.emplace_back(KelAtom(names.elementAt(i)).str());
    return texts;
}

// Reads the name held by the selector, while selected() reads the index held by the name list. A
// test that changes one and reads the other sees whether the two are connected.
std::string chosen(KelChooseImageList& chooser)
{
    return KelAtom(chooser.fChooser.fImageList.fImageListName).str();
}

long selected(KelChooseImageList& chooser)
{
    return chooser.fChooser.fImageListNames.fSelectedAt;
}

class ImageListChooser : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // The hook is a static function pointer, so this setting outlives the fixture unless
        // TearDown clears it. It adds only its own names: the chooser puts "(None)" at 0 itself,
        // so A lands at 1 and B at 2.
        KelImageList::getImageListNames = [](KelPrimitiveArray<KelAtom>* names) {
            names->add(KelAtom("A"));
            names->add(KelAtom("B"));
        };
    }
    void TearDown() override
    {
        KelImageList::getImageListNames = nullptr;
        HeadlessTest::TearDown();
    }
};

} // namespace

TEST_F(ImageListChooser, NamesComeFromTheHookAfterNone)
{
    KelImgLstChooser chooser;
    EXPECT_EQ(namesOf(chooser.fImageListNames), (std::vector<std::string> { "(None)", "A", "B" }));
    // The constructor has built the list once already. A second build that only appended would
    // give six entries instead of three.
    chooser.buildList();
    EXPECT_EQ(namesOf(chooser.fImageListNames), (std::vector<std::string> { "(None)", "A", "B" })) << "built afresh";

    // Cleared before bare is constructed, because the list is built in the constructor.
    KelImageList::getImageListNames = nullptr;
    KelImgLstChooser bare;
    EXPECT_EQ(namesOf(bare.fImageListNames), (std::vector<std::string> { "(None)" }));
}

TEST_F(ImageListChooser, ANameOnOfferIsSelectedAndChosen)
{
    struct Case {
        const char* name;
        long index;
        const char* text;
    };
    // An unknown name does not leave the chooser without a selection: it falls back to entry 0, so
    // its index and text are those of "(None)".
    const Case cases[] = { { "B", 2, "B" }, { "A", 1, "A" }, { "(None)", 0, "(None)" }, { "Not Offered", 0, "(None)" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelChooseImageList chooser { KelAtom(c.name) };
        EXPECT_EQ(selected(chooser), c.index);
        EXPECT_STREQ(static_cast<const char*>(chooser.getDataString()), c.text);
        EXPECT_EQ(chosen(chooser), c.text) << "the selection reaches the selector through the connection";
        EXPECT_TRUE(chooser.canEditObject());
    }

    KelChooseImageList unselected;
    EXPECT_LT(selected(unselected), 0);
    EXPECT_STREQ(static_cast<const char*>(unselected.getDataString()), "");

    // A copy is connected too.
    KelChooseImageList original { KelAtom("A") };
    KelChooseImageList copy(original);
    // Index 2 is B. If the copy's list were still tied to the original's selector, this would
    // change the original to B and leave the copy at A.
    copy.fChooser.fImageListNames.singleSelectAt(2);
    EXPECT_EQ(chosen(copy), "B");
    EXPECT_EQ(chosen(original), "A");
}

TEST_F(ImageListChooser, SelectionsThatChooseNothing)
{
    struct Case {
        bool state;
        long index;
        const char* result;
    };
    // Each case starts from A, so a result of A means the call was ignored. That goes for a
    // deselection (state false), even at the valid index 2, and for the indexes -1 and 3 on either
    // side of the range 0 to 2.
    const Case cases[] = { { false, 2, "A" }, { true, -1, "A" }, { true, 3, "A" }, { true, 0, "(None)" }, { true, 2, "B" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.index);
        KelImgLstChooser chooser;
        chooser.fImageList.fImageListName = KelAtom("A");
        chooser.imageListSelected(KelNum<bool>(c.state), KelNum<long>(c.index));
        EXPECT_STREQ(KelAtom(chooser.fImageList.fImageListName).str(), c.result);
    }
}

TEST_F(ImageListChooser, CancellingRestoresTheSavedSelection)
{
    KelChooseImageList chooser { KelAtom("B") };
    chooser.saveOldData();
    chooser.fChooser.fImageListNames.singleSelectAt(1);
    EXPECT_EQ(chosen(chooser), "A");
    chooser.restoreOldData();
    EXPECT_EQ(selected(chooser), 2);
    EXPECT_EQ(chosen(chooser), "B");
    EXPECT_TRUE(chooser.fChooser.fImageListNames.isSelected(2));
    EXPECT_FALSE(chooser.fChooser.fImageListNames.isSelected(1)) << "the only selection";

    // Saving with nothing selected keeps the saved selection.
    chooser.fChooser.fImageListNames.deselectAll();
    // Index 2 is still held from the first save. Had this call recorded the empty selection, the
    // restore below would not bring back 2 after entry 0 is selected.
    chooser.saveOldData();
    chooser.fChooser.fImageListNames.singleSelectAt(0);
    chooser.restoreOldData();
    EXPECT_EQ(selected(chooser), 2);

    // Nothing saved: nothing to restore.
    KelChooseImageList fresh { KelAtom("A") };
    fresh.restoreOldData();
    EXPECT_EQ(selected(fresh), 1);
}

namespace {

class ImageListSelector : public ImageTablesTest {
protected:
    void SetUp() override
    {
        ImageTablesTest::SetUp();
        addStrips({ { "IMGTHREE", threeSquares() } });
        // A column width of 16 cuts the strip into three images, numbered 0 to 2.
        addEntry("Three", { { "Bitmap", bitmapName("IMGTHREE") }, { "Bitmap Column Width", KelData(16L) } });
    }
};

} // namespace

// The selector's view "Image List" as its class table joins them: the list
// name and the image go to the view, the view's frame comes back.
TEST_F(ImageListSelector, ItsViewShowsTheChosenListAndImage)
{
    KelImgLstSelector selector;
    selector.fImageListName = KelAtom("Three");
    selector.fCurrent = 1L;
    KelRef<KelImageListView> view(new KelImageListView);
    KelConnectionDescriptor connection(selector.kelGetMetaObject(), KelAtom("Image List"), false, kelMFCDialogType);
    ASSERT_STREQ(connection.getCreateName().str(), "KelImageListView");
    KelTable* local = connection.getLocalDesc();
    ASSERT_NE(local, nullptr);
    auto* stored = static_cast<KelTable*>(local->getIfExists(KelAtom("KelObjectViewMapper")));
    ASSERT_NE(stored, nullptr);
    KelRef<KelObjectViewMapper> mapper(new KelObjectViewMapper);
    mapper->setProperties(*stored, nullptr, false);
    // The name and the image were set before this call, so joining must carry them over. The view
    // refuses a frame while it has no list, so the 1 expected below also needs the name to arrive
    // first.
    mapper->insertProbes(&selector, static_cast<KelView*>(view));

    EXPECT_EQ(view->imageCount(), 3) << "the name loads the list";
    EXPECT_EQ(static_cast<long>(view->fCurrentFrame), 1) << "the image is framed";

    KelMouseInfo click;
    click.fKind = kelMouseDown;
    click.fButton = kelLeftButton;
    // Cells are 24 apart and the one for no image comes first. The band of frame 2 begins at x 76:
    // (76 - 4) / 24 is 3, and less one for that first cell gives 2.
    click.fPoint = KelPoint(76, 12);
    view->mouse(click);
    EXPECT_EQ(static_cast<long>(selector.fCurrent), 2) << "the view's frame comes back";

    // The probes are still in place, so this assignment alone empties the view.
    selector.fImageListName = KelAtom("(None)");
    EXPECT_EQ(view->imageCount(), 0);
    // Taken out while the selector and the view both exist; the mapper is destroyed first of the
    // three, being declared last.
    mapper->removeProbes(&selector, static_cast<KelView*>(view));
}

// The functions that mappers and generated code call by their descriptions.
TEST(ImageClassTables, FunctionsAreDescribedWithTheirSignatures)
{
    struct Case {
        const char* className;
        const char* function;
        const char* signature;
        const char* parameters;
    };
    // The strings are compared whole. In the parameter names each name ends with @, so two
    // parameters read as "selectedState@selectedIndex@".
    const Case cases[] = {
        { "KelImageListView", "setCurrentFrame", "NVNL", "current@" },
        { "KelImageListView", "setImageListName", "NVRKKelAtomString@", "name@" },
        { "KelImgLstChooser", "imageListSelected", "NVNTKelNum<B>NTKelNum<L>", "selectedState@selectedIndex@" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(publishedSignature(c.className, c.function), c.signature);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.className), true);
        ASSERT_NE(meta, nullptr);
        KelFunctionDescriptor function(meta, KelAtom(c.function));
        const KelString names(function.getAttribute(KelAtom("paramNames"), KelData(KelString(""))));
        EXPECT_STREQ(static_cast<const char*>(names), c.parameters);
    }
}
