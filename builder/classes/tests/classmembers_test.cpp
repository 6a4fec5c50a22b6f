// Members entering and leaving classes, elements made from prototypes, and
// drops of classes, over a small project opened in the types tab: Order
// (persistent) with a field count, Person (persistent), Plain, a chain
// Base <- Middle <- Leaf, Holder with a field of type Base, and the
// enumerations Colour (Red, Green) and Size (Small only). The dependency
// dialog and the message boxes are answered by script.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "connections/dialogel.hpp"
#include "connections/mapping.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"
#include "tests/fixtures/classproject.hpp"
#include "window/typeview.hpp"

#include <ddrop.hpp>
#include <commandstack.hpp>
#include <client.hpp>
#include <framewk.hpp>
#include <listbox.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// The dialog hook is a plain function without access to the fixture, so its answer and the note
// that it was asked travel through these globals. The fixture constructor resets both for each
// test.
KelDialogReason gDialogAnswer = kelOKCallback;
bool gDialogAsked = false;
KelDialogReason scriptedDialog(KelProjectElement&)
{
    gDialogAsked = true;
    return gDialogAnswer;
}

class ClassMembers : public ClassProject {
protected:
    ClassMembers() : ClassProject(&scriptedDialog)
    {
        gDialogAnswer = kelOKCallback;
        gDialogAsked = false;
        open();
    }

    // The order matters: the classes have to exist before openTypes() shows them, and Holder's
    // field before it can be registered as a dependent. The enumeration entries are added as
    // Colour, Size, the order a later test sees change.
    void open()
    {
        define("Order", "KelObject", { { "KelNum<int>", "count" } }, false, "Persistent");
        define("Person", "KelObject", {}, false, "Persistent");
        define("Plain", "KelObject", {});
        define("Base", "KelObject", { { "KelNum<int>", "baseCount" } });
        define("Middle", "Base", {});
        define("Leaf", "Middle", {});
        define("Holder", "KelObject", { { "Base", "held" }, { "KelNum<int>", "count" } });
        define("Colour", "KelEnumeration", { { "Enum Tag", "Red" }, { "Enum Tag", "Green" } }, true);
        define("Size", "KelEnumeration", { { "Enum Tag", "Small" } }, true);
        define("List<Base>", "KelObject", {});
        openTypes();
        // Base has to know that Holder's field uses it; deleting Base finds the field through this
        // registration and takes it out of Holder.
        cls("Base")->updateDependency(*cls("Holder")->getField(KelAtom("held")), false);
        fEnums->fResources.add(new KelEnumEl(KelAtom("Colour")));
        fEnums->fResources.add(new KelEnumEl(KelAtom("Size")));
    }
};

// A prototype as the factory list holds it: its element name says what is
// wanted.
KelRef<KelProjectElement> prototype(const char* name)
{
    KelRef<KelProjectElement> element = new KelProjectElement;
    element->elementName(KelAtom(name));
    return element;
}

KelRef<KelProjectElement> fieldPrototype(const char* type)
{
    // A prototype belongs to no class, hence the null parent. Its own name, proto, does not carry
    // over: the elements made from it are called field or func.
    KelRef<KelFieldEl> field = new KelFieldEl(KelAtom(type), KelAtom("proto"), nullptr, false);
    return static_cast<KelProjectElement*>(static_cast<KelFieldEl*>(field));
}

KelRef<KelProjectElement> functionPrototype()
{
    KelRef<KelFunctionEl> function = new KelFunctionEl(KelAtom("proto"));
    return static_cast<KelProjectElement*>(static_cast<KelFunctionEl*>(function));
}

} // namespace

TEST_F(ClassMembers, PrototypesMakeTheirElementOnlyWhereTheyFit)
{
    struct Case {
        const char* target;
        KelRef<KelProjectElement> proto;
        const char* made; // nullptr: nothing is made
        const char* fields;
        const char* functions;
    };
    // In order: each row sees what the rows above it made.
    const Case cases[] = {
        { "Order", prototype("Enum Tag"), nullptr, "count", "" },
        { "Colour", fieldPrototype("KelNum<int>"), nullptr, "Red Green", "" },
        { "Colour", functionPrototype(), nullptr, "Red Green", "" },
        { "Order", fieldPrototype("KelNum<int>"), "field", "count field", "" },
        { "Order", fieldPrototype("KelNum<int>"), "field1", "count field field1", "" },
        { "Order", functionPrototype(), "func", "count field field1", "func" },
        { "Order", functionPrototype(), "func1", "count field field1", "func func1" },
        { "Order", prototype("Unknown"), nullptr, "count field field1", "func func1" },
    };
    for (const Case& c : cases) {
        // The rows run against the same project, so names depend on what came before: the first
        // field is called field, the second field1, and likewise func and func1. A row that makes
        // nothing must leave both lists as they were.
        KelRef<KelProjectElement> made = cls(c.target)->createProjectElement(c.proto, true);
        SCOPED_TRACE(std::string(c.target) + " <- " + c.proto->elementName().str());
        // A refused prototype gives a null reference, which is turned into "(none)" on both sides
        // so that made and refused rows share one comparison.
        EXPECT_EQ(made ? std::string(made->elementName().str()) : std::string("(none)"),
                  c.made ? std::string(c.made) : std::string("(none)"));
        EXPECT_EQ(names(cls(c.target)->fFields), c.fields);
        EXPECT_EQ(names(cls(c.target)->fFunctions), c.functions);
        if (made) {
            EXPECT_EQ(dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(made))->parent(), cls(c.target));
        }
    }
    // KelView is found through getClassEl() because it is a library class and not part of this
    // project.
    EXPECT_EQ(KelClassEl::getClassEl(KelAtom("KelView"))->createProjectElement(fieldPrototype("KelNum<int>"), true),
              nullptr)
        << "a library class takes nothing";
}

