// The small members the builder classes define in their class bodies: which
// setters recompute an element's name, the constant answers of the element
// kinds and generator ranks, the empty project-information iterators, and
// where the read-only flag sits in every project element's field numbers.
#include "classes/memberel.hpp"
#include "codegen/activex.hpp"
#include "codegen/codegenadp.hpp"
#include "codegen/makefilegenadp.hpp"
#include "connections/conectel.hpp"
#include "connections/controlel.hpp"
#include "instances/bldrefs.hpp"
#include "project/projectadp.hpp"
#include "project/projel.hpp"
#include "window/stylevw.hpp"

#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each element counts the name recomputations it is asked for.
struct CountingElement : KelProjectElement {
    // Replaces the element's own naming with a count, so a setter that reaches computeName()
    // through the virtual call shows up as one step of fComputed and the stored name stays exactly
    // as it was set.
    void computeName() override { ++fComputed; }
    int fComputed { 0 };
};
// The same counter on an adapter, whose two ways to set a name are expected to differ:
// elementName(name) recomputes and setName does not.
struct CountingAdapter : KelAdapter {
    void computeName() override { ++fComputed; }
    int fComputed { 0 };
};
// The counter on a field, needed besides the plain element because setEnumValue belongs to fields
// and must recompute the name as well.
struct CountingField : KelFieldEl {
    void computeName() override { ++fComputed; }
    int fComputed { 0 };
};

} // namespace

