// The member rows and the signature row of the property sheet, over a small
// project opened in the types tab: Part <- Engine <- Turbo below KelObject,
// with fields of those types (one an array) and functions of several
// signatures on Turbo. The question and the boxes are answered by script.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/memparse.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "tests/fixtures/boundview.hpp"
#include "tests/fixtures/classproject.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "window/memprop.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <proplist.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>
#include <wrapper.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A KelString may convert to a null pointer, and building a std::string from null is undefined, so
// null becomes "". Returning std::string also makes EXPECT_EQ compare contents instead of
// addresses.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Handed to ClassProject by the fixture, so a dependency dialog raised in any of the MemberRows
// tests fails that test. Cancel is returned only because the caller needs an answer.
KelDialogReason noDialog(KelProjectElement&)
{
    ADD_FAILURE() << "no dependency dialog expected";
    return kelCancelCallback;
}

// The object's list, selected entries in brackets.
class Member : public KelMemberPropertyObject {
public:
    using KelMemberPropertyObject::KelMemberPropertyObject;
    using KelMemberPropertyObject::resetList;

    // Entries keep the order of fList and are joined by single spaces, so one string checks
    // content, order and selection together: "[core] driver twin" means three entries with the
    // first selected. An empty list gives "".
    std::string listed()
    {
        std::string out;
        for (long i = 0; i < fList.length(); ++i) {
            // The cast is unchecked: it relies on the list of this property object holding
            // KelAtomString elements and nothing else.
            const auto* name = static_cast<const KelAtomString*>(fList.getElementPtr(i));
            std::string entry = name->getAtom().str();
            if (fList.isSelected(i))
                entry = "[" + entry + "]";
            out += (out.empty() ? "" : " ") + entry;
        }
        return out;
    }
};

class Signature : public KelFunctionSigPropertyObject {
public:
    using KelFunctionSigPropertyObject::KelFunctionSigPropertyObject;
};

// A descriptor from a declaration, the caller's.
KelSignatureDescriptor* declared(const char* declaration)
{
    KelParser parser;
    // A fatal ASSERT cannot be used in a function that returns a value, so a declaration that does
    // not parse is recorded as a failure and the test runs on.
    EXPECT_TRUE(parser.validFunctionSignature(KelString(declaration))) << declaration;
    return new KelSignatureDescriptor(parser.getFunction().signature());
}

KelParameterDescriptor parameter(const char* type, KelIndirectionType indirection)
{
    return KelParameterDescriptor(KelAtom(type), indirection, KelAtom("arg1"), KelString(""));
}

// Rendered from the element's name and signature, so name, return type, parameters and default
// values are compared in one string. Linkage and access are not part of it: after "protected:
// virtual long speed(int gear = 2)" it still gives "long speed(int gear = 2)", and tests must
// check those two separately.
std::string declaration(KelFunctionEl& function)
{
    KelString out;
    function.signature().getFunctionSignature(out, function.elementName(), KelString(""), KEL_NIL_ATOM, true);
    return text(out);
}

// Turbo ends up with its own fields core, boost and spares, and inherits twin and spare from
// Engine, driver and weight from Part. Its own functions are the five added below, and inspect
// comes from Part. The expected lists in the tests are derived from this set, so a member added
// here changes them.
class MemberRows : public ClassProject {
protected:
    MemberRows() : ClassProject(&noDialog)
    {
        // The flag is static and outlives the fixture. It is cleared here and again in the
        // destructor, so no test starts with a value left by another.
        KelPropertyListView::fMessageDisplayed = false;
        // Each superclass is defined before its subclass, while a field may name a class defined
        // later: driver is an Engine, which follows on the next line.
        define("Part", "KelObject", { { "KelNum<long>", "weight" }, { "Engine", "driver" } });
        define("Engine", "Part", { { "Engine", "twin" }, { "Part", "spare" } });
        define("Turbo", "Engine", { { "Engine", "core" }, { "Turbo", "boost" }, { "Engine", "spares" } });
        openTypes();
        // spares has the same element type as core, so the array flag alone decides whether a
        // field row offers it.
        turbo()->getField(KelAtom("spares"))->fieldIsArray(true);
        // check and validate differ only in name and parameter name, to show that parameter names
        // do not count. spinning and ready are boolean getters without parameters, one bool and
        // one KelNum<bool>. rpm returns int and fits neither kind of request.
        for (const char* function : { "bool spinning()", "int rpm()", "bool check(Engine* e)",
                                      "bool validate(Engine* arg1)", "KelNum<bool> ready()" })
            add(turbo(), function);
        add(cls("Part"), "bool inspect(Engine* e)");
        // The member rows are built on check. It has the required signature itself, so it also
        // appears in its own list.
        fOwner = turbo()->getFunction(KelAtom("check"));
    }
    ~MemberRows() override { KelPropertyListView::fMessageDisplayed = false; }