TEST_F(ClassMembers, AClassDroppedAsAFieldIsPersistentOnlyWhenBothAre)
{
    struct Case {
        const char* target;
        const char* type;
        const char* name;
        bool persistent;
    };
    // Persistence needs both sides. Order and Person are persistent, so the first field is; Order
    // with Plain and Plain with Person are not. KelNum<int> is no persistent class but a plain
    // value, and in Order its field is persistent. An unknown type is not.
    const Case cases[] = {
        { "Order", "Person", "field", true },
        { "Order", "Plain", "field1", false },
        { "Plain", "Person", "field", false },
        { "Order", "KelNum<int>", "field2", true },
        { "Order", "NoSuchClass", "field3", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " <- " + c.type);
        // A type that is a project class is dropped as the class itself. Where cls() finds none,
        // the reference is null and a field prototype of that type is used instead.
        KelRef<KelProjectElement> dropped = static_cast<KelProjectElement*>(cls(c.type));
        KelRef<KelProjectElement> made =
            cls(c.target)->createProjectElement(dropped ? dropped : fieldPrototype(c.type), true);
        auto* field = dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(made));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->elementName(), KelAtom(c.name));
        EXPECT_EQ(field->fieldTypeName(), KelAtom(c.type));
        EXPECT_EQ(field->getPersistent(), c.persistent);
    }
}

TEST_F(ClassMembers, TagsTakeTheNextValueAndAFieldTemplateMakesAClassTemplate)
{
    KelClassEl* size = cls("Size");
    KelRef<KelProjectElement> first = size->createProjectElement(prototype("Enum Tag"), true);
    ASSERT_TRUE(first);
    // Position 0 for the prefix means that the name begins with SizeTag. The rest of the name is
    // generated and is left open here.
    EXPECT_EQ(std::string(first->elementName().str()).rfind("SizeTag", 0), 0u) << first->elementName().str();
    EXPECT_EQ(dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(first))->getEnumValue(), 1)
        << "after Small (0)";
    // With the first new tag fixed at 10, the next one takes 11: a new tag continues from the
    // value of the last tag, not from the number of tags.
    dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(first))->setEnumValue(10, true);
    KelRef<KelProjectElement> next = size->createProjectElement(prototype("Enum Tag"), true);
    EXPECT_EQ(dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(next))->getEnumValue(), 11);
    EXPECT_NE(next->elementName(), first->elementName());

    KelClassEl* plain = cls("Plain");
    // This prototype changes the class as well as its field list: Plain becomes a class template
    // with one parameter, and the new field has that parameter's name as its type. Dropping it a
    // second time finds the parameter there and adds none.
    KelRef<KelProjectElement> made = plain->createProjectElement(fieldPrototype("Field Template"), true);
    ASSERT_TRUE(made);
    EXPECT_TRUE(plain->isClassTemplate());
    ASSERT_EQ(plain->getTemplateParamCount(), 1);
    EXPECT_EQ(dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(made))->fieldTypeName(),
              plain->getTemplateParam(0)->getName());
    plain->createProjectElement(fieldPrototype("Field Template"), true);
    EXPECT_EQ(plain->getTemplateParamCount(), 1) << "a class template keeps its one parameter";
}

TEST_F(ClassMembers, EnumerationValuesRunOnFromExplicitOnes)
{
    // This enumeration is made outside the fixture's define(), so the test itself takes its
    // meta-object out again at the end.
    KelRef<KelClassEl> letters = new KelClassEl(KelAtom("Letters"), true);
    // A negative number means that the tag gets no explicit value. B then follows A with 11, and D
    // follows C with 4.
    const std::pair<const char*, int> tags[] = { { "A", 10 }, { "B", -1 }, { "C", 3 }, { "D", -1 } };
    for (const auto& [name, value] : tags) {
        KelRef<KelFieldEl> tag = new KelFieldEl(KelAtom("Enum Tag"), KelAtom(name), letters, true);
        if (value >= 0)
            tag->setEnumValue(value, true);
        letters->fFields.add(tag);
    }
    letters->reassignEnumValues();
    EXPECT_EQ(letters->fFields[1]->getEnumValue(), 11);
    EXPECT_EQ(letters->fFields[3]->getEnumValue(), 4);
    EXPECT_EQ(letters->calculateEnumValueForTag(*letters->fFields[3], 3), 4);
    EXPECT_EQ(cls("Order")->calculateEnumValueForTag(*cls("Order")->fFields[0], 0), -1);
    letters->removeMetaObject();
}

