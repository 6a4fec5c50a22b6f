// The class element: its table form against goldens and read back, the
// meta type and image numbers it takes, and the lookups by name along the
// superclass chain, damaged chains included.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/tablefile.hpp"

#include <metaobj.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <tabledump.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace projtesting;

namespace {

// A KelString may convert to a null pointer, and building a std::string from null is undefined, so
// null reads as the empty string.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Gives the nil atom a visible form, so that "no name" cannot pass for an empty one. An argument
// asked of a superclass without any, such as Order, is expected as "(nil)".
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// A relative path: the goldens are found only when the program runs three directory levels below
// the one that holds classes.
std::string golden(const char* name)
{
    return std::string("../../../classes/tests/data/") + name;
}

// A project with a type list, so that classes get ids and find each other.
class ClassElement : public ::testing::Test {
protected:
    ClassElement()
    {
        // The list is added to the project before any class is made, since classes get their ids
        // and find each other through it.
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
    }

    KelRef<KelClassEl> add(KelClassEl* cls)
    {
        // The handle is taken before the list receives the class, so the test holds the class
        // independently of the list.
        KelRef<KelClassEl> held = cls;
        fTypes->fElements.add(cls);
        return held;
    }

    KelRef<KelClassEl> project(const char* name, const char* super)
    {
        KelRef<KelClassEl> cls = add(new KelClassEl(KelAtom(name), false));
        // The name may not be kept as given: superClass refuses one that would close a ring, and
        // it replaces a bare template name by its default instance, as "Sized" becomes "Sized<8>".
        cls->superClass(KelAtom(super));
        return cls;
    }

    static void addField(KelClassEl& cls, const char* type, const char* name)
    {
        // The class is passed as the field's parent, and the field's type may be settled from
        // there: a type naming a class template turns into an instance of it.
        cls.fFields.add(new KelFieldEl(KelAtom(type), KelAtom(name), &cls, false));
    }

    // Declared before fTypes, so it is built first and destroyed last: the constructor needs its
    // project, and the adapter handle is released while the frame still stands.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
};

// The indirection comes as a plain int and is cast, to keep the calls short. An empty init means
// the parameter has no initial value.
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
    // Built before first is deleted, because the constructor reads the members out of that table.
    // Both tables from getProperties are the caller's to free.
    back = new KelClassEl(first, false);
    delete &first;
    KelTable& second = back->getProperties(false);
    std::string again = kelDumpTable(second);
    delete &second;
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and does not compile
    // in a function that returns a string.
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
    // The extension is dropped even in capitals, while the folder before it stays:
    // "shop\Order.HPP" reads back as "shop\Order".
    EXPECT_EQ(text(back->headerFile()), "shop\\Order");
    EXPECT_EQ(back->fFields.length(), 2);
    // Members read from a table belong to the class being built from it, not to the one that wrote
    // it.
    EXPECT_EQ(back->getField(KelAtom("customer"))->parent(), static_cast<KelClassEl*>(back));
    EXPECT_EQ(text(back->getFunction(KelAtom("total"))->fName), text(total->fName));

    KelRef<KelClassEl> color = add(new KelClassEl(KelAtom("Color"), true));
    KelRef<KelFieldEl> red = new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Red"), color, true);
    // Red is given the explicit value 2, which must survive in the label "Red = 2". Green has
    // none, so the golden covers both forms.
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
    // A template is made from a table because its signature entry is what sets it apart; the
    // constructor taking a name and a flag has no place for one.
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
    // Freed only after both entries have been copied into stack.
    delete &held;
    KelRef<KelClassEl> templ = add(new KelClassEl(stack, false));
    // The meta type comes from the signature entry alone, as the table holds no struct type. The
    // label is then built from the parameters, with the class name last.
    EXPECT_EQ(templ->getMetaType(), KelMetaObject::kelMetaClassTemplate);
    EXPECT_EQ(text(templ->fName), "template <KelNum<int> size> Stack");
    EXPECT_EQ(templ->getTemplateParamIndex(KelAtom("size")), 0);
    // An unknown parameter gives -1, so the result must be checked before it is used as an index.
    EXPECT_EQ(templ->getTemplateParamIndex(KelAtom("other")), -1);
    KelRef<KelClassEl> back;
    EXPECT_EQ(kelCompareWithGolden(roundTrip(*templ, back), golden("stack.golden")), "");

