// The meta-object registry: registration and its clashes, design-time links,
// template look-ups and their aliases, the iterator, companion data and the
// rules that need no class table. Every test registers names of its own, so
// that the process-wide registry carries nothing from one test to the next.
#include "kelclass.hpp"
#include "metanames.hpp"
#include "probeobj.hpp"
#include "classes/redirect.hpp"
#include "reportcapture.hpp"
#include "string.hpp"

#include <gtest/gtest.h>
#include <platform/user.hpp>

#include <memory>
#include <string>

// The builder's design-time meta-objects derive from the run-time one; this
// stand-in of the builder's class is all the tests need of it.
class KelDTMetaObject : public KelRTMetaObject {
public:
    // The closing true makes it a project meta-object. It has no create function and a size of 0,
    // so it describes a class without being able to make one.
    explicit KelDTMetaObject(const KelAtom& name)
        : KelRTMetaObject(name, nullptr, kelMetaClass, 0, nullptr, nullptr, nullptr, true)
    {
    }
    void setElementType(const KelAtom& name) override { fElement = name; }
    KelAtom getElementType() override { return fElement; }

    KelAtom fElement;
};

namespace {

// Ignores the object it is given and makes a plain root object, which the caller owns.
KelProbeObject* makeRoot(KelProbeObject*)
{
    return new KelProbeObject;
}

// Constructing the meta-object registers it and destroying it unregisters it, so the returned
// owner decides how long the name is known. Its create function and size are what the registry
// takes as contents when a name comes up twice.
std::unique_ptr<KelRTMetaObject> classNamed(const char* name, unsigned size = 12,
                                            KelMetaObject::CreateFunction create = &makeRoot)
{
    return std::make_unique<KelRTMetaObject>(KelAtom(name), "TEST", KelMetaObject::kelMetaClass, size, create,
                                             nullptr, nullptr, false);
}

// Without size and create function this registration has no contents, so a clash over its name is
// not reported.
std::unique_ptr<KelRTMetaObject> emptyNamed(const char* name)
{
    return std::make_unique<KelRTMetaObject>(KelAtom(name), "TEST", KelMetaObject::kelMetaClass, 0, nullptr,
                                             nullptr, nullptr, false);
}

// By default project meta-objects are left out; pass false to let them be found as well.
KelMetaObject* lookUp(const char* name, bool runTimeOnly = true)
{
    return KelMetaObject::getMetaObject(KelAtom(name), runTimeOnly);
}

TEST(MetaObjectRegistry, RegistersCreatesAndUnregistersByName)
{
    {
        auto meta = classNamed("RegFoo");
        EXPECT_EQ(lookUp("RegFoo"), meta.get());
        EXPECT_EQ(meta->className(), KelAtom("RegFoo"));
        // The created object belongs to the caller.
        std::unique_ptr<KelProbeObject> made(KelMetaObject::createFromName(KelAtom("RegFoo"), nullptr));
        EXPECT_NE(made, nullptr);
        EXPECT_EQ(KelMetaObject::getSizeFromName(KelAtom("RegFoo")), 12u);
    }
    EXPECT_EQ(lookUp("RegFoo"), nullptr);
    // Once the class has gone, creating gives null and the size is 0, with no other sign of
    // failure.
    EXPECT_EQ(KelMetaObject::createFromName(KelAtom("RegFoo"), nullptr), nullptr);
    EXPECT_EQ(KelMetaObject::getSizeFromName(KelAtom("RegFoo")), 0u);
}

TEST(MetaObjectRegistry, SecondRegistrationWithContentsClashesOnceAndKeepsTheFirst)
{
    // The message boxes are recorded for the whole process, so the record is emptied before the
    // clash is provoked.
    twResetMessageBoxes();
    auto first = classNamed("ClashFoo");
    {
        auto second = classNamed("ClashFoo", 20);
        EXPECT_EQ(lookUp("ClashFoo"), first.get());
    }
    // The refused one's destructor leaves the first registered.
    EXPECT_EQ(lookUp("ClashFoo"), first.get());
    auto boxes = twLastMessageBoxes();
    // Exactly one box for the whole life of the second meta-object, its destruction included.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "MetaObject Clash");
    EXPECT_EQ(boxes[0].text,
              "Runtime MetaObject for class 'ClashFoo' already exists.\nThe second MetaObject will be ignored.\n");
}

TEST(MetaObjectRegistry, EmptySecondRegistrationShowsNothingAndIsForgottenWhenItGoes)
{
    twResetMessageBoxes();
    auto first = classNamed("EmptyFoo");
    {
        auto second = emptyNamed("EmptyFoo");
        EXPECT_EQ(lookUp("EmptyFoo"), first.get());
    }
    EXPECT_TRUE(twLastMessageBoxes().empty());
    // The queued pair left with the second registration: merging now must
    // not reach it.
    kelMergeMOElements();
    EXPECT_EQ(lookUp("EmptyFoo"), first.get());
}

TEST(MetaObjectRegistry, ProjectMetaObjectBecomesTheLinkOfTheRunTimeOne)
{
    auto runTime = classNamed("LinkFoo");
    {
        // The name is already taken, but a project meta-object neither clashes nor replaces. It is
        // linked to the run-time one, and the flag of the look-up decides which of the two is
        // answered.
        KelDTMetaObject design(KelAtom("LinkFoo"));
        EXPECT_EQ(lookUp("LinkFoo", true), runTime.get());
        EXPECT_EQ(lookUp("LinkFoo", false), static_cast<KelMetaObject*>(&design));
        EXPECT_EQ(KelMetaObject::getDTMetaObject(KelAtom("LinkFoo")), &design);
        EXPECT_TRUE(design.isProjectMO());
    }
    // The link is cleared when the design-time object dies, so the run-time one is not left with a
    // dangling pointer.
    EXPECT_EQ(runTime->getDTMetaObject(), nullptr);
    EXPECT_EQ(lookUp("LinkFoo", false), runTime.get());
}

TEST(MetaObjectRegistry, RunTimeRegistrationReplacesAProjectOneAndLinksIt)
{
    // The reverse order of the test before: the project meta-object comes first and holds the name
    // alone until the run-time one takes it over.
    KelDTMetaObject design(KelAtom("LaterFoo"));
    EXPECT_EQ(lookUp("LaterFoo", false), static_cast<KelMetaObject*>(&design));
    auto runTime = classNamed("LaterFoo");
    EXPECT_EQ(lookUp("LaterFoo", true), runTime.get());
    EXPECT_EQ(runTime->getDTMetaObject(), &design);
    runTime.reset();
    // The design-time object is still alive here, yet it does not get its name back when the
    // run-time one goes.
    EXPECT_EQ(lookUp("LaterFoo", false), nullptr);
}

TEST(MetaObjectRegistry, ArrayNamesRedirectToTheirTemplateOnceAndOnlyWhenItExists)
{
    // A look-up that fails must leave nothing on the atom. The same name is looked up again below,
    // after the template has been registered, and has to succeed then.
    EXPECT_EQ(lookUp("KelArray<RedirFoo>"), nullptr);
    EXPECT_EQ(KelAtom("KelArray<RedirFoo>").getCompanionData(), nullptr);

    auto array = classNamed("KelObjectDataArray");
    auto primitiveArray = classNamed("KelBaseArray");
    struct Case {
        const char* name;
        KelMetaObject* target;
        const char* element;
    };
    // Both object array names lead to one template and both primitive ones to the other. The
    // element's name is trimmed, so "< RedirFoo >" gives "RedirFoo", while the blank inside
    // "unsigned long" stays.
    const Case cases[] = {
        { "KelArray<RedirFoo>", array.get(), "RedirFoo" },
        { "KelArrayRef< RedirFoo >", array.get(), "RedirFoo" },
        { "KelPrimitiveArray<int>", primitiveArray.get(), "int" },
        { "KelPrimitiveArrayRef<unsigned long>", primitiveArray.get(), "unsigned long" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* redirect = dynamic_cast<KelRedirectMetaObject*>(lookUp(c.name));
        ASSERT_NE(redirect, nullptr);
        EXPECT_EQ(redirect->target(), c.target);
        EXPECT_EQ(redirect->getElementType(), KelAtom(c.element));
        // A redirection answers with the template's class name, not with the name it was looked up
        // by.
        EXPECT_EQ(redirect->className(), c.target->className());
        // The second look-up must find the redirection made by the first and not build another.
        EXPECT_EQ(lookUp(c.name), redirect);
    }
    // The template's going takes its redirections and their names with it.
    array.reset();
    EXPECT_EQ(KelAtom("KelArray<RedirFoo>").getCompanionData(), nullptr);
    EXPECT_EQ(lookUp("KelArray<RedirFoo>"), nullptr);
}

TEST(MetaObjectRegistry, EnumerationAndNumberNamesAliasTheClassTheyName)
{
    auto enumeration = classNamed("AliasFooKind");
    // Number names that the core does not register itself.
    auto number = classNamed("KelUQuad");
    auto integer = classNamed("KelHalf");
    // An alias leads straight to the class's own meta-object, with no redirection in between, and
    // is remembered on the atom.
    EXPECT_EQ(lookUp("KelEnumT<AliasFooKind>"), enumeration.get());
    EXPECT_EQ(KelAtom("KelEnumT<AliasFooKind>").getCompanionData(), enumeration.get());
    // The class name is built from the argument: "unsigned quad" becomes "KelUQuad" and "half"
    // becomes "KelHalf".
    EXPECT_EQ(lookUp("KelNum<unsigned quad>"), number.get());
    EXPECT_EQ(lookUp("KelNum<half>"), integer.get());
    // The alias does not rename the class.
    EXPECT_EQ(enumeration->className(), KelAtom("AliasFooKind"));

    // Listed once although two names reach it.
    KelMetaObjectIterator it;
    int seen = 0;
    // Walks the whole registry and adds 1 for each position that holds this meta-object, so a
    // double entry would give 2.
    for (; !it.isDone(); it.next())
        seen += it.getCurrentMetaObject() == enumeration.get();
    EXPECT_EQ(seen, 1);

    enumeration.reset();
    EXPECT_EQ(KelAtom("KelEnumT<AliasFooKind>").getCompanionData(), nullptr);
}

TEST(MetaObjectRegistry, NamesThatAreNoTemplateInstanceFindNothing)
{
    auto base = classNamed("BadFoo");
    // These are a missing template name, an unknown template around a registered class, a known
    // template around an unknown class, a number name that is too short and an empty argument.
    // None may crash, match or leave companion data behind.
    for (const char* name : { "<BadFoo>", "Unknown<BadFoo>", "KelEnumT<NoSuchKind>", "KelNum<u>", "KelNum<>" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lookUp(name), nullptr);
        EXPECT_EQ(KelAtom(name).getCompanionData(), nullptr);
    }
}

TEST(MetaObjectRegistry, AClassMayTakeANameThatWasOnlyAnAlias)
{
    auto target = classNamed("TakenFooKind");
    // The look-up itself creates the alias, so it has to come before the class registers under
    // that name.
    ASSERT_EQ(lookUp("KelEnumT<TakenFooKind>"), target.get());
    twResetMessageBoxes();
    auto own = classNamed("KelEnumT<TakenFooKind>");
    EXPECT_EQ(lookUp("KelEnumT<TakenFooKind>"), own.get());
    EXPECT_TRUE(twLastMessageBoxes().empty());
    target.reset();
    // When the former target goes it clears its aliases, but this name belongs to another class by
    // now and must be left alone.
    EXPECT_EQ(lookUp("KelEnumT<TakenFooKind>"), own.get());
}

TEST(MetaObjectRegistry, RedirectionOverAProjectMetaObjectIsNoProjectMetaObject)
{
    KelDTMetaObject design(KelAtom("RedirDesignTemplate"));
    // The template exists only as a project meta-object, so the look-up has to allow those. A
    // redirection made over it is still no project meta-object itself.
    KelMetaObject* redirect = lookUp("RedirDesignTemplate<Element>", false);
    ASSERT_NE(dynamic_cast<KelRedirectMetaObject*>(redirect), nullptr);
    EXPECT_TRUE(design.isProjectMO());
    EXPECT_FALSE(redirect->isProjectMO());
}

TEST(MetaObjectIterator, ListsRegisteredNonProjectMetaObjectsInNameOrder)
{
    // Registered in the reverse of the name order, so a listing in order of registration would
    // fail the check below.
    auto b = classNamed("IterFooB");
    auto a = classNamed("IterFooA");
    KelDTMetaObject design(KelAtom("IterFooDesign"));
    KelMetaObjectIterator it;
    long count = it.countItems();
    // The value -1 stands for not seen; the assertion after the loop rules it out for the first
    // name before the two positions are compared.
    long a_at = -1, b_at = -1;
    for (; !it.isDone(); it.next()) {
        KelMetaObject* meta = it.getCurrentMetaObject();
        EXPECT_NE(meta, static_cast<KelMetaObject*>(&design));
        if (meta == a.get())
            a_at = it.currentIndex();
        if (meta == b.get())
            b_at = it.currentIndex();
    }
    // Past the end the iterator answers null.
    EXPECT_EQ(it.getCurrentMetaObject(), nullptr);
    ASSERT_GE(a_at, 0);
    // The two names are neighbours in the order, so their positions must differ by exactly one.
    EXPECT_EQ(b_at, a_at + 1);
    it.reset();
    EXPECT_EQ(it.countItems(), count);
    EXPECT_EQ(it.currentIndex(), 0);
}

TEST(MetaObjectCompanionData, KeepsValuesPerClassAndKey)
{
    auto meta = classNamed("CompanionFoo");
    KelAtom className("CompanionFoo");
    KelAtom key("Companion Key");
    // A key that was never set reads as a void value.
    EXPECT_EQ(KelMetaObject::getCompanionData(className, key).getType(), kelVoidType);
    KelMetaObject::setCompanionData(className, key, KelData(7));
    EXPECT_EQ(static_cast<int>(meta->getCompanionData(key)), 7);
    // The static functions and the members work on the same store: what one writes, the other
    // reads.
    meta->setCompanionData(key, KelData(8));
    EXPECT_EQ(static_cast<int>(KelMetaObject::getCompanionData(className, key)), 8);
    KelMetaObject::removeCompanionData(className, key);
    EXPECT_EQ(meta->getCompanionData(key).getType(), kelVoidType);
    // An unknown class has none and takes none.
    KelMetaObject::setCompanionData(KelAtom("NoCompanionFoo"), key, KelData(1));
    EXPECT_EQ(KelMetaObject::getCompanionData(KelAtom("NoCompanionFoo"), key).getType(), kelVoidType);
}

TEST(MetaObjectRules, BuilderRulesAndElementTypesWithoutTables)
{
    auto meta = classNamed("RulesFoo");
    EXPECT_FALSE(meta->canBeField());
    EXPECT_FALSE(meta->canBeSuperClass());
    // An ordinary class is its own element type. Only the array templates below answer with
    // another class.
    EXPECT_EQ(meta->getElementType(), KelAtom("RulesFoo"));
    auto array = classNamed("KelObjectDataArray");
    auto base = classNamed("KelBaseArray");
    EXPECT_EQ(array->getElementType(), KelAtom("KelObject"));
    EXPECT_EQ(base->getElementType(), KelAtom("KelProbeObject"));
    EXPECT_TRUE(meta->isClass());
    EXPECT_FALSE(meta->isPrimitive());
}

TEST(MetaObjectRules, SuperClassIteratorReportsAnUnknownClass)
{
    // It has to exist before the iterator, whose constructor is what makes the report.
    ReportCapture reports;
    KelSuperClassIterator it(KelAtom("NoSuchSuperFoo"), true);
    // An iterator over an unknown class is finished from the start and answers the nil atom, so a
    // loop over it simply does not run.
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(it.getCurrentName(), KEL_NIL_ATOM);
#ifdef KEL_DEBUG
    // The report is made in debug builds only; the results above hold in both kinds of build.
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].condition, "fMO");
    EXPECT_EQ(reports.all()[0].detail, "NoSuchSuperFoo");
#endif
}

TEST(MetaObjectRegistry, OnlyTheProgramsClassesNameTheProgramsFork)
{
    // Registered under a fork name of its own, unlike the "TEST" of the helpers above, so the
    // answer can be traced to this meta-object.
    auto meta = std::make_unique<KelRTMetaObject>(KelAtom("ExeForkFoo"), "TESTEXE", KelMetaObject::kelMetaClass, 0,
                                                  &makeRoot, nullptr, nullptr, false);
    EXPECT_STREQ(KelRTMetaObject::getExeResForkName(), "TESTEXE");
}

TEST(MetaNames, ShareTheProcessAtomsAndTheWrapperTable)
{
    EXPECT_EQ(kelMetaThis, KelAtom("this"));
    // The table holds pointers to atoms, hence the extra dereference, and its order is fixed:
    // index 3 is the primitive array reference.
    EXPECT_EQ(*kelArrayWrapperNames[3], KelAtom("KelPrimitiveArrayRef"));
    // The blank at the end is part of the prefix, so a name can be appended directly.
    EXPECT_STREQ(static_cast<const char*>(kelMFCPrefix), "MFC ");
    EXPECT_STREQ(static_cast<const char*>(kelJavaPrefix), "Java ");
}

} // namespace
