// The Platform menu's dialog conversion run headless with scripted answers,
// and the connection names an opened project may not reuse.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "connections/convdlg.hpp"
#include "connections/dialogel.hpp"
#include "frame/bldframe.hpp"

#include <framewk.hpp>
#include <kelclass.hpp>
#include <kelenum.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <style.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>
#include <tabledump.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// The nil atom prints as a dash, so a missing name stands out in a failed comparison.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("-") : std::string(name.str());
}

// Joins the names in list order, as in "Java Main | MFC Main", so one comparison checks both which
// connections exist and where they stand. A null entry prints as a question mark.
std::string connectionNames(KelClassEl& cls)
{
    std::string all;
    for (long i = 0; i < cls.fConnections.length(); ++i) {
        KelProjectElement* element = cls.fConnections[i];
        all += (all.empty() ? "" : " | ") + (element ? text(element->elementName()) : std::string("?"));
    }
    return all;
}

// A dialog of the kind, holding one type-in when `filled`.
KelTable dialogTable(const char* name, bool java, bool filled)
{
    // The name is stored twice, in the view and in its parent descriptor, while the children go
    // under the local descriptor. The constructor's name is what marks a dialog as Java or MFC
    // here.
    KelTable view(4);
    view.set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    view.set(KelAtom("Constructor"), KelData(KelAtom(java ? "KelJavaEmbeddedView" : "KelEmbeddedView")));
    auto* parent = new KelTable(4);
    parent->set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    view.set(KelAtom("Parent Descriptor"), KelData(parent));
    // The list is made even when it stays empty, so an unfilled dialog has no children instead of
    // no list.
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    if (filled) {
        auto* typeIn = new KelTable(4);
        typeIn->set(KelAtom("Interactor Name"), KelData(KelAtom(java ? "Java Type In" : "Type In")));
        typeIn->set(KelAtom("Data Type"), KelData(KelAtom("KelString")));
        children->pushValue(KelData(typeIn));
    }
    auto* local = new KelTable(4);
    local->set(KelAtom("View Children"), KelData(children));
    view.set(KelAtom("Local Descriptor"), KelData(local));
    return view;
}

// Gives -1 when the class has no view connection of that name, and 0 when there is one without
// children. Since the tests fill one side and leave the other empty, the count tells a converted
// dialog from the one it replaced.
long childCount(KelClassEl& cls, const char* name)
{
    auto* dialog = dynamic_cast<KelViewConnection*>(cls.getConnection(KelAtom(name)));
    if (!dialog)
        return -1;
    // getProperties returns a reference, and the unique_ptr takes over the table behind it, so it
    // is deleted on every way out.
    std::unique_ptr<KelTable> stored(&dialog->getProperties(false));
    auto* local = static_cast<KelTable*>(stored->get(KelAtom("Local Descriptor")));
    auto* children = local ? static_cast<KelTypedSeq*>(local->get(KelAtom("View Children"))) : nullptr;
    return children ? children->getLength() : 0;
}

enum Answer { Yes, YesToAll, No, NoToAll, Cancel };
// The script and the record are globals because the converter's hooks are plain function pointers
// and can carry no state of their own.
std::vector<Answer> gAnswers;
std::vector<std::string> gAsked;
int gDirection = kelConvertMFCDialog;

// Takes the place of the overwrite question: it records the text, uses up the next scripted answer
// and acts on it. A question beyond the script counts as Cancel, so an unexpected one ends the run
// and still shows in gAsked.
KelDialogReason answerOverwrite(KelConvertDialog& converter)
{
    const char* asked = converter.fDialogOverwriteMessage;
    gAsked.push_back(asked ? asked : "");
    const Answer given = gAnswers.empty() ? Cancel : gAnswers.front();
    if (!gAnswers.empty())
        gAnswers.erase(gAnswers.begin());
    // A plain Yes has no branch, since returning the OK reason without any call is what accepts
    // the overwrite.
    if (given == YesToAll)
        converter.yesToAll();
    else if (given == No)
        converter.noOverwrite();
    else if (given == NoToAll)
        converter.noOverwriteAll();
    return given == Cancel ? kelCancelCallback : kelOKCallback;
}

