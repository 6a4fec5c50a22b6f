// Icons and cursors: stock cursors by name without any look-up, unknown
// names keep their name and no handle, an unnamed cursor assigned empties
// its target, and neither kind ever frees the system's handle.
#include <bitmap.hpp>
#include <cursor.hpp>
#include <icon.hpp>

#include <kelconst.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

#include <gtest/gtest.h>

namespace {

// A hook that fails the test whenever it is called. ADD_FAILURE records the failure without
// leaving the function, so a string still has to be returned.
KelString noFile(KelAtom&)
{
    ADD_FAILURE() << "a stock cursor asks no hook";
    return KelString("");
}

// CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it succeeds. The
// icon belongs to the caller, who must destroy it.
HICON makeIcon()
{
    ICONINFO info {};
    info.fIcon = TRUE;
    info.hbmMask = CreateBitmap(16, 16, 1, 1, nullptr);
    info.hbmColor = CreateBitmap(16, 16, 1, 32, nullptr);
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}

// GetIconInfo fails on a destroyed icon, which is the test made here. When it succeeds it hands
// out new bitmaps that the caller owns, so they are deleted to avoid a leak on each check.
bool iconAlive(HICON icon)
{
    ICONINFO info {};
    if (!GetIconInfo(icon, &info))
        return false;
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return true;
}

} // namespace

TEST(Cursor, StockNamesUnknownNamesAndUnnamedSources)
{
    struct Case {
        // Held by reference, so a row must name an atom that outlives the array, as the constants
        // do.
        const KelAtom& name;
        LPCSTR id;
    };
    const Case cases[] = { { KEL_WAIT, IDC_WAIT }, { KEL_ARROW, IDC_ARROW }, { KEL_NS_ARROWS, IDC_SIZENS },
                           { KEL_UP_ARROW_CURSOR, IDC_UPARROW } };
    // The hook stays in place for the stock names only and is cleared before the unknown name is
    // tried, so a failure from it points at a stock cursor.
    KelCursor::getCursorFile = noFile;
    for (const Case& c : cases) {
        KelCursor* cursor = KelCursor::getResource(c.name);
        ASSERT_NE(cursor, nullptr) << c.name.str();
        // Loading a system cursor again returns the same shared handle, which lets plain equality
        // identify it.
        EXPECT_EQ(cursor->getResourceHandle(), LoadCursor(nullptr, c.id)) << c.name.str();
    }
    KelCursor::getCursorFile = nullptr;

    KelCursor unknown(KelAtom("No Such Cursor"));
    EXPECT_TRUE(unknown.isEmpty());
    EXPECT_STREQ(unknown.getName().str(), "No Such Cursor");

    // Starts from a stock cursor, so the missing handle and nil name afterwards can only come from
    // the assignment.
    KelCursor target(KEL_WAIT);
    KelCursor unnamed;
    target = unnamed;
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(target.getName(), KEL_NIL_ATOM);
}

TEST(Icon, HandlesStayTheSystems)
{
    HICON handle = makeIcon();
    ASSERT_NE(handle, nullptr);
    {
        // The block ends both icon objects before the handle is checked, so a destructor that
        // freed it would be caught.
        KelIcon icon;
        // The cast chooses assignment from a raw handle.
        icon = static_cast<void*>(handle);
        EXPECT_EQ(icon.getResourceHandle(), handle);
        // For an icon the system puts the hot spot at the centre, whatever the structure said: 16
        // / 2 = 8, and twice 8 gives back 16.
        EXPECT_EQ(icon.getWidth(), 16) << "twice the centre's hot spot";
        KelIcon copy(icon);
        // Two objects share the handle and the count is still 0, unlike fonts, where each holder
        // is counted.
        EXPECT_EQ(KelResource::handleHolders(handle), 0) << "nobody counts an icon";
        icon.changeName(KEL_NIL_ATOM);
        EXPECT_EQ(icon.getWidth(), 0) << "no name, no width";
    }
    EXPECT_TRUE(iconAlive(handle)) << "the last icon object left the handle alone";
    // The test made this icon, so the test destroys it, once the check above has shown it is still
    // there.
    DestroyIcon(handle);

    KelIcon unknown(KelAtom("No Such Icon"));
    EXPECT_TRUE(unknown.isEmpty());
    EXPECT_STREQ(unknown.getName().str(), "No Such Icon");
}

TEST(ResourceErrors, EachKindNamesItsOwnFailure)
{
    KelBitmap bitmap;
    KelIcon icon;
    KelCursor cursor;
    struct Case {
        // Held as the base class, so the calls below go through KelResource and must still give
        // each kind's own texts.
        KelResource& resource;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        { bitmap, "Import Bitmap Error", "Invalid Bitmap File" },
        { icon, "Icon Error", "Invalid Icon File" },
        { cursor, "Import Cursor Error", "Invalid Cursor File" },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(static_cast<const char*>(c.resource.getErrorTitle()), c.title);
        EXPECT_STREQ(static_cast<const char*>(c.resource.getErrorMessage()), c.text);
    }
}

TEST(ResourceViews, BitmapsAndIconsShowInTheirOwnViewWithTheCompanyPicture)
{
    struct Case {
        const char* className;
        const char* view;
        const char* constructor;
        const char* key;
        KelType kind;
        const char* picture;
    };
    const Case cases[] = {
        { "KelBitmap", "Bitmap View", "KelBMPView", "Bitmap", kelBitmapType, "companyBitmap" },
        { "KelIcon", "Icon View", "KelIconView", "Icon", kelIconType, "companyIcon" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // The view's table is found by class and view name. It holds the constructor's name
        // directly, and the picture one level down, in the "Local Descriptor" table under the
        // kind's own key.
        KelTable* view = KelMetaObject::getControlTableFromName(KelAtom(c.className), KelAtom(c.view));
        ASSERT_NE(view, nullptr);
        KelData constructor;
        ASSERT_TRUE(view->get(KelAtom("Constructor"), constructor));
        KelAtom constructorName;
        constructor.getAtom(constructorName);
        EXPECT_STREQ(constructorName.str(), c.constructor);
        KelData local;
        ASSERT_TRUE(view->get(KelAtom("Local Descriptor"), local));
        KelTable* own = static_cast<KelTable*>(local);
        ASSERT_NE(own, nullptr);
        KelData picture;
        ASSERT_TRUE(own->get(KelAtom(c.key), picture));
        // The type is checked apart from the name, since an entry with the right name could still
        // be of another kind.
        EXPECT_EQ(picture.getType(), c.kind);
        KelAtom pictureName;
        picture.getAtom(pictureName);
        EXPECT_STREQ(pictureName.str(), c.picture);
    }
    // A connection that does not exist gives null, so callers have to test the result before using
    // it.
    EXPECT_EQ(KelMetaObject::getControlTableFromName(KelAtom("KelCursor"), KelAtom("Icon View")), nullptr)
        << "cursors have no view";
}