// Runs each setter from a table and checks two things apart: how many recomputations it caused,
// and that the getter then returns the new value.
TEST(BuilderInlineMembers, NameSettersRecomputeTheNameOnlyWhereTheyShould)
{
    CountingElement element;
    CountingAdapter adapter;
    CountingField field;
    // The computed member is a reference to the live counter of the row's object, not a copy, so
    // reading it before and after the setter gives two different values. The lambdas also hold the
    // three objects by reference, which is why those are declared ahead of the table.
    const struct {
        const char* what;
        std::function<void()> set;
        const int& computed;
        int expected;
        std::function<bool()> stored;
    } cases[] = {
        {"an element's elementName(name)", [&] { element.elementName(KelAtom("Order")); }, element.fComputed, 1,
         [&] { return element.elementName() == KelAtom("Order"); }},
        {"a field's elementName(name)", [&] { field.elementName(KelAtom("fTotal")); }, field.fComputed, 1,
         [&] { return field.elementName() == KelAtom("fTotal"); }},
        {"an adapter's elementName(name)", [&] { adapter.elementName(KelAtom("Gen")); }, adapter.fComputed, 1,
         [&] { return adapter.getName() == KelAtom("Gen"); }},
        {"KelAdapter::setName", [&] { adapter.setName(KelAtom("Other")); }, adapter.fComputed, 0,
         [&] { return adapter.getName() == KelAtom("Other"); }},
        {"KelFieldEl::setEnumValue", [&] { field.setEnumValue(7); }, field.fComputed, 1,
         [&] { return field.getEnumValue() == 7; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share objects, so the counters run on and only the difference counts. The field's
        // counter goes from 0 to 1 with elementName and from 1 to 2 with setEnumValue, one step
        // each; the adapter's goes to 1 with elementName and stays there for setName, a difference
        // of 0.
        const int before = c.computed;
        c.set();
        EXPECT_EQ(c.computed - before, c.expected) << "name recomputations";
        EXPECT_TRUE(c.stored()) << "the value is stored";
    }
}

// Pins the numbers that default-built objects answer for their kind and their generator rank, so
// that renumbering a kind or moving a generator in the order fails here. The long columns let
// enumerators and plain integers share one table.
TEST(BuilderInlineMembers, ConstantAnswers)
{
    KelFunctionEl function;
    KelConnectionEl connection;
    KelMemberEl member;
    KelControlEl control;
    KelObjectConnection objectConnection;
    KelComClassEl comClass;
    KelCodeGenAdp generator;
    KelMakeFileGenAdp makeFile;

    const struct {
        const char* what;
        long actual;
        long expected;
    } cases[] = {
        {"function kind", function.getKind(), 3},
        {"connection kind", connection.getKind(), 4},
        {"member kind", member.getKind(), 5},
        {"control kind", control.getKind(), 7},
        {"object connection kind", objectConnection.getKind(), 8},
        {"COM class kind", comClass.getKind(), 10},
        {"default generator rank", generator.getDependencyNumber(), 100},
        {"make-file generator rank", makeFile.getDependencyNumber(), 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // Only linkage 0 is virtual.
    for (auto linkage : {KelFunctionEl::kelVirtualLinkage, KelFunctionEl::kelPlainLinkage,
                         KelFunctionEl::kelStaticLinkage}) {
        // One function element is switched through the three linkages, so isVirtual() has to
        // follow the current linkage and not the one the object was built with.
        function.linkage(linkage);
        EXPECT_EQ(function.isVirtual(), linkage == 0) << "linkage " << linkage;
    }
}

// Checks that the three field questions go through getKind(), so a subclass that answers another
// kind is classified by its own answer.
TEST(BuilderInlineMembers, FieldKindsAreAskedThroughTheVirtualKind)
{
    // Overrides only getKind() and lets the test choose the answer; a predicate that read a stored
    // kind instead would not see the change.
    struct KindField : KelFieldEl {
        ProjectKind getKind() override { return fAnswer; }
        ProjectKind fAnswer { kelFieldKind };
    };
    KindField field;
    const struct {
        KelProjectElement::ProjectKind kind;
        bool tag, fieldTemplate, templateField;
    } cases[] = {
        {KelProjectElement::kelFieldKind, false, false, false},
        {KelProjectElement::kelEnumTagKind, true, false, false},
        {KelProjectElement::kelFieldTemplateKind, false, true, false},
        {KelProjectElement::kelTemplateFieldKind, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The same object changes its kind between rows, so a predicate that remembered its first
        // answer would fail from the second row on. The plain field kind comes first and must
        // answer no to all three.
        field.fAnswer = c.kind;
        EXPECT_EQ(field.fieldIsEnumTag(), c.tag);
        EXPECT_EQ(field.fieldIsFieldTemplate(), c.fieldTemplate);
        EXPECT_EQ(field.fieldIsTemplateField(), c.templateField);
    }
}

TEST(BuilderInlineMembers, EmptyIterators)
{
    // An iterator built without an adapter has no current element, and each of its four ways to
    // reach one must give null.
    KelProjInfoIterator base;
    EXPECT_EQ(base.getCurrentElement(), nullptr);
    EXPECT_EQ(base.operator->(), nullptr);
    EXPECT_EQ(*base, nullptr);
    EXPECT_EQ(base(), nullptr);

    KelStylesInfoAdp adapter;
    KelStylesInfoIterator styles(adapter);
    EXPECT_EQ(styles.countItems(), 0);
    EXPECT_TRUE(styles.isDone());
    // The iterator that the adapter hands out itself must agree with the one built directly on it:
    // an adapter with nothing in it counts zero items.
    EXPECT_EQ(adapter.getProjInfoIterator().countItems(), 0);
}

// Every project element class numbers its fields after KelObject's, and its
// read-only flag comes fifth among the element's own.
TEST(BuilderInlineMembers, ReadOnlyFlagHasOneIndexInEveryProjectElementClass)
{
    KelMetaObject* object = KelMetaObject::getMetaObject(KelAtom("KelObject"), true);
    ASSERT_NE(object, nullptr);
    // Field numbers start at zero, so four fields of the element stand between KelObject's last
    // one and the flag. If KelObject had 10 fields, numbered 0 to 9, the element's own would start
    // at 10 and the flag would be 14.
    const long expected = object->getFieldCount() + 4;
    std::vector<std::string> names;
#define KEL_NAME_CLASS(C) names.push_back(#C);
    // Turns the list of registered classes into strings, so a class added to the list is covered
    // here with no change to the test. The enumerations are in a separate list and stay out.
    KEL_BUILDER_FORCED_CLASSES(KEL_NAME_CLASS)
#undef KEL_NAME_CLASS
    int elements = 0;
    for (const std::string& name : names) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(name.c_str()), true);
        ASSERT_NE(meta, nullptr) << name;
        // The base class is compared by name as well, so it is checked whatever inheritsFrom
        // answers for a class asked about itself. Classes that are not project elements are
        // skipped.
        if (name != "KelProjectElement" && !meta->inheritsFrom(KelAtom("KelProjectElement")))
            continue;
        ++elements;
        EXPECT_EQ(meta->getFieldIndex(KelAtom("fIsReadOnly")), expected) << name;
    }
    // Keeps the test from passing on nothing: if the inheritance question answered no throughout,
    // only KelProjectElement itself would be counted and the loop above would still succeed.
    EXPECT_GT(elements, 20) << "the project element classes were found";
}
