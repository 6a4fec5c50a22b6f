// Deleting classes over a small project opened in the types tab: a chain
// Base <- Middle <- Leaf, a second subclass Side of Base, a class Holder
// whose field is a Base, the template class List<Base>, a framework class
// and an enumeration. The dependency dialog is answered by script; the
// hierarchy lists and the dependents' log show what went and what moved.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "design/viewpict.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"
#include "tests/fixtures/classproject.hpp"
#include "window/typeview.hpp"

#include <framewk.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// The dependency dialog, scripted: it records the dead list it is shown,
// toggles "Affect Subclasses" as the user would, and answers.
struct Script {
    // Stays false when a delete never reaches the dependency dialog; the quiet delete and the
    // plain yes-or-no question are told apart from it by this flag.
    bool asked = false;
    // Read only when toggle is set; by itself it changes nothing.
    bool toggleTo = true;
    bool toggle = false;
    KelDialogReason answer = kelOKCallback;
    std::string shown;
};
// A global, because the dialog hook is a plain function pointer and has no object to keep state
// in. The fixture's constructor resets it.
Script gScript;

KelDialogReason scriptedDialog(KelProjectElement& element)
{
    gScript.asked = true;
    // The hook takes any project element, so the cast gives null for one that is not a class. The
    // toggle is then skipped, but the dead list is still recorded.
    auto* cls = dynamic_cast<KelClassEl*>(&element);
    if (cls && gScript.toggle)
        cls->includeSubClassesChanged(gScript.toggleTo, static_cast<KelClassEl*>(cls->getSuperClassEl()), nullptr);
    // Read after the toggle, so shown holds the list as the toggle left it and not the one the
    // dialog opened with.
    gScript.shown = names(*element.getDeadDependencies());
    return gScript.answer;
}

// What the fOpenTemplateTypeFunc hook answers. It is -1 except in WhoMayDelete, which also runs it
// through 1 to 5.
int gTemplateType = -1;
int openTemplateType()
{
    return gTemplateType;
}

class ClassDelete : public ClassProject {
protected:
    ClassDelete() : ClassProject(&scriptedDialog)
    {
        // The script and the template type outlive a test while the fixture object does not, so
        // both are put back to their defaults before each test starts.
        gScript = Script {};
        gTemplateType = -1;
        KelClassEl::fOpenTemplateTypeFunc = &openTemplateType;
    }
    // The hook is a static of KelClassEl; left set, it would go on being called by whatever runs
    // after this fixture in the same program.
    ~ClassDelete() override { KelClassEl::fOpenTemplateTypeFunc = nullptr; }

