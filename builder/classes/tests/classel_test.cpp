// The class element: its table form against goldens and read back, the
// meta type and image numbers it takes, and the lookups by name along the
// superclass chain, damaged chains included.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"

#include <tabledump.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

std::string golden(const char* name)
{
    return std::string("../../../classes/tests/data/") + name;
}

// A project with a type list, so that classes get ids and find each other.
class ClassElement : public ::testing::Test {
protected:
    ClassElement()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
    }

    KelRef<KelClassEl> add(KelClassEl* cls)
    {
        KelRef<KelClassEl> held = cls;
        fTypes->fElements.add(cls);
        return held;
    }

    KelRef<KelClassEl> project(const char* name, const char* super)
    {
        KelRef<KelClassEl> cls = add(new KelClassEl(KelAtom(name), false));
        cls->superClass(KelAtom(super));
        return cls;
    }

    static void addField(KelClassEl& cls, const char* type, const char* name)
    {
        cls.fFields.add(new KelFieldEl(KelAtom(type), KelAtom(name), &cls, false));
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
};

KelParameterDescriptor parameter(const char* type, int indirection, const char* name, const char* init = "")
{
    return KelParameterDescriptor(KelAtom(type), static_cast<KelIndirectionType>(indirection), KelAtom(name),
                                  KelString(init));
}

// The table form of a class, written and read back: the second writing says
// what the first did.
std::string roundTrip(KelClassEl& cls, KelRef<KelClassEl>& back)
{
    KelTable& first = cls.getProperties(false);
    std::string written = kelDumpTable(first);
    back = new KelClassEl(first, false);
    delete &first;
    KelTable& second = back->getProperties(false);
    std::string again = kelDumpTable(second);
    delete &second;
    EXPECT_EQ(again, written) << "read back, the class writes the same table";
    return written;
}

} // namespace

TEST_F(ClassElement, TableFormsRoundTripWithDefaultsLeftOut)
{
    KelRef<KelClassEl> order = project("Order", "KelObject");
    addField(*order, "KelNum<int>", "quantity");
    addField(*order, "Customer", "customer");
    order->getField(KelAtom("customer"))->fieldIsPointer(true);
    KelRef<KelFunctionEl> total = new KelFunctionEl(KelAtom("total"));
    KelSignatureDescriptor signature(KelAtom("KelNum<double>"), static_cast<KelIndirectionType>(0));
    KelParameterDescriptor discount = parameter("KelNum<int>", 0, "discount", "0");
    signature.add(&discount);
    total->signature(signature);
    total->setParent(order);
    order->fFunctions.add(total);
    order->headerFile(KelString("shop\\Order.HPP"));
    order->implementationFile(KelString("shop\\Order.cpp"));
    KelRef<KelClassEl> back;
    EXPECT_EQ(kelCompareWithGolden(roundTrip(*order, back), golden("order.golden")), "");
    EXPECT_EQ(text(back->headerFile()), "shop\\Order");
    EXPECT_EQ(back->fFields.length(), 2);
    EXPECT_EQ(back->getField(KelAtom("customer"))->parent(), static_cast<KelClassEl*>(back));
    EXPECT_EQ(text(back->getFunction(KelAtom("total"))->fName), text(total->fName));

    KelRef<KelClassEl> color = add(new KelClassEl(KelAtom("Color"), true));
    KelRef<KelFieldEl> red = new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Red"), color, true);
    red->setEnumValue(2, true);
    color->fFields.add(red);
    color->fFields.add(new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Green"), color, true));
    EXPECT_EQ(kelCompareWithGolden(roundTrip(*color, back), golden("color.golden")), "");
    EXPECT_TRUE(back->isEnumeration());
    EXPECT_EQ(text(back->fFields[0]->fName), "Red = 2");
}

TEST_F(ClassElement, TemplatesAndTemplateClassesRoundTrip)
{
    KelTable stack(4);
    stack.set(KelAtom("Name"), KelData(KelAtom("Stack")));
    stack.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom("Stack"));
    KelSignatureDescriptor parameters(KelAtom("void"), static_cast<KelIndirectionType>(0));
    KelParameterDescriptor size = parameter("KelNum<int>", 0, "size");
    parameters.add(&size);
    holder->signature(parameters);
    KelTable& held = holder->getProperties(false);
    stack.set(KelAtom("signature"), held.get(KelAtom("signature")));
    stack.set(KelAtom("paramNames"), held.get(KelAtom("paramNames")));
    delete &held;
    KelRef<KelClassEl> templ = add(new KelClassEl(stack, false));
    EXPECT_EQ(templ->getMetaType(), KelMetaObject::kelMetaClassTemplate);
    EXPECT_EQ(text(templ->fName), "template <KelNum<int> size> Stack");
    EXPECT_EQ(templ->getTemplateParamIndex(KelAtom("size")), 0);
    EXPECT_EQ(templ->getTemplateParamIndex(KelAtom("other")), -1);
    KelRef<KelClassEl> back;
    EXPECT_EQ(kelCompareWithGolden(roundTrip(*templ, back), golden("stack.golden")), "");

    fScope.project().elementName(KelAtom("Shop"));
    EXPECT_EQ(text(KelClassEl::defaultFileName(KelAtom("BldSampleRoot<int>"), true)), "Shop_templates")
        << "a library's template";
    templ->headerFile(KelString("lib\\Stack"));
    KelRef<KelClassEl> instance = add(new KelClassEl(KelAtom("Stack<int>"), false));
    EXPECT_EQ(text(instance->headerFile()), "lib\\Stack") << "the project's template";
    EXPECT_EQ(text(instance->fName), "Stack<int>");
    EXPECT_EQ(kelCompareWithGolden(roundTrip(*instance, back), golden("stackint.golden")), "");
    EXPECT_EQ(back->getMetaType(), KelMetaObject::kelMetaTemplateClass);
}

