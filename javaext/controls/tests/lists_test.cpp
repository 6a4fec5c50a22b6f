// The Java list controls as the builder stores, edits and drives them: the
// combo box's dropped keys and fixed style, the list box's virtual rules,
// and their objects' select, reached by name, and copies.
#include "tests/fixtures/extension.hpp"
#include "tests/fixtures/pictures.hpp"

#include <tabledump.hpp>

#include <array.hpp>
#include <arglist.hpp>
#include <atom.hpp>
#include <collview.hpp>
#include <javaobj.hpp>
#include <kelref.hpp>
#include <listctlr.hpp>
#include <listwnd.hpp>
#include <style.hpp>
#include <metaobj.hpp>
#include <kelclass.hpp>
#include <listbox.hpp>
#include <object.hpp>
#include <string.hpp>
#include <view.hpp>

#include <platform/afx_wnd.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<const char*> kComboBoxRemoved = {
    "Accelerator",
    "Help Context String",
    "Help Prompt",
    "Margin (Internal)",
    "Resize Horizontal",
    "Resize Vertical",
    "Selection Is Visible",
    "Tool Tip Text",
    "Can Insert Elements",
    "Size To Vertical Data",
    "Use Help Context String",
    "Use Exact String to Select",
    "Use Exact String To Select",
    "Select Current Input String",
    "Combo Box Style",
    "ComboBox Style",
};

std::vector<std::string> presentKeys(const KelTable& table, const std::vector<const char*>& keys)
{
    std::vector<std::string> present;
    for (const char* key : keys) {
        if (table.entryExists(KelAtom(key)))
            present.push_back(key);
    }
    return present;
}

// A description that sets the combo box's removed keys away from their
// defaults, so that the base writes them.
KelTable comboSettings()
{
    KelTable table;
    table.set(KelAtom("Accelerator"), KelData(KelString("Ctrl+K")));
    table.set(KelAtom("Help Context String"), KelData(KelString("context")));
    table.set(KelAtom("Help Prompt"), KelData(KelString("prompt")));
    table.set(KelAtom("Tool Tip Text"), KelData(KelString("tip")));
    table.set(KelAtom("Margin (Internal)"), KelData(true));
    table.set(KelAtom("Resize Horizontal"), KelData(false));
    table.set(KelAtom("Resize Vertical"), KelData(false));
    table.set(KelAtom("Selection Is Visible"), KelData(true));
    table.set(KelAtom("Use Exact String To Select"), KelData(false));
    table.set(KelAtom("Select Current Input String"), KelData(true));
    table.set(KelAtom("Size To Vertical Data"), KelData(true));
    table.set(KelAtom("Use Help Context String"), KelData(true));
    return table;
}

// Calls the object's function by its number; the refusal's text, or "".
std::string callByName(const JavaOwned& target, const char* function, const std::vector<KelData>& arguments)
{
    KelParameterList list;
    for (const KelData& argument : arguments)
        list.push(nullptr, argument);
    auto& object = dynamic_cast<KelObject&>(*target);
    const long index = target->kelGetMetaObject()->getFunctionIndex(KelAtom(function));
    EXPECT_GE(index, 0) << function;
    try {
        EXPECT_TRUE(object.functionInvoke(index, list)) << function;
    } catch (const KelString& reason) {
        return static_cast<const char*>(reason);
    }
    return "";
}

KelProbeObject* member(const JavaOwned& object, const char* field)
{
    KelMetaObject* meta = object->kelGetMetaObject();
    const long index = meta->getFieldIndex(KelAtom(field));
    EXPECT_GE(index, 0) << field;
    return dynamic_cast<KelObject&>(*object).getMemberFromIndex(index);
}

KelProbeObject* referent(const JavaOwned& object, const char* field)
{
    auto* handle = dynamic_cast<KelRefBase*>(member(object, field));
    return handle ? handle->getRef() : nullptr;
}

KelData value(const JavaOwned& object, const char* field)
{
    KelData held;
    return member(object, field)->getKelData(held);
}

