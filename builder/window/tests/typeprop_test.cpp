// The type property object and the name checks: which words are reserved
// with and without the database words, which names are identifiers, and
// what a refused name says and shows.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "window/propobj.hpp"
#include "window/typeview.hpp"

#include <client.hpp>
#include <metaobj.hpp>
#include <platform/user.hpp>
#include <proplist.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A KelString can convert to a null pointer, and std::string must not be built from one, so null
// reads as empty text. An expectation made through this helper therefore cannot tell a null string
// from an empty one.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The flag goes both ways: sqlOnEntry says whether the database words count, and sqlAfter is what
// isKeyword leaves in it. A true flag is cleared when the name is no reserved word at all
// ("widget") and stays true for a C++ word ("while"), so true afterwards does not prove that a
// database word matched.
struct KeywordCase {
    const char* name;
    bool sqlOnEntry;
    bool reserved;
    bool sqlAfter;
};

TEST(NameChecks, KeywordsIgnoreCaseAndTheDatabaseWordsOnlyCountWithTheFlag)
{
    // "select" and "name" appear with both flag values because the flag alone decides whether they
    // are reserved. "enum tag" shows that a name with a space in it can match as a whole.
    const KeywordCase cases[] = {
        { "while", false, true, false },  { "while", true, true, true },   { "Class", false, true, false },
        { "WinMain", false, true, false }, { "enum tag", false, true, false }, { "select", false, false, false },
        { "select", true, true, true },   { "name", false, false, false }, { "Name", true, true, true },
        { "widget", true, false, false }, { "widget", false, false, false },
    };
    for (const KeywordCase& c : cases) {
        // isKeyword writes its answer into the flag it is given, so each case passes a local copy
        // that can be compared with sqlAfter.
        bool sql = c.sqlOnEntry;
        EXPECT_EQ(KelTypePropertyObject::isKeyword(KelString(c.name), sql), c.reserved)
            << c.name << " with the flag " << c.sqlOnEntry;
        EXPECT_EQ(sql, c.sqlAfter) << c.name << " with the flag " << c.sqlOnEntry;
    }
}

TEST(NameChecks, LegalIdentifiers)
{
    // The refused names are an empty one, a leading digit, and a hyphen, a space or a dollar sign
    // inside the name. Underscores may stand anywhere, even alone, and digits are fine after the
    // first character.
    const std::pair<const char*, bool> cases[] = {
        { "", false },  { "1abc", false }, { "my-class", false }, { "a b", false }, { "ab$", false },
        { "_12", true }, { "_", true },     { "Order_2x", true },  { "z", true },
    };
    for (const auto& [name, legal] : cases)
        EXPECT_EQ(KelTypePropertyObject::isLegalCppName(KelString(name), true), legal) << '"' << name << '"';
}

// The recorded message boxes and fMessageDisplayed outlive a single test, so both are cleared
// before and after each one. A test that shows a box then cannot change what the next one counts.
class GoodClassName : public ::testing::Test {
protected:
    GoodClassName()
    {
        // The clash cases are compared with this project name, so the names in the tables below
        // must change together with it.
        fScope.project().fName = KelString("Ledger");
        twResetMessageBoxes();
        KelPropertyListView::fMessageDisplayed = false;
    }
    ~GoodClassName() override
    {
        twResetMessageBoxes();
        KelPropertyListView::fMessageDisplayed = false;
    }

    // As a member it is built before the constructor body runs, which is why the body can already
    // use its project.
    FrameScope fScope;
};