    // A class template with one parameter.
    void defineTemplate(const char* name)
    {
        // Entered in the types list as a finished table, because a template needs a signature and
        // parameter names beside its name and superclass.
        auto* form = new KelTable(4);
        form->set(KelAtom("Name"), KelData(KelAtom(name)));
        form->set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
        // This function element joins no class. It is there to turn the signature descriptor into
        // table form, from which two entries are then copied.
        KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom(name));
        KelSignatureDescriptor parameters(KelAtom("void"), static_cast<KelIndirectionType>(0));
        KelParameterDescriptor item(KelAtom("KelObject"), static_cast<KelIndirectionType>(0), KelAtom("T"),
                                    KelString(""));
        parameters.add(&item);
        holder->signature(parameters);
        // getProperties hands over a table that the caller must free, hence the delete by address
        // once both entries have been read out of it.
        KelTable& held = holder->getProperties(false);
        form->set(KelAtom("signature"), held.get(KelAtom("signature")));
        form->set(KelAtom("paramNames"), held.get(KelAtom("paramNames")));
        delete &held;
        fTypesList->set(KelAtom(name), KelData(form));
    }

    // The fixture project, opened in the types tab with every dependency
    // registered.
    void openShop()
    {
        // All definitions come before openTypes, and classes are looked up with cls() only after
        // it. A test that needs further classes defines them before calling openShop.
        define("Base", "KelObject", { { "KelNum<int>", "baseCount" } });
        define("Middle", "Base", { { "KelNum<int>", "middleCount" } });
        define("Leaf", "Middle", {});
        define("Side", "Base", { { "KelNum<int>", "sideCount" } });
        define("Holder", "KelObject", { { "Base", "held" }, { "Middle", "mid" }, { "KelNum<int>", "count" } });
        define("List<Base>", "KelObject", {});
        define("Colour", "KelEnumeration", { { "Enum Tag", "Red" } }, true);
        define("Widget", "KelView", {}, false, "Is Primary Class");
        defineTemplate("Stack");
        define("Stack<int>", "KelObject", {});
        openTypes();
        // A field registers on the class of its type.
        cls("Base")->updateDependency(*cls("Holder")->getField(KelAtom("held")), false);
        // Together the two registrations separate a field that loses its type from one whose type
        // survives: when Base goes without its subclasses, held is in the dead list and mid is
        // not.
        cls("Middle")->updateDependency(*cls("Holder")->getField(KelAtom("mid")), false);
        fEnums->fResources.add(new KelEnumEl(KelAtom("Colour")));
    }

    // A dependent of a class, logging what it is told.
    KelRef<Dependent> dependentOn(const char* target, const char* name, bool valid)
    {
        // fValid is the dependent's answer on whether it survives the change: false puts it among
        // the dead, true keeps it. onMiddle and keeps show both answers on the same class.
        KelRef<Dependent> dependent = named<Dependent>(name);
        dependent->fValid = valid;
        cls(target)->updateDependency(*dependent, false);
        return dependent;
    }

    // Compares whole entries, so the owner named after "of" counts too: "delete onLeaf of Leaf"
    // and "delete onLeaf of Base" are different results.
    static bool logged(const std::string& line)
    {
        for (const std::string& entry : log())
            if (entry == line)
                return true;
        return false;
    }

};

} // namespace

TEST_F(ClassDelete, AffectingSubclassesTheyAreInTheDeadListAndGoWithTheClass)
{
    openShop();
    // Sorted by label: the template's is "template <KelObject T> Stack".
    ASSERT_EQ(names(fTab->fHierachyView), "Base Colour Holder List<Base> Stack<int> Stack Widget");
    KelRef<Dependent> onLeaf = dependentOn("Leaf", "onLeaf", false);
    // The handle holds the class through its own delete.
    KelRef<KelClassEl> base = cls("Base");

    ASSERT_TRUE(base->deleteSelf(true));
    EXPECT_TRUE(gScript.asked);
    // Leaf is missing from the list although it goes as well: the list names the direct subclasses
    // Middle and Side, and Leaf falls with Middle. Its dependent's log entry is the proof.
    EXPECT_EQ(gScript.shown, "held List<Base> Middle Side")
        << "the field of another class, the subclasses and the template class are dead";
    EXPECT_EQ(projectClasses(), "Colour Holder Stack Stack<int> Widget");
    // The view names roots only, so Middle, Leaf and Side never stood at this level. Stack follows
    // Stack<int> here but precedes it in projectClasses, because the view sorts by label.
    EXPECT_EQ(names(fTab->fHierachyView), "Colour Holder Stack<int> Stack Widget");
    EXPECT_TRUE(logged("delete onLeaf of Leaf")) << "a subclass's subclass went and took its dependents";
    // These are statics that outlive the delete, so anything left in them would meet the next one.
    // After a successful delete all four have to be empty again.
    EXPECT_EQ(KelProject::fCurrentDeleted, nullptr);
    EXPECT_EQ(static_cast<KelObjectDataArray*>(KelClassEl::fCurrentDeadList), nullptr);
    EXPECT_EQ(static_cast<KelClassEl*>(KelClassEl::fCurrentParent), nullptr);
    EXPECT_EQ(KelClassEl::fSuperClassChanging, KelAtom());
}