const std::vector<const char*> kListBoxRemoved = {
    "Accelerator",
    "Help Context String",
    "Help Prompt",
    "Margin (Internal)",
    "Resize Horizontal",
    "Resize Vertical",
    "Selection Is Visible",
    "Tool Tip Text",
    "Client Edge",
    "Window Edge",
    "Background",
    "Background Height",
    "Border",
    "Border Height",
    "Delete Validate Function",
    "Drag Drop Properties",
    "Margin",
    "Multi-Column",
    "Redraw on Size",
    "Redraw On Size",
    "Scrollbars",
    "Use Help Context String",
    "Element View Name",
    "Row Dialog Name",
    "Right-Click Popup Name",
    "Caption",
    "Caption Is Visible",
};

const std::vector<const char*> kVirtualKeys = {
    "Scroll Page Size",      "Scroll Step Size",       "Virtual Page Size",
    "Owner Draw Class Name", "Owner Draw Package Name",
};

// An enumeration registered for the test's time, for a list over it.
class ListEnumeration : public KelRTMetaObject {
public:
    explicit ListEnumeration(const char* name)
        : KelRTMetaObject(KelAtom(name), "KEL_TEST", kelMetaEnumeration, 0, nullptr, nullptr, nullptr, false)
    {
    }
    long getLocalFieldCount() override { return 3; }
};

using Entries = std::vector<std::pair<const char*, KelData>>;

KelTable tableOf(const Entries& entries)
{
    KelTable table;
    for (const auto& [key, value] : entries)
        table.set(KelAtom(key), value);
    return table;
}

// Fills a list control as the list controller does: one column table per
// column, one cell table per cell; two columns of three fruit prices.
void fillPriceList(CKelListCtrl* native)
{
    const struct {
        const char* caption;
        int width;
    } columns[] = { { "Name", 100 }, { "Price", 80 } };
    for (int col = 0; col < 2; ++col) {
        KelTable column(KEL_FIELD_COUNT);
        column.setLength(KEL_FIELD_COUNT);
        column.set(long(KEL_CAPTION_INDEX), KelData(KelString(columns[col].caption)));
        column.set(long(KEL_WIDTH_INDEX), KelData(columns[col].width));
        column.set(long(KEL_EDITABLE_INDEX), KelData(false));
        column.set(long(KEL_RESIZEABLE_INDEX), KelData(true));
        column.set(long(KEL_JUSIFICATION_INDEX), KelData(0));
        column.set(long(KEL_IS_VISIBLE_INDEX), KelData(true));
        column.set(long(KEL_USE_ST_COLORS_INDEX), KelData(true));
        column.set(long(KEL_SIZE_TO_COLUMN_TEXT_INDEX), KelData(false));
        column.set(long(KEL_MAX_WIDTH_INDEX), KelData(-1));
        native->insertColumn(col, &column);
    }
    const char* const rows[][2] = { { "Pears", "2.10" }, { "Plums", "3.40" }, { "Figs", "5.00" } };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            auto* cell = new KelTable(3);
            cell->setLength(3);
            cell->set(1L, KelData(KelString(rows[row][col])));
            cell->set(2L, KelData(-1));
            native->insertCell(row, col, cell, false);
        }
    }
}

} // namespace

// Whatever style a description or a sheet names, in either spelling, the
// combo box takes the base's default, and the caller's table loses the key.
TEST(JavaComboBox, AStyleIsNeverReadAndLeavesTheCallersTable)
{
    for (const char* key : { "Combo Box Style", "ComboBox Style" }) {
        for (bool full : { false, true }) {
            SCOPED_TRACE(std::string(key) + (full ? " sheet" : " stored"));
            JavaOwned made = javaCreate("KelJavaComboBoxView");
            auto* combo = dynamic_cast<KelCombobox*>(javaView(made));
            ASSERT_NE(combo, nullptr);
            const KelPopdownType initial = combo->getPopdownType();
            KelTable table;
            table.set(KelAtom(key), KelData(static_cast<long>(kelShowList)));
            javaSetProperties(*combo, table, full);
            EXPECT_EQ(combo->getPopdownType(), initial);
            EXPECT_FALSE(table.entryExists(KelAtom("Combo Box Style")));
            EXPECT_FALSE(table.entryExists(KelAtom("ComboBox Style")));
        }
    }
    // The plain combo box does read it, so the case is real.
    JavaOwned base = javaCreate("KelCombobox");
    auto* combo = dynamic_cast<KelCombobox*>(javaView(base));
    ASSERT_NE(combo, nullptr);
    KelTable table;
    table.set(KelAtom("ComboBox Style"), KelData(static_cast<long>(kelShowList)));
    javaSetProperties(*combo, table, false);
    EXPECT_EQ(combo->getPopdownType(), kelShowList);
}