    // The default file of a library template's instance is built from the project's name, so
    // "Shop" gives "Shop_templates".
    fScope.project().elementName(KelAtom("Shop"));
    EXPECT_EQ(text(KelClassEl::defaultFileName(KelAtom("BldSampleRoot<int>"), true)), "Shop_templates")
        << "a library's template";
    // Set before the instance is made, because the instance takes its header from the template
    // when it is constructed.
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
    // The struct type decides first: 0 gives a primitive, 2 an enumeration. For 1, a signature
    // entry makes a class template and angle brackets in the name a template class; with neither
    // it is an ordinary class.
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
    // The constructor throws a KelString and returns no half-made element, so code that reads
    // class tables has to catch it.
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
    // "x.h" keeps its extension as an implementation file, whereas the header above lost its
    // ".HPP".
    EXPECT_EQ(text(circle->implementationFile()), "x.h");
    // An ID of 0 in the table counts as no id for a project class and is replaced on reading. For
    // a library class 0 is the lasting value.
    EXPECT_NE(circle->getClassId(), 0) << "a project class gets a new id";
    EXPECT_EQ(KelClassEl::getClassEl(KelAtom("BldSampleLeaf"))->getClassId(), 0) << "a library class keeps 0";
    // Each colon becomes an underscore, so "A::B" gives "A__B". A blank is left as it is.
    EXPECT_EQ(text(KelClassEl::defaultFileName(KelAtom("A::B"), true)), "A__B");
    EXPECT_EQ(text(KelClassEl::defaultFileName(KelAtom("My Class"), false)), "My Class");

    struct Case {
        bool enumeration, persistent, bound;
        int image;
    } cases[] = {
        { true, true, false, 4 },   { true, false, false, 71 }, { false, false, true, 76 },
        { false, true, false, 54 }, { false, false, false, 62 },
    };
    // An enumeration takes 4 when persistent and 71 when not. Other classes take 76 when bound, 54
    // when persistent and 62 with neither. The setters run after construction, so fType has to
    // follow the flags as they change.
    for (const Case& c : cases) {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom("Sample"), c.enumeration);
        cls->setIsBound(c.bound);
        cls->setPersistent(c.persistent);
        EXPECT_EQ(static_cast<int>(cls->fType), c.image);
    }
    KelRef<KelClassEl> unbound = new KelClassEl(KelAtom("Sample"), false);
    unbound->setIsBound(false);
    // False is the default and is left out of the table, so setting it must not create an entry.
    EXPECT_FALSE(unbound->getPropertyTable()->entryExists(KelAtom("Is Bound")));
    // A class may start without a name when made this way, unlike one read from a table. The
    // enumeration flag alone supplies the superclass and the struct type, and 71 shows that it
    // starts out not persistent.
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
    // Both lookups must give the same object, so callers may compare library classes by pointer.
    // The first call makes the element and the second finds it.
    EXPECT_EQ(static_cast<KelClassEl*>(KelClassEl::getClassEl(KelAtom("BldSampleLeaf"))),
              static_cast<KelClassEl*>(leaf))
        << "kept and found again";
    // An unregistered name gives an empty handle, not an empty class, so callers must test the
    // result.
    EXPECT_FALSE(KelClassEl::getClassEl(KelAtom("NoSuchClassAnywhere")));
}

