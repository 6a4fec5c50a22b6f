// The value wizard's controls put into the dialog being designed: one per
// value in a box of the drop container's kind, or a single control, each
// with its caption, value, tags, field and next tab number.
#include "wizards/valwiz.hpp"

#include "classes/memberel.hpp"
#include "design/tabItem.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "design/tests/designfixture.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/javastandins.hpp"
#include "tests/fixtures/samples.hpp"

#include <box.hpp>
#include <containe.hpp>
#include <embemenu.hpp>
#include <framewk.hpp>
#include <interact.hpp>
#include <objpath.hpp>
#include <rrinfo.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string atomText(const KelAtom& atom)
{
    return text(KelString(atom));
}

// A wizard on the sample enumeration field "shipping" that answers its
// dialog with OK.
class ShippingWizard : public KelValueWizard {
public:
    ShippingWizard(bool bank, bool vertical)
    {
        fFieldName = KelAtom("shipping");
        fFieldTypeName = KelAtom("BldSampleShipping");
        fCreateABank = false;
        setUpTypeInfo();
        fCreateABank = bank;
        createBankChanged();
        fVerticalBox = vertical;
    }
    void insert(KelShell* shell, KelContainer* container, KelRect rect)
    {
        fShell = shell;
        KelRef<KelTabItem> item = new KelTabItem;
        insertToView(item, KelRef<KelContainer>(container), rect, true, nullptr);
    }
};

// A wizard on a boolean or numeric field; a numeric bank holds `count`
// values.
class FieldBankWizard : public KelValueWizard {
public:
    FieldBankWizard(const char* field, const char* type, int count)
    {
        fFieldName = KelAtom(field);
        fFieldTypeName = KelAtom(type);
        fCreateABank = false;
        setUpTypeInfo();
        fCreateABank = true;
        createBankChanged();
        fVerticalBox = true;
        if (count > 0) {
            fNumberOfControls = static_cast<char>(count);
            numberChanged();
        }
    }
    void insert(KelShell* shell, KelContainer* container, KelRect rect)
    {
        fShell = shell;
        KelRef<KelTabItem> item = new KelTabItem;
        insertToView(item, KelRef<KelContainer>(container), rect, true, nullptr);
    }
};

// One line per view: class, orientation of a box, caption, value, tags,
// field and tab number of a control.
void describe(KelView* view, int depth, std::ostringstream& out)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << atomText(view->getClassName());
    KelTable& properties = view->getProperties(view->isContainerView());
    auto entry = [&](const char* key) -> std::string {
        const KelAtom atom(key);
        if (!properties.entryExists(atom))
            return "-";
        KelData value = properties.get(atom);
        if (value.getType() == kelEnumType)
            return std::to_string(static_cast<KelEnum>(value).value());
        return text(KelString(value));
    };
    if (view->isContainerView()) {
        auto* box = dynamic_cast<KelBox*>(view);
        out << " layout " << (box ? std::to_string(static_cast<int>(box->layoutStyle)) : "-") << "\n";
        auto* container = static_cast<KelContainer*>(view);
        for (long i = 0; i < container->numChildren(); ++i)
            describe(container->childView(i), depth + 1, out);
    } else {
        KelBridge* bridge = view->getBridge();
        out << " \"" << entry("Caption") << "\" value " << entry("Value") << " tag " << entry("Enum Tag Name")
            << " \"" << entry("Enum Tag Pretty Name") << "\" field "
            << (bridge ? atomText(bridge->getFieldName()) : "-") << " tab " << view->getTabbingOrder() << "\n";
    }
    delete &properties;
}

class ValueInsertion : public designtest::DesignDialog {
protected:
    void TearDown() override
    {
        KelContainer::fRRInfo.setCreatedView(nullptr);
        KelContainer::fRRInfo.clearControlMembers();
        DesignDialog::TearDown();
    }
    // The candidate the builder sets when a field is picked for a drop.
    void pickField()
    {
        KelObjectPath path;
        KelContainer::fRRInfo.setControlCandidate(path, KelAtom("BldSampleShipping"), KelAtom("Radio"),
                                                  KelAtom("shipping"), KEL_NIL_ATOM, nullptr, KEL_NIL_ATOM);
    }
    // The Java extension, loaded through the frame as the builder loads the
    // plug-ins it finds; it goes with the frame at the test's end.
    void loadJava() { ASSERT_TRUE(fScope.fFrame.loadDLL(KelFilePath(BUILDER_JAVA_EXTENSION_PATH))); }
    // The top view of the drop container's kind.
    void openTopOf(int kind)
    {
        switch (kind) {
        case 1:
            openTop<KelEmbeddedViewMenu>();
            break;
        case 2:
            openTop<KelJavaEmbeddedView>();
            break;
        case 3:
            openTop<KelJavaEmbeddedViewMenu>();
            break;
        default:
            openTop();
        }
    }
    // What the wizard put into the top view, after what was there.
    std::string inserted(long before)
    {
        std::ostringstream out;
        for (long i = before; i < fTop->numChildren(); ++i)
            describe(fTop->childView(i), 0, out);
        return out.str();
    }