TEST(JavaComboBox, TablesHoldTheJavaNamesAndNoneOfTheRemovedKeys)
{
    KelTable described = comboSettings();
    JavaOwned base = javaReadBack("KelCombobox", described);
    ASSERT_NE(javaView(base), nullptr);
    EXPECT_GE(presentKeys(*javaProperties(*javaView(base), true), kComboBoxRemoved).size(), 6u)
        << "the base writes most of them";

    KelTable forJava = comboSettings();
    JavaOwned made = javaReadBack("KelJavaComboBoxView", forJava);
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    for (bool full : { false, true }) {
        SCOPED_TRACE(full ? "sheet" : "stored");
        std::unique_ptr<KelTable> table = javaProperties(*view, full);
        EXPECT_EQ(presentKeys(*table, kComboBoxRemoved), std::vector<std::string> {});
        EXPECT_EQ(table->entryExists(KelAtom("Interactor Name")), !full);
    }
    std::unique_ptr<KelTable> stored = javaProperties(*view, false);
    EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), "Java ComboBox");
    EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), "KelComboBox");
    EXPECT_STREQ(view->getInteractorName().str(), "Java ComboBox");
    EXPECT_EQ(javaPrettyName(*view), javaPrettyName(*javaView(base)));

    JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
    ASSERT_NE(javaView(copy), nullptr);
    EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(copy), false)), kelDumpTable(*stored));
}