TEST_F(ClassElement, MembersAreFoundAlongTheChain)
{
    // The chain runs Top, Middle, Base and then the library class BldSampleRoot, so a walk from
    // Top passes three project classes before it leaves the project.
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
    // The owner is written even when nothing is found, so a caller has to test the returned
    // pointer and not the name.
    EXPECT_EQ(top->getMemberOwner(KelAtom("absent"), owner, KelProjectElement::kelFieldKind), nullptr);
    EXPECT_EQ(text(owner), "BldSampleRoot") << "the first superclass outside the project";
    // run exists on Top itself but is a function, and kelMemberKind does not match it: the kind
    // restricts the search as much as the name does.
    EXPECT_EQ(top->getMember(KelAtom("run"), KelProjectElement::kelMemberKind), nullptr);
    // The inherited lookup returns Base's own element and not a copy, so changing the result
    // changes Base.
    EXPECT_EQ(top->getInheritedField(KelAtom("count")), base->getField(KelAtom("count")));

    // With true the superclasses count too: "count" is taken in Base and "count1" in Top, so the
    // first free name is "count2". With false only Top is looked at, where "count" is still free.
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
    // Asked from the field count1, the check covers classes, siblings and inherited fields.
    // Functions of a registered superclass do not count, as "describe" shows.
    for (const Case& c : cases)
        EXPECT_EQ(own->nameUsed(KelAtom(c.name)), c.used) << c.name;
}

TEST_F(ClassElement, ARingOfSuperclassesEndsEveryWalk)
{
    // Only a damaged file can hold a ring: setting a superclass refuses one.
    auto read = [&](const char* name, const char* super) {
        // Reading from a table stores the superclass name without the check that superClass makes,
        // which is how the two classes can name each other.
        KelTable table(4);
        table.set(KelAtom("Name"), KelData(KelAtom(name)));
        table.set(KelAtom("Super Class"), KelData(KelAtom(super)));
        return add(new KelClassEl(table, false));
    };
    KelRef<KelClassEl> a = read("RingA", "RingB");
    KelRef<KelClassEl> b = read("RingB", "RingA");
    addField(*a, "KelNum<int>", "x");
    KelFieldEl* x = a->getField(KelAtom("x"));
    KelAtom owner;
    // Neither class has "y", so each of these searches has to go through the whole chain. A walk
    // that did not notice a class it had already passed would never return, and the test would
    // hang instead of failing.
    EXPECT_EQ(a->getMemberOwner(KelAtom("y"), owner, KelProjectElement::kelFieldKind), nullptr);
    EXPECT_FALSE(a->memberNameFound(KelAtom("y"), true));
    EXPECT_EQ(a->getInheritedField(KelAtom("y")), nullptr);
    EXPECT_EQ(a->getInheritedFunction(KelAtom("y")), nullptr);
    EXPECT_FALSE(x->nameUsed(KelAtom("y")));
    EXPECT_FALSE(a->inheritsJavaDialog());
    // The guard must not stop the walk too soon either: x is one step above RingB and has to be
    // found.
    EXPECT_EQ(b->getInheritedField(KelAtom("x")), x);
}

TEST_F(ClassElement, EnumerationTagsReachTheFacade)
{
    KelRef<KelClassEl> color = add(new KelClassEl(KelAtom("Color"), true));
    color->fFields.add(new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Red"), color, true));
    // The tags are reached through a function pointer in KelProjectData, so the project code needs
    // no direct call into the class element.
    KelObjectDataArray* tags = KelProjectData::fEnumerationTagsFunc(*color);
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->length(), 1);
    // Red is already a tag of Color, so the proposal gets the first free number, "Red1".
    EXPECT_EQ(KelProjectData::getUniqueEnumTagName(KelString("Red")), KelAtom("Red1"));
}

namespace {

std::string contents(const std::string& path)
{
    // Binary mode keeps the carriage returns as they are, because the text is wrapped again below
    // and compared by its exact markers.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const std::string& path, const std::string& body)
{
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary) << body;
}

// Records the renames the project announces.
class RenameListener : public KelProjectListener {
public:
    void renameClass(KelClassEl* cls, KelString& formerName) override
    {
        // The element already carries its new name when the listener is called, so the old one can
        // be had only from the argument. The entry reads new name, then former name.
        fRenames.push_back(text(cls->elementName()) + "<-" + text(formerName));
    }
    std::vector<std::string> fRenames;
};

} // namespace