    projtesting::FrameScope fScope;
};

} // namespace

TEST_F(ValueInsertion, EachDropContainerGetsItsKindOfBank)
{
    struct Case {
        const char* what;
        int top; // 0 plain dialog, 1 menu dialog, 2 Java dialog
        bool bank;
        bool vertical;
        const char* tree;
    };
    const char* const radios =
        "  KelValueButton \"By Post\" value 0 tag bldByPost \"By Post\" field shipping tab 0\n"
        "  KelValueButton \"By Courier\" value 1 tag bldByCourier \"By Courier\" field shipping tab 1\n"
        "  KelValueButton \"Collected\" value 2 tag bldCollected \"Collected\" field shipping tab 2\n";
    const Case cases[] = {
        { "vertical box", 0, true, true, nullptr },
        { "horizontal box", 0, true, false, nullptr },
        { "menu box, vertical whatever is asked", 1, true, false, nullptr },
        { "vertical Java box", 2, true, true, nullptr },
        { "horizontal Java box", 2, true, false, nullptr },
        { "one control", 0, false, true,
          // The control takes a tab number when it is made and the next
          // when it joins the dialog.
          "KelValueButton \"By Post\" value 0 tag bldByPost \"By Post\" field shipping tab 1\n" },
    };
    loadJava();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openTopOf(c.top);
        rearrange();
        pickField();
        KelFramework::fFileNeedsSaving = false;
        ShippingWizard wizard(c.bank, c.vertical);
        wizard.insert(fShell, fTop, KelRect(20, 20, 200, 120));
        std::string expected;
        if (c.tree) {
            expected = c.tree;
        } else {
            const bool vertical = c.vertical || c.top == 1;
            const char* const box = c.top == 1 ? "KelMenuBox" : c.top == 2 ? "KelJavaBox" : "KelBox";
            expected = std::string(box) + " layout " + (vertical ? "1" : "0") + "\n" + radios;
        }
        EXPECT_EQ(inserted(0), expected);
        EXPECT_TRUE(KelFramework::fFileNeedsSaving);
        TearDown();
        SetUp();
    }
}

