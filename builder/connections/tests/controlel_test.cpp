// Control elements: what an entry of a view descriptor reads as, the
// renames, retypes and deletions it carries into the entry's table and
// into the views of an open dialog, and the enumeration edits it follows.
// An open dialog is the design tools' headless shell with one view made
// for each entry from the entry's own table.
#include "connections/controlel.hpp"

#include "connections/tests/connfixtures.hpp"
#include "design/tests/designfixture.hpp"

#include <bbbox.hpp>
#include <box.hpp>
#include <ctabvw.hpp>
#include <deck.hpp>
#include <kelenum.hpp>
#include <strtype.hpp>
#include <valbuttn.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace conntesting;

namespace {

using Keys = std::initializer_list<std::pair<const char*, const char*>>;

// An entry of a view descriptor: its atom keys and, when given, the member
// path under "Path".
KelTable* entry(Keys atoms, std::initializer_list<const char*> path = {})
{
    // The caller owns the result. Tests either pass it to addEntry, whose parent then takes it, or
    // hold it in a unique_ptr.
    auto* table = new KelTable(8);
    for (const auto& [key, value] : atoms)
        table->set(KelAtom(key), KelData(KelAtom(value)));
    if (path.size() > 0) {
        auto* links = new KelTypedSeq(kelAtomType, 4, true);
        for (const char* link : path)
            links->pushValue(KelData(KelAtom(link)));
        table->set(KelAtom("Path"), KelData(links));
    }
    return table;
}

// Creates the sequence when the parent has none, so even a read through here or entryAt leaves an
// empty "View Children" behind. The code that builds views and controls checks the type itself and
// leaves leaf entries unchanged.
KelTypedSeq* children(KelTable& parent)
{
    if (parent.getType(KelAtom("View Children")) != kelSeqType)
        parent.set(KelAtom("View Children"), KelData(new KelTypedSeq(kelTableType, 4, true)));
    return static_cast<KelTypedSeq*>(parent.get(KelAtom("View Children")));
}

// Appends the entry to the parent's "View Children", which takes it.
KelTable* addEntry(KelTable& parent, KelTable* child)
{
    children(parent)->pushValue(KelData(child));
    return child;
}

// The entry stays the parent's; the pointer is good only until that entry is removed. The index
// must lie within the sequence.
KelTable* entryAt(KelTable& parent, long index)
{
    return static_cast<KelTable*>(children(parent)->get(index));
}

std::string atomAt(const KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return "<none>";
    KelAtom value;
    table->get(KelAtom(key)).getAtom(value);
    return text(value);
}

std::string pathOf(const KelTable* table)
{
    if (!table || table->getType(KelAtom("Path")) != kelSeqType)
        return "<none>";
    auto* links = static_cast<KelTypedSeq*>(table->get(KelAtom("Path")));
    std::string all;
    for (long i = 0; i < links->getLength(); ++i) {
        KelAtom link;
        links->get(i).getAtom(link);
        all += (i ? " " : "") + text(link);
    }
    return all;
}

// Gives the same space-separated form as the overload for stored tables, so that a bridge's path
// and an entry's path can be checked against the same kind of text, such as "house city".
std::string pathOf(KelObjectPath* path)
{
    if (!path)
        return "<none>";
    std::string all;
    for (long i = 0; i < path->getLength(); ++i)
        all += (i ? " " : "") + text((*path)[i]);
    return all;
}

// The view connection of the tests' dialogs: one control element per
// entry, depth first, over the live views while the dialog is open.
class TestViewConnection : public KelConnectionEl, public KelControlOwner {
public:
    explicit TestViewConnection(KelClassEl& cls) { setParent(&cls); }
    // The controls point into fLocal, and fLocal, a field of this class, is destroyed before the
    // base's fMembers. They must therefore go here, while the tables still exist.
    ~TestViewConnection() override { dropControls(); }

    // Hands out the very list this class fills, so when a control is deleted through its owner the
    // change shows in fMembers, and the tests can check its length.
    KelArray<KelProjectElement>& controlElements() override { return fMembers; }
    KelShell* controlShell() override { return getOpenShell(); }

    // A null view builds the controls over the descriptor alone, as for a closed dialog. It may be
    // called again: the old controls are withdrawn first, so none is left registered twice.
    void setupControls(KelView* top)
    {
        dropControls();
        // The top has no siblings and index -1. It becomes member 0, so the control of the first
        // entry is control(1).
        add(top, fLocal, nullptr, -1);
        // Registration is a second pass, made once the whole tree of controls is in the list.
        for (long i = 0; i < fMembers.length(); ++i)
            fMembers[i]->computeDependencies(false);
    }
    // The inner cast turns the list's item into a plain pointer for the dynamic_cast, which gives
    // null for a member that is not a control.
    KelControlEl* control(long index) { return dynamic_cast<KelControlEl*>(static_cast<KelProjectElement*>(fMembers[index])); }
    // The first control element of a field name.
    KelControlEl* controlOf(const char* field)
    {
        for (long i = 0; i < fMembers.length(); ++i) {
            if (control(i) && control(i)->getFieldName() == KelAtom(field))
                return control(i);
        }
        return nullptr;
    }