TEST_F(ClassElement, ClassFilesAreReadFromTheirHiddenTableOrAsPlainTables)
{
    KelRef<KelClassEl> order = project("Order", "KelObject");
    addField(*order, "KelNum<int>", "quantity");
    KelTable& form = order->getProperties(false);
    const std::string plain = fScope.path("plain.meta");
    kelWriteTableFile(form, KelFilePath(plain.c_str()));
    delete &form;
    // The same table text serves two more files, so the results can differ only through the lines
    // put around it.
    const std::string body = contents(plain);
    // "#IF" is in capitals here and in small letters in the broken file, so its case must not
    // matter. What follows "eTab END" is not part of the table and has to be passed over.
    writeFile(fScope.path("Order.meta"), "#IF 0\r\neTab BEGIN\r\n" + body +
                                             "eTab END\r\n#endif\r\n\r\nOrder KEL_SHOP_RESOURCE_FORK DISCARDABLE\r\n"
                                             "BEGIN\r\n0a00\r\nEND\r\n");
    // The body is a valid table but has no "eTab BEGIN" before it, so the file must count as
    // unreadable and not be parsed from some later point.
    writeFile(fScope.path("Broken.meta"), "#if 0\r\n" + body);

    struct Case {
        const char* file;
        const char* name;
        bool read;
    } cases[] = {
        { "Order.meta", "Order", true },      // the table between the hidden lines
        { "plain.meta", "Order", true },      // a plain table from its first byte
        { "Broken.meta", "Broken", false },   // "#if" without "eTab BEGIN"
        { "Missing.meta", "Missing", false }, // no file at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KelTable types(4);
        // Slot 0 starts as a number. The constructor is given this list and index 0, and a
        // successful read replaces the number by the class's table, which the type check below
        // detects.
        types.set(KelAtom("placeholder"), KelData(0));
        KelRef<KelClassEl> cls = new KelClassEl(KelFilePath(fScope.path(c.file).c_str()), &types, 0);
        // Without a readable table the name comes from the file, as for "Broken". A table that was
        // read decides instead: plain.meta still gives "Order".
        EXPECT_EQ(text(cls->elementName()), c.name);
        // A class whose file could not be read becomes read-only and has no fields.
        EXPECT_EQ(cls->isReadOnly(), !c.read);
        EXPECT_EQ(cls->getMetaType(), KelMetaObject::kelMetaClass);
        EXPECT_EQ(cls->fFields.length(), c.read ? 1 : 0);
        EXPECT_EQ(types.getType(0) == kelTableType, c.read) << "the table read goes to the type list";
    }

    KelTable nameless(4);
    nameless.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
    const std::string unnamed = fScope.path("Unnamed.meta");
    kelWriteTableFile(nameless, KelFilePath(unnamed.c_str()));
    try {
        // A null type list is accepted. The throw comes from the constructor, so the failure below
        // it is reached only if the nameless class was taken.
        KelRef<KelClassEl> refused = new KelClassEl(KelFilePath(unnamed.c_str()), nullptr, 0);
        ADD_FAILURE() << "a class file without a name is refused";
    } catch (const KelString& message) {
        // The message must contain the full path, since there is no class name by which to tell
        // which file was refused.
        EXPECT_NE(text(message).find(unnamed), std::string::npos) << text(message);
    }

    // A file nobody may write to gives a read-only class (root writes anyway).
    if (geteuid() != 0) {
        chmod(fScope.path("Order.meta").c_str(), 0444);
        KelRef<KelClassEl> locked = new KelClassEl(KelFilePath(fScope.path("Order.meta").c_str()), nullptr, 0);
        EXPECT_TRUE(locked->isReadOnly());
        // Missing write permission affects only editing: the table is still read in full, unlike
        // the unreadable files above, which are read-only and empty.
        EXPECT_EQ(locked->fFields.length(), 1);
    }
}