TEST_F(ClassDelete, NotAffectingSubclassesTheyMoveUpAndOnlyWhatUsedTheClassGoes)
{
    openShop();
    // Two dependents of one class with opposite answers: onMiddle must go and keeps must stay, so
    // being asked is told apart from being deleted.
    KelRef<Dependent> onMiddle = dependentOn("Middle", "onMiddle", false);
    KelRef<Dependent> keeps = dependentOn("Middle", "keeps", true);
    KelRef<Dependent> onLeaf = dependentOn("Leaf", "onLeaf", false);
    gScript.toggle = true;
    gScript.toggleTo = false;

    ASSERT_TRUE(cls("Base")->deleteSelf(true));
    EXPECT_EQ(gScript.shown, "held List<Base> onLeaf onMiddle")
        << "the members that lose what they used, the template class; not the subclasses, nor a field of a "
           "surviving subclass's type";
    EXPECT_EQ(projectClasses(), "Colour Holder Leaf Middle Side Stack Stack<int> Widget");
    EXPECT_EQ(names(fTab->fHierachyView), "Colour Holder Middle Side Stack<int> Stack Widget")
        << "the subclasses of a root become roots, in order";
    // Base stood directly under KelObject, so its subclasses take that name. As KelObject is no
    // class of the project, they appear as roots in the view.
    EXPECT_EQ(cls("Middle")->superClass(), KelAtom("KelObject"));
    EXPECT_EQ(cls("Side")->superClass(), KelAtom("KelObject"));
    EXPECT_EQ(names(cls("Middle")->fSubclasses), "Leaf") << "a grandchild stays under its parent";
    EXPECT_TRUE(logged("delete onMiddle of Middle"));
    // The owner is Base here, whereas the same dependent is logged "of Leaf" when the subclasses
    // go too: this time Leaf survives and the entry is applied from the list of the deleted class.
    EXPECT_TRUE(logged("delete onLeaf of Base")) << "a grandchild's dead dependents are in the list shown";
    EXPECT_FALSE(logged("delete keeps of Middle")) << "a dependent that declares itself valid stays";
    EXPECT_EQ(cls("Middle")->fFields.length(), 1) << "the members of a survivor stay";
}

TEST_F(ClassDelete, ASurvivorMovesUnderTheDeletedClasssProjectSuperclass)
{
    openShop();
    gScript.toggle = true;
    gScript.toggleTo = false;
    ASSERT_TRUE(cls("Middle")->deleteSelf(true));
    EXPECT_EQ(cls("Leaf")->superClass(), KelAtom("Base"));
    // Middle drops out and Leaf is added at the end, so Side now comes first.
    EXPECT_EQ(names(cls("Base")->fSubclasses), "Side Leaf");
    // Same roots as when the project was opened: Middle was not one, and Leaf does not become one
    // because its new parent is a project class.
    EXPECT_EQ(names(fTab->fHierachyView), "Base Colour Holder List<Base> Stack<int> Stack Widget");
    KelObjectDataArray& onBase = *cls("Base")->getDependencies();
    // An index of 0 or more means the element is in the list. The superclass name alone is not
    // enough: the survivor must also be registered with its new parent.
    EXPECT_GE(KelProjectElement::getElementIndex(onBase, cls("Leaf")), 0) << "the survivor depends on its new parent";
}