// Answers the question of direction from gDirection, which a test sets before it starts the run.
KelDialogReason chooseDirection(KelConvertDialog& converter)
{
    converter.fConvertType = gDirection;
    return kelOKCallback;
}

// A frame whose project has a types list the tests can fill, with both of the converter's
// questions answered by the functions above.
class DialogConversionCommands : public ::testing::Test {
protected:
    DialogConversionCommands()
    {
        twResetMessageBoxes();
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        // The hooks are static members of the converter, so the destructor must clear them or they
        // would stay set for whatever runs next.
        KelConvertDialog::fOverwriteQuestionFunc = &answerOverwrite;
        KelConvertDialog::fDirectionQuestionFunc = &chooseDirection;
        gAnswers.clear();
        gAsked.clear();
        gDirection = kelConvertMFCDialog;
    }
    ~DialogConversionCommands() override
    {
        KelConvertDialog::fOverwriteQuestionFunc = nullptr;
        KelConvertDialog::fDirectionQuestionFunc = nullptr;
        KelConvertDialog::clearGenList();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }

    // Makes a class, puts it in the project's types list, where the conversion finds it, and
    // returns it. The order of calls is the order in which the classes are visited.
    KelRef<KelClassEl> cls(const char* name)
    {
        KelRef<KelClassEl> made = new KelClassEl(KelAtom(name), false);
        made->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(made);
        return made;
    }
    // Adds the dialog both as an element in the connection list and as a view stored in the class.
    // The element gets a heap copy of the table, so the two do not share one.
    static void add(KelClassEl& owner, const char* name, bool java, bool filled)
    {
        const KelTable table = dialogTable(name, java, filled);
        KelRef<KelProjectElement> element;
        if (java)
            element = new KelJavaDialogEl(*new KelTable(table), true, &owner);
        else
            element = new KelDialogEl(*new KelTable(table), true, &owner);
        owner.fConnections.add(element);
        owner.storeView(KelAtom(name), table);
    }

    // A shop whose first MFC dialog is its default and whose other one
    // has an empty Java dialog of its name, and a part with the same.
    void defineShopAndPart(const std::string& suffix = "")
    {
        // With the suffix "3" the class is named CVShop3, so each call can use names not seen
        // before.
        fShop = cls(("CVShop" + suffix).c_str());
        add(*fShop, "MFC Main", false, true);
        add(*fShop, "MFC Other", false, true);
        add(*fShop, "Java Other", true, false);
        fPart = cls(("CVPart" + suffix).c_str());
        add(*fPart, "MFC Part", false, true);
        add(*fPart, "Java Part", true, false);
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fShop;
    KelRef<KelClassEl> fPart;
};

// A compiled library class with two connections of its own: a dialog and
// one of interactor type 2.
class LibraryClassWithConnections : public KelRTMetaObject {
public:
    LibraryClassWithConnections()
        : KelRTMetaObject(KelAtom("CVLibraryClass"), "CV_LIBRARY", kelMetaClass, 0, nullptr, nullptr, nullptr, false)
    {
        // Type 0 marks the dialog and type 2 the other connection. The table is the same apart
        // from that and the name, so the type alone must decide which of them reserves its name.
        for (const auto& [name, type] : { std::pair { "CVLibraryForm", 0 }, std::pair { "CVLibraryPanel", 2 } }) {
            auto table = std::make_unique<KelTable>(4);
            table->set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
            auto* parent = new KelTable(4);
            parent->set(KelAtom("KelInteractorType"), KelData(type));
            table->set(KelAtom("Parent Descriptor"), KelData(parent));
            fTables.push_back(std::move(table));
        }
    }
    // An index outside 0 and 1 gives the nil atom here and a null table below.
    KelAtom getConnectionName(long index) override
    {
        return index >= 0 && index < 2 ? atomAt(fTables[index].get(), "Interactor Name") : KelAtom();
    }
    // With a base index of 0 and no superclass, indexes 0 and 1 are the class's own connections
    // and none are inherited.
    long getLocalConnectionCount() override { return 2; }
    long getConnectionBaseIndex() override { return 0; }
    KelTable* getConnectionTable(long index) override
    {
        return index >= 0 && index < 2 ? fTables[index].get() : nullptr;
    }
    KelMetaObject* getSuperClassMO() override { return nullptr; }
    KelAtom getSuperClassName() override { return KelAtom(); }

private:
    static KelAtom atomAt(KelTable* table, const char* key)
    {
        KelAtom value;
        table->get(KelAtom(key)).getAtom(value);
        return value;
    }
    std::vector<std::unique_ptr<KelTable>> fTables;
};

// What the class held under the dialog's name when its window closed.
KelClassEl* gClosingClass = nullptr;
// These pointers are only compared and never followed, so it does not matter whether the element
// is still alive by then.
std::vector<KelProjectElement*> gHeldAtClose;

// Looks the name up in the class at the moment of closing, which shows whether the old element was
// still in place. It records nothing while gClosingClass is null.
void recordClose(void*, KelObject*, KelDialogReason)
{
    if (gClosingClass)
        gHeldAtClose.push_back(gClosingClass->getConnection(KelAtom("MFC Main")));
}

} // namespace