TEST_F(ClassElement, RenamesAreCheckedAndMoveTheRegistration)
{
    KelRef<KelClassEl> item = project("Item", "KelObject");
    KelRef<KelClassEl> order = project("Order", "KelObject");
    KelRef<KelClassEl> color = add(new KelClassEl(KelAtom("Color"), true));
    color->fFields.add(new KelFieldEl(KelAtom("Enum Tag"), KelAtom("Red"), color, true));
    RenameListener listener;
    // The project is given the address of a local object, so the listener must be removed before
    // the test ends. Only EXPECT checks stand in between, so a failure cannot skip the removal.
    fScope.project().attach(&listener);

    struct Case {
        KelClassEl* cls;
        const char* to;
        bool taken;
        const char* shown; // what the property shows afterwards
    } cases[] = {
        { item, "Item", false, "Item" },           // its own name
        { item, "order", false, "Item" },          // another class up to letter case
        { item, "BldSampleLeaf", false, "Item" },  // a registered library class
        { item, "Red", false, "Red" },             // an enumeration tag
        { item, "2nd", false, "Item" },            // no class name
        { order, "ORDER", true, "ORDER" },         // itself in other letters
        { item, "LineItem", true, "LineItem" },
    };
    // The rows run in order on the same elements, so each starts from the names the earlier ones
    // left. "order" is refused for item while the other class is still called Order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Copied before the call, as the element's name may change in it.
        const KelAtom before = c.cls->elementName();
        // The value goes in and out. A refusal normally writes the current name back for display,
        // but the enumeration tag "Red" stays as typed although the class keeps its name.
        KelData value(KelAtom(c.to));
        EXPECT_EQ(c.cls->nameChanged(value), c.taken);
        EXPECT_EQ(text(KelString(value)), c.shown);
        EXPECT_EQ(text(c.cls->elementName()), c.taken ? c.to : text(before));
    }
    // The meta-object moves with the name: the new name finds the one item holds and the old name
    // finds none.
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("LineItem"), true), item->getMetaObject());
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("Item"), true), nullptr) << "the old name is free";
    EXPECT_EQ(text(item->fName), "LineItem");
    // Refused names announce nothing. A change of letter case alone is a real rename and is
    // announced.
    EXPECT_EQ(listener.fRenames, (std::vector<std::string> { "ORDER<-Order", "LineItem<-Item" }));
    fScope.project().remove(&listener);
}