TEST_F(GoodClassName, RefusalsSayWhyAndOnlyClassKindsClashWithTheProjectName)
{
    struct Case {
        const char* name;
        int kind;
        bool checkSql;
        const char* message; // null: accepted
    };
    // The same name gives different results by kind: "Ledger" is refused for kind 9 but accepted
    // for kinds 3 and 1. "ledger" and "LEDGER" are refused too, so the comparison with the project
    // name ignores case. "select" is refused only where checkSql is true.
    const Case cases[] = {
        { "Class", 0, false, "'Class' is a reserved C++, SQL or system keyword, and cannot be used in this context." },
        { "select", 6, true, "'select' is a reserved C++, SQL or system keyword, and cannot be used in this context." },
        { "select", 0, false, nullptr },
        { "2nd", 0, false, "'2nd' is not a legal C++ identifier." },
        { "ledger", 0, false, "You cannot name a class with the same name as the project name." },
        { "LEDGER", 6, false, "You cannot name a class with the same name as the project name." },
        { "Ledger", 9, false, "You cannot name a class with the same name as the project name." },
        { "Ledger", 3, false, nullptr },
        { "Ledger", 1, true, nullptr },
        { "Invoice", 0, true, nullptr },
    };
    for (const Case& c : cases) {
        // The marker text shows whether the string was written: a refusal replaces it with the
        // reason, while an accepted name must leave it as it was.
        KelString message("untouched");
        const bool good = KelTypePropertyObject::isGoodClassName(
            KelString(c.name), static_cast<KelProjectElement::ProjectKind>(c.kind), message, false, c.checkSql);
        EXPECT_EQ(good, c.message == nullptr) << c.name << " as kind " << c.kind;
        EXPECT_EQ(text(message), c.message ? c.message : "untouched") << c.name << " as kind " << c.kind;
    }
    // The loop passes false as the fourth argument, so refusals are reported through the string
    // alone: no box appears and the property list is not told.
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_FALSE(KelPropertyListView::fMessageDisplayed);
}

TEST_F(GoodClassName, AShownRefusalIsAnExclamationBoxAndTellsThePropertyList)
{
    KelString message;
    // The fourth argument is true here, so the same refusal is also shown to the user.
    EXPECT_FALSE(KelTypePropertyObject::isGoodClassName(KelString("a-b"), KelProjectElement::kelPlainElement, message,
                                                        true, false));
    const auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error: Bad Name");
    EXPECT_EQ(boxes[0].text, "'a-b' is not a legal C++ identifier.");
    // The style value holds the icon and the buttons together, so each is masked out before it is
    // compared.
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[0].style & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(KelPropertyListView::fMessageDisplayed);

    // An accepted name shows nothing and leaves the flag to its owner.
    KelPropertyListView::fMessageDisplayed = false;
    EXPECT_TRUE(KelTypePropertyObject::isGoodClassName(KelString("Invoice"), KelProjectElement::kelPlainElement,
                                                       message, true, true));
    // The record was not reset after the refusal above, so one box in total means that the
    // accepted name added none.
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_FALSE(KelPropertyListView::fMessageDisplayed);
}

// ---- the type property object

std::string nameOf(KelProjectElement* element)
{
    // A null element gets a visible name, so a log entry made without a target reads "under
    // (none)" instead of crashing the test.
    return element ? element->elementName().str() : "(none)";
}

// Joins the entries in list order, so one string comparison checks content and order together. A
// category node gives its fName and a project element its own name; an entry that is neither reads
// "(none)". A null list gives an empty string.
std::string labels(KelObjectDataArray* list)
{
    std::string out;
    for (long i = 0; list && i < list->length(); ++i) {
        auto* node = dynamic_cast<KelTypePropertyView*>(static_cast<KelProbeObject*>(list->elementAt(i)));
        auto* element = dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(list->elementAt(i)));
        out += (out.empty() ? "" : ", ") + (node ? text(node->fName) : nameOf(element));
    }
    return out;
}

// Stands for the element that applies a change: records what it is asked,
// with the two holds as they are during the call, and answers fAnswer, or
// throws.
class Applier : public KelProjectElement {
public:
    // A change of superclass arrives here. Making Invoice the superclass of Order, for example, is
    // logged as "move Order under Invoice".
    bool moveElement(KelProjectElement* element, KelProjectElement* target) override
    {
        return heard("move " + nameOf(element) + " under " + nameOf(target));
    }
    // A change of a field's type arrives here, with the new type waiting in fPendingTypeName
    // rather than passed as an argument. An element that is no field is logged with "?" as its
    // type.
    bool changeElement(KelProjectElement* element) override
    {
        auto* field = dynamic_cast<KelFieldEl*>(element);
        return heard("change " + nameOf(element) + " to " + (field ? field->fPendingTypeName.str() : "?"));
    }