// select is reached by name and changes nothing; a copy and an assignment
// share the source's arrays and hold its numbers.
TEST(JavaListObjects, SelectByNameAndCopiesShareTheArrays)
{
    struct Case {
        const char* className;
        std::vector<const char*> numbers;
    };
    const Case cases[] = {
        { "KelJavaComboBox", { "fRemove", "fSelection" } },
        { "KelJavaListBox", { "fRemove", "fSelection", "fSuperSelection" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        JavaOwned source = javaCreate(c.className);
        ASSERT_TRUE(source);
        KelBaseArray invalidate;
        KelBaseArray removeAll;
        member(source, "fInvalidate")->setKelData(KelData(static_cast<KelProbeObject*>(&invalidate)));
        member(source, "fRemoveAll")->setKelData(KelData(static_cast<KelProbeObject*>(&removeAll)));
        long next = 3;
        for (const char* number : c.numbers) {
            EXPECT_TRUE(value(source, number) == KelData(0L)) << number;
            member(source, number)->setKelData(KelData(next++));
        }
        EXPECT_EQ(callByName(source, "select", { KelData(2L), KelData(true), KelData(0) }), "");
        EXPECT_EQ(referent(source, "fInvalidate"), &invalidate);

        JavaOwned copy = javaHold(source->kelGetMetaObject()->create(source.get()));
        JavaOwned assigned = javaCreate(c.className);
        assigned->setEqualTo(*source);
        for (const JavaOwned* target : { &copy, &assigned }) {
            EXPECT_EQ(referent(*target, "fInvalidate"), &invalidate);
            EXPECT_EQ(referent(*target, "fRemoveAll"), &removeAll);
            next = 3;
            for (const char* number : c.numbers)
                EXPECT_TRUE(value(*target, number) == KelData(next++)) << number;
        }
        for (JavaOwned* held : { &source, &copy, &assigned }) {
            member(*held, "fInvalidate")->setKelData(KelData(static_cast<KelProbeObject*>(nullptr)));
            member(*held, "fRemoveAll")->setKelData(KelData(static_cast<KelProbeObject*>(nullptr)));
        }
    }
}

// What a description makes of a list box: whether it is virtual (the stored
// run-time class and the sheet's virtual settings tell), its page size and
// its owner-draw names.
TEST(JavaListBox, VirtualRulesOfADescription)
{
    const ListEnumeration colours("JavaListColours");
    struct Case {
        const char* name;
        Entries described;
        bool isVirtual;
        int pageSize;
        const char* ownerClass;
        const char* ownerPackage;
    };
    const KelData yes(true);
    const KelData no(false);
    const Case cases[] = {
        { "nothing", {}, false, 0, nullptr, nullptr },
        { "Is Virtual", { { "Is Virtual", yes } }, true, 200, "Use Default", "Use Default" },
        { "the older key alone", { { "Is Virtual?", yes } }, true, 200, "Use Default", "Use Default" },
        { "both keys", { { "Is Virtual", no }, { "Is Virtual?", yes } }, false, 0, nullptr, nullptr },
        { "over an enumeration", { { "Is Virtual", yes }, { "Data Type", KelData(KelAtom("JavaListColours")) } },
          false, 0, nullptr, nullptr },
        { "over a number", { { "Is Virtual", yes }, { "Data Type", KelData(KelAtom("long")) } }, false, 0, nullptr,
          nullptr },
        { "page size 150", { { "Is Virtual", yes }, { "Virtual Page Size", KelData(150) } }, true, 200,
          "Use Default", "Use Default" },
        { "page size 500", { { "Is Virtual", yes }, { "Virtual Page Size", KelData(500) } }, true, 500,
          "Use Default", "Use Default" },
        { "the older class key", { { "Is Virtual", yes }, { "Owner Draw Classs Name", KelData(KelAtom("RowPainter")) },
                                    { "Owner Draw Package Name", KelData(KelAtom("shop.rows")) } },
          true, 200, "RowPainter", "shop.rows" },
        { "the class key first", { { "Is Virtual", yes }, { "Owner Draw Class Name", KelData(KelAtom("Painter")) },
                                    { "Owner Draw Classs Name", KelData(KelAtom("Old")) } },
          true, 200, "Painter", "Use Default" },
        { "nil names", { { "Is Virtual", yes }, { "Owner Draw Class Name", KelData(KelAtom()) },
                         { "Owner Draw Package Name", KelData(KelAtom()) } },
          true, 200, "Use Default", "Use Default" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable described = tableOf(c.described);
        JavaOwned made = javaReadBack("KelJavaListBoxView", described);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), c.isVirtual ? "KelOwnerDrawList" : "KelListBox");
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), "Java List Box");
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(sheet->entryExists(KelAtom("Is Virtual")), c.name != std::string("over an enumeration") &&
                                                                 c.name != std::string("over a number"));
        if (!c.isVirtual) {
            EXPECT_EQ(presentKeys(*sheet, { "Scroll Page Size", "Scroll Step Size", "Virtual Page Size" }),
                      std::vector<std::string> {});
            continue;
        }
        EXPECT_EQ(presentKeys(*sheet, kVirtualKeys).size(), kVirtualKeys.size());
        EXPECT_EQ(static_cast<int>(sheet->get(KelAtom("Virtual Page Size"))), c.pageSize);
        EXPECT_EQ(static_cast<int>(sheet->get(KelAtom("Scroll Page Size"))), 10);
        EXPECT_EQ(static_cast<int>(sheet->get(KelAtom("Scroll Step Size"))), 1);
        EXPECT_EQ(javaAtomText(sheet->get(KelAtom("Owner Draw Class Name"))), c.ownerClass);
        EXPECT_EQ(javaAtomText(sheet->get(KelAtom("Owner Draw Package Name"))), c.ownerPackage);
    }
}