    KelTable fLocal { 8 };

private:
    // Lists the element itself before its children, so a container always precedes what it holds.
    // The siblings and index record where the entry sits in its parent's sequence, which
    // childIndex later reports.
    void add(KelView* view, KelTable& table, KelTypedSeq* siblings, long index)
    {
        fMembers.add(new KelControlEl(view, table, this, siblings, index));
        if (table.getType(KelAtom("View Children")) != kelSeqType)
            return;
        auto* entries = static_cast<KelTypedSeq*>(table.get(KelAtom("View Children")));
        // With the dialog closed the view is null, the cast gives null, and the children get null
        // views as well.
        auto* container = dynamic_cast<KelContainer*>(view);
        const long live = container ? container->numChildren() : 0;
        // An entry and a live child are paired by position. When there is a view, entries past its
        // last child get no control; with five entries and three live children the loop stops at
        // index 3. A closed dialog has no such limit.
        for (long i = 0; i < entries->getLength(); ++i) {
            if (view && i >= live)
                return;
            add(container ? container->childView(i) : nullptr, *static_cast<KelTable*>(entries->get(i)), entries, i);
        }
    }
    // The classes forget the controls that go.
    void dropControls()
    {
        // Passing true withdraws what setupControls registered with false. It has to happen before
        // removeAll, while the elements can still be reached through the list.
        for (long i = 0; i < fMembers.length(); ++i)
            fMembers[i]->computeDependencies(true);
        fMembers.removeAll();
    }
};

// The project's classes, a connection of them whose descriptor the tests
// fill, and the headless shell the connection's dialog opens in.
class ControlDialog : public designtest::DesignDialog {
public:
    ControlDialog()
    {
        // Registered with the project once. Later resets only empty its elements and fill them
        // again, so the project keeps the same adapter throughout.
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        makeClasses();
    }
    void TearDown() override
    {
        // The dialog refers to the shell, so it goes before the base class tears its own part
        // down.
        dropDialog();
        designtest::DesignDialog::TearDown();
    }
    // The classes and the dialog as they were before anything changed.
    void reset()
    {
        // Comes first because the controls are registered with the old classes and must withdraw
        // from them while those still exist.
        dropDialog();
        if (fTop) {
            // An opened dialog leaves the shell in rearrange mode and may leave a selection in
            // fRRInfo, which all containers share. Both are cleared before the top is deleted, so
            // that neither refers to a view that is gone. A null fTop means the last pass never
            // opened.
            fShell->setRearrangeMode(false);
            KelContainer::fRRInfo.noSelection();
            fTop->unmapParent();
            fShell->deleteChild(KelRef<KelView>(fTop));
            fTop = nullptr;
        }
        // The fixture's own references go as well as the list's, and then classes of the same
        // names are made afresh. Pointers to fields taken before a reset are not valid after it.
        fCustomer = nullptr;
        fAddress = nullptr;
        fColour = nullptr;
        fTypes->fElements.removeAll();
        makeClasses();
    }
    void dropDialog()
    {
        if (!fDialog)
            return;
        // getOpenShell returns a reference, so this clears the connection's own pointer before the
        // connection is destroyed.
        fDialog->getOpenShell() = nullptr;
        fDialog.reset();
    }
    void makeClasses()
    {
        // The fields home and work share the type TEAddress, so the paths "home city" and "work
        // city" end at the same field and differ only in their first step.
        fCustomer = cls("TECustomer");
        field(*fCustomer, "KelString", "name");
        field(*fCustomer, "TEAddress", "home");
        field(*fCustomer, "TEAddress", "work");
        field(*fCustomer, "TEColour", "colour");
        fAddress = cls("TEAddress");
        field(*fAddress, "KelString", "city");
        field(*fAddress, "KelString", "street");
        fColour = new KelClassEl(KelAtom("TEColour"), true);
        fTypes->fElements.add(fColour);
        const char* tags[][2] = { { "red", "Red" }, { "green", "Green" }, { "blue", "Blue" }, { "black", "Black" },
                                  { "white", "White" } };
        // Each tag's value equals its place in fFields: red 0, green 1, blue 2, black 3, white 4.
        // The tests rely on this when they remove index 2 to delete blue.
        for (int i = 0; i < 5; ++i) {
            KelTable tag(4);
            tag.set(KelAtom("Name"), KelData(KelAtom(tags[i][0])));
            tag.set(KelAtom("Is Enumeration Tag"), KelData(true));
            tag.set(KelAtom("Value"), KelData(i));
            tag.set(KelAtom("Pretty Name"), KelData(KelString(tags[i][1])));
            fColour->fFields.add(new KelFieldEl(tag, fColour));
        }
        // Made last, because the dialog takes the customer class as its parent.
        fDialog = std::make_unique<TestViewConnection>(*fCustomer);
    }

    KelRef<KelClassEl> cls(const char* name)
    {
        KelRef<KelClassEl> made = new KelClassEl(KelAtom(name), false);
        made->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(made);
        return made;
    }
    // The class's list holds the new field; the returned pointer is for use by the caller, not for
    // deleting.
    static KelFieldEl* field(KelClassEl& owner, const char* type, const char* name)
    {
        auto* made = new KelFieldEl(KelAtom(type), KelAtom(name), &owner, false);
        owner.fFields.add(made);
        return made;
    }