    std::vector<std::string> fLog;
    bool fAnswer { true };
    bool fThrows { false };
    // Selected while the change runs, as an element made or moved by it is.
    KelProjectElement* fSelects { nullptr };
    // Asks the element's dependency question, as a class does.
    bool fAsks { false };
    // Read only when fAsks is set; while it is null no question is asked.
    KelProjectElement* fAsked { nullptr };

private:
    // The order matters: the call is logged first and the exception comes last, so a change that
    // throws still leaves its entry in fLog and has already made its selection and asked its
    // question.
    bool heard(std::string what)
    {
        // Both flags must be false while a change runs. If either is true the entry gets a suffix,
        // so each exact comparison of fLog also checks that the holds were in place.
        if (KelTypePropertyObject::fChangeProjEl || KelProjElSelectMgr::fChangePropertySheet)
            what += " (not held)";
        fLog.push_back(what);
        if (fSelects)
            KelProjectData::getSelectManager()->setSelect(fSelects, nullptr);
        if (fAsks && fAsked)
            fAsked->resolveDependencies(nullptr, nullptr, true);
        if (fThrows)
            throw std::runtime_error("refused");
        return fAnswer;
    }
};

// An element of the primitives page, of the kind given.
class PageEntry : public KelProjectElement {
public:
    explicit PageEntry(ProjectKind kind) : fKind(kind) { }
    // Answers with the kind given to the constructor, which lets a test put entries of different
    // kinds on the page and see which ones the tree lists.
    ProjectKind getKind() override { return fKind; }
    ProjectKind fKind;
};

// The dialog's change, which the tests make after choosing in the tree.
class TypeObject : public KelTypePropertyObject {
public:
    using KelTypePropertyObject::KelTypePropertyObject;
    // Passes on the answer of changeToExistingType. It does not save the old name itself: a test
    // that expects the name to be put back calls saveOldData first.
    bool choose(const char* name)
    {
        return changeToExistingType(KelMetaObject::getMetaObject(KelAtom(name), true), true);
    }
};

// A project with its types tab: Order with a field count, Item derived from
// Order, the enumeration Colour and the class template Stack<T>.
class TypeProperty : public ::testing::Test {
protected:
    // The adapter is registered and the project marked open before the tab opens. The four classes
    // are added after that, so they reach a project whose types tab is already there.
    TypeProperty()
    {
        twResetMessageBoxes();
        KelPropertyListView::fMessageDisplayed = false;
        KelProjViewTreeAdp::fSelectAddedElements = true;
        KelTypeTreeAdp::sysPrimTypes().removeAll(false);
        project().fName = KelString("Ledger");
        fAdapter = new KelTypesInfoAdp;
        project().addProjInfoAdp(fAdapter);
        KelProject::fProjectOpen = true;
        fTab = new KelTypesView;
        fTab->elementName(KelAtom("TypesView"));
        fTab->setProject(&project());
        project().fProjectViewList.add(fTab);
        fTab->openProject();
        fOrder = add(new KelClassEl(KelAtom("Order"), false));
        // Order is passed in as the base, so it has to be made first. This link is what makes Item
        // a subclass that Order may not take as its superclass.
        fItem = add(new KelClassEl(*fOrder, KelAtom("Item"), false));
        // The final true is what makes this class an enumeration; the other classes here pass
        // false.
        fColour = add(new KelClassEl(KelAtom("Colour"), true));
        fStack = add(classTemplate("Stack", "#T"));
        // The field starts as KelNum<long>, the type name that the tests on this field use as the
        // old value.
        fField = new KelFieldEl(KelAtom("KelNum<long>"), KelAtom("count"), fOrder, false);
        fOrder->fFields.add(fField);
    }
    // Undoes the shared state in steps: the current view is cleared before the tab closes, and the
    // selection is dropped before the adapter closes the project whose elements it may point to.
    // The static page, the open flag and the message records are reset for the next test.
    ~TypeProperty() override
    {
        project().fCurrentProjectView = nullptr;
        fTab->closeProject();
        project().fProjectViewList.removeAll(false);
        // The cast gives the null argument a definite type, the element pointer that the other
        // calls of setSelect pass.
        project().fSelectManager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
        fAdapter->closeProject();
        KelTypeTreeAdp::sysPrimTypes().removeAll(false);
        KelProject::fProjectOpen = false;
        twResetMessageBoxes();
        KelPropertyListView::fMessageDisplayed = false;
    }