TEST_F(ClassElement, AFieldNamingAClassTemplateTakesItsInstance)
{
    auto templateClass = [&](const char* name, const char* super, std::vector<KelParameterDescriptor> params) {
        KelTable table(4);
        table.set(KelAtom("Name"), KelData(KelAtom(name)));
        table.set(KelAtom("Super Class"), KelData(KelAtom(super)));
        KelRef<KelFunctionEl> holder = new KelFunctionEl(KelAtom(name));
        KelSignatureDescriptor signature(KelAtom("void"), static_cast<KelIndirectionType>(0));
        // params is passed by value, so the addresses given to add point to the lambda's own
        // copies, which live until it returns.
        for (KelParameterDescriptor& p : params)
            signature.add(&p);
        holder->signature(signature);
        KelTable& held = holder->getProperties(false);
        // Entries are left out when they hold defaults, so each key is checked before it is
        // copied: Stack's parameter has no initial value, while those of Sized and MySized do.
        for (const char* key : { "signature", "paramNames", "paramInits" })
            if (held.entryExists(KelAtom(key)))
                table.set(KelAtom(key), held.get(KelAtom(key)));
        delete &held;
        return add(new KelClassEl(table, false));
    };
    KelRef<KelClassEl> stack = templateClass("Stack", "Container", { parameter("class", 0, "#T") });
    KelRef<KelClassEl> sized = templateClass("Sized", "KelObject", { parameter("KelNum<int>", 0, "#n", "8") });
    KelRef<KelClassEl> mine = templateClass("MySized", "KelObject", { parameter("KelNum<int>", 0, "#n", "4") });
    ASSERT_TRUE(stack->isClassTemplate());
    KelRef<KelClassEl> order = project("Order", "KelObject");

    struct Case {
        KelClassEl* templ;
        KelClassEl* viewer;
        const char* name;
    } cases[] = {
        { stack, order, "Stack<KelObject>" }, // an open class parameter
        { sized, order, "Sized<8>" },         // the initial value
        { sized, mine, "Sized<#n>" },         // the viewer's own parameter stays open
        { sized, nullptr, "Sized<8>" },
    };
    // The false argument asks for the name alone and adds no class. The viewer matters: MySized
    // has a parameter "#n" of its own, so the argument stays open there, while Order and a null
    // viewer get the initial value 8.
    for (const Case& c : cases)
        EXPECT_EQ(text(KelClassEl::computeTemplateTypeName(c.templ, c.viewer, false)), c.name);
    const long before = fTypes->fElements.length();
    EXPECT_FALSE(KelProjectData::getClassEl(KelAtom("Stack<KelObject>"))) << "not made without create";

    // The bare template name is settled when the field is made: the field ends up with the type
    // "Stack<KelObject>" and the project gains that class.
    addField(*order, "Stack", "pending");
    EXPECT_EQ(text(order->getField(KelAtom("pending"))->fieldTypeName()), "Stack<KelObject>");
    auto* instance = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Stack<KelObject>")));
    ASSERT_NE(instance, nullptr) << "the project gains the template class";
    // The instance takes its superclass from the template, not from the class whose field asked
    // for it.
    EXPECT_EQ(text(instance->superClass()), "Container");
    EXPECT_TRUE(instance->isTemplateClass());
    addField(*order, "Stack", "done");
    // The first field made the instance, and the second finds it by name and shares it.
    EXPECT_EQ(fTypes->fElements.length(), before + 1) << "a second field adds nothing";

    // A superclass naming a template settles the same way.
    KelRef<KelClassEl> pile = project("Pile", "KelObject");
    pile->superClass(KelAtom("Stack<int>"));
    auto* ints = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Stack<int>")));
    ASSERT_NE(ints, nullptr) << "the named template class is made";
    EXPECT_TRUE(ints->isTemplateClass());
    EXPECT_EQ(text(ints->superClass()), "Container");
    pile->superClass(KelAtom("Sized"));
    EXPECT_EQ(text(pile->superClass()), "Sized<8>") << "a template alone takes its default instance";
    // Counted after Stack<int> and Sized<8> have come into use, so that those two do not hide a
    // class wrongly made for an unknown template.
    const long known = fTypes->fElements.length();
    // False reports that the template was not found, but the name is stored all the same. The
    // result does not tell whether the superclass changed.
    EXPECT_FALSE(pile->computeSuperClassTypeName(KelAtom("Queue<int>")));
    EXPECT_EQ(text(pile->superClass()), "Queue<int>") << "an unknown template's name is kept";
    EXPECT_EQ(fTypes->fElements.length(), known) << "and nothing is made for it";

    // Given through superClass, the unknown template is reported.
    static std::string seen;
    // The string is static so that the lambda can use it without a capture, and therefore keeps
    // its text if the test is repeated in one run.
    seen.clear();
    const TwDebugOutputSink saved = twSetDebugOutputSink([](const char* text) { seen += text; });
    pile->superClass(KelAtom("Sized"));
    pile->superClass(KelAtom("Deque<int>"));
    // The former sink is restored before the checks, so their own output does not end up in seen.
    twSetDebugOutputSink(saved);
    EXPECT_EQ(text(pile->superClass()), "Deque<int>");
    EXPECT_NE(seen.find("Pile: the superclass Deque<int> names the template Deque, which is no class of the project"),
              std::string::npos)
        << seen;
    EXPECT_EQ(fTypes->fElements.length(), known);
}

TEST_F(ClassElement, ConnectionsAreMembersOfTheirOwnKinds)
{
    KelRef<KelClassEl> order = project("Order", "KelObject");
    addField(*order, "KelNum<int>", "count");
    order->fConnections.add(new KelObjectConnection(KelAtom("Orders"), order));
    struct Case {
        const char* name;
        KelProjectElement::ProjectKind kind;
        bool found;
    } cases[] = {
        { "Orders", KelProjectElement::kelConnectionKind, true },
        { "Orders", KelProjectElement::kelObjectConnectionKind, true },
        { "Orders", KelProjectElement::kelFieldKind, false },
        { "count", KelProjectElement::kelConnectionKind, false },
    };
    // An object connection answers both to its own kind and to the general connection kind, but
    // never to a field's. The general kind in turn does not match the field count.
    for (const Case& c : cases)
        EXPECT_EQ(order->getMember(KelAtom(c.name), c.kind) != nullptr, c.found) << c.name << " " << c.kind;
    EXPECT_NE(order->getMember(KelAtom("Orders")), nullptr) << "after fields and functions, the connections";
    EXPECT_TRUE(order->memberNameFound(KelAtom("Orders"), false));
}