TEST_F(ClassMembers, CopiesTakeAFreeNameAndMovesFollowTheConfirmation)
{
    KelClassEl* holder = cls("Holder");
    KelClassEl* order = cls("Order");
    // Order has a count already, so the copy is called count1 and gets Order as its parent, while
    // Holder keeps its own field.
    cls("Holder")->copyElement(holder->getField(KelAtom("count")), order);
    EXPECT_EQ(names(order->fFields), "count count1");
    EXPECT_EQ(names(holder->fFields), "held count") << "a copy leaves the original";
    EXPECT_EQ(order->getField(KelAtom("count1"))->parent(), order);

    gDialogAnswer = kelCancelCallback;
    // The dependent gives the move something to confirm. With the answer set to cancel, the move
    // reports false and neither class changes.
    KelRef<Dependent> user = named<Dependent>("user");
    holder->getField(KelAtom("count"))->updateDependency(*user, false);
    EXPECT_FALSE(holder->moveElement(holder->getField(KelAtom("count")), cls("Plain")));
    EXPECT_TRUE(gDialogAsked);
    EXPECT_EQ(names(holder->fFields), "held count");
    EXPECT_EQ(names(cls("Plain")->fFields), "");

    gDialogAnswer = kelOKCallback;
    // The reference keeps the field alive while it leaves one class's list and enters the other's,
    // so its parent and state can still be read afterwards.
    KelRef<KelFieldEl> count = holder->getField(KelAtom("count"));
    EXPECT_TRUE(holder->moveElement(count, cls("Plain")));
    EXPECT_EQ(names(holder->fFields), "held");
    EXPECT_EQ(names(cls("Plain")->fFields), "count");
    EXPECT_EQ(count->parent(), cls("Plain"));
    EXPECT_TRUE(count->isNew());
}

TEST_F(ClassMembers, DeletingMembers)
{
    KelClassEl* holder = cls("Holder");
    ASSERT_TRUE(holder->deleteElement(holder->getField(KelAtom("count")), false));
    EXPECT_EQ(names(holder->fFields), "held");

    KelRef<KelClassEl> library = KelClassEl::getClassEl(KelAtom("KelView"));
    KelRef<KelFunctionEl> function = new KelFunctionEl(KelAtom("f"));
    // The function is really in the library class before the delete is tried, so the refusal comes
    // from the kind of class and not from a member that could not be found.
    library->addElement(function, false);
    EXPECT_FALSE(library->deleteElement(function, true)) << "a library class's members stay";

    // A field whose type class goes leaves its class.
    twScriptMessageBoxAnswers({ IDYES });
    // Holder's field held is of type Base and was registered with it in open(). Deleting Base
    // removes that field too, and as count has gone already, Holder ends up without fields.
    ASSERT_TRUE(cls("Base")->deleteSelf(true));
    EXPECT_EQ(names(holder->fFields), "");
}

TEST_F(ClassMembers, TheLastTagAsksBeforeTheEnumerationGoes)
{
    KelClassEl* size = cls("Size");
    twScriptMessageBoxAnswers({ IDNO });
    // Small is Size's only tag, so deleting it means deleting the enumeration. That is why a
    // question comes first, and No has to leave the tag where it is.
    size->deleteMemberElement(size->getField(KelAtom("Small")));
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Verify Enumeration Tag Deletion");
    EXPECT_NE(twLastMessageBoxes()[0].text.find("'Small' is the last tag for the enumeration 'Size'"),
              std::string::npos)
        << twLastMessageBoxes()[0].text;
    EXPECT_EQ(names(size->fFields), "Small") << "No keeps the tag";

    // Clears the recorded boxes, so that the check for an empty list below speaks of the next
    // delete alone.
    twResetMessageBoxes();
    KelClassEl* colour = cls("Colour");
    // Red had 0 and Green 1. With Red gone, Green moves up to 0, and the resource entry is rebuilt
    // with the one remaining text.
    colour->deleteMemberElement(colour->getField(KelAtom("Red")));
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "a tag that is not the last and on no deck asks nothing";
    EXPECT_EQ(names(colour->fFields), "Green");
    EXPECT_EQ(colour->getField(KelAtom("Green"))->getEnumValue(), 0) << "the tags are renumbered";
    // The entries stood as Colour, Size. Replacing Colour's entry takes the old one out and
    // appends the new one, so index 1 below is the rebuilt entry.
    EXPECT_EQ(names(fEnums->fResources), "Size Colour") << "the enumeration's entry is made anew, last";
    auto* entry = dynamic_cast<KelEnumEl*>(KelProjectElement::elementAt(fEnums->fResources, 1));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->getTypedSeq().getLength(), 1);
    EXPECT_STREQ(static_cast<const char*>(KelString(entry->getTypedSeq().get(0))), "Green");

    KelClassEl* holder = cls("Holder");
    KelRef<KelFieldEl> measure = new KelFieldEl(KelAtom("Size"), KelAtom("measure"), holder, false);
    holder->addElement(measure, false);
    // Registering the field as a dependent of Size is what lets the deletion of the enumeration
    // find it and remove it from Holder.
    size->updateDependency(*measure, false);
    twScriptMessageBoxAnswers({ IDYES });
    size->deleteMemberElement(size->getField(KelAtom("Small")));
    // The class is looked up by name again, not reached through the size pointer, which may no
    // longer point to a living class after the Yes.
    EXPECT_EQ(cls("Size"), nullptr) << "Yes deletes the enumeration";
    EXPECT_EQ(names(holder->fFields), "held count") << "and the fields of its type";
    EXPECT_EQ(projectClasses().find("Size"), std::string::npos) << projectClasses();
}

