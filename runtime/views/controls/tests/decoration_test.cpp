// The decoration base: the kind it writes into its stored description and
// not into the sheet's, the view's keys beside it, and the palette picture
// of a decoration that no decoration list describes.
#include <decorati.hpp>

#include <bitmap.hpp>
#include <enumvalue.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

const KelAtom kViewType("KelViewType");

// A table a view wrote, freed with the test.
std::unique_ptr<KelTable> written(KelView& view, bool sheet)
{
    return std::unique_ptr<KelTable>(&view.getProperties(sheet));
}

} // namespace

TEST(Decoration, TheStoredDescriptionSaysDecorationBesideEveryKeyOfTheView)
{
    KelRef<KelDecoration> decoration(new KelDecoration);
    decoration->setInteractorName(KelAtom("Sample Label"));
    // A plain view with the same interactor name serves as the yardstick, so the two tables should
    // differ in nothing but the value of the kind.
    KelRef<KelView> plain(new KelView);
    plain->setInteractorName(KelAtom("Sample Label"));

    auto stored = written(*decoration, false);
    ASSERT_TRUE(stored->entryExists(kViewType));
    KelEnum kind;
    stored->get(kViewType, kind);
    EXPECT_EQ(kind.value(), 1L);
    EXPECT_EQ(kind.type(), static_cast<_KelAtomRecord*>(kViewType)) << "an enumeration value of KelViewType";

    auto viewTable = written(*plain, false);
    // The kind is left out of the comparison because its value is meant to differ; it was checked
    // on its own above.
    for (long i = 0; i < viewTable->getLength(); ++i) {
        const KelAtom& key = viewTable->getAtomFromIndex(i);
        if (key == kViewType)
            continue;
        SCOPED_TRACE(key.str());
        ASSERT_TRUE(stored->entryExists(key));
        EXPECT_TRUE(stored->get(key) == viewTable->get(key));
    }
    // The loop proves only that the plain view's keys are in the stored table; equal lengths rule
    // out extra ones. Since the stored table holds the kind, the lengths can match only if the
    // plain view writes that key too.
    EXPECT_EQ(stored->getLength(), viewTable->getLength());

    auto sheet = written(*decoration, true);
    // The sheet's table must leave the kind out, although the stored table of the same object has
    // it.
    EXPECT_FALSE(sheet->entryExists(kViewType));
}

TEST(Decoration, IsBuiltAsADecorationAndKeepsItsKindThroughACopy)
{
    KelRef<KelDecoration> decoration(new KelDecoration);
    EXPECT_TRUE(decoration->isDecorationView());
    EXPECT_EQ(decoration->getViewKind(), 1);
    KelRef<KelDecoration> copy(new KelDecoration(*decoration));
    EXPECT_TRUE(copy->isDecorationView());
    KelProbeObject* made = KelMetaObject::createFromName(KelAtom("KelDecoration"), decoration);
    // The cast checks the class of the created object, since the factory returns only the probe
    // base. ASSERT stops the test before a null result is used.
    ASSERT_NE(dynamic_cast<KelDecoration*>(made), nullptr);
    KelRef<KelObject> last(dynamic_cast<KelObject*>(made));
}

TEST(Decoration, AnInteractorNameNoDecorationListKnowsGetsTheDefaultPalettePicture)
{
    KelRef<KelDecoration> decoration(new KelDecoration);
    decoration->setInteractorName(KelAtom("No Such Decoration Anywhere"));
    // The name must be one that no list contains, or the lookup would return that entry's own
    // picture instead of the default.
    KelBitmap* picture = decoration->getInteractorBitmap();
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->getName().str(), "Pal2.0");
}