TEST_F(DialogConversionCommands, ConvertAllFollowsTheOverwriteAnswers)
{
    // The two counts show whose contents won: 1 means the converted dialog replaced the empty one,
    // 0 that the empty one was kept. The last field is the number of questions.
    struct Case {
        const char* label;
        std::vector<Answer> answers;
        std::string shop;
        long shopOther;
        std::string part;
        long partJava;
        std::size_t asked;
    };
    // In "yes, then no" Java Main is new and made without a question, Other asks and is replaced,
    // then Part asks and is kept: two questions. After a cancel at Other, Java Main stays because
    // it was already made, and the part is never reached.
    const Case cases[] = {
        // A replaced Java dialog was its class's default Java dialog: it
        // comes back first.
        { "yes to all", { YesToAll }, "Java Other | Java Main | MFC Main | MFC Other", 1, "Java Part | MFC Part", 1, 1 },
        { "no to all", { NoToAll }, "Java Main | MFC Main | MFC Other | Java Other", 0, "MFC Part | Java Part", 0, 1 },
        { "yes, then no", { Yes, No }, "Java Other | Java Main | MFC Main | MFC Other", 1, "MFC Part | Java Part", 0,
          2 },
        { "cancel", { Cancel }, "Java Main | MFC Main | MFC Other | Java Other", 0, "MFC Part | Java Part", 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh classes of names not met before: a class's meta-object
        // outlives its element.
        fTypes->fElements.removeAll();
        // The pointer difference is the case's index, so the four rounds use the suffixes 0 to 3.
        defineShopAndPart(std::to_string(&c - cases));
        gAnswers = c.answers;
        gAsked.clear();
        fScope.fFrame.translateAllViews();
        EXPECT_EQ(connectionNames(*fShop), c.shop);
        // Expected in every case, the cancelled one too, because no Java Main exists beforehand
        // and the run makes it before it asks anything.
        EXPECT_EQ(childCount(*fShop, "Java Main"), 1);
        EXPECT_EQ(childCount(*fShop, "Java Other"), c.shopOther);
        EXPECT_EQ(connectionNames(*fPart), c.part);
        EXPECT_EQ(childCount(*fPart, "Java Part"), c.partJava);
        EXPECT_EQ(gAsked.size(), c.asked);
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }
    ASSERT_FALSE(gAsked.empty());
    // gAsked is emptied for each case, so its first entry comes from the last one, index 3, which
    // explains the class name CVShop3.
    EXPECT_EQ(gAsked.front(), "Dialog 'Other'  (Java) for CVShop3 already exists, overwrite?");
}

TEST_F(DialogConversionCommands, EachRunAsksAgainAndACancelStopsOnlyItsOwnRun)
{
    // The first run asks once, about Other, and Yes To All then covers Part. It also makes Java
    // Main, which later runs find in their way.
    defineShopAndPart();
    gAnswers = { YesToAll };
    fScope.fFrame.translateAllViews();
    ASSERT_EQ(gAsked.size(), 1u);
    // The next run asks again, though a "Yes To All" answered the last.
    gAnswers = { Cancel };
    fScope.fFrame.translateAllViews();
    // The count runs on over all three runs: one question from the first and one from this
    // cancelled run make two.
    EXPECT_EQ(gAsked.size(), 2u);
    // And after a cancel the next run converts again.
    gAnswers = { Yes, Yes, Yes };
    fScope.fFrame.translateAllViews();
    // The two so far and three more make five. A cancel that carried over would leave the count at
    // two.
    EXPECT_EQ(gAsked.size(), 5u) << "Main, Other and Part exist by now";
}

TEST_F(DialogConversionCommands, ConvertingBackReplacesTheDialogOfTheSameName)
{
    // The MFC dialog starts empty and the Java one filled, so a child count of 1 at the end can
    // only come from the conversion.
    fShop = cls("CVShop");
    add(*fShop, "MFC Main", false, false);
    add(*fShop, "Java Main", true, true);
    gDirection = kelConvertJavaDialog;
    gAnswers = { Yes };
    fScope.fFrame.translateAllViews();
    // The order is unchanged: the replacement stands first, as the dialog it replaced did.
    EXPECT_EQ(connectionNames(*fShop), "MFC Main | Java Main");
    EXPECT_EQ(childCount(*fShop, "MFC Main"), 1) << "the converted dialog took the old one's place";
    EXPECT_EQ(gAsked.size(), 1u);
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
}

TEST_F(DialogConversionCommands, ReadOnlyClassesStopTheRunWithOneMessage)
{
    // Six read-only classes with a writable one in between. The writable one must stay unconverted
    // too, so the check has to come before any class is touched.
    const char* const names[] = { "CVFirstReadOnlyClassName", "CVSecondReadOnlyClassName", "CVWritable",
                                  "CVThirdReadOnlyClassName", "CVFourthReadOnlyClassName",
                                  "CVFifthReadOnlyClassName", "CVSixthReadOnlyClassName" };
    for (const char* name : names) {
        KelRef<KelClassEl> made = cls(name);
        add(*made, "MFC Main", false, true);
        if (std::string(name) != "CVWritable")
            made->isReadOnly(true);
    }
    fScope.fFrame.translateAllViews();
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Dialog Conversion Error");
    // The message is compared as a whole, so the way it lists several long class names is fixed by
    // the golden file.
    EXPECT_EQ(kelCompareWithGolden(boxes[0].text, "convert-readonly.golden"), "");
    for (long i = 0; i < fTypes->fElements.length(); ++i) {
        auto* made = dynamic_cast<KelClassEl*>(fTypes->fElements[i]);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(connectionNames(*made), "MFC Main") << "nothing is converted";
    }
}

TEST_F(DialogConversionCommands, AnOpenedProjectsConnectionNamesCannotBeReused)
{
    fShop = cls("CVShop");
    add(*fShop, "MFC Main", false, true);
    // A connection of interactor type 2 that the project declares.
    KelTable special = dialogTable("MFC CVSpecial", false, false);
    // The type is set in the parent descriptor, the same place the library class above uses. The
    // connection is stored as a view only and never added to fConnections.
    static_cast<KelTable*>(special.get(KelAtom("Parent Descriptor")))->set(KelAtom("KelInteractorType"), KelData(2));
    fShop->storeView(KelAtom("MFC CVSpecial"), special);
    // Made before the project is opened, and kept alive to the end of the test, so its connections
    // can count among the libraries' names.
    LibraryClassWithConnections library;
    // The least a project needs here: a version, 2.9 in this case, and an empty types list. The
    // shop is already in the adapter's list, so it does not come from this table.
    auto* root = new KelTable(4);
    auto* version = new KelTable(4);
    version->set(KelAtom("Major"), KelData(short(2)));
    version->set(KelAtom("Minor"), KelData(short(9)));
    root->set(KelAtom("Version"), KelData(version));
    root->set(KelAtom("Types List"), KelData(new KelTable(4)));
    fScope.project().openProject(*root);

    KelPrimitiveArray<KelAtom>& names = fScope.fFrame.fConnectionNames;
    std::vector<std::string> listed;
    for (long i = 0; i < names.length(); ++i)
        listed.push_back(text(*static_cast<KelAtom*>(names.getElementPtr(i))));
    // The list must come out in order although its names have two sources, the project and the
    // libraries.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "MFC CVSpecial"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "MFC Main"), listed.end()) << "a dialog is no such connection";
    EXPECT_NE(std::find(listed.begin(), listed.end(), "CVLibraryPanel"), listed.end()) << "the libraries' share";
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "CVLibraryForm"), listed.end());
    EXPECT_FALSE(fScope.fFrame.isValidConnectionName(KelAtom("MFC CVSpecial")));
    EXPECT_FALSE(fScope.fFrame.isValidConnectionName(KelAtom("CVLibraryPanel")));
    // A library's dialog has type 0, so its name stays free, just like one that no connection
    // uses.
    EXPECT_TRUE(fScope.fFrame.isValidConnectionName(KelAtom("CVLibraryForm")));
    EXPECT_TRUE(fScope.fFrame.isValidConnectionName(KelAtom("CVNoConnectionOfThisName")));

    auto* dialog = dynamic_cast<KelDialogEl*>(fShop->getConnection(KelAtom("MFC Main")));
    ASSERT_NE(dialog, nullptr);
    twResetMessageBoxes();
    // The name is given without its prefix. "CVSpecial" would become "MFC CVSpecial", which is
    // taken, so the dialog keeps its old name and one beep is heard.
    KelData taken(KelAtom("CVSpecial"));
    dialog->setProperty(KelAtom("Name"), taken);
    EXPECT_EQ(text(dialog->elementName()), "MFC Main");
    EXPECT_EQ(twLastBeeps().size(), 1u);
    KelData fresh(KelAtom("Fresh"));
    dialog->setProperty(KelAtom("Name"), fresh);
    // A free name goes through the same way and gets the prefix: "Fresh" becomes "MFC Fresh".
    EXPECT_EQ(text(dialog->elementName()), "MFC Fresh");
}