    KelClassEl* turbo() { return cls("Turbo"); }

    // Inserts the function straight into the class's list, with linkage, access and parent set
    // beforehand, so none of the row code under test takes part in the setup.
    KelFunctionEl* add(KelClassEl* owner, const char* text)
    {
        KelParser parser;
        EXPECT_TRUE(parser.validFunctionSignature(KelString(text))) << text;
        KelRef<KelFunctionEl> function = new KelFunctionEl(parser.getFunction());
        function->linkage(KelFunctionEl::kelPlainLinkage);
        KelData publicAccess(0L);
        function->setMember(KelAtom("Member Access Type"), publicAccess);
        function->setParent(owner);
        owner->fFunctions.add(function);
        // The local KelRef ends here, so the plain pointer returned stays valid only as long as
        // the class's list holds the function.
        return function;
    }

    // Caption and text are joined so that a table row can state a whole box as one string, and an
    // empty vector states that no box appeared. Callers comparing the full result reset the
    // records first.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const TwMessageBoxRecord& box : twLastMessageBoxes())
            out.push_back(box.caption + ": " + box.text);
        return out;
    }

    KelFunctionEl* fOwner { nullptr };
};

} // namespace

// ==== the member chooser

TEST_F(MemberRows, TheListWalksTheChainBelowKelObjectAndTakesWhatFits)
{
    struct Case {
        const char* what;
        const char* signature; // null: a field is chosen
        const char* type;
        KelIndirectionType indirection;
        bool anyField;
        bool acceptBoolNoArgs;
        const char* listed;
    };
    // By value only the exact type fits: core, driver and twin are Engine, while boost is a Turbo
    // and is left out. By pointer or reference a subclass fits too, so boost and this join in, and
    // asking for Part also admits spare. With a nil current name the first entry in alphabetical
    // order is selected.
    const Case cases[] = {
        { "Engine by value: the type itself only", nullptr, "Engine", kelByValue, false, false,
          "[core] driver twin" },
        { "Engine by pointer: subclasses too, and the class itself", nullptr, "Engine", kelPointer, false, false,
          "[boost] core driver this twin" },
        { "Part by reference", nullptr, "Part", kelReference, false, false,
          "[boost] core driver spare this twin" },
        { "an array type: array fields never", nullptr, "KelArray<Engine>", kelByValue, false, false, "" },
        { "any field, arrays included", nullptr, "Engine", kelByValue, true, false,
          "[boost] core driver spare spares this twin weight" },
        { "a signature: equal types only, names aside", "bool f(Engine* x)", nullptr, kelByValue, false, false,
          "[check] inspect validate" },
        { "boolean getters without parameters besides", "bool f(Engine* x)", nullptr, kelByValue, false, true,
          "[check] inspect ready spinning validate" },
    };
    // The root's members are the framework's, never offered.
    KelRef<KelClassEl> root = KelClassEl::getClassEl(KelAtom("KelObject"));
    ASSERT_TRUE(root);
    // Both root members would fit the requests below, the field as an Engine and the function by
    // its signature. Their absence from every expected list therefore shows that the walk stops
    // before KelObject.
    KelRef<KelFieldEl> rootField = new KelFieldEl(KelAtom("Engine"), KelAtom("rootField"), root, false);
    root->fFields.add(rootField);
    KelRef<KelFunctionEl> rootFunction = new KelFunctionEl(KelAtom("rootCheck"));
    // The signature is passed by reference and the temporary unique_ptr frees the descriptor at
    // the end of the statement, unlike the rows below, which are handed the raw pointer.
    rootFunction->signature(*std::unique_ptr<KelSignatureDescriptor>(declared("bool f(Engine* x)")));
    root->fFunctions.add(rootFunction);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built in signature cases as well, with "void" as a filler, but its address is passed on
        // only when the case names a type.
        KelParameterDescriptor required = parameter(c.type ? c.type : "void", c.indirection);
        Member member(fOwner, c.signature ? declared(c.signature) : nullptr, KEL_NIL_ATOM, KelString("base"),
                      c.type ? &required : nullptr, c.anyField, c.acceptBoolNoArgs);
        EXPECT_EQ(member.listed(), c.listed);
    }
    // KelObject is looked up, not defined by the fixture, so the two additions are taken out
    // again. The checks in the loop are non-fatal, which means this is reached even when a case
    // fails.
    root->fFields.removeAll(false);
    root->fFunctions.removeAll(false);
}