// A boolean field's bank holds a radio button for false and one for true;
// a numeric field's one per number, each with its value (0, the default,
// is left out of the stored form).
TEST_F(ValueInsertion, BooleanAndNumericFieldsGetABankOfTheirValues)
{
    struct Case {
        const char* field;
        const char* type;
        int count;
        const char* tree;
    };
    const Case cases[] = {
        { "flag", "KelNum<bool>", 0,
          "KelBox layout 1\n"
          "  KelValueButton \"flag False\" value - tag - \"-\" field flag tab 0\n"
          "  KelValueButton \"flag True\" value 1 tag - \"-\" field flag tab 1\n" },
        { "level", "KelNum<int>", 3,
          "KelBox layout 1\n"
          "  KelValueButton \"level 0\" value - tag - \"-\" field level tab 0\n"
          "  KelValueButton \"level 1\" value 1 tag - \"-\" field level tab 1\n"
          "  KelValueButton \"level 2\" value 2 tag - \"-\" field level tab 2\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        openTop();
        rearrange();
        KelObjectPath path;
        KelContainer::fRRInfo.setControlCandidate(path, KelAtom(c.type), KelAtom("Radio"), KelAtom(c.field),
                                                  KEL_NIL_ATOM, nullptr, KEL_NIL_ATOM);
        KelFramework::fFileNeedsSaving = false;
        FieldBankWizard wizard(c.field, c.type, c.count);
        wizard.insert(fShell, fTop, KelRect(20, 20, 200, 120));
        EXPECT_EQ(inserted(0), c.tree);
        EXPECT_TRUE(KelFramework::fFileNeedsSaving);
        TearDown();
        SetUp();
    }
}

// A container that takes no bank gets nothing, and the project stays as it
// was: a Java menu, and a Java dialog while the extension that makes its box
// is not loaded.
TEST_F(ValueInsertion, NothingInsertedLeavesTheProjectUnchanged)
{
    struct Case {
        const char* what;
        int top; // 2 Java dialog, 3 Java menu
        bool java;
    };
    const Case cases[] = {
        { "Java dialog without the extension", 2, false },
        { "Java menu", 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.java)
            loadJava();
        openTopOf(c.top);
        rearrange();
        pickField();
        KelFramework::fFileNeedsSaving = false;
        ShippingWizard wizard(true, true);
        wizard.insert(fShell, fTop, KelRect(20, 20, 200, 120));
        EXPECT_EQ(fTop->numChildren(), 0);
        EXPECT_FALSE(KelFramework::fFileNeedsSaving);
        TearDown();
        SetUp();
    }
}

TEST_F(ValueInsertion, TheDialogShowsTheInsertedBank)
{
    openTop();
    rearrange();
    pickField();
    ShippingWizard wizard(true, true);
    wizard.insert(fShell, fTop, KelRect(20, 20, 160, 110));
    paint();
    designtest::expectDesignGolden(fWindow.m_hWnd, "value-wizard-bank");
}

TEST_F(ValueInsertion, TheJavaDialogShowsTheInsertedJavaBox)
{
    loadJava();
    openTop<KelJavaEmbeddedView>();
    rearrange();
    pickField();
    fitTop(fTop, 320, 80);
    ShippingWizard wizard(true, false);
    wizard.insert(fShell, fTop, KelRect(10, 20, 310, 60));
    paint();
    designtest::expectDesignGolden(fWindow.m_hWnd, "value-wizard-java-bank");
}

// The enumeration field's choice: its tags listed, the row's own tag
// selected, OK and Cancel below.
TEST_F(ValueInsertion, TheEnumerationChoiceDialogListsTheTags)
{
    KelRef<KelValueItem> item(new KelValueItem);
    for (const char* tag : { "bldByPost", "bldByCourier", "bldCollected" })
        item->fEnumValue.add(KelString(tag));
    item->fEnumValue.singleSelectAt(1);
    item->fAllowValChange = true;
    twResetMessageBoxes();
    KelProbeObject* made = nullptr;
    ASSERT_TRUE(KelMetaObject::createComposedViewFromName(made, KelAtom("KelValueItem"),
                                                          KelAtom("MFC Enum Value Item Dialog"), kelMFCDialogType,
                                                          kelViewInteractorType));
    auto* dialog = dynamic_cast<KelEmbeddedView*>(made);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(twLastMessageBoxes().empty());
    fShell->insertChild(KelRef<KelView>(dialog));
    dialog->mapParent(fShell, fShell->getEditorViewList(), nullptr);
    dialog->showView();
    KelRef<KelObject> edited(item.operator->());
    fShell->setEditor(dialog->makeEditor(nullptr, edited, KelAtom("KelValueItem"), -1));
    fitTop(dialog, 220, 200);
    paint();
    designtest::expectDesignGolden(fWindow.m_hWnd, "value-item-enum-dialog");
    dialog->stopEditing();
}

namespace {

struct DialogAnswer {
    explicit DialogAnswer(bool ok)
    {
        fOk = ok;
        fAsked.clear();
        KelValueWizard::fValueDialogFunc = [](KelValueWizard& wizard) {
            fAsked.push_back(text(wizard.fControlName) + " for " + atomText(wizard.fFieldName.getValue(nullptr)) +
                             " of " + atomText(wizard.fFieldTypeName.getValue(nullptr)));
            return fOk;
        };
    }
    ~DialogAnswer() { KelValueWizard::fValueDialogFunc = nullptr; }
    static inline bool fOk = false;
    static inline std::vector<std::string> fAsked;
};

} // namespace

// A drop asks the developer only while a field of a type with values is
// selected, and inserts only what the dialog confirmed.
TEST_F(ValueInsertion, TheDropAsksForAFieldWithValuesAndInsertsOnOk)
{
    struct Case {
        const char* what;
        const char* type; // null: no field selected
        bool ok;
        std::vector<std::string> asked;
        long inserted;
    };
    const Case cases[] = {
        { "an enumeration field, OK", "BldSampleShipping", true, { "Radio for shipping of BldSampleShipping" }, 1 },
        { "an enumeration field, Cancel", "BldSampleShipping", false, { "Radio for shipping of BldSampleShipping" },
          0 },
        { "a text field", "KelString", true, {}, 0 },
        { "no field", nullptr, true, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openTop();
        rearrange();
        pickField();
        KelRef<KelFieldEl> field;
        if (c.type)
            field = new KelFieldEl(KelAtom(c.type), KelAtom("shipping"), nullptr, false);
        KelProjectData::getSelectManager()->setSelect(field, nullptr);
        DialogAnswer answer(c.ok);
        KelFramework::fFileNeedsSaving = false;
        KelRef<KelTabItem> item = new KelTabItem;
        item->fName = KelString("Radio");
        KelRef<KelValueWizard> wizard = new KelValueWizard;
        KelRect rect(20, 20, 200, 60);
        EXPECT_TRUE(wizard->processTemplate(item, KelRef<KelContainer>(fTop), rect, true));
        EXPECT_EQ(DialogAnswer::fAsked, c.asked);
        EXPECT_EQ(fTop->numChildren(), c.inserted);
        EXPECT_EQ(static_cast<bool>(KelFramework::fFileNeedsSaving), c.inserted > 0);
        KelProjectData::getSelectManager()->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
        TearDown();
        SetUp();
    }
}