TEST_F(ClassMembers, AClassDroppedOnItselfOrBelowItselfIsRefused)
{
    struct Case {
        const char* dragged;
        const char* onto;
        bool valid;
    };
    // A drop makes the dragged class a subclass of the target, so the target may be neither the
    // class itself nor one of its descendants. Base onto Leaf would close the ring Leaf, Middle,
    // Base, Leaf. Leaf onto Base and Base onto the unrelated Holder close none.
    const Case cases[] = {
        { "Base", "Base", false }, { "Base", "Middle", false }, { "Base", "Leaf", false },
        { "Leaf", "Base", true },  { "Base", "Holder", true },  { "Middle", "Leaf", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.onto);
        auto list = std::make_unique<KelDragDropList>();
        list->addItem(KelData(static_cast<const KelProbeObject*>(cls(c.dragged))), 0, nullptr, nullptr);
        EXPECT_TRUE(KelClassEl::dropHasClass(list.get()));
        EXPECT_EQ(cls(c.onto)->classIsValid(list.get()), c.valid);
    }
    auto members = std::make_unique<KelDragDropList>();
    // A dragged member is no class, so it cannot close a ring: even Base accepts the drag of a
    // field whose type is Base.
    members->addItem(KelData(static_cast<const KelProbeObject*>(cls("Holder")->getField(KelAtom("held")))), 0,
                     nullptr, nullptr);
    EXPECT_FALSE(KelClassEl::dropHasClass(members.get()));
    EXPECT_TRUE(cls("Base")->classIsValid(members.get()));
}

TEST_F(ClassMembers, DialogsMenusAndConnectionGroupsTakeTheProjectsKind)
{
    struct Case {
        short galleryType;
        KelRef<KelProjectElement> proto;
        const char* made;
        const char* kind;
    };
    auto dialog = [](const char* name) {
        KelRef<KelProjectElement> element = new KelDialogEl;
        element->elementName(KelAtom(name));
        return element;
    };
    // The gallery type decides between the MFC and the Java kinds, for the name as well as for the
    // class that is made. The second MFC dialog becomes MFC Dialog1 because the first is still in
    // Order, while Java Dialog is a name not yet taken.
    const Case cases[] = {
        { 0, dialog("Dialog"), "MFC Dialog", "KelDialogEl" },
        { 0, dialog("Dialog"), "MFC Dialog1", "KelDialogEl" },
        { 1, dialog("Dialog"), "Java Dialog", "KelJavaDialogEl" },
        { 0, new KelMenuEl, "MFC Menu", "KelMenuEl" },
        { 0, new KelObjectConnection, "Connection Group", "KelObjectConnection" },
        { 0, new KelControlConnection, "Control Connection Group", "KelMFCControlConnection" },
        { 1, new KelControlConnection, "Java Control Connection Group", "KelJavaControlConnection" },
    };
    KelClassEl* order = cls("Order");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        // The gallery type is a setting of the whole project data and not of Order, so each row
        // sets it before the element is made, and 0 is put back after the loop.
        KelProjectData::setProjectGalleryType(c.galleryType);
        KelRef<KelProjectElement> made = order->createProjectElement(c.proto, true);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->elementName(), KelAtom(c.made));
        // The meta-object tells the class of the element actually made, which for the control
        // connections is more specific than that of the prototype.
        EXPECT_EQ(made->kelGetMetaObject()->className(), KelAtom(c.kind));
        EXPECT_GE(KelProjectElement::getElementIndex(order->fConnections, made), 0);
        EXPECT_EQ(dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(made))->parent(), order);
    }
    KelProjectData::setProjectGalleryType(0);
    // An enumeration takes tags only, so a dialog prototype yields nothing here.
    EXPECT_EQ(cls("Colour")->createProjectElement(dialog("Dialog"), true), nullptr);

    // A copied dialog keeps its name where it is free, else takes a free one.
    KelClassEl* plain = cls("Plain");
    order->copyElement(order->getConnection(KelAtom("MFC Dialog")), plain);
    order->copyElement(order->getConnection(KelAtom("MFC Dialog")), plain);
    order->copyElement(order->getConnection(KelAtom("Connection Group")), plain);
    EXPECT_EQ(names(plain->fConnections), "MFC Dialog MFC Dialog1 Connection Group");
}

namespace {

// A drag as the project window hands it over: the dragged elements with
// their positions in the source list, the node they came from and the
// node under the mouse; the move flag set.
struct Drag {
    Drag(std::initializer_list<std::pair<KelProjectElement*, long>> items, KelObject* source, KelObject* destination,
         long dropIndex)
    {
        // The list is allocated here and owned by this struct, whose destructor deletes it.
        data.fItems = new KelDragDropList;
        for (const auto& [item, position] : items)
            data.fItems->addItem(KelData(static_cast<KelProbeObject*>(item)), position, source, nullptr);
        // The destination is not among the arguments of addItem(), so it is written into each item
        // afterwards.
        for (long i = 0; i < data.fItems->getLength(); ++i)
            data.fItems->getItem(i).fFirstDestination = destination;
        data.fDropIndex = dropIndex;
        data.fStateFlags[kelDragMoveFlag] = 1;
    }
    ~Drag()
    {
        // The pointer is cleared as well, because data is a member and is destroyed only after
        // this body has run; it must not hold a list that is already gone.
        delete data.fItems;
        data.fItems = nullptr;
    }
    // Reads the flag as it stands now. mightAcceptDrop() and isDragSource() may change it, and the
    // tests call this afterwards to learn whether the drag became a copy or a move.
    bool move() const { return data.fStateFlags[kelDragMoveFlag] != 0; }
    KelDragDropData data;
};

} // namespace