TEST_F(MemberRows, TheCurrentMemberIsSelectedAndAMissingOneLeavesNoSelection)
{
    // A name that is found is selected, and one that is not leaves nothing selected. This differs
    // from a nil name, for which the first entry is selected.
    Member chosen(fOwner, declared("bool f(Engine* x)"), KelAtom("validate"), KelString("base"), nullptr, false,
                  false);
    EXPECT_EQ(chosen.listed(), "check inspect [validate]");
    Member gone(fOwner, declared("bool f(Engine* x)"), KelAtom("removed"), KelString("base"), nullptr, false, false);
    EXPECT_EQ(gone.listed(), "check inspect validate");

    // OK takes the selection; with none the value stays.
    KelData unused;
    // Index 1 of "check inspect validate" is inspect. The KelData passed to setData is empty, so
    // the value can only come from the selection.
    gone.fList.singleSelectAt(1);
    gone.setData(unused);
    EXPECT_EQ(text(gone.getDataString()), "inspect");
    gone.fList.deselectAll();
    gone.setData(unused);
    EXPECT_EQ(gone.getName(), KelAtom("inspect"));
}

TEST_F(MemberRows, TypedNamesAreCheckedAgainstTheRequiredMember)
{
    struct Case {
        const char* typed;
        bool acceptBoolNoArgs;
        bool taken;
        const char* value;
        std::vector<std::string> boxes;
    };
    const std::string mismatch = "Invalid Property: ";
    // The empty name is accepted and clears the value. spinning changes from refused to taken with
    // the boolean flag alone, whereas core is refused even with the flag set, being a field. A
    // keyword is refused with a caption of its own, before any question about creating it.
    const Case cases[] = {
        { "", false, true, "", {} },
        { "validate", false, true, "validate", {} },
        { "inspect", false, true, "inspect", {} },
        { "spinning", true, true, "spinning", {} },
        { "spinning", false, false, "check",
          { mismatch + "spinning does not match the signature required for this associated function!" } },
        { "core", true, false, "check",
          { mismatch + "core does not match the signature required for this associated function!" } },
        { "class", false, false, "check",
          { "Error: Bad Name: 'class' is a reserved C++, SQL or system keyword, and cannot be used in this context." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        twResetMessageBoxes();
        // A new row for each case starts from check, so "check" in a refused case means the value
        // was kept and is not a leftover of the case before.
        Member member(fOwner, declared("bool f(Engine* x)"), KelAtom("check"), KelString("base"), nullptr, false,
                      c.acceptBoolNoArgs);
        KelString typed(c.typed);
        EXPECT_EQ(member.setDataString(typed), c.taken);
        EXPECT_EQ(text(member.getDataString()), c.value);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(member.fTextRejected, !c.taken);
    }
    // Five is the number of functions the fixture put on Turbo.
    EXPECT_EQ(turbo()->fFunctions.length(), 5) << "no member was made";

    // A field row takes fields, inherited ones too, and no function.
    KelParameterDescriptor engine = parameter("Engine", kelByValue);
    // A null signature together with a parameter makes this a field row. spare is a Part, which
    // the list for Engine by value leaves out, yet typing it is accepted: typed names are held to
    // a looser test than the list. rpm names an existing function, so it is refused.
    Member field(fOwner, nullptr, KEL_NIL_ATOM, KelString("field"), &engine, false, false);
    KelString typed("spare");
    EXPECT_TRUE(field.setDataString(typed));
    typed = KelString("rpm");
    EXPECT_FALSE(field.setDataString(typed));
}

TEST_F(MemberRows, AnUnknownNameIsCreatedOnYesOnly)
{
    Member member(fOwner, declared("bool f(Engine* x)"), KelAtom("check"), KelString("base"), nullptr, false, false);
    // The answer must be scripted before setDataString, because the question is asked and answered
    // inside that call.
    twScriptMessageBoxAnswers({ IDNO });
    KelString typed("stopped");
    EXPECT_FALSE(member.setDataString(typed));
    EXPECT_EQ(turbo()->getFunction(KelAtom("stopped")), nullptr);
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    const TwMessageBoxRecord asked = twLastMessageBoxes()[0];
    EXPECT_EQ(asked.caption, "Invalid Property");
    EXPECT_EQ(asked.text, "stopped is not a member of Turbo. Add now?");
    // The style also carries icon and default button bits, so it is masked down to the button type
    // before comparing.
    EXPECT_EQ(asked.style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));

    twScriptMessageBoxAnswers({ IDYES });
    // Set to true beforehand so that a row which switched the flag off while adding and did not
    // restore it would be noticed below.
    KelProjViewTreeAdp::fSelectAddedElements = true;
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    // Selecting the owner gives the manager a property table. Its pointer is kept to show by
    // identity that creating a member does not replace the sheet the row lives in.
    manager->setSelect(fOwner, nullptr);
    KelTable* shown = manager->getTable();
    EXPECT_TRUE(member.setDataString(typed));
    EXPECT_EQ(manager->getTable(), shown) << "the sheet that holds the row is not rebuilt under it";
    EXPECT_EQ(text(member.getDataString()), "stopped");
    KelFunctionEl* made = turbo()->getFunction(KelAtom("stopped"));
    ASSERT_NE(made, nullptr);
    // Only the name comes from the typed text. Return type, parameter type and even the parameter
    // name x are those of the required signature.
    EXPECT_EQ(declaration(*made), "bool stopped(Engine* x)");
    EXPECT_TRUE(KelProjViewTreeAdp::fSelectAddedElements) << "the tree's flag is back";

    // A field row makes a field of the required type.
    KelParameterDescriptor engine = parameter("Engine", kelPointer);
    Member field(fOwner, nullptr, KEL_NIL_ATOM, KelString("field"), &engine, false, false);
    twScriptMessageBoxAnswers({ IDYES });
    typed = KelString("backup");
    EXPECT_TRUE(field.setDataString(typed));
    KelFieldEl* backup = turbo()->getField(KelAtom("backup"));
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(std::string(backup->fieldTypeName().str()), "Engine");
}

TEST_F(MemberRows, CreateMakesMembersNamedFromTheBaseWhateverIsSelected)
{
    Member member(fOwner, declared("bool f(Engine* x)"), KelAtom("check"), KelString("base"), nullptr, false, false);
    KelData unused;
    // The plain base name is used first, and once it is taken a number is appended, counting from
    // 1.
    for (const char* expected : { "base", "base1", "base2" }) {
        member.fAutoGenerate = true;
        // An entry is selected in every round as a decoy: if the selection were used, the value
        // would not be the expected new name.
        member.fList.singleSelectAt(0);
        member.setData(unused);
        EXPECT_EQ(text(member.getDataString()), expected);
        KelFunctionEl* made = turbo()->getFunction(KelAtom(expected));
        ASSERT_NE(made, nullptr) << expected;
        EXPECT_EQ(declaration(*made), std::string("bool ") + expected + "(Engine* x)");
    }
    // The dialog opens with "Create " cleared and the new ones listed.
    member.resetList();
    EXPECT_FALSE(static_cast<bool>(member.fAutoGenerate));
    // base2 is selected because it is the current value after the last round, and the created
    // functions are sorted in among the older ones.
    EXPECT_EQ(member.listed(), "base base1 [base2] check inspect validate");
}

TEST_F(MemberRows, CopiesOwnTheirDescriptors)
{
    KelParameterDescriptor engine = parameter("Engine", kelPointer);
    // Held by a unique_ptr so that it can be destroyed before the copies are examined. A
    // descriptor shared with it would then dangle in the checks below.
    auto original = std::make_unique<Member>(fOwner, declared("bool f(Engine* x)"), KelAtom("check"),
                                             KelString("base"), &engine, false, false);
    Member copy(*original);
    // Default construction followed by assignment exercises the assignment operator, while the
    // line above exercises the copy constructor.
    Member assigned;
    assigned = *original;
    original.reset();
    for (Member* each : { &copy, &assigned }) {
        ASSERT_NE(each->requiredSignature(), nullptr);
        std::unique_ptr<KelSignatureDescriptor> expected(declared("bool f(Engine* x)"));
        EXPECT_TRUE(each->requiredSignature()->signatureTypesEqual(*expected));
        ASSERT_NE(each->requiredParameter(), nullptr);
        EXPECT_EQ(each->requiredParameter()->getType(), KelAtom("Engine"));
        EXPECT_EQ(each->getName(), KelAtom("check"));
        // Recomputing the list shows that the owner was carried over as well. Both a signature and
        // a parameter are set here, and the signature decides: functions are listed, no fields.
        each->resetList();
        EXPECT_EQ(each->listed(), "[check] inspect validate");
    }
}

// ==== the signature row

TEST_F(MemberRows, AValidDeclarationRenamesChangesLinkageAndAccessAndRebuildsTheSheet)
{
    KelFunctionEl* rpm = turbo()->getFunction(KelAtom("rpm"));
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    // The function has to be selected first, so that there is a sheet whose replacement can be
    // seen by comparing table pointers.
    manager->setSelect(rpm, nullptr);
    KelTable* before = manager->getTable();
    Signature row(rpm);
    EXPECT_EQ(text(row.getDataString()), "int rpm()");
    EXPECT_TRUE(row.getTextIsValid());

    // One declaration changes access, linkage, return type, name and parameters together. The
    // function object stays the same, so rpm remains valid and is found under "speed" afterwards.
    KelString typed("protected: virtual long speed(int gear = 2)");
    EXPECT_TRUE(row.setDataString(typed));
    EXPECT_EQ(turbo()->getFunction(KelAtom("rpm")), nullptr);
    EXPECT_EQ(turbo()->getFunction(KelAtom("speed")), rpm);
    EXPECT_EQ(declaration(*rpm), "long speed(int gear = 2)");
    EXPECT_EQ(rpm->linkage(), KelFunctionEl::kelVirtualLinkage);
    // Protected access reads as 2, where the fixture had stored 0 for public.
    EXPECT_EQ(rpm->memberAccess(), 2);
    EXPECT_FALSE(rpm->signatureChanging());
    EXPECT_TRUE(row.getTextIsValid());
    EXPECT_EQ(text(row.getDataString()), "protected: virtual long speed(int gear = 2)");
    EXPECT_FALSE(row.fTextRejected);
    EXPECT_NE(manager->getTable(), before) << "the sheet was rebuilt";
    ASSERT_NE(manager->getTable(), nullptr);
    // The nil default makes a table without a "Name" entry fail the comparison.
    EXPECT_EQ(KelAtom(manager->getTable()->getOrDefault(KelAtom("Name"), KelData(KEL_NIL_ATOM))), KelAtom("speed"));
}

TEST_F(MemberRows, ARefusedDeclarationKeepsShowingUntilCorrected)
{
    KelFunctionEl* rpm = turbo()->getFunction(KelAtom("rpm"));
    // A refused text outlives the row that received it: a second row on the same function shows it
    // again. An accepted declaration empties fSignatureText, and later rows are valid again.
    Signature row(rpm);
    KelString typed("int rpm(");
    EXPECT_FALSE(row.setDataString(typed));
    EXPECT_FALSE(twLastMessageBoxes().empty()) << "the parser said why";
    EXPECT_TRUE(row.fTextRejected);
    EXPECT_FALSE(row.getTextIsValid());
    EXPECT_EQ(text(row.getDataString()), "int rpm(");
    EXPECT_EQ(declaration(*rpm), "int rpm()") << "the function is unchanged";

    // A sheet built again shows the text and reports it invalid.
    Signature rebuilt(rpm);
    EXPECT_FALSE(rebuilt.getTextIsValid());
    EXPECT_EQ(text(rebuilt.getDataString()), "int rpm(");

    typed = KelString("int rpm(long scale)");
    // The correction goes through the second row, not the one that was refused, so the pending
    // text cannot be private to a single row.
    EXPECT_TRUE(rebuilt.setDataString(typed));
    EXPECT_TRUE(rebuilt.getTextIsValid());
    EXPECT_EQ(text(rpm->fSignatureText), "");
    EXPECT_TRUE(Signature(rpm).getTextIsValid());
}

TEST_F(MemberRows, ANameInUseBeepsAndChangesNothing)
{
    KelFunctionEl* rpm = turbo()->getFunction(KelAtom("rpm"));
    // core is a field of Turbo and check a function of Turbo. The differing parameter list of the
    // second does not make it an overload: the name alone is enough for refusal.
    for (const char* typed : { "long core(int n)", "long check(int n)" }) {
        SCOPED_TRACE(typed);
        // The reset clears the recorded beeps too. Without it the second round would count two.
        twResetMessageBoxes();
        Signature row(rpm);
        KelString declared(typed);
        EXPECT_FALSE(row.setDataString(declared));
        EXPECT_EQ(declaration(*rpm), "int rpm()");
        EXPECT_EQ(twLastBeeps().size(), 1u);
    }
    // A superclass's function may be overridden.
    twResetMessageBoxes();
    Signature row(rpm);
    KelString overriding("bool inspect(Engine* e)");
    EXPECT_TRUE(row.setDataString(overriding));
    EXPECT_TRUE(twLastBeeps().empty());
}

TEST_F(MemberRows, OnlyAChangedTypeOfAFunctionOthersDependOnFlagsTheSheet)
{
    KelFunctionEl* check = turbo()->getFunction(KelAtom("check"));
    KelRef<Dependent> dependant = named<Dependent>("user");
    dependant->fValid = true;
    // Registers the dependant on check, which is what makes a type change matter to the row.
    check->updateDependency(*dependant, false);
    struct Case {
        const char* typed;
        bool flagged;
    };
    // The cases run in order on one function, each compared with the result of the one before.
    // Adding a default keeps the types, Engine* to Part* changes them, and dropping the default
    // keeps them again. If reordered, different rows would be flagged.
    const Case cases[] = {
        { "bool check(Engine* e = 0)", false },
        { "bool check(Part* e = 0)", true },
        { "bool check(Part* e)", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Signature row(check);
        KelString typed(c.typed);
        EXPECT_TRUE(row.setDataString(typed));
        // setDataString succeeds in every case, so here fTextRejected marks an accepted change
        // that needs attention, not a refusal. The fixture's noDialog also ensures that no
        // dependency dialog is raised.
        EXPECT_EQ(row.fTextRejected, c.flagged);
    }
    EXPECT_EQ(declaration(*check), "bool check(Part* e)");
}

TEST_F(MemberRows, ASignatureReachesTheFunctionOnlyAsAPointerMadeInThisProcess)
{
    KelFunctionEl* rpm = turbo()->getFunction(KelAtom("rpm"));
    std::unique_ptr<KelSignatureDescriptor> proposed(declared("void rpm(int n)"));
    // Carries the descriptor's address as a plain number. The second attempt wraps the same
    // descriptor as kelVoidPtrType, so the kind of data decides whether it is accepted.
    KelData number(static_cast<long>(reinterpret_cast<std::uintptr_t>(proposed.get())));
    EXPECT_FALSE(rpm->setProperty(KelAtom("signature"), number));
    EXPECT_EQ(declaration(*rpm), "int rpm()");
    KelData pointer(proposed.get(), kelVoidPtrType);
    // The unique_ptr still owns the descriptor after the call and frees it at the end of the test,
    // so the function must not keep this pointer.
    EXPECT_TRUE(rpm->setProperty(KelAtom("signature"), pointer));
    EXPECT_EQ(declaration(*rpm), "void rpm(int n)");
}

TEST_F(MemberRows, AClassTemplateListIsEditedOnTheClass)
{
    KelClassEl* part = cls("Part");
    // Built on a class instead of a function, the same row edits the template parameter list,
    // which is empty for an ordinary class.
    Signature row(part);
    EXPECT_TRUE(row.isTemplateSignature());
    EXPECT_EQ(text(row.getDataString()), "");
    KelString typed("class T, int N = 4");
    EXPECT_TRUE(row.setDataString(typed));
    EXPECT_TRUE(part->isClassTemplate());
    EXPECT_EQ(part->getTemplateParamCount(), 2);
    EXPECT_EQ(text(Signature(part).getDataString()), "class T, int N = 4");

    typed = KelString("class 3");
    EXPECT_FALSE(row.setDataString(typed));
    // As with functions, the refused text is shown by rows built later, while the class keeps its
    // two parameters T and N.
    EXPECT_FALSE(Signature(part).getTextIsValid());
    EXPECT_EQ(text(Signature(part).getDataString()), "class 3");
    EXPECT_EQ(part->getTemplateParamCount(), 2);
}

// ==== the chooser's dialog

TEST(MemberViews, TheChooserDialogReachesItsMembers)
{
    EXPECT_EQ(forkviews::viewNames("KelMemberPropertyObject"), std::set<std::string> { "MFC Property View" });
    std::set<std::string> unbound;
    // Names that find no member are gathered in the set, so an empty set means the dialog's
    // bindings all resolve.
    forkviews::walkViews("KelMemberPropertyObject", unbound);
    EXPECT_EQ(unbound, std::set<std::string> {});
}

// "Create " rests the member list: the wrapper around it follows
// fAutoGenerate while the dialog is up.
TEST(MemberViews, TheListRestsWhileCreateIsTicked)
{
    // The windows are reset before and after the inner block. The block makes sure that dialog,
    // member and client are gone by the second reset.
    twResetWindows();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelMemberPropertyObject> member = new KelMemberPropertyObject;
        KelDialogArg arg(KelAtom("Property View"));
        KelRef<KelDialog> dialog(member->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        auto* wrapper = boundView<KelWrapper>(shell, "fAutoGenerate");
        ASSERT_NE(wrapper, nullptr);
        EXPECT_TRUE(wrapper->viewIsEnabled());
        // Assigning the attribute is all that is done: the wrapper has to follow by itself, with
        // no refresh call, in both directions.
        member->fAutoGenerate = true;
        EXPECT_FALSE(wrapper->viewIsEnabled()) << "a new member is made, none is chosen";
        member->fAutoGenerate = false;
        EXPECT_TRUE(wrapper->viewIsEnabled());
        // The dialog is closed by script while the client is still current and before the
        // references to it and the member are released.
        dialogscript::close(*dialog, kelCloseCancel);
    }
    twResetWindows();
}