    KelProject& project() { return fScope.project(); }

    // Returns the class it was given, so a new expression can be filed with the adapter and kept
    // in a member in one statement.
    KelClassEl* add(KelClassEl* cls)
    {
        fAdapter->fClasses.add(cls);
        return cls;
    }
    // Builds a class template from a property table. The parameter list is first set as the
    // signature of a temporary function element, whose stored properties are then copied into the
    // class's table. The parameter name carries its mark, as in "#T" for Stack<T>.
    static KelClassEl* classTemplate(const char* name, const char* parameter)
    {
        KelTable table(4);
        table.set(KelAtom("Name"), KelData(KelAtom(name)));
        table.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
        KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom(name));
        KelSignatureDescriptor signature(KelAtom("void"), static_cast<KelIndirectionType>(0));
        KelParameterDescriptor p(KelAtom("class"), static_cast<KelIndirectionType>(0), KelAtom(parameter),
                                 KelString(""));
        signature.add(&p);
        holder->signature(signature);
        // The table returned here belongs to this function, which deletes it once the entries have
        // been copied.
        KelTable& held = holder->getProperties(false);
        // An entry that the function element did not store is skipped, so get is not called for a
        // missing key.
        for (const char* key : { "signature", "paramNames", "paramInits" })
            if (held.entryExists(KelAtom(key)))
                table.set(KelAtom(key), held.get(KelAtom(key)));
        delete &held;
        return new KelClassEl(table, false);
    }
    bool hasClass(const char* name) { return KelProjectData::getClassEl(KelAtom(name)) != nullptr; }

    // Members are destroyed in reverse order, so the references to the applier, the tab and the
    // adapter are released before the scope that holds the project.
    projtesting::FrameScope fScope;
    KelRef<KelTypesInfoAdp> fAdapter;
    KelRef<KelTypesView> fTab;
    // These are plain pointers without a reference of their own. They are shortcuts to elements
    // that were handed to the adapter or to Order.
    KelClassEl* fOrder;
    KelClassEl* fItem;
    KelClassEl* fColour;
    KelClassEl* fStack;
    KelFieldEl* fField;
    KelRef<Applier> fApplier { new Applier };
};

TEST_F(TypeProperty, APrimitiveNameIsAFieldsPrimitiveClassAndNoSuperclass)
{
    // The second argument chooses the role: true for the type of a field, false for a superclass.
    // The fourth is the element that is asked to apply the change.
    KelTypePropertyObject fieldType(KelAtom("KelNum<long>"), true, fField, fApplier, true);
    KelString typed("int");
    // "int" is turned into its class name before the change is applied, so both the value and the
    // logged request read KelNum<int>.
    EXPECT_TRUE(fieldType.setDataString(typed));
    EXPECT_EQ(fieldType.getTypeName(), KelAtom("KelNum<int>"));
    EXPECT_EQ(fApplier->fLog, std::vector<std::string> { "change count to KelNum<int>" });
    EXPECT_TRUE(KelTypePropertyObject::fChangeProjEl);

    fApplier->fLog.clear();
    KelTypePropertyObject superType(KelAtom("KelObject"), false, fOrder, fApplier, true);
    typed = KelString("int");
    // The same word is refused as a superclass without any box and without a request to the
    // applier, and the old name stays.
    EXPECT_FALSE(superType.setDataString(typed));
    EXPECT_EQ(superType.getTypeName(), KelAtom("KelObject"));
    EXPECT_TRUE(fApplier->fLog.empty());
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_FALSE(superType.fTextRejected);
    EXPECT_TRUE(KelTypePropertyObject::fChangeProjEl);
}