TEST_F(ClassMembers, FactoryPrototypesDropOnlyWhereTheyFit)
{
    // The factory holds three prototypes: 0 makes a tag, 1 a field, 2 a connection. It is a local
    // array set as the current factory by its address, so the setting is put back to null at the
    // end of the test, before the array goes.
    KelArray<KelProjectElement> factory;
    factory.add(prototype("Enum Tag"));
    factory.add(fieldPrototype("KelNum<int>"));
    factory.add(new KelObjectConnection);
    KelProjectData::setCurrentFactory(&factory);
    KelRef<KelListbox> box = new KelListbox;
    cls("Leaf")->isReadOnly(true);
    struct Case {
        const char* target;
        long prototype;
        bool accepted;
    };
    // Tags fit only the enumeration, fields and connections the ordinary class. Leaf would take a
    // field but is read-only, KelView belongs to a library, and index 7 lies past the three
    // prototypes.
    const Case cases[] = {
        { "Colour", 0, true },  { "Order", 0, false },  { "Colour", 1, false }, { "Order", 1, true },
        { "Order", 2, true },   { "Leaf", 1, false },   { "KelView", 1, false }, { "Order", 7, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " <- " + std::to_string(c.prototype));
        // The lookup goes through getClassEl() because one row names a library class.
        KelRef<KelClassEl> target = KelClassEl::getClassEl(KelAtom(c.target));
        // The dragged item is factory[0] in every row; what is offered is picked by fSourceIndex,
        // with the list box as source view marking a drag from the factory. The results therefore
        // follow the index and not the item.
        Drag drag({ { factory[0], 0 } }, target, target, -1);
        drag.data.fSourceView = box;
        drag.data.fSourceIndex = c.prototype;
        EXPECT_EQ(target->mightAcceptDrop(drag.data), c.accepted);
        if (c.accepted) {
            EXPECT_FALSE(drag.move()) << "a prototype is copied";
        }
    }

    // A template class takes only connection prototypes.
    KelClassEl* instance = cls("List<Base>");
    ASSERT_TRUE(instance->isTemplateClass());
    // Index 1 is the field prototype and is refused; index 2 is the connection prototype and is
    // accepted.
    for (long index : { 1L, 2L }) {
        Drag drag({ { factory[0], 0 } }, instance, instance, -1);
        drag.data.fSourceView = box;
        drag.data.fSourceIndex = index;
        EXPECT_EQ(instance->mightAcceptDrop(drag.data), index == 2) << index;
    }

    // The drop itself makes the element.
    Drag drop({ { factory[1], 1 } }, cls("Order"), cls("Order"), -1);
    drop.data.fSourceView = box;
    drop.data.fSourceIndex = 1;
    // The return value is false although the element is made, so the new field in Order's list is
    // what shows that the drop worked.
    EXPECT_FALSE(cls("Order")->acceptDrop(drop.data));
    EXPECT_EQ(names(cls("Order")->fFields), "count field");
    KelProjectData::setCurrentFactory(nullptr);
}

TEST_F(ClassMembers, AFieldDraggedWithinItsClassStaysAmongTheFields)
{
    KelClassEl* holder = cls("Holder");
    holder->createProjectElement(fieldPrototype("KelNum<int>"), true);
    // The function gives the class a second kind of member. Without one, a field that slipped in
    // among the functions could not be told from one placed last.
    holder->createProjectElement(functionPrototype(), true);
    ASSERT_EQ(names(holder->fFields), "held count field");
    struct Case {
        const char* field;
        long from;
        long to;
        const char* fields;
    };
    // Each row starts from the order the row above left. From held, count, field, the index -5
    // puts field first and 99 puts it last again. Moving held from 0 to 1 gives count, held,
    // field, and count dropped on its own position 0 changes nothing.
    const Case cases[] = {
        { "field", 2, -5, "field held count" }, // above the first row: first
        { "field", 0, 99, "held count field" }, // past the last row: last
        { "held", 0, 1, "count held field" },
        { "count", 0, 0, "count held field" }, // in place: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Drag drag({ { holder->getField(KelAtom(c.field)), c.from } }, holder, holder, c.to);
        EXPECT_TRUE(holder->mightAcceptDrop(drag.data));
        holder->acceptDrop(drag.data);
        EXPECT_EQ(names(holder->fFields), c.fields);
        EXPECT_EQ(names(holder->fFunctions), "func") << "a field never goes among the functions";
    }
}