    // The dialog closed: control elements over the descriptor alone.
    void close() { fDialog->setupControls(nullptr); }
    // The dialog open in the shell: a top board, and a view of the given
    // class for each entry, set from the entry's table; containers get
    // their children from the entries.
    void open(std::function<KelView*(KelTable&)> make)
    {
        // The order matters: the views must stand before setupControls, which pairs each entry
        // with the live child at the same place. With no views yet, it would find no children and
        // make a control for the top alone.
        openTop<KelBulletinBoard>();
        build(*fTop, fDialog->fLocal, make);
        rearrange();
        // Set before the controls are made, so that controlShell already answers with the shell
        // while they register.
        fDialog->getOpenShell() = fShell;
        fDialog->setupControls(fTop);
    }
    void build(KelContainer& parent, KelTable& table, const std::function<KelView*(KelTable&)>& make)
    {
        if (table.getType(KelAtom("View Children")) != kelSeqType)
            return;
        auto* entries = static_cast<KelTypedSeq*>(table.get(KelAtom("View Children")));
        const long count = entries->getLength();
        for (long i = 0; i < count; ++i) {
            KelTable& child = *static_cast<KelTable*>(entries->get(i));
            KelView* view = make(child);
            // Turned off before the properties are set, so that the container does not also build
            // children from the entry that the recursive call below walks.
            if (auto* container = dynamic_cast<KelContainer*>(view))
                container->descriptorChildren(false);
            KelTable local(4);
            view->setProperties(child, local, false);
            // Stacks the views 24 apart and 20 high: entry 0 spans 8 to 28, entry 1 spans 32 to
            // 52, so they do not overlap.
            add(&parent, view, KelRect(8, 8 + 24 * i, 120, 28 + 24 * i));
            // A deck makes its cards from its own table.
            if (dynamic_cast<KelDeckChanger*>(view))
                continue;
            if (auto* container = dynamic_cast<KelContainer*>(view)) {
                // The children are the entries' own views, not those a view
                // made for itself (a deck's cards, which it keeps one of).
                const long made = container->numChildren();
                build(*container, child, make);
                // The view's own children stand in front of the added ones, so removing the first
                // child that many times leaves just the entries' views: own, e0, e1 becomes e0,
                // e1. The long literal picks the overload by index over the one that takes a view.
                for (long k = 0; k < made; ++k)
                    container->deleteChild(0L);
            }
        }
    }
    // Ignores the entry, since tests that use it have only field entries and need no containers.
    static KelView* textField(KelTable&) { return new KelStringType; }
    // Renames a member as the project does: its dependents first, then the
    // member itself.
    static void renameMember(KelMemberEl& member, const char* name)
    {
        // The old name is copied before anything changes: dependents compare it with what they
        // have stored, and the member itself is renamed only at the end.
        const KelAtom oldName = member.elementName();
        KelObjectDataArray* dependents = member.getDependencies();
        // A member on which nothing depends may have no list at all, hence the null check. The
        // length is read again at each step.
        for (long i = 0; dependents && i < dependents->length(); ++i) {
            // The reference keeps the dependent alive during its own callback; an empty slot is
            // skipped.
            if (KelRef<KelProjectElement> dependent = KelProjectElement::elementAt(*dependents, i))
                dependent->changeDependencyName(&member, oldName, KelAtom(name));
        }
        member.elementName(KelAtom(name));
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fCustomer;
    KelRef<KelClassEl> fAddress;
    KelRef<KelClassEl> fColour;
    // Declared last, so it would be destroyed before the classes and the project scope; TearDown
    // has normally emptied it by then.
    std::unique_ptr<TestViewConnection> fDialog;
};

// ==== what an entry reads as

TEST_F(ControlDialog, AnEntryReadsAsItsMemberControlAndPath)
{
    // The label is put together as the control name in brackets, then data type and field name; a
    // decoration has neither, which leaves "(Text) " with its trailing space. The class name is
    // that of the class holding the shown field, so the path home, city gives TEAddress, while the
    // full name still starts with the dialog's class.
    struct Case {
        const char* what;
        KelTable* table;
        const char* label;
        const char* className;
        const char* fullName;
        bool noPath;
        bool connectedToName;
        bool embedsDialog;
    } cases[] = {
        { "a field of the class", entry({ { "Field Name", "name" }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }),
          "(Type In)KelString name", "TECustomer", "TECustomer:: - (Type In)", true, true, false },
        { "the end of a path", entry({ { "Field Name", "city" }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }, { "home", "city" }),
          "(Type In)KelString city", "TEAddress", "TECustomer:: - (Type In)", false, false, false },
        { "an embedded dialog", entry({ { "Field Name", "home" }, { "Data Type", "TEAddress" }, { "Interactor Name", "Old" }, { "Editor Name", "KelContainerEditor" } }),
          "(Old)TEAddress home", "TECustomer", "TECustomer:: - (Old)", true, false, true },
        { "a decoration", entry({ { "Interactor Name", "Text" } }), "(Text) ", "TECustomer", "TECustomer:: - (Text)", true, false, false },
    };
    KelFieldEl* name = fCustomer->getField(KelAtom("name"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases hold plain pointers, and each is taken over here, once. It is declared before
        // the control so that it outlives the control that points to it.
        std::unique_ptr<KelTable> table(c.table);
        KelControlEl control(nullptr, *table, fDialog.get(), nullptr, -1);
        EXPECT_EQ(text(control.fName), c.label);
        EXPECT_EQ(text(control.className()), c.className);
        EXPECT_EQ(text(control.getFullyQualifiedName()), c.fullName);
        // The cast picks the overload that compares stored links; a bare nullptr would not say
        // which kind of path is meant.
        EXPECT_EQ(control.pathEqual(static_cast<KelTypedSeq*>(nullptr)), c.noPath);
        EXPECT_EQ(control.isConnectedTo(name, nullptr), c.connectedToName);
        EXPECT_EQ(control.embedsDialog(), c.embedsDialog);
        EXPECT_EQ(control.getKind(), KelProjectElement::kelControlKind);
        EXPECT_EQ(static_cast<int>(control.fType), 7);
    }
    EXPECT_EQ(static_cast<int>(KelControlEl().fType), 8);
}

TEST_F(ControlDialog, APathIsTheOwnersClassThenTheStoredLinks)
{
    std::unique_ptr<KelTable> table(entry({ { "Field Name", "city" }, { "Data Type", "KelString" } }, { "home", "city" }));
    KelControlEl control(nullptr, *table, fDialog.get(), nullptr, -1);
    // The control's own path has the owner's class in front, so the two stored links become three.
    // The comparisons with stored or given paths below leave that first link out.
    EXPECT_EQ(joined(control.getPath()), "TECustomer home city");
    auto* links = static_cast<KelTypedSeq*>(table->get(KelAtom("Path")));
    EXPECT_TRUE(control.pathEqual(links));
    KelObjectPath same = objectPath({ "home", "city" });
    KelObjectPath shorter = objectPath({ "city" });
    // The field alone does not decide: city is connected only along the full path home, city. The
    // last link by itself and no path at all are both refused.
    KelFieldEl* city = fAddress->getField(KelAtom("city"));
    EXPECT_TRUE(control.isConnectedTo(city, &same));
    EXPECT_FALSE(control.isConnectedTo(city, &shorter));
    EXPECT_FALSE(control.isConnectedTo(city, nullptr)) << "a path of three links is no direct connection";
    KelControlEl copy(control);
    EXPECT_TRUE(copy.pathEqual(control.getPath()));
    // Ends at the same field but starts from work, so the comparison must look at every step and
    // not just the last.
    std::unique_ptr<KelTable> other(entry({ { "Field Name", "city" } }, { "work", "city" }));
    KelControlEl elsewhere(nullptr, *other, fDialog.get(), nullptr, -1);
    EXPECT_FALSE(elsewhere.pathEqual(control.getPath()));
}

// ==== renames and retypes

// Each change runs on the closed dialog (the descriptor alone) and on the
// open one (the descriptor and the live view's bridge).
TEST_F(ControlDialog, RenamesAndRetypesReachTheStoredEntryAndTheOpenDialog)
{
    struct Case {
        const char* what;
        // A function rather than a table, because each case runs twice and the dialog's descriptor
        // takes the table each time.
        std::function<KelTable*()> entry;
        // Gets the fixture and looks members up when it runs, since reset has replaced the classes
        // after the cases were written down.
        std::function<void(ControlDialog&)> change;
        // The entry's keys after the change.
        Keys stored;
        const char* path;
        // The live view's bridge after the change: field name, data type,
        // path.
        const char* bridgeField;
        const char* bridgeType;
        const char* bridgePath;
    } cases[] = {
        { "a field renamed",
          [] { return entry({ { "Field Name", "name" }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }); },
          [](ControlDialog& t) { renameMember(*t.fCustomer->getField(KelAtom("name")), "fullName"); },
          { { "Field Name", "fullName" }, { "Data Type", "KelString" } }, "<none>", "fullName", "KelString", "<none>" },
        { "a class used as data and element type renamed",
          [] { return entry({ { "Field Name", "home" }, { "Data Type", "TEAddress" }, { "Element Type", "TEAddress" }, { "Interactor Name", "Type In" } }); },
          [](ControlDialog& t) {
              KelData name(KelString("TEPlace"));
              ASSERT_TRUE(t.fAddress->nameChanged(name));
          },
          { { "Data Type", "TEPlace" }, { "Element Type", "TEPlace" }, { "Field Name", "home" } }, "<none>", "home", "TEPlace", "<none>" },
        { "an array field retyped to a class",
          [] { return entry({ { "Field Name", "work" }, { "Data Type", "TEAddress" }, { "Interactor Name", "Type In" } }); },
          [](ControlDialog& t) {
              // The field is changed first and the control is told afterwards, because
              // changeDependency reads the type from the field. For an array of a class the old
              // data type moves to "Element Type" and the array class takes its place.
              KelFieldEl* work = t.fCustomer->getField(KelAtom("work"));
              work->fieldIsArray(true);
              t.fDialog->controlOf("work")->changeDependency(work);
          },
          { { "Data Type", "KelObjectDataArray" }, { "Element Type", "TEAddress" } }, "<none>", "work", "KelObjectDataArray", "<none>" },
        { "an array field retyped to int",
          [] { return entry({ { "Field Name", "work" }, { "Data Type", "TEAddress" }, { "Interactor Name", "Type In" } }); },
          [](ControlDialog& t) {
              // The kind of element decides the array class: int gives KelBaseArray, where a class
              // such as TEAddress gives KelObjectDataArray.
              KelFieldEl* work = t.fCustomer->getField(KelAtom("work"));
              work->fieldIsArray(true);
              work->fieldTypeName(KelAtom("int"));
              t.fDialog->controlOf("work")->changeDependency(work);
          },
          { { "Data Type", "KelBaseArray" }, { "Element Type", "int" } }, "<none>", "work", "KelBaseArray", "<none>" },
        { "a step of the path renamed",
          [] { return entry({ { "Field Name", "city" }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }, { "home", "city" }); },
          [](ControlDialog& t) { renameMember(*t.fCustomer->getField(KelAtom("home")), "house"); },
          { { "Field Name", "city" } }, "house city", "city", "KelString", "house city" },
        { "the last step of the path renamed",
          [] { return entry({ { "Field Name", "city" }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }, { "home", "city" }); },
          [](ControlDialog& t) { renameMember(*t.fAddress->getField(KelAtom("city")), "town"); },
          { { "Field Name", "town" } }, "home town", "town", "KelString", "home town" },
    };
    for (bool opened : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (opened ? ", open" : ", closed"));
            // The changes rename members and classes themselves, so without fresh ones the next
            // case would not find the name it looks up.
            reset();
            KelTable* stored = addEntry(fDialog->fLocal, c.entry());
            if (opened)
                open(&ControlDialog::textField);
            else
                close();
            c.change(*this);
            for (const auto& [key, value] : c.stored)
                EXPECT_EQ(atomAt(stored, key), value) << key;
            EXPECT_EQ(pathOf(stored), c.path);
            // Member 0 is the top board; the single entry comes next.
            KelControlEl* control = fDialog->control(1);
            ASSERT_NE(control, nullptr);
            // The control works on the stored table itself, not on a copy, and this holds whether
            // or not there is a live view.
            EXPECT_EQ(control->propertyTable(), stored);
            if (!opened) {
                EXPECT_EQ(control->liveView(), nullptr);
                continue;
            }
            // From here on the live side is checked: the bridge keeps its own field name, type and
            // path, so a change has to be written there as well as into the entry.
            KelView* view = fTop->childView(0);
            ASSERT_EQ(control->liveView(), view);
            KelBridge* bridge = view->getBridge();
            ASSERT_NE(bridge, nullptr);
            EXPECT_EQ(text(bridge->getFieldName()), c.bridgeField);
            EXPECT_EQ(text(bridge->getDataType()), c.bridgeType);
            EXPECT_EQ(pathOf(bridge->getPath()), c.bridgePath);
        }
    }
}

TEST_F(ControlDialog, AnEmbeddedDialogRenamedIsStoredWithoutItsPrefix)
{
    auto* descriptor = new KelTable(8);
    descriptor->set(KelAtom("Interactor Name"), KelData(KelAtom("MFC Old")));
    descriptor->set(KelAtom("Parent Descriptor"), KelData(new KelTable(4)));
    descriptor->set(KelAtom("Local Descriptor"), KelData(new KelTable(4)));
    descriptor->set(KelAtom("Shell Descriptor"), KelData(new KelTable(4)));
    KelRef<KelConnectionEl> dialog = new KelConnectionEl(*descriptor, true, false);
    // The control names only the class TEAddress and the dialog "Old". The dialog therefore has to
    // be listed among that class's connections, under its prefixed name, for the two to be
    // matched.
    dialog->setParent(fAddress);
    fAddress->fConnections.add(dialog);
    KelTable* stored = addEntry(fDialog->fLocal,
                                entry({ { "Field Name", "home" }, { "Data Type", "TEAddress" }, { "Interactor Name", "Old" },
                                        { "Editor Name", "KelContainerEditor" } }));
    // Comes after the dialog is in place, because the controls look up what they depend on while
    // they are being set up.
    close();
    KelControlEl* control = fDialog->control(1);
    ASSERT_TRUE(control->embedsDialog());
    EXPECT_GE(KelProjectElement::getElementIndex(*dialog->getDependencies(), control), 0)
        << "the embedded dialog knows the control";
    // The dialog's name keeps its prefix, but the control stores the bare one: "MFC New" arrives
    // in the entry, in getControlName and in the label as "New".
    KelData name(KelAtom("MFC New"));
    ASSERT_TRUE(dialog->nameChanged(name));
    EXPECT_EQ(atomAt(stored, "Interactor Name"), "New");
    EXPECT_EQ(text(control->getControlName()), "New");
    EXPECT_EQ(text(control->fName), "(New)TEAddress home");
}

// The bridge's path may be longer than the stored one: the rename changes
// the links the stored path has and leaves the rest.
TEST_F(ControlDialog, AShorterStoredPathChangesOnlyTheLinksItHas)
{
    KelTable* stored = addEntry(fDialog->fLocal, entry({ { "Field Name", "city" }, { "Data Type", "KelString" },
                                                         { "Interactor Name", "Type In" } },
                                                       { "home", "city" }));
    open(&ControlDialog::textField);
    KelBridge* bridge = fTop->childView(0)->getBridge();
    ASSERT_EQ(pathOf(bridge->getPath()), "home city");
    // Goes to the bridge alone, so the bridge has three links while the stored entry keeps two.
    std::unique_ptr<KelTable> longer(entry({ { "Field Name", "city" } }, { "home", "city", "length" }));
    KelTable local(4);
    bridge->setBridgeProperties(*longer, local, false);
    ASSERT_EQ(pathOf(bridge->getPath()), "home city length");
    // The link home is at place 0 in both paths, so both change there. The third link exists only
    // in the bridge; the stored path must neither grow by it nor be read past its end.
    renameMember(*fCustomer->getField(KelAtom("home")), "house");
    EXPECT_EQ(pathOf(stored), "house city");
    EXPECT_EQ(pathOf(bridge->getPath()), "house city length");
}

// ==== deletions

TEST_F(ControlDialog, DeletingOneControlOfAnOpenDialogRenumbersItsLaterSiblings)
{
    for (const char* name : { "name", "home", "work", "colour" })
        addEntry(fDialog->fLocal, entry({ { "Field Name", name }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }));
    open(&ControlDialog::textField);
    // The top and four fields.
    ASSERT_EQ(fDialog->fMembers.length(), 5);
    // The view of work, remembered by address, to show later that the same view moved from place 2
    // to 1 and was not made anew.
    KelView* third = fTop->childView(2);
    KelControlEl* deleted = fDialog->controlOf("home");
    ASSERT_EQ(deleted->childIndex(), 1);
    // Called on the control directly, so the field stays in its class. Three lists must shrink
    // together: the live children, the stored entries and the control elements. With place 1 gone,
    // work goes from 2 to 1, colour from 3 to 2, and name stays at 0.
    deleted->deleteDependency(fCustomer->getField(KelAtom("home")));
    EXPECT_EQ(fTop->numChildren(), 3);
    EXPECT_EQ(fTop->childView(1), third);
    EXPECT_EQ(children(fDialog->fLocal)->getLength(), 3);
    EXPECT_EQ(fDialog->fMembers.length(), 4);
    EXPECT_EQ(fDialog->controlOf("home"), nullptr);
    EXPECT_EQ(fDialog->controlOf("name")->childIndex(), 0);
    EXPECT_EQ(fDialog->controlOf("work")->childIndex(), 1);
    EXPECT_EQ(fDialog->controlOf("colour")->childIndex(), 2);
    EXPECT_EQ(fDialog->controlOf("work")->liveView(), third);
    EXPECT_EQ(atomAt(entryAt(fDialog->fLocal, 1), "Field Name"), "work");
}

TEST_F(ControlDialog, RemovingAContainerRemovesTheControlsOfAllItsChildren)
{
    KelTable* group = addEntry(fDialog->fLocal, entry({ { "Interactor Name", "Box" } }));
    for (const char* name : { "name", "home", "work", "colour" })
        addEntry(*group, entry({ { "Field Name", name }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }));
    // Shows name a second time, outside the box. Once the box is emptied, controlOf finds this
    // one, at place 1 of the top, where the inner one stood at place 0 of the box.
    addEntry(fDialog->fLocal, entry({ { "Field Name", "name" }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }));
    // The return type is spelled out because the two branches return pointers to different
    // classes, from which none could be deduced.
    open([](KelTable& table) -> KelView* {
        if (atomAt(&table, "Interactor Name") == "Box")
            return new KelBox;
        return new KelStringType;
    });
    auto* box = dynamic_cast<KelContainer*>(fTop->childView(0));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->numChildren(), 4);
    ASSERT_EQ(fDialog->fMembers.length(), 7);
    // The box itself stays, as a view, an entry and a control; what goes is all it holds, in the
    // live views, the stored entries and the control list. Of seven elements three remain.
    fDialog->removeControl(KelRef<KelView>(box));
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(children(*group)->getLength(), 0);
    EXPECT_EQ(fDialog->fMembers.length(), 3) << "the top, the box and the field beside it";
    EXPECT_EQ(fDialog->controlOf("home"), nullptr);
    EXPECT_EQ(fDialog->controlOf("name")->childIndex(), 1);
}