TEST_F(ClassDelete, DeclinedTheDeleteChangesNothingAndForgetsTheComputation)
{
    openShop();
    KelRef<Dependent> onMiddle = dependentOn("Middle", "onMiddle", false);
    KelClassViewPictureMgr& pictures = fScope.fFrame.fViewManager;
    // Planted under the class's name so that a refusal can be seen to keep it. The confirmed
    // delete of Side does the same and expects the entry to be gone.
    pictures.addClass(KelAtom("Base"), new KelViewPictureList(KelAtom("Base")));
    gScript.answer = kelCancelCallback;
    EXPECT_FALSE(cls("Base")->deleteSelf(true));
    EXPECT_NE(pictures.lookup(KelAtom("Base")), nullptr) << "a refused delete keeps the class's view pictures";
    EXPECT_TRUE(gScript.asked);
    EXPECT_EQ(projectClasses(), "Base Colour Holder Leaf List<Base> Middle Side Stack Stack<int> Widget");
    EXPECT_EQ(names(cls("Base")->fSubclasses), "Middle Side");
    // The field held was in the dead list the dialog was given, yet all three fields remain, since
    // the list is applied only after a confirmation.
    EXPECT_EQ(cls("Holder")->fFields.length(), 3);
    EXPECT_FALSE(logged("delete onMiddle of Middle"));
    // The dead list is computed before the dialog answers, so a refusal has to undo that state
    // just as a completed delete does.
    EXPECT_EQ(KelProject::fCurrentDeleted, nullptr) << "a refused delete leaves no class being deleted";
    EXPECT_EQ(static_cast<KelObjectDataArray*>(KelClassEl::fCurrentDeadList), nullptr);
    EXPECT_EQ(static_cast<KelClassEl*>(KelClassEl::fCurrentParent), nullptr);
}

TEST_F(ClassDelete, AQuietDeleteAsksNothingAndAnUnusedClassAsksYesOrNo)
{
    openShop();
    // An invalid dependent gives the delete something to ask about; neither the dialog nor a
    // message box may appear all the same.
    KelRef<Dependent> onSide = dependentOn("Side", "onSide", false);
    ASSERT_TRUE(project().deleteElement(cls("Side"), true));
    EXPECT_FALSE(gScript.asked);
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_EQ(names(cls("Base")->fSubclasses), "Middle");

    // Nothing depends on Widget: the user is asked plainly.
    twScriptMessageBoxAnswers({ IDNO });
    EXPECT_FALSE(cls("Widget")->deleteSelf(true));
    EXPECT_FALSE(gScript.asked);
    // With nothing in the dead list one message box takes the place of the dependency dialog, and
    // IDNO makes deleteSelf return false with the class still there.
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_NE(cls("Widget"), nullptr);
}

TEST_F(ClassDelete, DeletingTheFrameworkClassClearsItsNameAndAnEnumerationItsEntry)
{
    openShop();
    project().setFrameworkClassName(KelAtom("Widget"));
    // One answer for each of the two deletes below, in that order; neither class has dependents.
    twScriptMessageBoxAnswers({ IDYES, IDYES });
    ASSERT_TRUE(cls("Widget")->deleteSelf(true));
    EXPECT_EQ(project().getDefaultFrameworkName(), KelAtom());
    // Checked between the two deletes, to show that removing Widget leaves the enumeration entries
    // alone and that Colour's own delete removes its entry.
    EXPECT_EQ(names(fEnums->fResources), "Colour");
    ASSERT_TRUE(cls("Colour")->deleteSelf(true));
    EXPECT_EQ(names(fEnums->fResources), "");
    EXPECT_EQ(projectClasses(), "Base Holder Leaf List<Base> Middle Side Stack Stack<int>");
}

TEST_F(ClassDelete, ConfirmedTheDeleteFreesTheClass)
{
    openShop();
    // A raw pointer adds no count. A KelRef here would keep the class alive after the delete, and
    // the count compared below would not show that it was freed. It must not be used once
    // deleteSelf has returned.
    KelClassEl* side = cls("Side");
    KelClassViewPictureMgr& pictures = fScope.fFrame.fViewManager;
    pictures.addClass(KelAtom("Side"), new KelViewPictureList(KelAtom("Side")));
    KelRef<KelObjectDataArray> watch = side->getDeadDependencies();
    // Taken while both the watch and the class hold the list, so a lower count afterwards means
    // the class has let go of its own.
    const long before = watch->getRefCount();
    twScriptMessageBoxAnswers({ IDYES });
    ASSERT_TRUE(side->deleteSelf(true));
    EXPECT_EQ(pictures.lookup(KelAtom("Side")), nullptr);
    // Only the watch holds the class's list now: the class itself is gone
    // (the sanitizer build checks that nothing reaches it).
    EXPECT_LT(watch->getRefCount(), before);
    EXPECT_EQ(KelProject::fCurrentDeleted, nullptr);
}