TEST_F(ClassMembers, MembersFromAnotherClassAreCopiedOrMoved)
{
    KelClassEl* holder = cls("Holder");
    KelClassEl* order = cls("Order");
    {
        // Holder's field shown under Order's node: a copy under a free name.
        Drag drag({ { holder->getField(KelAtom("count")), 1 } }, order, order, 0);
        EXPECT_TRUE(order->mightAcceptDrop(drag.data));
        // Drag sets the move flag, so it is mightAcceptDrop() that cleared it: the field's parent
        // is Holder, but the node it was dragged from is Order's.
        EXPECT_FALSE(drag.move()) << "a member of another class is copied";
        order->acceptDrop(drag.data);
        EXPECT_EQ(names(order->fFields), "count count1");
        EXPECT_EQ(names(holder->fFields), "held count");
    }
    {
        // Dragged from Holder's own node with the flag set: a move.
        Drag drag({ { holder->getField(KelAtom("held")), 0 } }, holder, order, 0);
        EXPECT_TRUE(order->mightAcceptDrop(drag.data));
        EXPECT_TRUE(drag.move());
        order->acceptDrop(drag.data);
        EXPECT_EQ(names(holder->fFields), "count");
        EXPECT_EQ(names(order->fFields), "count count1 held");
    }
    {
        // A move onto a name the class has already is refused.
        Drag drag({ { holder->getField(KelAtom("count")), 0 } }, holder, order, 0);
        // Both classes have a field count. acceptDrop() is called without asking mightAcceptDrop()
        // first, so the refusal has to come from the drop itself, and the field must not get lost
        // from Holder on the way.
        order->acceptDrop(drag.data);
        EXPECT_EQ(names(holder->fFields), "count");
        EXPECT_EQ(names(order->fFields), "count count1 held");
    }
    {
        // A tag goes only to an enumeration.
        Drag drag({ { cls("Colour")->getField(KelAtom("Red")), 0 } }, cls("Colour"), order, 0);
        // Order is no enumeration, so the tag Red is not taken in and its field list stays as the
        // blocks above left it.
        order->acceptDrop(drag.data);
        EXPECT_EQ(names(order->fFields), "count count1 held");
    }
}

TEST_F(ClassMembers, DroppedClassesMoveInTheHierarchyAndAreDuplicatedOtherwise)
{
    {
        // Base onto its own subclass Leaf: refused, and a direct drop does nothing.
        Drag drag({ { cls("Base"), 0 } }, fTab, cls("Leaf"), -1);
        EXPECT_FALSE(cls("Leaf")->mightAcceptDrop(drag.data));
        // Called directly, past the refusal above, to show that the drop checks the hierarchy
        // itself. Both superclasses must be unchanged, as Base under Leaf would close a ring.
        cls("Leaf")->acceptClassDrop(drag.data.fItems, true);
        EXPECT_EQ(cls("Base")->superClass(), KelAtom("KelObject"));
        EXPECT_EQ(cls("Middle")->superClass(), KelAtom("Base"));
    }
    {
        // In the hierarchy: Plain moves under Holder.
        Drag drag({ { cls("Plain"), 0 } }, fTab, cls("Holder"), -1);
        // The flag is cleared beforehand, so that finding it set afterwards proves that
        // mightAcceptDrop() turned the drag into a move.
        drag.data.fStateFlags[kelDragMoveFlag] = 0;
        EXPECT_TRUE(cls("Holder")->mightAcceptDrop(drag.data));
        EXPECT_TRUE(drag.move()) << "the hierarchy moves a class";
        gDialogAnswer = kelOKCallback;
        cls("Holder")->acceptDrop(drag.data);
        EXPECT_EQ(cls("Plain")->superClass(), KelAtom("Holder"));
    }
    {
        // Alphabetical: a moving drop is refused, a copying one duplicates
        // the class beside itself.
        KelProjectElement::fCurrentViewType = 0;
        Drag drag({ { cls("Person"), 0 } }, fTab, cls("Order"), -1);
        // The same drag is judged by its flag in this view: refused while it is a move, accepted
        // once the flag is cleared. Person keeps KelObject as its superclass, since a drop here
        // says nothing about the hierarchy.
        EXPECT_FALSE(cls("Order")->mightAcceptDrop(drag.data));
        drag.data.fStateFlags[kelDragMoveFlag] = 0;
        EXPECT_TRUE(cls("Order")->mightAcceptDrop(drag.data));
        // The duplicate's name is not fixed by this test, so the class list is compared with what
        // it was before the drop.
        const std::string before = projectClasses();
        cls("Order")->acceptDrop(drag.data);
        EXPECT_NE(projectClasses(), before) << "a duplicate was added";
        EXPECT_EQ(cls("Person")->superClass(), KelAtom("KelObject"));
        EXPECT_EQ(names(cls("Order")->fSubclasses), "") << "no subclass of Order was made";
    }
}

TEST_F(ClassMembers, AGeneratedObjectConnectionJoinsTwoMembersOfTheChain)
{
    KelClassEl* leaf = cls("Leaf");
    // Leaf has no members of its own; baseCount belongs to Base, two steps up the chain. It serves
    // as both ends of the connection, and the one member of the new connection is a mapper holding
    // the transformer named in the call.
    leaf->generateObjectConnection(KelAtom("KelMapFieldToField"), KelAtom("Join"), KelAtom("baseCount"),
                                   KelAtom("baseCount"), KelProjectElement::kelFieldKind,
                                   KelProjectElement::kelFieldKind);
    auto* join = dynamic_cast<KelObjectConnection*>(leaf->getConnection(KelAtom("Join")));
    ASSERT_NE(join, nullptr) << "members inherited from Base are found";
    EXPECT_EQ(join->parent(), leaf);
    ASSERT_EQ(join->fMembers.length(), 1);
    auto* mapper = dynamic_cast<KelMapperEl*>(static_cast<KelProjectElement*>(join->fMembers[0]));
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(mapper->getTransformer()->getClassName(), KelAtom("KelMapFieldToField"));

    // One end exists and the other does not. The connection must not be left behind half made, so
    // Leaf still has just the one from above.
    leaf->generateObjectConnection(KelAtom("KelMapFieldToField"), KelAtom("Nowhere"), KelAtom("baseCount"),
                                   KelAtom("noSuchMember"), KelProjectElement::kelFieldKind,
                                   KelProjectElement::kelFieldKind);
    EXPECT_EQ(leaf->getConnection(KelAtom("Nowhere")), nullptr) << "a member no class owns adds nothing";
    EXPECT_EQ(leaf->fConnections.length(), 1);
}