TEST_F(ClassElement, AClassNeverBecomesItsOwnAncestor)
{
    KelRef<KelClassEl> base = project("Base", "KelObject");
    KelRef<KelClassEl> mid = project("Mid", "Base");
    KelRef<KelClassEl> leaf = project("Leaf", "Mid");
    KelRef<KelClassEl> other = project("Other", "KelObject");
    struct Case {
        KelClassEl* cls;
        const char* to;
        const char* after;
    } cases[] = {
        { base, "Base", "KelObject" }, // itself
        { base, "Mid", "KelObject" },  // its subclass
        { base, "Leaf", "KelObject" }, // a subclass further down
        { mid, "Leaf", "Base" },
        { leaf, "Other", "Other" },    // a class beside it
        { base, "Leaf", "Leaf" },      // Leaf left: its chain no longer passes Base
    };
    // The rows share their classes and depend on their order. Base may not go under Leaf in the
    // third row, but may in the last, because the fifth has moved Leaf under Other.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls->elementName().str()) + " -> " + c.to);
        // Whether the change is allowed follows from the expected result: it is when the
        // superclass afterwards equals the one asked for. Base asked to go under Mid still shows
        // "KelObject", so canTakeSuperClass must say no.
        EXPECT_EQ(c.cls->canTakeSuperClass(KelAtom(c.to)), std::string(c.after) == c.to);
        // Called even when the answer was no: superClass makes the check itself and keeps the old
        // name without an error.
        c.cls->superClass(KelAtom(c.to));
        EXPECT_EQ(text(c.cls->superClass()), c.after);
    }
}

TEST_F(ClassElement, TemplateSuperclassNamesAreReadAndReplacedByArgument)
{
    // No template Map exists in this project, so the name is kept as written and these operations
    // work on its text alone.
    KelRef<KelClassEl> cls = project("Table", "Map<K,V>");
    EXPECT_EQ(text(cls->superClassTemplateTypeName()), "Map");
    struct Read {
        const char* super;
        int index;
        const char* argument;
    } reads[] = {
        { "Map<K,V>", 0, "K" },
        { "Map<K,V>", 1, "V" },
        { "Map<K,V>", 5, "V" }, // past the end: the last one
        { "Order", 0, "(nil)" },
        { "Map<K, V>", 1, " V" }, // as written
    };
    // Reading past the end gives the last argument, so index 5 of "Map<K,V>" is V. The blank in
    // "Map<K, V>" stays part of the argument, which matters to anyone comparing it with a name.
    for (const Read& r : reads) {
        cls->superClass(KelAtom(r.super));
        EXPECT_EQ(text(cls->superClassTemplateParameter(r.index)), r.argument) << r.super << " " << r.index;
    }
    struct Replace {
        const char* super;
        int index;
        bool existed;
        const char* after;
    } replaces[] = {
        { "Map<K,V>", 1, true, "Map<K,W>" },
        { "Map<K,V>", 0, true, "Map<W,V>" },
        { "Map<K,V>", 3, false, "Map<K,V>" },
        { "Order", 0, false, "Order" }, // no arguments: nothing to rebuild
    };
    // Unlike reading, replacing does not fall back to the last argument: index 3 of "Map<K,V>"
    // returns false and changes nothing.
    for (const Replace& r : replaces) {
        // Set afresh for each row, because a successful replacement leaves the changed name on the
        // class.
        cls->superClass(KelAtom(r.super));
        EXPECT_EQ(cls->superClassTemplateParameter(r.index, KelAtom("W")), r.existed) << r.super << " " << r.index;
        EXPECT_EQ(text(cls->superClass()), r.after) << r.super << " " << r.index;
    }
}