TEST_F(ClassElement, MetaTypeFollowsStructTypeNameAndSignature)
{
    struct Case {
        const char* name;
        int structType;
        bool signature;
        KelMetaObject::MetaType meta;
    } cases[] = {
        { "Plain", 1, false, KelMetaObject::kelMetaClass },
        { "Number", 0, false, KelMetaObject::kelMetaPrimitive },
        { "Shade", 2, false, KelMetaObject::kelMetaEnumeration },
        { "Queue", 1, true, KelMetaObject::kelMetaClassTemplate },
        { "Queue<int>", 1, false, KelMetaObject::kelMetaTemplateClass },
    };
    for (const Case& c : cases) {
        KelTable table(4);
        table.set(KelAtom("Name"), KelData(KelAtom(c.name)));
        table.set(KelAtom("KelStructType"), KelData(c.structType));
        if (c.signature)
            table.set(KelAtom("signature"), KelData(KelAtom("NVNV")));
        KelRef<KelClassEl> cls = new KelClassEl(table, false);
        EXPECT_EQ(cls->getMetaType(), c.meta) << c.name;
    }

    KelTable nameless(4);
    nameless.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    EXPECT_THROW(KelClassEl(nameless, false), KelString) << "a class without a name is refused";
}

TEST_F(ClassElement, FileNamesIdsAndImageNumbers)
{
    KelTable table(4);
    table.set(KelAtom("Name"), KelData(KelAtom("Circle")));
    table.set(KelAtom("Header File"), KelData(KelString("shapes\\Circle.HPP")));
    table.set(KelAtom("Implementation File"), KelData(KelString("x.h")));
    table.set(KelAtom("ID"), KelData(0L));
    KelRef<KelClassEl> circle = new KelClassEl(table, false);
    EXPECT_EQ(text(circle->headerFile()), "shapes\\Circle");
    EXPECT_EQ(text(circle->implementationFile()), "x.h");
    EXPECT_NE(circle->getClassId(), 0) << "a project class gets a new id";
    EXPECT_EQ(KelClassEl::getClassEl(KelAtom("BldSampleLeaf"))->getClassId(), 0) << "a library class keeps 0";
    EXPECT_EQ(text(KelClassEl::defaultFileName(KelAtom("A::B"), true)), "A__B");
    EXPECT_EQ(text(KelClassEl::defaultFileName(KelAtom("My Class"), false)), "My Class");

    struct Case {
        bool enumeration, persistent, bound;
        int image;
    } cases[] = {
        { true, true, false, 4 },   { true, false, false, 71 }, { false, false, true, 76 },
        { false, true, false, 54 }, { false, false, false, 62 },
    };
    for (const Case& c : cases) {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom("Sample"), c.enumeration);
        cls->setIsBound(c.bound);
        cls->setPersistent(c.persistent);
        EXPECT_EQ(static_cast<int>(cls->fType), c.image);
    }
    KelRef<KelClassEl> unbound = new KelClassEl(KelAtom("Sample"), false);
    unbound->setIsBound(false);
    EXPECT_FALSE(unbound->getPropertyTable()->entryExists(KelAtom("Is Bound")));
    KelRef<KelClassEl> fresh = new KelClassEl(KEL_NIL_ATOM, true);
    EXPECT_EQ(text(fresh->superClass()), "KelEnumeration");
    EXPECT_EQ(fresh->getStructType(), KelClassEl::kelEnumerationCategory);
    EXPECT_EQ(static_cast<int>(fresh->fType), 71);
}