TEST_F(DialogConversionCommands, ADialogReachedTwiceIsMadeOnce)
{
    // The shop comes first: its dialog reaches the part's before the part
    // itself does.
    fShop = cls("CVEmbeddingShop");
    KelRef<KelClassEl> part = cls("CVEmbeddedPart");
    add(*part, "MFC Part", false, true);
    KelTable main = dialogTable("MFC Main", false, false);
    auto* local = static_cast<KelTable*>(main.get(KelAtom("Local Descriptor")));
    auto* children = static_cast<KelTypedSeq*>(local->get(KelAtom("View Children")));
    // This child is the link between the two classes: its data type names the part's class, so
    // converting the shop's dialog leads on to the part's.
    auto* embedded = new KelTable(4);
    embedded->set(KelAtom("Interactor Name"), KelData(KelAtom("Part")));
    embedded->set(KelAtom("Data Type"), KelData(KelAtom("CVEmbeddedPart")));
    embedded->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    children->pushValue(KelData(embedded));
    // Built by hand instead of with add(), because the table has been given the embedded child and
    // add() would make a plain one.
    auto element = KelRef<KelProjectElement>(new KelDialogEl(*new KelTable(main), true, fShop));
    fShop->fConnections.add(element);
    fShop->storeView(KelAtom("MFC Main"), main);

    fScope.fFrame.translateAllViews();
    EXPECT_EQ(connectionNames(*fShop), "Java Main | MFC Main");
    EXPECT_EQ(connectionNames(*part), "Java Part | MFC Part") << "made once, though reached from the shop too";
    EXPECT_EQ(childCount(*part, "Java Part"), 1);
    // No question may come up either: on the second visit the Java Part made a moment ago must not
    // be taken for an old dialog to overwrite.
    EXPECT_TRUE(gAsked.empty());
}

