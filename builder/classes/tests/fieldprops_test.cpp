// Editing a field: the property sheet's rows per kind, the bounds that a
// type change keeps, the flags that pull each other, refusals that show the
// old state again, labels applied in order, and renames with their checks.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/project.hpp"

#include <datasource.hpp>
#include <framewk.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Null turns into "", which lets the tests compare a value that was never set with an empty
// literal.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Logs the keys the project is told of, in order.
class KeyListener : public KelProjectListener {
public:
    // Just the begin notice is logged, so a refused edit leaves an entry as well. That is how a
    // test sees which edits were tried, and in what order.
    void memberSetPropertyBegin(KelMemberEl*, const KelAtom& key, KelData&) override
    {
        // The "set " prefix lets a test pick these entries out of the log, which is shared with
        // the fixtures.
        log().push_back(std::string("set ") + key.str());
    }
};

// Stands in for the dialog that asks about dependents a change would invalidate. It answers with a
// cancel at once, so the test needs no user and no window.
KelDialogReason refuseDeadList(KelProjectElement&)
{
    return kelCancelCallback;
}

// Holds a project with one ordinary class, Order, to which the tests add fields. Order also serves
// as a field type where an object field is needed.
class FieldEditing : public ::testing::Test {
protected:
    FieldEditing()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fScope.project().attach(new KeyListener);
        fOrder = add("Order", false);
        // The dialog function is a static. It is saved here and put back by the destructor, which
        // also runs when an ASSERT ends a test early.
        fSavedDialog = KelProjectElement::fDependencyDialogFunc.get();
        // Starts each test with no boxes on record. The test of persistence under a storable name
        // counts on this, as it does not reset them itself.
        twResetMessageBoxes();
    }
    ~FieldEditing() override { KelProjectElement::fDependencyDialogFunc = fSavedDialog; }

    // Puts the class on the project's type list under its name, so that fields can name it as
    // their type and enumerations can be searched for tags.
    KelRef<KelClassEl> add(const char* name, bool enumeration)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), enumeration);
        fTypes->fElements.add(cls);
        return cls;
    }

    // The class's field list takes the new field, and callers keep a plain pointer that is good as
    // long as the class holds the field. Tags are made the same way, with isTag set and "Enum Tag"
    // as their type.
    KelFieldEl* field(KelClassEl& cls, const char* type, const char* name, bool isTag = false)
    {
        auto* made = new KelFieldEl(KelAtom(type), KelAtom(name), &cls, isTag);
        cls.fFields.add(made);
        return made;
    }

    static std::vector<std::string> keys(KelTable& table)
    {
        std::vector<std::string> out;
        for (long i = 0; i < table.getLength(); ++i)
            out.push_back(table.getAtomFromIndex(i).str());
        return out;
    }

    // Looks for one row without fixing the whole list, so a test here does not break when an
    // unrelated row is added to the sheet.
    static bool has(const std::vector<std::string>& keys, const char* key)
    {
        for (const std::string& k : keys)
            if (k == key)
                return true;
        return false;
    }

    // First member, so it is destroyed last, after the references to the type list and to Order.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelDialogReason (*fSavedDialog)(KelProjectElement&) = nullptr;
};

} // namespace