TEST_F(ClassElement, LibraryClassesAreMadeOnceReadOnly)
{
    KelRef<KelClassEl> leaf = KelClassEl::getClassEl(KelAtom("BldSampleLeaf"));
    ASSERT_TRUE(leaf);
    EXPECT_TRUE(leaf->isReadOnly());
    EXPECT_EQ(text(leaf->superClass()), "BldSampleMiddle");
    EXPECT_EQ(static_cast<KelClassEl*>(KelClassEl::getClassEl(KelAtom("BldSampleLeaf"))),
              static_cast<KelClassEl*>(leaf))
        << "kept and found again";
    EXPECT_FALSE(KelClassEl::getClassEl(KelAtom("NoSuchClassAnywhere")));
}

TEST_F(ClassElement, MembersAreFoundAlongTheChain)
{
    KelRef<KelClassEl> base = project("Base", "BldSampleRoot");
    KelRef<KelClassEl> middle = project("Middle", "Base");
    KelRef<KelClassEl> top = project("Top", "Middle");
    addField(*base, "KelNum<int>", "count");
    addField(*top, "KelNum<int>", "count1");
    top->fFunctions.add(new KelFunctionEl(KelAtom("run")));

    KelAtom owner;
    EXPECT_EQ(top->getMemberOwner(KelAtom("count"), owner, KelProjectElement::kelFieldKind),
              static_cast<KelClassEl*>(base));
    EXPECT_EQ(text(owner), "Base");
    EXPECT_EQ(top->getMemberOwner(KelAtom("absent"), owner, KelProjectElement::kelFieldKind), nullptr);
    EXPECT_EQ(text(owner), "BldSampleRoot") << "the first superclass outside the project";
    EXPECT_EQ(top->getMember(KelAtom("run"), KelProjectElement::kelMemberKind), nullptr);
    EXPECT_EQ(top->getInheritedField(KelAtom("count")), base->getField(KelAtom("count")));

    EXPECT_EQ(text(top->getDefaultName(KelString("count"), true)), "count2");
    EXPECT_EQ(text(top->getDefaultName(KelString("count"), false)), "count");

    KelFieldEl* own = top->getField(KelAtom("count1"));
    struct Case {
        const char* name;
        bool used;
    } cases[] = {
        { "BldSampleMiddle", true }, // a registered class
        { "run", true },             // a sibling
        { "fCount", true },          // a field of a registered superclass
        { "describe", false },       // only a function there
        { "free", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(own->nameUsed(KelAtom(c.name)), c.used) << c.name;
}

TEST_F(ClassElement, ARingOfSuperclassesEndsEveryWalk)
{
    KelRef<KelClassEl> a = project("RingA", "RingB");
    KelRef<KelClassEl> b = project("RingB", "RingA");
    addField(*a, "KelNum<int>", "x");
    KelFieldEl* x = a->getField(KelAtom("x"));
    KelAtom owner;
    EXPECT_EQ(a->getMemberOwner(KelAtom("y"), owner, KelProjectElement::kelFieldKind), nullptr);
    EXPECT_FALSE(a->memberNameFound(KelAtom("y"), true));
    EXPECT_EQ(a->getInheritedField(KelAtom("y")), nullptr);
    EXPECT_EQ(a->getInheritedFunction(KelAtom("y")), nullptr);
    EXPECT_FALSE(x->nameUsed(KelAtom("y")));
    EXPECT_FALSE(a->inheritsJavaDialog());
    EXPECT_EQ(b->getInheritedField(KelAtom("x")), x);
}

TEST_F(ClassElement, EnumerationTagsReachTheFacade)
{
    KelRef<KelClassEl> color = add(new KelClassEl(KelAtom("Color"), true));
    color->fFields.add(new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Red"), color, true));
    KelObjectDataArray* tags = KelProjectData::fEnumerationTagsFunc(*color);
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->length(), 1);
    EXPECT_EQ(KelProjectData::getUniqueEnumTagName(KelString("Red")), KelAtom("Red1"));
}