TEST_F(ControlDialog, AFieldDeletedFromTheClassLeavesItsControlDead)
{
    addEntry(fDialog->fLocal, entry({ { "Field Name", "name" }, { "Data Type", "KelString" }, { "Interactor Name", "Type In" } }));
    close();
    KelControlEl* control = fDialog->controlOf("name");
    KelFieldEl* name = fCustomer->getField(KelAtom("name"));
    EXPECT_GE(KelProjectElement::getElementIndex(*name->getDependencies(), control), 0);
    // Asked while the field still exists. The answer is false for the very field the control shows
    // and true for any other field of the class, so deleting home would not cost this control its
    // place.
    EXPECT_FALSE(control->dependencyValid(name, fCustomer, nullptr));
    EXPECT_TRUE(control->dependencyValid(fCustomer->getField(KelAtom("home")), fCustomer, nullptr))
        << "another field of the class";
}

// ==== enumeration edits

// A deck's cards, each named by its "Interactor Name".
std::string cardsOf(KelTable& deck)
{
    std::string all;
    KelTypedSeq* cards = children(deck);
    for (long i = 0; i < cards->getLength(); ++i)
        all += (i ? " " : "") + atomAt(entryAt(deck, i), "Interactor Name");
    return all;
}

// Five cards to match the five tags. Their names are not those of the tags, so that a result shows
// which card went where. The control name chooses between "Deck" and "Java Deck".
KelTable* deckEntry(const char* control, short shown)
{
    KelTable* deck = entry({ { "Field Name", "colour" }, { "Data Type", "TEColour" }, { "Interactor Name", control } });
    for (const char* card : { "c0", "c1", "c2", "c3", "c4" })
        addEntry(*deck, entry({ { "Interactor Name", card } }));
    deck->set(KelAtom("Card Number"), KelData(shown));
    deck->set(KelAtom("Number Of Cards"), KelData(5L));
    return deck;
}