TEST_F(TypeProperty, ATemplateParameterIsKeptWithItsMarkAndShownWithout)
{
    auto* element = new KelFieldEl(KelAtom("KelObject"), KelAtom("top"), fStack, false);
    fStack->fFields.add(element);
    // The field was built inside Stack and Stack also applies the change, so the parameter T is in
    // reach here. Below, the same text is typed for a field of Order.
    KelTypePropertyObject type(KelAtom("KelObject"), true, element, fStack, true);
    KelString typed("T");
    EXPECT_TRUE(type.setDataString(typed));
    EXPECT_EQ(type.getTypeName(), KelAtom("#T"));
    EXPECT_EQ(text(type.getDataString()), "T");
    EXPECT_TRUE(twLastMessageBoxes().empty());

    // Outside the template the name is an unknown type, and Cancel keeps
    // the old one.
    twScriptMessageBoxAnswers({ IDCANCEL });
    KelTypePropertyObject other(KelAtom("KelObject"), true, fField, fOrder, true);
    typed = KelString("T");
    EXPECT_FALSE(other.setDataString(typed));
    EXPECT_EQ(other.getTypeName(), KelAtom("KelObject"));
}

TEST_F(TypeProperty, AnUnknownNameBecomesAClassOnOkAndNothingOnCancel)
{
    struct Case {
        const char* typed;
        bool field;
        int answer;
        const char* applied; // null: refused, nothing made
    };
    const Case cases[] = {
        { "Invoice", false, IDOK, "move Order under Invoice" },
        { "Receipt", true, IDOK, "change count to Receipt" },
        { "Refund", false, IDCANCEL, nullptr },
        { "Voucher", true, IDCANCEL, nullptr },
    };
    // Traced for "Invoice": OK makes the class, Order is moved under it and the value becomes
    // Invoice. For "Refund", Cancel makes no class, logs nothing and leaves KelObject.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        twResetMessageBoxes();
        twScriptMessageBoxAnswers({ c.answer });
        fApplier->fLog.clear();
        const char* before = c.field ? "KelNum<long>" : "KelObject";
        // The two branches have different pointer types, so one is cast to the common base to let
        // the conditional expression compile.
        KelTypePropertyObject type(KelAtom(before), c.field, c.field ? static_cast<KelProjectElement*>(fField) : fOrder,
                                   fApplier, true);
        KelString typed(c.typed);
        EXPECT_EQ(type.setDataString(typed), c.applied != nullptr);
        EXPECT_EQ(hasClass(c.typed), c.applied != nullptr);
        EXPECT_EQ(type.getTypeName(), KelAtom(c.applied ? c.typed : before));
        EXPECT_EQ(fApplier->fLog, c.applied ? std::vector<std::string> { c.applied } : std::vector<std::string> {});
        // This is set after OK as well as after Cancel: it records that a box came up during the
        // edit, not that the text was refused.
        EXPECT_TRUE(type.fTextRejected);
        const auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Unknown Type Name");
        EXPECT_EQ(boxes[0].text, std::string("'") + c.typed + "' is not a known type, add a class with that name now?");
        EXPECT_EQ(boxes[0].style & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
    }
    // The made classes are the project's.
    EXPECT_NE(KelProjectElement::getElement(fAdapter->fClasses, KelAtom("Invoice")), nullptr);

    // A reserved word is refused with its reason and asks nothing.
    twResetMessageBoxes();
    KelTypePropertyObject type(KelAtom("KelObject"), false, fOrder, fApplier, true);
    KelString typed("Class");
    EXPECT_FALSE(type.setDataString(typed));
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Error: Bad Name");
    EXPECT_FALSE(hasClass("Class"));
}