TEST_F(ClassElement, TemplateClassNamesFollowRenames)
{
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* after;
    } cases[] = {
        { "List<A,C>", "A", "B", "List<B,C>" },
        { "List<A,C>", "List", "Seq", "Seq<A,C>" },
        { "List<A,C>", "D", "E", "List<A,C>" },
        { "List<AB,C>", "A", "B", "List<AB,C>" }, // whole arguments only
    };
    // The template's own name is replaced as well as its arguments, in both cases only as a whole:
    // "A" changes "List<A,C>" but not "List<AB,C>". A name that does not occur leaves the text as
    // it was.
    for (const Case& c : cases)
        EXPECT_EQ(text(KelClassEl::templateNameChange(KelAtom(c.name), KelAtom(c.from), KelAtom(c.to))), c.after)
            << c.name << " " << c.from;

    KelRef<KelClassEl> list = project("List<A,C>", "KelObject");
    KelAtom name = list->elementName();
    // The first argument goes in and out: it receives the new name. With true the element itself
    // is renamed too, so both must read "List<B,C>".
    list->computeTemplateNameChange(name, KelAtom("A"), KelAtom("B"), true);
    EXPECT_EQ(text(name), "List<B,C>");
    EXPECT_EQ(text(list->elementName()), "List<B,C>");
    EXPECT_EQ(text(list->getBaseTemplateClassName()), "List");
}

TEST_F(ClassElement, NewSubclassesAndDuplicates)
{
    KelRef<KelClassEl> order = project("Order", "KelObject");
    KelRef<KelClassEl> view = KelClassEl::getClassEl(KelAtom("KelView"));
    ASSERT_TRUE(view);
    struct Case {
        KelClassEl* parent;
        const char* name;
        const char* header; // the file it is generated into
        KelMetaObject::MetaType meta;
    } cases[] = {
        { order, "RushOrder", "Order", KelMetaObject::kelMetaClass },     // a project class's files
        { view, "OrderView", "OrderView", KelMetaObject::kelMetaClass }, // a library class: its own
        { order, "List<int>", "Order", KelMetaObject::kelMetaTemplateClass },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Constructing from a parent sets the superclass and also enters the new class in the
        // parent's subclass list, so no separate registration is needed.
        KelRef<KelClassEl> sub = add(new KelClassEl(*c.parent, KelAtom(c.name), false));
        EXPECT_EQ(text(sub->superClass()), text(c.parent->elementName()));
        // Below a project class the new one goes into the parent's files, so RushOrder gets
        // "Order". A library class has no file in the project to share, so OrderView gets its own.
        EXPECT_EQ(text(sub->headerFile()), text(KelClassEl::defaultFileName(KelAtom(c.header), true)));
        EXPECT_EQ(sub->getMetaType(), c.meta);
        bool listed = false;
        // Looks for the element itself and not for its name, so another class of the same name
        // would not pass.
        for (long i = 0; i < c.parent->fSubclasses.length(); ++i)
            listed = listed || c.parent->fSubclasses[i] == static_cast<KelClassEl*>(sub);
        EXPECT_TRUE(listed) << "the parent lists it";
    }

    addField(*order, "KelNum<int>", "count");
    order->setPersistent(true);
    // The duplicate is not yet in the type list when copyClassElement returns; add puts it there.
    KelRef<KelClassEl> twin = add(order->copyClassElement(KelAtom("Order2")));
    EXPECT_EQ(text(twin->elementName()), "Order2");
    EXPECT_NE(twin->getClassId(), order->getClassId()) << "a persistent duplicate is a new record";
    EXPECT_NE(twin->getField(KelAtom("count")), nullptr);
    // Turned off for the second copy, so that the two differ in persistence alone.
    order->setPersistent(false);
    KelRef<KelClassEl> plain = add(order->copyClassElement(KelAtom("Order3")));
    // A duplicate that is not persistent keeps the original's id, so an id does not identify one
    // class among such copies.
    EXPECT_EQ(plain->getClassId(), order->getClassId());
}