// A new list box stores only its names; a virtual one made plain by an
// enumeration loses its virtual settings; neither form holds a removed key;
// a list box shows no native rows and is a Java view.
TEST(JavaListBox, StoredFormsAndTheKeysAJavaListBoxLacks)
{
    JavaOwned made = javaCreate("KelJavaListBoxView");
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    std::unique_ptr<KelTable> stored = javaProperties(*view, false);
    std::vector<const char*> absent = kVirtualKeys;
    absent.insert(absent.end(), { "Is Virtual", "Use Proportional Font" });
    EXPECT_EQ(presentKeys(*stored, absent), std::vector<std::string> {});
    EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), "KelListBox");
    auto* list = dynamic_cast<KelListbox*>(view);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isJava());
    EXPECT_EQ(list->getTopIndex(), 0);
    EXPECT_EQ(list->getItemCount(), 0);

    KelTable settings = tableOf({ { "Accelerator", KelData(KelString("Ctrl+L")) },
                                  { "Help Prompt", KelData(KelString("prompt")) },
                                  { "Tool Tip Text", KelData(KelString("tip")) },
                                  { "Client Edge", KelData(false) },
                                  { "Window Edge", KelData(true) },
                                  { "Multi-Column", KelData(true) },
                                  { "Redraw On Size", KelData(true) },
                                  { "Margin (Internal)", KelData(true) },
                                  { "Caption", KelData(KelString("Items")) },
                                  { "Is Virtual", KelData(true) },
                                  { "Use Proportional Font", KelData(false) } });
    KelTable forBase(settings);
    JavaOwned base = javaReadBack("KelListbox", forBase);
    ASSERT_NE(javaView(base), nullptr);
    EXPECT_GE(presentKeys(*javaProperties(*javaView(base), true), kListBoxRemoved).size(), 5u)
        << "the base writes many of them";
    JavaOwned java = javaReadBack("KelJavaListBoxView", settings);
    ASSERT_NE(javaView(java), nullptr);
    for (bool full : { false, true }) {
        SCOPED_TRACE(full ? "sheet" : "stored");
        std::unique_ptr<KelTable> table = javaProperties(*javaView(java), full);
        EXPECT_EQ(presentKeys(*table, kListBoxRemoved), std::vector<std::string> {});
        EXPECT_FALSE(static_cast<bool>(table->get(KelAtom("Use Proportional Font"))));
        EXPECT_TRUE(static_cast<bool>(table->get(KelAtom("Is Virtual"))));
    }
    // A copy keeps the virtual settings and the names.
    std::unique_ptr<KelTable> virtualStored = javaProperties(*javaView(java), false);
    JavaOwned copy = javaHold(java->kelGetMetaObject()->create(java.get()));
    ASSERT_NE(javaView(copy), nullptr);
    EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(copy), false)), kelDumpTable(*virtualStored));

    // Turned into a list over an enumeration, it stops being virtual.
    const ListEnumeration sizes("JavaListSizes");
    KelTable retyped(*virtualStored);
    retyped.set(KelAtom("Data Type"), KelData(KelAtom("JavaListSizes")));
    javaSetProperties(*javaView(java), retyped, false);
    std::unique_ptr<KelTable> after = javaProperties(*javaView(java), false);
    EXPECT_EQ(javaAtomText(after->get(KelAtom("Java Class Name"))), "KelListBox");
    EXPECT_EQ(presentKeys(*after, { "Is Virtual", "Virtual Page Size" }), std::vector<std::string> {});
}