// A missing key reads as -1, which no case expects.
long longAt(KelTable& table, const char* key)
{
    return table.entryExists(KelAtom(key)) ? static_cast<long>(table.get(KelAtom(key))) : -1;
}

std::string stringAt(KelTable& table, const char* key)
{
    return table.entryExists(KelAtom(key)) ? text(KelString(table.get(KelAtom(key)))) : "<none>";
}

TEST_F(ControlDialog, ClosedControlsFollowTheEditsOfTheirEnumeration)
{
    // For a deletion the index is the tag's old place, for an addition its new one, with -1 for
    // the end, and for a move the place it goes to, counted after it has been taken out. Moving 0
    // to 3 takes c0 from the front and puts it after c3. With card 3 shown, deleting 2 or 3 sets
    // the shown number to 0 and deleting 4 keeps it; additions and moves keep the number too.
    struct Case {
        const char* what;
        const char* control;
        KelEnumControlAction action;
        long index;
        long from;
        const char* cards;
        long shown;
        long count;
    } cases[] = {
        { "the card before the one shown deleted", "Deck", kelEnumTagDeleted, 2, 0, "c0 c1 c3 c4", 0, 4 },
        { "a card after the one shown deleted", "Deck", kelEnumTagDeleted, 4, 0, "c0 c1 c2 c3", 3, 4 },
        { "the card shown deleted", "Java Deck", kelEnumTagDeleted, 3, 0, "c0 c1 c2 c4", 0, 4 },
        { "a tag added to a Java deck", "Java Deck", kelEnumTagAdded, -1, 0, "c0 c1 c2 c3 c4 Bulletin Board Box", 3, 6 },
        { "a tag inserted", "Deck", kelEnumTagAdded, 1, 0, "c0 Bulletin Board Box c1 c2 c3 c4", 3, 6 },
        { "a tag moved from 0 to 3", "Deck", kelEnumTagMoved, 3, 0, "c1 c2 c3 c0 c4", 3, 5 },
        { "a tag moved from 4 to 1", "Deck", kelEnumTagMoved, 1, 4, "c0 c4 c1 c2 c3", 3, 5 },
        { "a tag renamed", "Deck", kelEnumTagRenamed, 1, 0, "c0 c1 c2 c3 c4", 3, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<KelTable> deck(deckEntry(c.control, 3));
        KelControlEl control(nullptr, *deck, fDialog.get(), nullptr, -1);
        // The type name must be the entry's "Data Type". The tag name is the same in every case,
        // since for a deck the action and the two places decide the outcome.
        control.updateControlForEnum(KelAtom("TEColour"), KelAtom("blue"), c.action, c.index, c.from);
        EXPECT_EQ(cardsOf(*deck), c.cards);
        EXPECT_EQ(longAt(*deck, "Card Number"), c.shown);
        EXPECT_EQ(longAt(*deck, "Number Of Cards"), c.count);
        if (c.action == kelEnumTagAdded) {
            // A new card is a bulletin board without frame or margin.
            KelTable* card = entryAt(*deck, c.index < 0 ? 5 : c.index);
            EXPECT_EQ(atomAt(card, "Interactor Name"), "Bulletin Board Box");
            EXPECT_TRUE(card->entryExists(KelAtom("Layout Style")));
        }
    }
    // A closed dialog's tab control has no tabs of its own to change.
    std::unique_ptr<KelTable> tabs(entry({ { "Field Name", "colour" }, { "Data Type", "TEColour" },
                                           { "Interactor Name", "Tab Control" } }));
    // The whole table is compared as text, so a change to any key would show, not only one to the
    // keys that a deck uses.
    const std::string before = kelDumpTable(*tabs);
    KelControlEl tabControl(nullptr, *tabs, fDialog.get(), nullptr, -1);
    for (KelEnumControlAction action : { kelEnumTagDeleted, kelEnumTagAdded, kelEnumTagMoved, kelEnumTagRenamed })
        tabControl.updateControlForEnum(KelAtom("TEColour"), KelAtom("blue"), action, 1, 0);
    EXPECT_EQ(kelDumpTable(*tabs), before);
}

TEST_F(ControlDialog, AClosedRadioFollowsTheTagItShows)
{
    // The caption is given apart from the pretty name, because the two are treated differently: a
    // caption equal to the old pretty name follows the tag, as "Blue" becomes "Red", while a
    // caption of its own such as "Pick blue" is kept.
    auto radio = [](const char* tag, const char* pretty, int value, const char* caption) {
        auto* table = entry({ { "Field Name", "colour" }, { "Data Type", "TEColour" }, { "Interactor Name", "Radio" },
                              { "Enum Tag Name", tag }, { "Enum Tag Pretty Name", pretty } });
        table->set(KelAtom("Value"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("TEColour")), value)));
        table->set(KelAtom("Caption"), KelData(KelString(caption)));
        return table;
    };
    struct Case {
        const char* what;
        KelTable* table;
        // Takes the class as an argument because reset makes a new one before each case.
        std::function<void(KelClassEl&)> edit;
        KelEnumControlAction action;
        const char* tagName;
        const char* tag;
        const char* pretty;
        long value;
        const char* caption;
    } cases[] = {
        { "the tag it shows removed", radio("blue", "Blue", 2, "Blue"),
          [](KelClassEl& colour) { colour.fFields.removeAt(2); }, kelEnumTagDeleted, "blue", "red", "Red", 0, "Red" },
        { "the tag it shows removed, its own caption kept", radio("blue", "Blue", 2, "Pick blue"),
          [](KelClassEl& colour) { colour.fFields.removeAt(2); }, kelEnumTagDeleted, "blue", "red", "Red", 0, "Pick blue" },
        { "another tag removed: the value follows its tag", radio("black", "Black", 3, "Black"),
          [](KelClassEl& colour) {
              // With blue gone, black goes from 3 to 2 and white from 4 to 3. The stored value 3
              // would now mean white, so the control has to find its tag by name and take over the
              // new value 2.
              colour.fFields.removeAt(2);
              colour.getField(KelAtom("black"))->setEnumValue(2, false);
              colour.getField(KelAtom("white"))->setEnumValue(3, false);
          },
          kelEnumTagDeleted, "blue", "black", "Black", 2, "Black" },
        { "the tag it shows renamed", radio("blue", "Blue", 2, "Blue"),
          [](KelClassEl& colour) { colour.getField(KelAtom("blue"))->elementName(KelAtom("navy")); },
          kelEnumTagRenamed, "navy", "navy", "Blue", 2, "Blue" },
        { "its tag given a new value", radio("green", "Green", 1, "Green"),
          [](KelClassEl& colour) { colour.getField(KelAtom("green"))->setEnumValue(7, true); }, kelEnumTagValueSet,
          "green", "green", "Green", 7, "Green" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        std::unique_ptr<KelTable> table(c.table);
        // The class is changed before the control hears of it, as the new name, value or first tag
        // is read from the class.
        c.edit(*fColour);
        KelControlEl control(nullptr, *table, fDialog.get(), nullptr, -1);
        // The place passed is 2 in every case, even for green, which stands at 1. For the rename
        // the name passed is already the new one, navy, while the entry still says blue, a name
        // the class no longer has.
        control.updateControlForEnum(KelAtom("TEColour"), KelAtom(c.tagName), c.action, 2, 0);
        EXPECT_EQ(atomAt(table.get(), "Enum Tag Name"), c.tag);
        EXPECT_EQ(atomAt(table.get(), "Enum Tag Pretty Name"), c.pretty);
        // Read as an enumeration and not as a number, so that its type can be checked as well as
        // its value.
        KelEnum value;
        table->get(KelAtom("Value"), value);
        EXPECT_EQ(value.value(), c.value);
        EXPECT_EQ(value.type(), static_cast<_KelAtomRecord*>(KelAtom("TEColour"))) << "the value stays an enumeration's";
        EXPECT_EQ(stringAt(*table, "Caption"), c.caption);
    }
}