TEST_F(TypeProperty, TheTreeListsItsCategoriesInOrder)
{
    KelArray<KelProjectElement>& page = KelTypeTreeAdp::sysPrimTypes();
    // Only KelString and KelDate are expected in the tree. "function" is not of the class kind,
    // and "Class", "Enum" and "Enum Tag" are left out although they are. The two that remain keep
    // the order of the page.
    for (const auto& [name, kind] : { std::pair { "Class", KelProjectElement::kelClassKind },
                                      std::pair { "KelString", KelProjectElement::kelClassKind },
                                      std::pair { "Enum", KelProjectElement::kelClassKind },
                                      std::pair { "function", KelProjectElement::kelPlainElement },
                                      std::pair { "Enum Tag", KelProjectElement::kelClassKind },
                                      std::pair { "KelDate", KelProjectElement::kelClassKind } }) {
        KelRef<PageEntry> entry = new PageEntry(kind);
        entry->elementName(KelAtom(name));
        page.add(entry);
    }
    KelTypePropertyObject withPrimitives(KelAtom("KelNum<long>"), true, fField, fOrder, true);
    KelObjectDataArray* root = &withPrimitives.fTypes.getListView();
    EXPECT_EQ(labels(root), "Project Types, Primitive Types, Runtime Types");
    // Index 2 is Runtime Types, the last of the three categories.
    EXPECT_TRUE(root->isExpanded(2));
    auto* primitives = dynamic_cast<KelTypePropertyView*>(static_cast<KelProbeObject*>(root->elementAt(1)));
    ASSERT_NE(primitives, nullptr);
    EXPECT_EQ(labels(&primitives->getListView()), "KelString, KelDate");
    auto* projectTypes = dynamic_cast<KelTypePropertyView*>(static_cast<KelProbeObject*>(root->elementAt(0)));
    ASSERT_NE(projectTypes, nullptr);
    // The addresses are compared, not the contents: the category shows the project's own list and
    // not a copy of it.
    EXPECT_EQ(&projectTypes->getListView(), KelProjectData::getProjectTypes());

    // A superclass cannot be a primitive, so that category is missing and the others move up.
    KelTypePropertyObject superType(KelAtom("KelObject"), false, fOrder, &project(), true);
    EXPECT_EQ(labels(&superType.fTypes.getListView()), "Project Types, Runtime Types");

    // The extension category appears only when the tab has such types. The list is filled before
    // the object is built and emptied again before the fixture closes the tab.
    fTab->fExtensionTypes.add(fColour);
    KelTypePropertyObject withExtensions(KelAtom("KelObject"), false, fOrder, &project(), true);
    EXPECT_EQ(labels(&withExtensions.fTypes.getListView()), "Project Types, Runtime Types, Extension Types");
    fTab->fExtensionTypes.removeAll(false);
}

TEST_F(TypeProperty, ChoosingATypeSetsTheValueAndChoosingACategoryDoesNot)
{
    KelTypePropertyObject type(KelAtom("KelObject"), true, fField, fOrder, true);
    KelTypePropertyView& root = type.fTypes;
    auto* category = dynamic_cast<KelTypePropertyView*>(static_cast<KelProbeObject*>(root.getListView().elementAt(0)));
    ASSERT_NE(category, nullptr);
    // A selection at the root sets the value at once, without a request to any element to apply
    // it.
    root.setCurrentSelect(fItem, nullptr, 1);
    EXPECT_EQ(type.getTypeName(), KelAtom("Item"));
    // A category, or an element that is no class, is no type.
    root.setCurrentSelect(category, nullptr, 0);
    EXPECT_EQ(type.getTypeName(), KelAtom("Item"));
    root.setCurrentSelect(fField, fOrder, 0);
    EXPECT_EQ(type.getTypeName(), KelAtom("Item"));
    // Only the root speaks for the object.
    category->setCurrentSelect(fOrder, nullptr, 0);
    EXPECT_EQ(type.getTypeName(), KelAtom("Item"));
}