namespace {

const std::vector<const char*> kListControllerRemoved = {
    "Scrollbars",
    "Accelerator",
    "Alignment",
    "Auto Arrange",
    "Caption",
    "Client Edge",
    "Do Label Wrap",
    "Help Context String",
    "Help Prompt",
    "Icon ID Field Name",
    "Image List",
    "Label Field Name",
    "Margin (Internal)",
    "Allow Scrolling",
    "Presentation Method",
    "Image List (Large Icon)",
    "Image List (Small Icon)",
    "Image List (State)",
    "Resize Horizontal",
    "Resize Vertical",
    "Selection Is Visible",
    "Single Selection",
    "Tool Tip Text",
    "Window Edge",
    "View",
    "Background Height",
    "Border Height",
    "Caption is Visible",
    "Caption Is Visible",
    "Drag Drop Properties",
    "Margin",
    "Right-Click Popup Name",
};

// A dialog window that hands its messages to the views, as the builder's
// surface does, so that its owner-drawn children get theirs.
class ViewsDialogWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        KelRef<KelView> view(KelView::getCreateView());
        if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

KelJavaObject& javaObject(const JavaOwned& made)
{
    return dynamic_cast<KelJavaObject&>(*made);
}

} // namespace

// The owner-draw names: left out of a compact table at "Use Default", shown
// in a full one, and "Use Default" again when a table lacks them or holds
// nil; the list controller's keys that the Java list lacks are never there.
TEST(JavaListController, OwnerDrawNamesAndTheKeysItLacks)
{
    JavaOwned made = javaCreate("KelJavaListController");
    ASSERT_TRUE(made);
    KelJavaObject& list = javaObject(made);
    EXPECT_EQ(std::string(static_cast<const char*>(list.getPrettyName())), "List Control (Multicolumn)");

    struct Case {
        const char* name;
        Entries read;
        const char* ownerClass;
        const char* ownerPackage;
    };
    const Case cases[] = {
        { "new", {}, "Use Default", "Use Default" },
        { "named", { { "Owner Draw Class Name", KelData(KelAtom("Painter")) },
                     { "Owner Draw Package Name", KelData(KelAtom("shop.rows")) } },
          "Painter", "shop.rows" },
        { "nil", { { "Owner Draw Class Name", KelData(KelAtom()) }, { "Owner Draw Package Name", KelData(KelAtom()) } },
          "Use Default", "Use Default" },
        { "absent after named", {}, "Use Default", "Use Default" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name != std::string("new")) {
            KelTable read = tableOf(c.read);
            KelTable defaults;
            list.setProperties(read, defaults, false);
        }
        KelTable compact;
        list.getProperties(compact, false);
        const bool named = c.ownerClass != std::string("Use Default");
        EXPECT_EQ(compact.entryExists(KelAtom("Owner Draw Class Name")), named);
        EXPECT_EQ(compact.entryExists(KelAtom("Owner Draw Package Name")), named);
        KelTable full;
        list.getProperties(full, true);
        EXPECT_EQ(javaAtomText(full.get(KelAtom("Owner Draw Class Name"))), c.ownerClass);
        EXPECT_EQ(javaAtomText(full.get(KelAtom("Owner Draw Package Name"))), c.ownerPackage);
    }

    // Settings that make the plain list controller write many of the keys.
    const Entries settings = { { "Caption", KelData(KelString("Orders")) },
                               { "Single Selection", KelData(true) },
                               { "Auto Arrange", KelData(true) },
                               { "Client Edge", KelData(false) },
                               { "Window Edge", KelData(true) },
                               { "Tool Tip Text", KelData(KelString("tip")) },
                               { "Do Label Wrap", KelData(false) },
                               { "Allow Scrolling", KelData(false) } };
    JavaOwned plain = javaCreate("KelListController");
    auto* controller = dynamic_cast<KelListController*>(plain.get());
    ASSERT_NE(controller, nullptr);
    KelTable forPlain = tableOf(settings);
    KelTable none;
    controller->setProperties(forPlain, none, false);
    KelTable forJava = tableOf(settings);
    list.setProperties(forJava, none, false);
    for (bool full : { false, true }) {
        SCOPED_TRACE(full ? "sheet" : "stored");
        KelTable plainTable;
        controller->getProperties(plainTable, full);
        EXPECT_GE(presentKeys(plainTable, kListControllerRemoved).size(), full ? 4u : 1u)
            << "the plain controller writes them";
        KelTable table;
        list.getProperties(table, full);
        EXPECT_EQ(presentKeys(table, kListControllerRemoved), std::vector<std::string> {});
    }
}