// ==== the uses of a class

TEST_F(ControlDialog, AClassCountsItsUsesByValueAndPerConnectionAndSide)
{
    KelObjectConnection connection;
    connection.setLeftType(KelAtom("TECustomer"));
    connection.setRightType(KelAtom("TECustomer"));
    // Only the right side has the type TEAddress; the left one is a KelString. The address class
    // is therefore used once by this connection, and on the right only.
    KelTable mapperTable(4);
    mapperTable.set(KelAtom("Type Name"), KelData(KelAtom("KelMapFieldToField")));
    mapperTable.set(KelAtom("LeftSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldElement" },
                                                                          { "TypeElement Name", "name" },
                                                                          { "TypeElement Type", "KelString" } }))));
    mapperTable.set(KelAtom("RightSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldElement" },
                                                                           { "TypeElement Name", "home" },
                                                                           { "TypeElement Type", "TEAddress" } }))));
    KelRef<KelMapperEl> mapper = new KelMapperEl(mapperTable, &connection, false);
    // Registers the uses with the classes by hand, which setupControls does for the dialog's
    // controls. The counts below come from what has been registered.
    mapper->computeDependencies(false);
    // Beside the mapper: a side of the class by value, one through a
    // declarator, and a control of the dialog whose data type it is.
    KelTable plainSide = sideTable({ { "TypeElement Name", "work" }, { "TypeElement Type", "TEAddress" } });
    KelRef<KelTypeElementEl> byValue = new KelTypeElementEl(plainSide, false, nullptr);
    byValue->computeDependencies(false);
    // The type is TEAddress here too, but the declarator makes this a member reached through
    // another class, and the total of 3 below leaves it out.
    KelTable declaredSide = sideTable({ { "TypeElement Name", "work" }, { "TypeElement Type", "TEAddress" },
                                        { "TypeElement Declarator", "TECustomer" } });
    KelRef<KelTypeElementEl> declared = new KelTypeElementEl(declaredSide, false, nullptr);
    declared->computeDependencies(false);
    addEntry(fDialog->fLocal, entry({ { "Field Name", "home" }, { "Data Type", "TEAddress" }, { "Interactor Name", "Type In" } }));
    close();
    // A dialog without controls, so it has no use to count, although its parent is the very class
    // asked.
    TestViewConnection otherDialog(*fAddress);
    struct Case {
        const char* what;
        KelConnectionEl* connection;
        bool rightSide;
        int count;
    } cases[] = {
        { "no connection", nullptr, true, 0 },
        { "the right side of the object connection", &connection, true, 1 },
        { "the left side of the object connection", &connection, false, 0 },
        { "the dialog holding the control", fDialog.get(), true, 1 },
        { "another dialog", &otherDialog, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fAddress->numConnections(nullptr, c.connection, c.rightSide), c.count);
    }
    EXPECT_EQ(fAddress->numConnections(), 3) << "the mapper's side, the side by value and the control";
    // Being the type of both ends of the connection is not a use: no side of the mapper has
    // TECustomer as its own type.
    EXPECT_EQ(fCustomer->numConnections(nullptr, &connection, true), 0);
    // Withdraws the three registrations before the local elements go. The dialog's control is not
    // among them and leaves the count at 1; it withdraws when the dialog is dropped.
    for (KelProjectElement* element : { static_cast<KelProjectElement*>(mapper), static_cast<KelProjectElement*>(byValue),
                                        static_cast<KelProjectElement*>(declared) })
        element->computeDependencies(true);
    EXPECT_EQ(fAddress->numConnections(), 1) << "the control alone";
}