TEST_F(ClassDelete, WhoMayDelete)
{
    openShop();
    KelRef<KelClassEl> library = KelClassEl::getClassEl(KelAtom("KelView"));
    ASSERT_TRUE(library);
    struct Case {
        const char* name;
        int templateType;
        bool asCandidate;
        bool expected;
    };
    // Widget is refused as the selected candidate for types 2, 3 and 4, and allowed for -1, 1 and
    // 5. Type 2 holds back neither Base as candidate nor a direct canDelete on Widget. KelView, a
    // library class, is refused outright.
    const Case cases[] = {
        { "Base", -1, false, true },  { "Base", 2, true, true },     { "Widget", -1, true, true },
        { "Widget", 1, true, true },  { "Widget", 2, true, false },  { "Widget", 3, true, false },
        { "Widget", 4, true, false }, { "Widget", 5, true, true },   { "Widget", 2, false, true },
        { "KelView", -1, false, false },
    };
    KelBuilderFramework& frame = fScope.fFrame;
    for (const Case& c : cases) {
        // Has to be in place before the selection changes, because the tool's enabled state is
        // read straight afterwards with no further refresh.
        gTemplateType = c.templateType;
        // The comparison goes through std::string, as two const char pointers would be compared by
        // address. The library class is not in the project and comes from its own handle.
        KelClassEl* target = c.name == std::string("KelView") ? static_cast<KelClassEl*>(library) : cls(c.name);
        bool answer = false;
        if (c.asCandidate) {
            project().fSelectManager->setSelect(target, nullptr);
            answer = static_cast<bool>(frame.fDeleteTool.fEnabled);
        } else {
            answer = target->canDelete(true);
        }
        EXPECT_EQ(answer, c.expected) << c.name << " with template type " << c.templateType;
    }
    // Back to the neutral answer, so that what follows depends on the read-only flag alone.
    gTemplateType = -1;
    cls("Holder")->isReadOnly(true);
    EXPECT_FALSE(cls("Holder")->canDelete(true));
    EXPECT_FALSE(cls("Holder")->deleteSelf(true)) << "what may not be deleted is not";
    EXPECT_NE(cls("Holder"), nullptr);
}

TEST_F(ClassDelete, AChangedMemberAppliesItsDeadListOnlyWhenConfirmed)
{
    openShop();
    KelFieldEl* count = cls("Holder")->getField(KelAtom("count"));
    KelRef<Dependent> user = named<Dependent>("user");
    count->updateDependency(*user, false);
    gScript.answer = kelCancelCallback;
    EXPECT_FALSE(cls("Holder")->changeElement(count));
    EXPECT_EQ(gScript.shown, "user");
    EXPECT_FALSE(logged("delete user of count"));
    // The same change is offered again. Declining it left the dependent registered, so the second
    // call finds it once more and, now confirmed, deletes it.
    gScript.answer = kelOKCallback;
    EXPECT_TRUE(cls("Holder")->changeElement(count));
    EXPECT_TRUE(logged("delete user of count"));
}