namespace {

// Answers every modal dialog as the test says and records its name.
class AnsweringClient : public KelClient {
public:
    AnsweringClient() : KelClient(78) { }
    KelDialogReason createDialogWait(KelObject*, KelDialogArg& arg) override
    {
        // Names are appended and not replaced, so a second dialog in the same call would show as
        // "DialogDialog" and fail the comparison.
        fAsked += static_cast<const char*>(arg.fDialogName);
        return fAnswer;
    }
    KelDialogReason fAnswer { kelCancelCallback };
    std::string fAsked;
};

} // namespace

TEST_F(ClassMembers, TheDefaultViewWizardAddsItsDialogOnlyWhenFinished)
{
    AnsweringClient client;
    // Declared after the client, so it is destroyed first, while the client it refers to still
    // exists.
    KelCurrentClientSwitch current(&client);
    KelRef<KelProjectElement> wizardPrototype = new KelDialogEl;
    // The name selects the wizard: a prototype called just Dialog makes its element without
    // asking. With the client's initial answer, cancel, the call returns null after one dialog.
    wizardPrototype->elementName(KelAtom("Dialog (Wizard)"));
    KelClassEl* order = cls("Order");
    EXPECT_EQ(order->createProjectElement(wizardPrototype, true), nullptr);
    EXPECT_EQ(client.fAsked, "Dialog");
    EXPECT_EQ(order->fConnections.length(), 0) << "a cancelled wizard adds nothing";

    client.fAnswer = kelOKCallback;
    KelRef<KelProjectElement> made = order->createProjectElement(wizardPrototype, true);
    ASSERT_TRUE(made);
    EXPECT_EQ(order->fConnections.length(), 1);
    EXPECT_EQ(dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(made))->parent(), order);
}

TEST_F(ClassMembers, WhatMayBeDraggedFromAClassNode)
{
    KelRef<KelListbox> box = new KelListbox;
    KelClassEl* order = cls("Order");
    KelFieldEl* count = order->getField(KelAtom("count"));
    enum Setting { kPlain, kNoDestination, kNegativeIndex, kFromFactory, kOntoListBox };
    struct Case {
        Setting setting;
        bool draggable;
        bool move;
    };
    // A drag needs a destination and a source index that is not negative, and it must not point at
    // a list box. One that comes from the factory's list box is allowed but loses the move flag,
    // so it can only copy. The refused rows leave the flag as it was.
    const Case cases[] = {
        { kPlain, true, true },        { kNoDestination, false, true }, { kNegativeIndex, false, true },
        { kFromFactory, true, false }, { kOntoListBox, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.setting));
        Drag drag({ { count, 0 } }, order, c.setting == kNoDestination ? nullptr : order, 0);
        // Zero is the ordinary index; only the one setting makes it negative, so that each row
        // differs from the plain drag in a single respect.
        drag.data.fSourceIndex = c.setting == kNegativeIndex ? -1 : 0;
        if (c.setting == kFromFactory)
            drag.data.fSourceView = box;
        if (c.setting == kOntoListBox)
            drag.data.fDestinationView = box;
        EXPECT_EQ(order->isDragSource(drag.data), c.draggable);
        EXPECT_EQ(drag.move(), c.move);
    }
}

TEST_F(ClassMembers, DeletingATagAfterARefusedDeleteOfItsEnumerationKillsNothing)
{
    KelClassEl* holder = cls("Holder");
    KelClassEl* colour = cls("Colour");
    KelRef<KelFieldEl> shade = new KelFieldEl(KelAtom("Colour"), KelAtom("shade"), holder, false);
    holder->addElement(shade, false);
    // With shade registered as a dependent, deleting Colour has to ask first, and it would take
    // shade along. The scripted cancel stops it after that list of elements has been drawn up.
    colour->updateDependency(*shade, false);
    gDialogAnswer = kelCancelCallback;
    EXPECT_FALSE(colour->deleteSelf(true));
    ASSERT_TRUE(gDialogAsked);

    gDialogAnswer = kelOKCallback;
    // Only Red may go now. Were the elements gathered for the cancelled delete still pending, this
    // confirmed one would remove shade from Holder as well.
    EXPECT_TRUE(colour->deleteElement(colour->getField(KelAtom("Red")), true));
    EXPECT_EQ(names(colour->fFields), "Green");
    EXPECT_EQ(names(holder->fFields), "held count shade") << "the refused delete's dead list is not applied";
}