TEST_F(ControlDialog, AClassShowsItsSubclassesInTheHierarchyAndKeepsMembersInItsConnectionView)
{
    // The view type is one static value shared by all elements, so it is put back after the checks
    // to keep other tests unaffected.
    const int viewType = KelProjectElement::fCurrentViewType;
    KelProjectElement::fCurrentViewType = 0;
    EXPECT_EQ(fCustomer->getView(), nullptr);
    KelProjectElement::fCurrentViewType = 1;
    EXPECT_EQ(fCustomer->getView(), &fCustomer->fSubclasses);
    KelProjectElement::fCurrentViewType = viewType;

    EXPECT_EQ(fCustomer->getKind(), KelProjectElement::kelClassKind);
    EXPECT_EQ(fColour->getKind(), KelProjectElement::kelOtherClassKind);

    KelObjectDataArray* view = fCustomer->getConnectionView();
    ASSERT_NE(view, nullptr);
    KelRef<KelFunctionEl> function = new KelFunctionEl(KelAtom("total"));
    KelRef<KelConnectionEl> dialog = new KelConnectionEl;
    dialog->elementName(KelAtom("MFC Dialog"));
    // Rebuilding drops the dialog and keeps the field, the function and the class in their order.
    // It must also keep the expanded state of entry 1, so both states are tried.
    for (bool expanded : { true, false }) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        // The view belongs to the class and outlasts a pass, so each pass starts by emptying it.
        view->removeAll();
        for (KelProjectElement* element : { static_cast<KelProjectElement*>(fCustomer->getField(KelAtom("name"))),
                                            static_cast<KelProjectElement*>(function),
                                            static_cast<KelProjectElement*>(fAddress),
                                            static_cast<KelProjectElement*>(dialog) })
            view->addData(KelData(static_cast<const KelProbeObject*>(element)));
        view->expand(expanded, 1);
        fCustomer->buildConnectionView();
        ASSERT_EQ(view->length(), 3);
        EXPECT_EQ(KelProjectElement::elementAt(*view, 0), fCustomer->getField(KelAtom("name")));
        EXPECT_EQ(KelProjectElement::elementAt(*view, 1), function);
        EXPECT_EQ(KelProjectElement::elementAt(*view, 2), fAddress);
        EXPECT_EQ(view->isExpanded(1), expanded);
    }
    // Takes the local function out of the class's view before the end of the test.
    view->removeAll();
}