// Walks through a number, a text, a storable field and an enumeration tag. Each table is deleted
// after its checks, and each new state of the field needs a newly built one.
TEST_F(FieldEditing, TheEditedTableShowsTheRowsOfEachKind)
{
    KelFieldEl* count = field(*fOrder, "KelNum<int>", "count");
    KelTable& numeric = count->getProperties(true);
    std::vector<std::string> shown = keys(numeric);
    EXPECT_TRUE(has(shown, "Max Value") && has(shown, "Min Value")) << "bounds for numbers";
    // The field has no bound of its own, so the row shows the largest 32-bit int, and the row for
    // the lower bound has the type int as well.
    EXPECT_EQ(static_cast<int>(numeric.get(KelAtom("Max Value"))), 2147483647);
    EXPECT_EQ(numeric.getType(KelAtom("Min Value")), kelIntType);
    EXPECT_TRUE(has(shown, "Access") && has(shown, "Data Type") && has(shown, "Shared") && has(shown, "Is Array"));
    EXPECT_FALSE(has(shown, "Persistent")) << "no persistence rows without a data source";
    EXPECT_FALSE(has(shown, "Make Unique"));
    EXPECT_TRUE(has(shown, "Disable When") && has(shown, "Hide When"));
    delete &numeric;
    // Opening the sheet put the defaults into the list; the stored form
    // leaves them out again.
    KelTable& stored = count->getProperties(false);
    // The bounds sit in a table nested under "Property List", not beside the other rows of the
    // stored form.
    KelTable* list = stored.get(KelAtom("Property List"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->entryExists(KelAtom("Max Value")));
    EXPECT_FALSE(list->entryExists(KelAtom("Min Value")));
    delete &stored;
    // 50 differs from the default of 2147483647, and that difference is what makes the stored form
    // keep it.
    count->getPropertyTable()->set(KelAtom("Max Value"), KelData(50));
    KelTable& custom = count->getProperties(false);
    // Fetched from the new table, because the one that list pointed into has just been deleted.
    list = custom.get(KelAtom("Property List"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(static_cast<int>(list->get(KelAtom("Max Value"))), 50) << "a bound of the developer's stays";
    delete &custom;

    KelFieldEl* label = field(*fOrder, "KelString", "label");
    KelTable& string = label->getProperties(true);
    shown = keys(string);
    EXPECT_FALSE(has(shown, "Max Value")) << "no bounds for a text";
    EXPECT_TRUE(has(shown, "String Length"));
    delete &string;

    // With a data source the rows of a storable field show.
    fScope.project().fCurrentDataSource = new KelDataSource;
    KelTable& storable = count->getProperties(true);
    EXPECT_TRUE(has(keys(storable), "Persistent"));
    EXPECT_FALSE(has(keys(storable), "Make Unique")) << "only a persistent field can be unique";
    delete &storable;
    // Switched on between two sheets of the same field, so "Make Unique" appearing and "Pointer"
    // going away can be put down to persistence alone.
    count->setPersistent(true);
    KelTable& persistent = count->getProperties(true);
    EXPECT_TRUE(has(keys(persistent), "Make Unique"));
    EXPECT_FALSE(has(keys(persistent), "Pointer")) << "a stored value is never a pointer";
    delete &persistent;
    // Set back to null before the enumeration's part, which is tested without a data source.
    fScope.project().fCurrentDataSource = nullptr;

    KelRef<KelClassEl> colour = add("Colour", true);
    KelFieldEl* red = field(*colour, "Enum Tag", "Red", true);
    KelTable& tag = red->getProperties(true);
    shown = keys(tag);
    // A tag has no type, access or storage of its own, so the rows for them must be missing; what
    // counts for it is the "Value" row checked next.
    for (const char* absent : { "Access", "Data Type", "Pointer", "Shared", "Is Array", "Max Value", "Hide When" })
        EXPECT_FALSE(has(shown, absent)) << absent;
    EXPECT_EQ(text(KelString(tag.get(KelAtom("Value")))), "") << "an implicit value shows empty";
    delete &tag;
    // The second argument marks the value as explicit. The row then shows "7", where the implicit
    // value before showed nothing.
    red->setEnumValue(7, true);
    KelTable& explicitTag = red->getProperties(true);
    EXPECT_EQ(text(KelString(explicitTag.get(KelAtom("Value")))), "7");
    delete &explicitTag;
}

// Bounds set by the developer survive a type change one by one, each if the new type can hold it;
// defaults of the old type are dropped.
TEST_F(FieldEditing, ATypeChangeKeepsTheBoundsTheNewTypeCanHold)
{
    // The bounds tried are -100 and 100. A short holds both; an unsigned char, 0 to 255, keeps 100
    // and drops -100. The long row sets none, so the int defaults have to go. A text has no
    // bounds, and as both keep flags are false its kind is not read.
    struct Case {
        const char* type;
        bool custom;
        bool keepsMin;
        bool keepsMax;
        KelType kind;
    } cases[] = {
        { "short", true, true, true, kelShortType },
        { "unsigned char", true, false, true, kelUCharType },
        { "long", false, false, false, kelLongType },
        { "KelString", true, false, false, kelVoidType },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The fields pile up on the same class, so each pass needs another name. It is chosen by
        // the first letter of the type: "short" gives "s", "KelString" gives "text".
        KelFieldEl* count = field(*fOrder, "KelNum<int>", c.type[0] == 'K' ? "text" : c.type[0] == 's' ? "s" : c.type[0] == 'u' ? "u" : "l");
        // Opened just for its effect: building the sheet puts the default bounds into the field's
        // list. Without this the long row would have no defaults to drop and would prove nothing.
        delete &count->getProperties(true);
        KelTable* list = count->getPropertyTable();
        if (c.custom) {
            list->set(KelAtom("Min Value"), KelData(-100));
            list->set(KelAtom("Max Value"), KelData(100));
        }
        KelData type(KelAtom(c.type));
        EXPECT_TRUE(count->setProperty(KelAtom("Data Type"), type));
        // Asked for again, so the checks do not depend on the change having kept the same table.
        list = count->getPropertyTable();
        EXPECT_EQ(list->entryExists(KelAtom("Min Value")), c.keepsMin);
        EXPECT_EQ(list->entryExists(KelAtom("Max Value")), c.keepsMax);
        if (c.keepsMin) {
            EXPECT_EQ(static_cast<int>(list->get(KelAtom("Min Value"))), -100);
            // The value stays and its type changes: -100 was stored as an int and must now be a
            // short, in step with the field.
            EXPECT_EQ(list->getType(KelAtom("Min Value")), c.kind);
        }
        if (c.keepsMax) {
            EXPECT_EQ(static_cast<int>(list->get(KelAtom("Max Value"))), 100);
            EXPECT_EQ(list->getType(KelAtom("Max Value")), c.kind);
        }
    }
}

// Switching one flag may move others, depending on whether the type is an object or a primitive. A
// refusal must leave the field as it was and correct the value passed in.
TEST_F(FieldEditing, FlagsPullEachOtherAndRefusalsShowTheOldState)
{
    KelFieldEl* customer = field(*fOrder, "Order", "customer");
    customer->setPersistent(true);
    KelData off(false);
    // Persistence was on before this, so its being off afterwards is a result of giving up
    // sharing, just as the pointer flag is.
    EXPECT_TRUE(customer->setProperty(KelAtom("Shared"), off));
    EXPECT_TRUE(customer->fieldIsPointer()) << "an object field that is not shared is a pointer";
    EXPECT_FALSE(customer->getPersistent());

    KelFieldEl* count = field(*fOrder, "KelNum<int>", "count");
    KelData alsoOff(false);
    count->setProperty(KelAtom("Shared"), alsoOff);
    EXPECT_FALSE(count->fieldIsPointer()) << "a primitive stays a value";

    // The class asks the user about what the change kills; the user says
    // no.
    KelRef<Dependent> view = named<Dependent>("view");
    Dependent* dependent = view;
    // A dependent on record is what gives the change to an array something to ask about. The plain
    // pointer is taken out of the reference first and passed as the base class pointer.
    count->getDependencies()->addData(KelData(static_cast<const KelProbeObject*>(dependent)));
    KelProjectElement::fDependencyDialogFunc = &refuseDeadList;
    KelData array(true);
    EXPECT_FALSE(count->setProperty(KelAtom("Is Array"), array));
    // The value went in as true and comes back false. The sheet shows what is left in it, so
    // without this it would claim an array.
    EXPECT_FALSE(static_cast<bool>(array)) << "the sheet shows the old state again";
    EXPECT_FALSE(count->fieldIsArray());
}

// A label holds type and name in one text, "KelString label". The name is applied first, so that a
// refused name stops the edit before the type is touched.
TEST_F(FieldEditing, ALabelRenamesFirstAndStopsAtARefusedRename)
{
    // A function, not a field: names must differ across both kinds of member, and "total" is the
    // one that clashes below.
    fOrder->fFunctions.add(new KelFunctionEl(KelAtom("total")));
    KelFieldEl* count = field(*fOrder, "KelNum<int>", "count");

    log().clear();
    KelString retyped("KelString label");
    EXPECT_TRUE(count->validateChangeLabel(retyped));
    EXPECT_EQ(std::string(count->elementName().str()), "label");
    EXPECT_EQ(std::string(count->fieldTypeName().str()), "KelString");
    std::vector<std::string> sets;
    // rfind with position 0 tests for the prefix, which leaves out log entries that are not edits.
    for (const std::string& entry : log())
        if (entry.rfind("set ", 0) == 0)
            sets.push_back(entry);
    EXPECT_EQ(sets, (std::vector<std::string> { "set Name", "set Data Type" }));

    log().clear();
    twResetMessageBoxes();
    // Had the type gone first, the field would now be a long that is still called "label".
    KelString clash("long total");
    EXPECT_FALSE(count->validateChangeLabel(clash)) << "a sibling's name is refused";
    EXPECT_EQ(std::string(count->elementName().str()), "label");
    EXPECT_EQ(std::string(count->fieldTypeName().str()), "KelString") << "the type is not changed after a refusal";
    EXPECT_FALSE(twLastBeeps().empty()) << "a used name beeps";
    sets.clear();
    for (const std::string& entry : log())
        if (entry.rfind("set ", 0) == 0)
            sets.push_back(entry);
    // One entry: the rename was announced and refused, and the type change was not begun.
    EXPECT_EQ(sets, (std::vector<std::string> { "set Name" }));

    KelString garbage("int int int");
    // Refused as a label that is no declaration of a single type and name.
    EXPECT_FALSE(count->validateChangeLabel(garbage));

    // The name is "label" by now. Keeping it is not a clash with itself, which matters when a
    // label is confirmed with just its type changed.
    KelData own(count->elementName());
    EXPECT_TRUE(count->nameChanged(own)) << "its own name is accepted";
}

// The tags of plain C++ enumerations share the scope around them, so "Red" in Colour rules it out
// for Size as well. The refusal names both the tag and the enumeration that has it.
TEST_F(FieldEditing, ATagTakenByAnotherEnumerationIsRefusedWithAMessage)
{
    KelRef<KelClassEl> colour = add("Colour", true);
    KelRef<KelClassEl> size = add("Size", true);
    field(*colour, "Enum Tag", "Red", true);
    KelFieldEl* small = field(*size, "Enum Tag", "Small", true);

    twResetMessageBoxes();
    KelData taken(KelAtom("Red"));
    EXPECT_FALSE(small->setProperty(KelAtom("Name"), taken));
    EXPECT_EQ(std::string(small->elementName().str()), "Small");
    // The value passed in is set back from "Red" to "Small", as for other refused edits.
    EXPECT_EQ(std::string(KelAtom(taken).str()), "Small") << "the old name shows again";
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Enumeration Tag Already Used");
    EXPECT_EQ(boxes[0].text, "The Enumeration Tag 'Red' is already used in the enum 'Colour'.");

    // A display name that followed the name follows the rename.
    KelData pretty(KelString("Small"));
    // The display name is made equal to the tag's name first; it is this match that lets the
    // rename to "Tiny" carry it along.
    small->setProperty(KelAtom("Pretty Name"), pretty);
    KelData tiny(KelAtom("Tiny"));
    EXPECT_TRUE(small->setProperty(KelAtom("Name"), tiny));
    EXPECT_EQ(text(small->enumPrettyName()), "Tiny");
}

// The notice of the rename is sent by hand to each field, while the class item itself keeps its
// name. The test is thus about the field's answer alone.
TEST_F(FieldEditing, AFieldFollowsTheRenameOfItsTypeClass)
{
    KelRef<KelClassEl> item = add("Item", false);
    KelFieldEl* one = field(*fOrder, "Item", "item");
    KelFieldEl* many = field(*fOrder, "Item", "items");
    // As an array, the field's type name has the element type inside a wrapper: the new name has
    // to go in there, and the array flag must survive.
    many->fieldIsArray(true);
    // The qualified call runs KelProjectElement's own setter and bypasses an override, so just the
    // flag of this element is cleared.
    one->KelProjectElement::isDirty(false);
    one->changeDependencyName(item, KelAtom("Item"), KelAtom("Part"));
    many->changeDependencyName(item, KelAtom("Item"), KelAtom("Part"));
    EXPECT_EQ(std::string(one->fieldTypeName().str()), "Part");
    EXPECT_EQ(std::string(many->fieldTypeName().str()), "KelArray<Part>") << "an array is wrapped again";
    EXPECT_TRUE(many->fieldIsArray());
    EXPECT_TRUE(one->isDirty());
}

// Going persistent depends on the name being usable in the database, and it brings sharing with
// it.
TEST_F(FieldEditing, AFieldBecomesPersistentOnlyUnderAStorableName)
{
    KelFieldEl* action = field(*fOrder, "KelNum<int>", "action"); // a word of the database's language
    // Both fields start unshared. For "amount" this shows that the later shared flag comes from
    // the persistence edit.
    action->fieldIsShared(false);
    KelData on(true);
    EXPECT_FALSE(action->setProperty(KelAtom("Persistent"), on));
    EXPECT_FALSE(action->getPersistent());
    EXPECT_FALSE(static_cast<bool>(on)) << "the sheet shows it off again";
    EXPECT_FALSE(twLastMessageBoxes().empty()) << "the name check says why";

    KelFieldEl* amount = field(*fOrder, "KelNum<int>", "amount");
    amount->fieldIsShared(false);
    KelData alsoOn(true);
    // A static flag that earlier steps may have set. It is cleared so that a true value shows the
    // accepted edit marking the project file as changed.
    KelFramework::fFileNeedsSaving = false;
    EXPECT_TRUE(amount->setProperty(KelAtom("Persistent"), alsoOn));
    EXPECT_TRUE(amount->getPersistent());
    EXPECT_TRUE(amount->fieldIsShared()) << "a stored field is shared";
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
}

// A field whose type is a template instance gets one row per parameter, and an edit in such a row
// must rebuild the type name around the new argument.
TEST_F(FieldEditing, ATemplateFieldShowsAndTakesItsArguments)
{
    KelTable stack(4);
    stack.set(KelAtom("Name"), KelData(KelAtom("Pair")));
    stack.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    // Used for its table form: the template's parameters are laid down as a function signature and
    // carried over to the class's table.
    KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom("Pair"));
    KelSignatureDescriptor parameters(KelAtom("void"), static_cast<KelIndirectionType>(0));
    KelParameterDescriptor first(KelAtom("class"), static_cast<KelIndirectionType>(0), KelAtom("TFirst"),
                                 KelString(""));
    KelParameterDescriptor second(KelAtom("class"), static_cast<KelIndirectionType>(0), KelAtom("TSecond"),
                                  KelString(""));
    parameters.add(&first);
    parameters.add(&second);
    holder->signature(parameters);
    KelTable& held = holder->getProperties(false);
    stack.set(KelAtom("signature"), held.get(KelAtom("signature")));
    stack.set(KelAtom("paramNames"), held.get(KelAtom("paramNames")));
    delete &held;
    KelRef<KelClassEl> pair = new KelClassEl(stack, false);
    fTypes->fElements.add(pair);

    // The first argument is given, Order. The second still bears the parameter's own name,
    // TSecond, and so counts as open.
    KelFieldEl* both = field(*fOrder, "Pair<Order,TSecond>", "both");

    // Without the editing flag there are no rows, and null says so; callers have to test for it.
    // With true the caller gets a table to delete.
    EXPECT_EQ(both->getTemplateFieldProperties(false), nullptr);
    KelTable* rows = both->getTemplateFieldProperties(true);
    ASSERT_NE(rows, nullptr);
    // The parameter names appear without their leading T, TFirst as "First", and two blanks stand
    // before the number. The lookups below must spell the keys in exactly this way.
    EXPECT_EQ(keys(*rows), (std::vector<std::string> { "Name", "Parameter  1 <First>", "Parameter  2 <Second>" }));
    EXPECT_EQ(std::string(KelFieldEl::fTypeTextFunc(rows->get(KelAtom("Parameter  1 <First>"))).str()), "Order");
    EXPECT_EQ(KelFieldEl::fTypeTextFunc(rows->get(KelAtom("Parameter  2 <Second>"))), KEL_NIL_ATOM)
        << "an open parameter without a default shows nothing";
    delete rows;

    // The path says under which property the edited row lies, here "Data Type"; the row's own key
    // is passed apart from it.
    KelTypedSeq path(kelAtomType, 4, true);
    path.pushValue(KelData(KelAtom("Data Type")));
    KelData entry;
    KelData part(KelAtom("Item"));
    // Replaces the second argument alone: "Pair<Order,TSecond>" with Item becomes
    // "Pair<Order,Item>", and Order stays in its place.
    EXPECT_TRUE(both->propertyChanged(path, entry, KelAtom("Parameter  2 <Second>"), part));
    EXPECT_EQ(std::string(both->fieldTypeName().str()), "Pair<Order,Item>");
}