// Both a new list and a copy of one make their design-time list-view
// window, and a select called by name reaches the list controller, which
// selects the row in that window.
TEST(JavaListController, NewAndCopiedListsMakeTheirWindowAndSelectByName)
{
    JavaOwned made = javaCreate("KelJavaListController");
    ASSERT_TRUE(made);
    JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
    ASSERT_TRUE(copy);
    for (const JavaOwned* list : { &made, &copy }) {
        SCOPED_TRACE(list == &made ? "new" : "copy");
        KelJavaObject& object = javaObject(*list);
        CWnd* window = object.createSurrogateCwnd();
        ASSERT_NE(window, nullptr);
        ViewsDialogWindow parent;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 240, 120,
                                    nullptr, nullptr));
        CRect bounds(0, 0, 200, 100);
        EXPECT_NE(object.createSurrogateWindow(nullptr, parent, bounds, window), 0);
        ASSERT_NE(window->GetSafeHwnd(), nullptr);
        auto* native = static_cast<CKelListCtrl*>(window);
        fillPriceList(native);
        ASSERT_EQ(native->GetItemCount(), 3);
        EXPECT_EQ(callByName(*list, "select", { KelData(2), KelData(true), KelData(0) }), "");
        EXPECT_NE(native->GetItemState(2, LVIS_SELECTED) & LVIS_SELECTED, 0u);
        EXPECT_EQ(native->GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED, 0u);
        window->DestroyWindow();
        parent.DestroyWindow();
        // The window object is the caller's, as a controller view's.
        delete window;
    }
}

// The tree's stored form: "Image Width" always, the other image settings
// and "Show Root" only away from their defaults.
TEST(JavaTree, StoredFormAndDefaults)
{
    struct Case {
        const char* name;
        Entries described;
        std::vector<const char*> present;
        std::vector<const char*> absent;
        int imageWidth;
    };
    const Case cases[] = {
        { "new", {}, { "Image Width" }, { "Image List URL", "Show Alternate Expanded Image", "Show Root" }, 16 },
        { "root hidden", { { "Show Root", KelData(false) } }, { "Image Width", "Show Root" },
          { "Image List URL", "Show Alternate Expanded Image" }, 16 },
        { "images set", { { "Image List URL", KelData(KelString("icons/tree.gif")) },
                          { "Image Width", KelData(24) },
                          { "Show Alternate Expanded Image", KelData(true) } },
          { "Image Width", "Image List URL", "Show Alternate Expanded Image" }, { "Show Root" }, 24 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable described = tableOf(c.described);
        JavaOwned made = javaReadBack("KelJavaTreeView", described);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(presentKeys(*stored, c.present).size(), c.present.size());
        EXPECT_EQ(presentKeys(*stored, c.absent), std::vector<std::string> {});
        EXPECT_EQ(static_cast<int>(stored->get(KelAtom("Image Width"))), c.imageWidth);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), "Java Tree Control");
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), "KelTreeControl");
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(javaReadBack("KelJavaTreeView", *stored)), false)),
                  kelDumpTable(*stored));
    }
}