TEST_F(TypeProperty, ACopysTreeIsItsOwn)
{
    fTab->fExtensionTypes.add(fColour);
    auto* source = new KelTypePropertyObject(KelAtom("KelNum<long>"), true, fField, fOrder, true);
    KelTypePropertyObject copy(*source);
    KelTypePropertyObject assigned;
    assigned = *source;
    // The source is deleted before either tree is used, so the selections below work only if each
    // object has a tree that reports to itself and not to the source.
    delete source;
    // A copy starts without the extension types; an assignment takes them.
    EXPECT_EQ(labels(&copy.fTypes.getListView()), "Project Types, Primitive Types, Runtime Types");
    EXPECT_EQ(labels(&assigned.fTypes.getListView()),
              "Project Types, Primitive Types, Runtime Types, Extension Types");
    copy.fTypes.setCurrentSelect(fItem, nullptr, 0);
    EXPECT_EQ(copy.getTypeName(), KelAtom("Item"));
    assigned.fTypes.setCurrentSelect(fOrder, nullptr, 0);
    EXPECT_EQ(assigned.getTypeName(), KelAtom("Order"));
    fTab->fExtensionTypes.removeAll(false);
}

TEST_F(TypeProperty, TheClassItselfASubclassOrAnEnumerationAsSuperclassBeepsAndRestoresTheName)
{
    // The object edits the superclass of Order, so the three refused choices are Order itself, its
    // subclass Item and the enumeration Colour.
    for (KelClassEl* refused : { fOrder, fItem, fColour }) {
        SCOPED_TRACE(nameOf(refused));
        twResetMessageBoxes();
        TypeObject type(KelAtom("KelObject"), false, fOrder, fApplier, true);
        // The old name must be saved before the selection, because selecting overwrites the value
        // immediately, as the assertion below confirms. The saved KelObject is what the refusal
        // puts back.
        type.saveOldData();
        type.fTypes.setCurrentSelect(refused, nullptr, 0);
        ASSERT_EQ(type.getTypeName(), refused->elementName());
        EXPECT_FALSE(type.choose(nameOf(refused).c_str()));
        EXPECT_EQ(twLastBeeps().size(), 1u);
        EXPECT_EQ(type.getTypeName(), KelAtom("KelObject"));
        EXPECT_EQ(fOrder->superClass(), KelAtom("KelObject"));
        EXPECT_TRUE(KelTypePropertyObject::fChangeProjEl);
        EXPECT_TRUE(KelProjElSelectMgr::fChangePropertySheet);
    }
    // Another class is no reason to beep: the move is the project's.
    twResetMessageBoxes();
    TypeObject type(KelAtom("Order"), false, fItem, fApplier, true);
    type.choose("Stack");
    EXPECT_TRUE(twLastBeeps().empty());
}

// Stands for the user of the dialog: picks in the tree, then closes it.
class DialogUser : public KelClient {
public:
    DialogUser() : KelClient(127) { }
    // Runs in place of the dialog: it notes the dialog's name, makes the pick while the dialog
    // counts as open and returns fReason at once. With no fPick set, nothing is chosen.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fOpened.push_back(static_cast<const char*>(arg.fDialogName));
        if (auto* type = dynamic_cast<KelTypePropertyObject*>(object); type && fPick)
            type->fTypes.setCurrentSelect(fPick(type), nullptr, 0);
        return fReason;
    }
    std::vector<std::string> fOpened;
    std::function<KelObject*(KelTypePropertyObject*)> fPick;
    // Value 0 closes the dialog with the choice accepted; the test below uses 2 for Cancel.
    KelDialogReason fReason { static_cast<KelDialogReason>(0) };
};

TEST_F(TypeProperty, TheDialogChangesTheTypeToTheChosenClass)
{
    DialogUser user;
    KelCurrentClientSwitch current(&user);
    KelTypePropertyObject fieldType(KelAtom("KelNum<long>"), true, fField, fApplier, true);
    user.fPick = [&](KelTypePropertyObject*) -> KelObject* { return fStack; };
    EXPECT_TRUE(fieldType.activate());
    EXPECT_EQ(user.fOpened, std::vector<std::string> { "Property List View" });
    EXPECT_EQ(fieldType.getTypeName(), KelAtom("Stack"));
    EXPECT_EQ(fApplier->fLog, std::vector<std::string> { "change count to Stack" });

    // A category chosen, or Cancel, changes nothing.
    fApplier->fLog.clear();
    user.fPick = [](KelTypePropertyObject* type) -> KelObject* {
        return dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(type->fTypes.getListView().elementAt(0)));
    };
    EXPECT_FALSE(fieldType.activate());
    user.fPick = [&](KelTypePropertyObject*) -> KelObject* { return fOrder; };
    // The pick of Order still happens before the dialog is cancelled, so the Stack expected below
    // also shows that the value was put back.
    user.fReason = static_cast<KelDialogReason>(2);
    EXPECT_FALSE(fieldType.activate());
    EXPECT_EQ(fieldType.getTypeName(), KelAtom("Stack"));
    EXPECT_TRUE(fApplier->fLog.empty());

    // A subclass chosen as the superclass beeps and the old name is back.
    user.fReason = static_cast<KelDialogReason>(0);
    user.fPick = [&](KelTypePropertyObject*) -> KelObject* { return fItem; };
    KelTypePropertyObject superType(KelAtom("KelObject"), false, fOrder, &project(), true);
    // No saveOldData is called here: activate by itself has to bring the old name back after the
    // refusal.
    superType.activate();
    EXPECT_EQ(superType.getTypeName(), KelAtom("KelObject"));
    EXPECT_EQ(twLastBeeps().size(), 1u);
}