namespace {

// A control element on a field: it is a deck or not, and records what it
// is told.
class FakeControl : public KelProjectElement {
public:
    ProjectKind getKind() override { return kelControlKind; }
    bool fDeck { false };
};
// The control hook is a plain function, so what it was told is collected here and cleared by the
// test between its steps.
std::vector<std::string> gControlCalls;

// Action 1 is a question, whether the control is a deck, and is answered from fDeck without being
// recorded. Other actions are recorded as enumeration, tag, action and index: action 2 for Red at
// position 0 becomes "Colour.Red 2@0". The cast holds because the test registers no control other
// than FakeControl.
bool recordControl(KelProjectElement& control, const KelAtom& enumeration, const KelAtom& tag, int action, long index,
                   long)
{
    if (action == 1)
        return static_cast<FakeControl&>(control).fDeck;
    gControlCalls.push_back(std::string(enumeration.str()) + "." + tag.str() + " " + std::to_string(action) + "@" +
                            std::to_string(index));
    return true;
}

} // namespace

TEST_F(ClassMembers, TagsOnADeckAskFirstAndTheControlsFollow)
{
    gControlCalls.clear();
    // The hook is static and shared by all classes, so the function found here is kept and put
    // back at the end of the test.
    const auto installed = KelClassEl::fEnumControlFunc.get();
    KelClassEl::fEnumControlFunc = &recordControl;
    KelClassEl* holder = cls("Holder");
    KelClassEl* colour = cls("Colour");
    KelRef<KelFieldEl> shade = new KelFieldEl(KelAtom("Colour"), KelAtom("shade"), holder, false);
    holder->addElement(shade, false);
    colour->updateDependency(*shade, false);
    KelRef<FakeControl> control = new FakeControl;
    // This completes the path by which a tag reaches a control: Colour knows the field shade as a
    // dependent, and shade knows the control. Without either link the hook would not be called.
    shade->updateDependency(*control, false);

    // Not on a deck: no question, the control is told the tag went.
    colour->createProjectElement(prototype("Enum Tag"), true);
    ASSERT_EQ(colour->fFields.length(), 3);
    // The name of a new tag is generated, so it is read back and used in the expected strings.
    const std::string added = colour->fFields[2]->elementName().str();
    // The new tag stands at index 2, behind Red and Green, and is reported with action 4; a
    // deleted tag is reported with action 2 and the index it had.
    EXPECT_EQ(gControlCalls, std::vector<std::string>({ "Colour." + added + " 4@2" }));
    gControlCalls.clear();
    colour->deleteMemberElement(colour->getField(KelAtom("Red")));
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_EQ(gControlCalls, std::vector<std::string>({ "Colour.Red 2@0" }));

    // On a deck: the built question; No keeps the tag.
    control->fDeck = true;
    gControlCalls.clear();
    // Two answers are queued, one for each of the next two deletes of Green: No first, which must
    // leave the tag and tell the control nothing, then Yes.
    twScriptMessageBoxAnswers({ IDNO, IDYES });
    colour->deleteMemberElement(colour->getField(KelAtom("Green")));
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Deleting Enumeration Tag");
    EXPECT_EQ(twLastMessageBoxes()[0].text.rfind("You are about to delete 'Green' of the enumeration 'Colour'.", 0), 0u)
        << twLastMessageBoxes()[0].text;
    EXPECT_EQ(names(colour->fFields), "Green " + added);
    EXPECT_TRUE(gControlCalls.empty());
    colour->deleteMemberElement(colour->getField(KelAtom("Green")));
    EXPECT_EQ(names(colour->fFields), added) << "Yes deletes it";
    // Red has gone before, so Green is reported at index 0 and not at its first position 1.
    EXPECT_EQ(gControlCalls, std::vector<std::string>({ "Colour.Green 2@0" }));

    EXPECT_FALSE(holder->processEnumControlConections(shade, 2, 0)) << "a class that is no enumeration";
    KelClassEl::fEnumControlFunc = installed;
}

namespace {

// A dialog that counts the inspectors opened on it.
class CountedDialog : public KelDialogEl {
public:
    void inspect() override { ++fInspected; }
    // Static because the dialog is made inside the hook below; the test counts without needing to
    // hold the instance.
    static int fInspected;
};
int CountedDialog::fInspected = 0;

// Stands in for the connection maker and returns a dialog that counts. It adds the dialog to the
// owner itself, since the maker both creates the element and gives it to the class.
KelRef<KelProjectElement> countedDialog(KelProjectElement&, KelClassEl& owner)
{
    KelRef<KelProjectElement> made = new CountedDialog;
    made->elementName(KelAtom("MFC Dialog"));
    owner.addElement(made, true);
    return made;
}

} // namespace

// A dialog, menu or connection made from a prototype opens its inspector;
// fields and functions do not (their element has none to open).
TEST_F(ClassMembers, AMadeDialogOpensItsInspector)
{
    const auto saved = KelClassEl::fConnectionMakerFunc.get();
    KelClassEl::fConnectionMakerFunc = &countedDialog;
    CountedDialog::fInspected = 0;
    KelRef<KelProjectElement> proto = new KelDialogEl;
    proto->elementName(KelAtom("Dialog"));
    KelRef<KelProjectElement> made = cls("Order")->createProjectElement(proto, true);
    // Put back before the first ASSERT, which leaves the test when it fails and would otherwise
    // leave this function installed for later tests.
    KelClassEl::fConnectionMakerFunc = saved;
    ASSERT_TRUE(made);
    // Exactly one: neither the maker nor addElement() opens an inspector in addition to the one
    // opened for the finished element.
    EXPECT_EQ(CountedDialog::fInspected, 1);
}