TEST_F(DialogConversionCommands, AnOpenDialogOfTheSameNameIsClosedBeforeItIsReplaced)
{
    // This test opens a real design window, so it needs fonts and a style list, which the other
    // tests here do without.
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    KelRef<KelShell> projectWindow = new KelShell;
    projectWindow->setBoundsValue(KelRect(12, 30, 212, 330));
    fScope.fFrame.fProjectWindowShell = projectWindow;

    fShop = cls("CVOpenShop");
    // An MFC dialog made as the builder makes a new one, which opens.
    KelRef<KelViewConnection> old = new KelDialogEl(KelAtom("MFC Main"), fShop, false);
    fShop->fConnections.add(KelRef<KelProjectElement>(old));
    // The dialog's own description is stored as the class's view, so the two agree before the
    // window opens.
    std::unique_ptr<KelTable> described(&old->getProperties(false));
    fShop->storeView(old->elementName(), *described);
    // A precondition for the last check: if the old dialog already had one child, a count of 1
    // could not show that it was replaced.
    ASSERT_NE(childCount(*fShop, "MFC Main"), 1) << "the old dialog differs from what the conversion makes";
    add(*fShop, "Java Main", true, true);
    old->inspect();
    ASSERT_TRUE(old->getOpenShell()) << "the old dialog's design window is open";
    // Set on the open window, so that closing it during the conversion is recorded together with
    // what the class held at that moment.
    old->getOpenShell()->fCloseCallback = &recordClose;
    gClosingClass = fShop;
    gHeldAtClose.clear();

    gDirection = kelConvertJavaDialog;
    gAnswers = { Yes };
    fScope.fFrame.translateAllViews();
    // From here on recordClose does nothing, so a window that closes later cannot add to the
    // record.
    gClosingClass = nullptr;
    ASSERT_EQ(gHeldAtClose.size(), 1u) << "the window closed once";
    // The reference in old keeps the element alive after the class has let it go, so its address
    // cannot be reused and the comparisons here and below are sound.
    EXPECT_EQ(gHeldAtClose[0], static_cast<KelProjectElement*>(static_cast<KelViewConnection*>(old)))
        << "closed while the old dialog still stood in the class";
    EXPECT_FALSE(old->getOpenShell());
    KelProjectElement* made = fShop->getConnection(KelAtom("MFC Main"));
    EXPECT_NE(made, static_cast<KelProjectElement*>(static_cast<KelViewConnection*>(old)));
    EXPECT_EQ(connectionNames(*fShop), "MFC Main | Java Main");
    // Had the closing window saved its contents after the replacement, the old dialog's children
    // would be counted here instead of the converted one.
    EXPECT_EQ(childCount(*fShop, "MFC Main"), 1) << "the closing window wrote nothing over the converted dialog";

    EXPECT_TRUE(twLastMessageBoxes().empty());
    // The frame lets go of the window before the local reference to it ends, and the style list
    // made for this test is removed.
    fScope.fFrame.fProjectWindowShell = nullptr;
    KelStyle::deleteStyleList();
}