// The open dialog's deck changes its live cards beside the stored ones,
// and its tab control its tabs.
TEST_F(ControlDialog, AnOpenDeckAndTabControlFollowTheEditsOfTheirEnumeration)
{
    struct Case {
        const char* what;
        KelEnumControlAction action;
        long index;
        long from;
        // The live cards by their first places, "+" a new one; the tabs.
        const char* cards;
        const char* tabs;
    } cases[] = {
        { "a tag deleted", kelEnumTagDeleted, 2, 0, "0 1 3 4", "Red Green Black White" },
        { "a tag added", kelEnumTagAdded, 1, 0, "0 + 1 2 3 4", "Red Grey Green Blue Black White" },
        { "a tag moved from 0 to 3", kelEnumTagMoved, 3, 0, "1 2 3 0 4", "Green Blue Black Red White" },
        { "a tag renamed", kelEnumTagRenamed, 1, 0, "0 1 2 3 4", "Red Green Blue Black White" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // The pointer stays good after the call because the descriptor owns the table; it is used
        // at the end to compare the stored cards with the live ones.
        KelTable* deckTable = addEntry(fDialog->fLocal, deckEntry("Deck", 0));
        addEntry(fDialog->fLocal, entry({ { "Field Name", "colour" }, { "Data Type", "TEColour" },
                                          { "Interactor Name", "Tab Control" } }));
        open([](KelTable& table) -> KelView* {
            const std::string control = atomAt(&table, "Interactor Name");
            if (control == "Deck")
                return new KelDeck;
            if (control == "Tab Control")
                return new KelTabCtrl;
            return new KelBBBox;
        });
        auto* deck = dynamic_cast<KelDeck*>(fTop->childView(0));
        auto* tabs = dynamic_cast<KelTabCtrl*>(fTop->childView(1));
        ASSERT_TRUE(deck && tabs);
        ASSERT_EQ(deck->numChildren(), 5);
        // The tabs as the enumeration stood.
        KelTabCtrlItems items;
        // The entry gives the tab control no tabs, so they are set by hand, with the pretty names
        // in the order of the tags.
        for (const char* pretty : { "Red", "Green", "Blue", "Black", "White" }) {
            KelTabCtrlItem item;
            item.fCaption = KelString(pretty);
            items.Add(item);
        }
        tabs->setTabList(items);
        tabs->buildTabs();
        // Remembers each card by address and place. The pointers are only compared later, never
        // followed, since the deck may have deleted one of the cards by then.
        std::vector<KelView*> cards;
        for (long i = 0; i < deck->numChildren(); ++i)
            cards.push_back(deck->childView(i));
        // The enumeration has changed before the controls hear of it.
        if (c.action == kelEnumTagDeleted) {
            fColour->fFields.removeAt(c.index);
        } else if (c.action == kelEnumTagAdded) {
            KelTable tag(4);
            // The new tag's value, 9, has nothing to do with its place: it is inserted at 1, and
            // its caption must appear there, between Red and Green.
            tag.set(KelAtom("Name"), KelData(KelAtom("grey")));
            tag.set(KelAtom("Is Enumeration Tag"), KelData(true));
            tag.set(KelAtom("Value"), KelData(9));
            tag.set(KelAtom("Pretty Name"), KelData(KelString("Grey")));
            KelRef<KelFieldEl> grey = new KelFieldEl(tag, fColour);
            fColour->fFields.insertDataAt(c.index, KelData(static_cast<const KelProbeObject*>(static_cast<KelFieldEl*>(grey))));
        } else if (c.action == kelEnumTagMoved) {
            // The reference keeps the field alive between being taken out of the list and being
            // put back.
            KelRef<KelFieldEl> moved = fColour->fFields[c.from];
            fColour->fFields.removeAt(c.from);
            fColour->fFields.insertDataAt(c.index, KelData(static_cast<const KelProbeObject*>(static_cast<KelFieldEl*>(moved))));
        }
        // Every control is told, the top board included, and each decides whether the enumeration
        // concerns it. The length is read at each step, as an update may change the list. In the
        // rename case the class was left as it was, so the captions are expected unchanged.
        for (long i = 0; i < fDialog->fMembers.length(); ++i)
            fDialog->control(i)->updateControlForEnum(KelAtom("TEColour"), KelAtom("blue"), c.action, c.index, c.from);
        std::string live;
        for (long i = 0; i < deck->numChildren(); ++i) {
            // A card not among the remembered ones is new and shows as "+". Adding at 1 gives "0 +
            // 1 2 3 4", which also proves that the old cards were moved along and not rebuilt.
            auto found = std::find(cards.begin(), cards.end(), deck->childView(i));
            live += (i ? " " : "") + (found == cards.end() ? std::string("+") : std::to_string(found - cards.begin()));
        }
        EXPECT_EQ(live, c.cards);
        EXPECT_EQ(children(*deckTable)->getLength(), deck->numChildren()) << "the stored cards follow too";
        EXPECT_EQ(longAt(*deckTable, "Number Of Cards"), 5) << "an open deck counts its cards itself";
        std::string captions;
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            char caption[32] = {};
            TCITEM item {};
            // The mask asks for the text alone, and the control copies it into the buffer given,
            // which holds 32 characters with the closing zero.
            item.mask = TCIF_TEXT;
            item.pszText = caption;
            item.cchTextMax = sizeof caption;
            tabs->GetItem(i, &item);
            captions += (i ? " " : "") + std::string(caption);
        }
        EXPECT_EQ(captions, c.tabs);
    }
}

// An open radio is set from its own view's properties: the tag it shows
// goes to the first tag, the tag it does not show keeps it.
TEST_F(ControlDialog, AnOpenRadioFollowsTheTagItShows)
{
    // Blue is the tag that gets deleted, black one that stays. The entries store no pretty name,
    // so the ones expected come from the class's tags.
    struct Case {
        const char* shown;
        int value;
        const char* tag;
        const char* pretty;
    } cases[] = {
        { "blue", 2, "red", "Red" },
        { "black", 3, "black", "Black" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        reset();
        KelTable* stored = addEntry(fDialog->fLocal, entry({ { "Field Name", "colour" }, { "Data Type", "TEColour" },
                                                             { "Interactor Name", "Radio" }, { "Enum Tag Name", c.shown } }));
        stored->set(KelAtom("Value"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("TEColour")), c.value)));
        open([](KelTable&) -> KelView* { return new KelValueButton; });
        auto* radio = dynamic_cast<KelValueButton*>(fTop->childView(0));
        ASSERT_NE(radio, nullptr);
        // Confirms that the view took its tag from the entry when the dialog was opened; otherwise
        // the checks after the edit would prove little.
        ASSERT_EQ(text(radio->fEnumTagName), c.shown);
        // Takes out blue but leaves the other values as they are, so black is still 3 and the
        // radio showing it has nothing to change.
        fColour->fFields.removeAt(2);
        fDialog->control(1)->updateControlForEnum(KelAtom("TEColour"), KelAtom("blue"), kelEnumTagDeleted, 2, 0);
        EXPECT_EQ(text(radio->fEnumTagName), c.tag);
        EXPECT_EQ(text(radio->fEnumTagPrettyName), c.pretty);
    }
}

} // namespace