// The sheet of a tree bound to an object array has no "Show Root"; bound
// to anything else it keeps the base's (shown when the root is hidden); none of the keys a Java tree lacks
// is in either form.
TEST(JavaTree, SheetShowRootAndTheKeysItLacks)
{
    const std::vector<const char*> removed = {
        "Accelerator", "Help Context String", "Help Prompt", "Tool Tip Text", "Margin (Internal)",
        "Resize Horizontal", "Resize Vertical", "Selection Is Visible", "Drag Drop Properties", "Client Edge",
        "Window Edge", "Border", "Caption", "Grow Horizontal Scroll Bar", "Has Buttons", "Has Lines",
        "Lines At Root", "Never Show Select", "Select Always", "Show Selection Always", "Image List Name",
        "Right-Click Popup Name", "Right Click Selects",
    };
    for (const char* dataType : { "KelObjectDataArray", "KelObject" }) {
        SCOPED_TRACE(dataType);
        const bool overArray = dataType == std::string("KelObjectDataArray");
        KelTable described = tableOf({ { "Data Type", KelData(KelAtom(dataType)) },
                                       { "Show Root", KelData(false) },
                                       { "Has Lines", KelData(false) },
                                       { "Has Buttons", KelData(false) },
                                       { "Tool Tip Text", KelData(KelString("tip")) },
                                       { "Show Selection Always", KelData(true) } });
        KelTable forBase(described);
        JavaOwned base = javaReadBack("KelTreeCtrl", forBase);
        ASSERT_NE(javaView(base), nullptr);
        std::unique_ptr<KelTable> baseSheet = javaProperties(*javaView(base), true);
        EXPECT_GE(presentKeys(*baseSheet, removed).size(), 3u) << "the base writes them";

        JavaOwned made = javaReadBack("KelJavaTreeView", described);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(sheet->entryExists(KelAtom("Show Root")), !overArray);
        for (bool full : { false, true })
            EXPECT_EQ(presentKeys(*javaProperties(*view, full), removed), std::vector<std::string> {});
    }
}

// A copy keeps the image settings and takes the tree's own name.
TEST(JavaTree, ACopyKeepsTheImagesAndTakesItsName)
{
    KelTable described = tableOf({ { "Image List URL", KelData(KelString("icons/tree.gif")) },
                                   { "Image Width", KelData(20) },
                                   { "Show Alternate Expanded Image", KelData(true) } });
    JavaOwned made = javaReadBack("KelJavaTreeView", described);
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(javaPrettyName(*view), "Tree Control");
    view->setInteractorName(KelAtom("Renamed Tree"));
    JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
    KelView* copied = javaView(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_STREQ(copied->getInteractorName().str(), "Java Tree Control");
    std::unique_ptr<KelTable> sheet = javaProperties(*copied, true);
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(sheet->get(KelAtom("Image List URL"))))),
              "icons/tree.gif");
    EXPECT_EQ(static_cast<int>(sheet->get(KelAtom("Image Width"))), 20);
    EXPECT_TRUE(static_cast<bool>(sheet->get(KelAtom("Show Alternate Expanded Image"))));
}

// At design time a Java controller view holding the list makes a real
// list-view window, which shows the columns and rows it is given.
TEST(JavaListController, TheControllerViewShowsARealListWindow)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    JavaOwned shellMade = javaCreate("KelBulletinBoard");
    auto* shell = dynamic_cast<KelContainer*>(javaView(shellMade));
    ASSERT_NE(shell, nullptr);
    ViewsDialogWindow dialog;
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 240, 120,
                                nullptr, nullptr));
    shell->isOwnWindow(true);
    shell->setCWnd(&dialog);
    shell->setBoundsValue(KelRect(0, 0, 240, 120));

    JavaOwned viewMade = javaCreate("KelJavaControllerView");
    KelView* view = javaView(viewMade);
    ASSERT_NE(view, nullptr);
    KelTable instance;
    KelTable local = tableOf({ { "Java Surrogate Class", KelData(KelAtom("KelJavaListController")) } });
    view->setProperties(instance, local, false);
    EXPECT_EQ(javaPrettyName(*view), "List Control (Multicolumn)");
    shell->insertChild(KelRef<KelView>(view));
    view->showView();
    view->setBoundsValue(KelRect(0, 0, 200, 100));
    view->mapParent(shell, nullptr, nullptr);
    CWnd* window = view->getCWnd();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetSafeHwnd(), nullptr);
    char className[64] {};
    GetClassName(window->GetSafeHwnd(), className, sizeof className);
    EXPECT_STREQ(className, "SysListView32");

    auto* native = static_cast<CKelListCtrl*>(window);
    fillPriceList(native);
    window->Invalidate();
    window->UpdateWindow();
    expectViewsGolden(window->m_hWnd, "KelJavaListController.window");
    view->unmapParent();
    shell->setCWnd(nullptr);
    dialog.DestroyWindow();
    KelStyle::deleteStyleList();
}