TEST_F(TypeProperty, AQuestionDuringTheChangeTellsThePropertyList)
{
    KelTypePropertyObject fieldType(KelAtom("KelNum<long>"), true, fField, fApplier, true);
    KelString typed("Order");
    // Order is a known class and the applier asks nothing yet, so this change passes without a box
    // and gives the value to compare with the second change.
    EXPECT_TRUE(fieldType.setDataString(typed));
    EXPECT_FALSE(fieldType.fTextRejected);

    // From here the applier raises the field's dependency question in the middle of the change.
    // The answer is scripted as Yes, and the box alone is enough to set fTextRejected.
    fApplier->fAsks = true;
    fApplier->fAsked = fField;
    twScriptMessageBoxAnswers({ IDYES });
    typed = KelString("Item");
    EXPECT_TRUE(fieldType.setDataString(typed));
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_TRUE(fieldType.fTextRejected);
}

TEST_F(TypeProperty, AChangeThatThrowsGivesTheSelectionAndTheSheetBack)
{
    fApplier->fThrows = true;
    // Invoice is unknown, so OK is needed to get past the question; only then is the move
    // requested, and it is the move that throws.
    twScriptMessageBoxAnswers({ IDOK });
    KelTypePropertyObject superType(KelAtom("KelObject"), false, fOrder, fApplier, true);
    KelString typed("Invoice");
    EXPECT_THROW(superType.setDataString(typed), std::runtime_error);
    // The exception passes through setDataString, yet both flags must be true again. If one stayed
    // false, later selections or property sheet updates would still be held.
    EXPECT_TRUE(KelTypePropertyObject::fChangeProjEl);
    EXPECT_TRUE(KelProjElSelectMgr::fChangePropertySheet);

    KelTypePropertyObject fieldType(KelAtom("KelNum<long>"), true, fField, fApplier, true);
    typed = KelString("Order");
    EXPECT_THROW(fieldType.setDataString(typed), std::runtime_error);
    EXPECT_TRUE(KelTypePropertyObject::fChangeProjEl);
    EXPECT_TRUE(KelProjElSelectMgr::fChangePropertySheet);
    // Both were held while the change ran.
    EXPECT_EQ(fApplier->fLog, (std::vector<std::string> { "move Order under Invoice", "change count to Order" }));
}

TEST_F(TypeProperty, WhatAChangeSelectsLeavesTheSelectionAlone)
{
    KelProjElSelectMgr& selection = *project().fSelectManager;
    selection.setSelect(fField, nullptr);
    // The applier selects Item while the change runs. The selection must still be the field
    // afterwards, since selecting is held during a change.
    fApplier->fSelects = fItem;
    KelTypePropertyObject fieldType(KelAtom("KelNum<long>"), true, fField, fApplier, true);
    KelString typed("Order");
    EXPECT_TRUE(fieldType.setDataString(typed));
    EXPECT_EQ(selection.getSelect(), fField);
    // Outside a change a selection is taken.
    selection.setSelect(fItem, nullptr);
    EXPECT_EQ(selection.getSelect(), fItem);
}

} // namespace