TEST_F(ClassDelete, TheProjectRemovesAClassOrAStyleFromItsListAndNothingElse)
{
    openShop();
    KelRef<ListAdapter> styles = new ListAdapter("Style Adapter", "Styles List");
    project().addProjInfoAdp(styles);
    KelRef<KelProjectElement> plain = named<KelProjectElement>("Plain");
    styles->fElements.add(plain);
    EXPECT_FALSE(project().deleteStyleElement(cls("Side"))) << "not a style of the project";
    EXPECT_TRUE(project().deleteStyleElement(plain));
    EXPECT_EQ(styles->fElements.length(), 0);
    EXPECT_TRUE(project().deleteClassElement(cls("Side")));
    EXPECT_EQ(projectClasses(), "Base Colour Holder Leaf List<Base> Middle Stack Stack<int> Widget");
    // plain is a bare KelProjectElement and not a class, so the general delete answers false for
    // it.
    EXPECT_FALSE(project().deleteElement(plain, true)) << "the project deletes classes only";
}

// A template class goes with its template, whatever "Affect Subclasses" says.
class TemplateDelete : public ClassDelete, public ::testing::WithParamInterface<bool> { };

TEST_P(TemplateDelete, AnInstanceGoesWithItsTemplate)
{
    openShop();
    ASSERT_TRUE(cls("Stack")->isClassTemplate());
    ASSERT_TRUE(cls("Stack<int>")->isTemplateClass());
    // The script sets the box in both runs, to true in one and false in the other, and the
    // expected list and outcome are the same.
    gScript.toggle = true;
    gScript.toggleTo = GetParam();
    ASSERT_TRUE(cls("Stack")->deleteSelf(true));
    EXPECT_EQ(gScript.shown, "Stack<int>");
    EXPECT_EQ(cls("Stack<int>"), nullptr);
    EXPECT_EQ(cls("Stack"), nullptr);
    EXPECT_EQ(names(fTab->fHierachyView), "Base Colour Holder List<Base> Widget");
}

INSTANTIATE_TEST_SUITE_P(AffectingSubclassesOrNot, TemplateDelete, ::testing::Bool());

// A class deriving from a template class of itself: each depends on the
// other, and the computation must not follow them round for ever.
TEST_F(ClassDelete, AClassDerivingFromAnInstanceOfItselfGoesWithIt)
{
    define("List<Node>", "KelObject", {});
    define("Node", "List<Node>", {});
    openShop();
    // Confirms one half of the ring, Node under List<Node>. The other half is the template
    // argument, which makes List<Node> depend on Node.
    ASSERT_EQ(names(cls("List<Node>")->fSubclasses), "Node");
    twScriptMessageBoxAnswers({ IDYES });
    ASSERT_TRUE(cls("Node")->deleteSelf(true));
    EXPECT_EQ(gScript.shown, "List<Node>");
    EXPECT_EQ(cls("Node"), nullptr);
    EXPECT_EQ(cls("List<Node>"), nullptr);
}

// The connections of a surviving subclass are asked what they lose; those
// of the class being deleted go with it unasked.
void logConnection(KelProjectElement& connection, KelClassEl& changed, KelClassEl*, KelClassEl*)
{
    log().push_back(std::string("connection ") + connection.elementName().str() + " of " + changed.elementName().str());
}

TEST_F(ClassDelete, OnlyTheConnectionsOfClassesThatStayAreAsked)
{
    openShop();
    cls("Base")->fConnections.add(named<KelProjectElement>("BaseEdit"));
    cls("Middle")->fConnections.add(named<KelProjectElement>("MiddleEdit"));
    auto* saved = KelClassEl::fConnectionDeadListFunc.get();
    KelClassEl::fConnectionDeadListFunc = &logConnection;
    gScript.toggle = true;
    gScript.toggleTo = false;
    const bool deleted = cls("Base")->deleteSelf(true);
    // Put back before the first assertion: ASSERT_TRUE returns from the test when it fails, which
    // would leave the logging function in the static for later tests.
    KelClassEl::fConnectionDeadListFunc = saved;
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(logged("connection MiddleEdit of Middle"));
    EXPECT_FALSE(logged("connection BaseEdit of Base"));
}
