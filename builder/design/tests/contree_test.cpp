// The connection tree over rows of the project window: handles drawn headless
// from the builder's "Handle List" and placeholder bitmaps and compared with
// golden pictures; item paths; the deferred drawing messages and what the
// tree refuses of them; presses on handles; a picked wire end dragged onto
// another member.
#include "design/contree.hpp"
#include "design/trough.hpp"

#include "classes/classel.hpp"
#include "connections/conectel.hpp"
#include "connections/controlel.hpp"
#include "connections/mapping.hpp"
#include "window/projview.hpp"
#include "window/tests/headlesstop.hpp"

#include <kelmessages.hpp>
#include <mapel.hpp>
#include <typeel.hpp>

#include <platform/commctrl.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// It stands outside the unnamed namespace because a declaration inside would name a separate
// function with internal linkage, and the calls below would not link to the real one.
void expectViewsGolden(HWND window, const std::string& name);

namespace {

using Kind = KelProjectElement::ProjectKind;

// A member or class of the tree with a scripted number of connections; it
// records the paths it is asked about.
class Member : public KelProjectElement {
public:
    // The count is only a starting value. Tests change fConnections later, and as nothing tells
    // the tree, they must have the placeholder fitted again themselves.
    Member(const char* name, Kind kind, int connections) : fKind(kind), fConnections(connections)
    {
        setNameAtom(KelAtom(name));
    }
    Kind getKind() override { return fKind; }
    // The connection and the side are ignored, so a Member reports the same count whichever tree
    // asks. A null path is recorded as "(none)" to tell it from an empty one.
    int numConnections(KelObjectPath* path, KelConnectionEl*, bool) override
    {
        fAskedPath = path ? std::string(static_cast<const char*>(path->getInfoString())) : "(none)";
        return fConnections;
    }
    KelRef<KelTypeElement> createTypeElement(KelObjectPath*) override
    {
        // The name goes into fName, the field Judge reads back. The type depends on the kind
        // alone: "KelFunction" for a function, "int" for any other kind.
        auto* element = new KelTypeElement;
        element->fName = KelAtomString(elementName());
        element->fTypeName = KelAtomString(KelAtom(fKind == KelProjectElement::kelFunctionKind ? "KelFunction" : "int"));
        return KelRef<KelTypeElement>(element);
    }

    Kind fKind;
    int fConnections;
    std::string fAskedPath;
};

// A transformer that records what it is asked to validate.
class Judge : public KelMapElement {
public:
    // The arguments are recorded before the scripted answer is returned, so a refused trial can be
    // examined as well. Overriding this overload would hide the base class's others, which is why
    // the using-declaration follows.
    bool validate(KelTypeElement* left, KelTypeElement* right) override
    {
        fTrial = left ? std::string(static_cast<const char*>(KelString(left->fName))) : "(none)";
        fOther = right != nullptr;
        return fAnswer;
    }
    using KelMapElement::validate;
    // Returned by each validation until changed. Switching it to false lets a test repeat the very
    // same drag and see it refused.
    bool fAnswer { true };
    std::string fTrial;
    bool fOther { true };
};

// Fixture for one tree in a headless window. Tests first build rows, then call show(), and only
// then use the helpers that look up items, since these all work on fTree. Connection mode, current
// wire and the like are static members of the program's classes, so the fixture sets and clears
// them around each test.
class ConnectionTree : public ::testing::Test {
public:
    ConnectionTree()
    {
        KelConnectionTree::fConnectionMode = 1;
        // Message boxes are recorded outside the fixture; starting from an empty record lets a
        // test assert that none, or exactly one, appeared.
        twResetMessageBoxes();
    }
    ~ConnectionTree() override
    {
        // The shown views go first, then the statics are cleared. A static left set would outlive
        // this test and hand the next one a tree or wire that no longer belongs to it.
        fHeadless.dropShown();
        KelConnectionTree::fConnectionMode = 0;
        KelTroughControl::fCurrentRightTree = nullptr;
        KelTroughControl::fCurrentConnection = nullptr;
        KelTroughControl::fTree = nullptr;
        KelTroughControl::fCurrentWire = nullptr;
    }

    // Makes one row for the element and hangs it under the parent, or under fRoot when the parent
    // is null. The element is also kept in fElements, so the newest row's element is always the
    // last entry there.
    KelProjViewEl* row(KelProjViewEl* parent, KelProjectElement* element)
    {
        fElements.emplace_back(element);
        auto* made = new KelProjViewEl(KelString(static_cast<const char*>(KelString(element->elementName()))),
                                       element->getKind() == KelProjectElement::kelClassKind ? 0 : 1, element,
                                       nullptr, parent, false);
        KelProjViewEl* holder = parent ? parent : fRoot.operator->();
        // Notes the parent for the later expansion. Only the last entry is compared, so four rows
        // added to Order in succession record it once, while returning to an earlier parent would
        // record it again.
        if (parent && (fParents.empty() || fParents.back() != parent))
            fParents.push_back(parent);
        holder->fChildren.addData(KelData(static_cast<const KelProbeObject*>(made)));
        return made;
    }

    // Order { qty (2), price (0), total() (3), customer: Customer { name (1) } }
    // and Line { count (13) }, every class expanded.
    void buildClasses()
    {
        fOrder = row(nullptr, new Member("Order", KelProjectElement::kelClassKind, 0));
        row(fOrder, new Member("qty", KelProjectElement::kelFieldKind, 2));
        // row() returns the row, not the element, so last() has to be called before the next row
        // is added or it would give the wrong member.
        fQty = last();
        row(fOrder, new Member("price", KelProjectElement::kelFieldKind, 0));
        row(fOrder, new Member("total", KelProjectElement::kelFunctionKind, 3));
        KelProjViewEl* customer = row(fOrder, new Member("customer", KelProjectElement::kelFieldKind, 1));
        KelProjViewEl* customerClass = row(customer, new Member("Customer", KelProjectElement::kelClassKind, 0));
        row(customerClass, new Member("name", KelProjectElement::kelFieldKind, 1));
        fName = last();
        KelProjViewEl* line = row(nullptr, new Member("Line", KelProjectElement::kelClassKind, 0));
        row(line, new Member("count", KelProjectElement::kelFieldKind, 13));
    }
    // The static cast holds only while the newest element is a Member. After a row made from a
    // real class or field element it must not be used.
    Member* last() { return static_cast<Member*>(fElements.back().operator->()); }

    // Popup makes the tree the right one. With showRoot the tree starts at fOrder, which must be
    // set by then; otherwise the rows under fRoot become the top items and fRoot stays hidden.
    KelConnectionTree* show(bool popup, bool showRoot)
    {
        KelTable instance;
        // The tree finds its labels and children by member name, so these two strings have to
        // match the names of the members in the row class.
        instance.set(KelAtom("Label Member"), KelData(KelAtom("fName")));
        instance.set(KelAtom("Child List Member"), KelData(KelAtom("fChildren")));
        instance.set(KelAtom("Lines At Root"), KelData(true));
        instance.set(KelAtom("Show Root"), KelData(showRoot));
        instance.set(KelAtom("Connect Image List"), KelData(KelAtom("Handle List")));
        KelTable local;
        fTree = new KelConnectionTree;
        fTree->fIsPopup = popup;
        fTree->setProperties(instance, local, false);
        fHeadless.show(fTree, kWidth, kHeight);
        KelRef<KelObject> bound(showRoot ? static_cast<KelObject*>(fOrder) : fRoot.operator->());
        fTree->setRoot(bound);
        // The order of fParents puts outer rows before inner ones, because a row is noted when it
        // gets its first child and must itself exist by then: Order, then customer, then Customer.
        for (KelProjViewEl* parent : fParents)
            parent->fChildren.expand(true);
        return fTree;
    }
    HWND window() { return fTree->GetSafeHwnd(); }
    // Searches depth first in display order and returns the first item whose text matches exactly,
    // or null. Case matters: "customer" is the field and "Customer" the class item below it. A
    // null start means the top items, so the recursion passes each child on and goes one level
    // deeper.
    HTREEITEM find(const std::string& text, HTREEITEM from = nullptr)
    {
        HTREEITEM child = from ? fTree->GetChildItem(from) : fTree->GetRootItem();
        for (; child; child = fTree->GetNextSiblingItem(child)) {
            if (std::string(static_cast<const char*>(fTree->GetItemText(child))) == text)
                return child;
            if (HTREEITEM deeper = find(text, child))
                return deeper;
        }
        return nullptr;
    }
    void select(const std::string& text) { fTree->SelectItem(find(text)); }
    void repaint()
    {
        // UpdateWindow paints at once rather than when a message loop next runs. The handles are
        // then drawn by a direct call, so a picture can be compared without dispatching the
        // deferred drawing message. The paint may still leave such a message in the queue.
        InvalidateRect(window(), nullptr, TRUE);
        UpdateWindow(window());
        fTree->drawConnectionHandles();
    }
    // The drawing messages waiting for the tree's window, taken off.
    int pending(UINT message)
    {
        int count = 0;
        MSG msg;
        // The same message as lower and upper bound leaves all others in the queue. The messages
        // are removed without being dispatched, so the tree's fHandlesPosted stays set; a test
        // that expects a new post afterwards has to clear it by hand.
        while (PeekMessage(&msg, window(), message, message, PM_REMOVE))
            ++count;
        return count;
    }
    // Where the item's k-th handle is drawn (the "new" handle of the right
    // tree is its 0th).
    KelPoint handlePoint(const std::string& text, int k)
    {
        RECT r {};
        fTree->GetItemRect(find(text), &r, TRUE);
        // Handles are 15 pixels apart. In the right tree they start inside the placeholder left of
        // the label: with a 60 pixel placeholder and a label at 100, handle 1 is pressed at 100 -
        // 60 + 5 + 15 + 4 = 64. In the left tree they start 5 pixels after the label, so a label
        // ending at 100 has its handle 1 pressed at 124.
        const long x = fTree->fIsPopup ? r.left - fTree->fPlaceholderBitmap.getWidth() + 5 : r.right + 5;
        return KelPoint(x + 15 * k + 4, r.top + (r.bottom - r.top) / 2);
    }
    // A drag within the tree from one item's label to another's.
    void dragWithin(const std::string& fromItem, const std::string& toItem, KelDragDropData& drag)
    {
        RECT from {};
        RECT to {};
        fTree->GetItemRect(find(fromItem), &from, TRUE);
        fTree->GetItemRect(find(toItem), &to, TRUE);
        drag.fSourceView = fTree;
        drag.fDestinationView = fTree;
        // Both points lie two pixels inside the label's corner, so they hit the items themselves
        // and not the handles drawn beside the labels.
        drag.fSourcePoint = KelPoint(from.left + 2, from.top + 2);
        drag.fDestinationPoint = KelPoint(to.left + 2, to.top + 2);
    }
    // Hands a left button press straight to the tree's mouse(), past the message queue. The result
    // tells whether the tree took the press; on false it is left to the tree control.
    bool press(const KelPoint& point)
    {
        KelMouseInfo info;
        info.fPoint = point;
        info.fKind = kelMouseDown;
        info.fButton = kelLeftButton;
        return fTree->mouse(info);
    }

    static constexpr long kWidth = 260;
    static constexpr long kHeight = 170;
    // As the first non-static member it is built before the rows and elements and destroyed after
    // them.
    tabtest::HeadlessTop fHeadless { kWidth, kHeight };
    KelRef<KelProjViewEl> fRoot { new KelProjViewEl };
    std::vector<KelRef<KelProjectElement>> fElements;
    std::vector<KelProjViewEl*> fParents;
    KelProjViewEl* fOrder { nullptr };
    Member* fQty { nullptr };
    Member* fName { nullptr };
    // The tree the helpers work on. A fixture with two trees has to point it at the one meant
    // before calling find(), select(), handlePoint() or press().
    KelConnectionTree* fTree { nullptr };
};

// ==== pictures

TEST_F(ConnectionTree, TheLeftTreeShowsAHandlePerConnectionAndTheNewHandleAfterTheLabel)
{
    buildClasses();
    show(false, false);
    KelTroughControl::fCurrentRightTree = fTree;  // any right tree offers the "new" handle
    // In mode 1 the selection must not narrow the drawing: the first picture keeps the handles of
    // every member although only qty is selected. The second picture, in mode 2, shows the
    // contrast.
    select("qty");
    repaint();
    expectViewsGolden(window(), "contree-left-all");

    // Only the selected member in mode 2.
    KelConnectionTree::fConnectionMode = 2;
    select("total");
    repaint();
    expectViewsGolden(window(), "contree-left-selected");
}

TEST_F(ConnectionTree, TheRightTreeShowsTheNewHandleFirstInItsPlaceholder)
{
    buildClasses();
    show(true, true);
    KelTroughControl::fCurrentRightTree = fTree;
    // The placeholder is sized before it is switched on. It needs one slot for the new handle plus
    // the largest count in the tree, here 1 + 3 for total().
    fTree->setPlaceholder(fTree->computeIndent());
    fTree->setIndentState(true);
    repaint();
    expectViewsGolden(window(), "contree-right");
}

TEST_F(ConnectionTree, ThePlaceholderHasASlotPerConnectionAndNoMoreThanFourteen)
{
    buildClasses();
    show(true, true);
    // Order's members: total() has the most connections, 3 (Customer's name
    // and Line's count are outside Order's tree).
    EXPECT_EQ(fTree->computeIndent(), 4);
    struct Case {
        int count;
        const char* name;
        long width;
    };
    // Each slot is 15 pixels wide, so 4 slots give 60 and 14 give 210. The cases 14 and 15 stand
    // on both sides of the limit, and 400 shows that nothing far beyond it asks for a bitmap by a
    // name that is not there.
    for (const Case& c : { Case { 1, "placehold1", 15 }, Case { 4, "placehold4", 60 }, Case { 14, "placehold14", 210 },
                           Case { 15, "placehold14", 210 }, Case { 400, "placehold14", 210 } }) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(KelConnectionTree::placeholderName(c.count), KelAtom(c.name));
        fTree->setPlaceholder(c.count);
        // The count is kept as asked, not cut to fourteen: after 400 it reads 400 while the bitmap
        // stays 210 pixels wide. Code that needs the real width has to ask the bitmap.
        EXPECT_EQ(fTree->fPlaceholderCount, c.count);
        EXPECT_EQ(fTree->fPlaceholderBitmap.getWidth(), c.width);
        EXPECT_EQ(fTree->fPlaceholderBitmap.getHeight(), 9);
    }
}

TEST_F(ConnectionTree, ARealMemberShowsAHandlePerMapperWithItOnTheTreesSideAtItsPath)
{
    // Invoice { amount, payer: Person { name } }, the elements of the
    // project, connected through mappers of an object connection.
    KelRef<KelClassEl> invoice = new KelClassEl(KelAtom("Invoice"), false);
    KelRef<KelClassEl> person = new KelClassEl(KelAtom("Person"), false);
    auto* amount = new KelFieldEl(KelAtom("int"), KelAtom("amount"), invoice, false);
    auto* payer = new KelFieldEl(KelAtom("Person"), KelAtom("payer"), invoice, false);
    auto* name = new KelFieldEl(KelAtom("KelString"), KelAtom("name"), person, false);
    invoice->fFields.add(amount);
    invoice->fFields.add(payer);
    person->fFields.add(name);
    // show() takes fOrder as its root, so Invoice is put there in place of the scripted Order.
    fOrder = row(nullptr, invoice);
    row(fOrder, amount);
    KelProjViewEl* payerRow = row(fOrder, payer);
    KelProjViewEl* personRow = row(payerRow, person);
    row(personRow, name);

    KelRef<KelObjectConnection> link = new KelObjectConnection(KelAtom("link"), invoice);
    // This is the path of the item shown as Invoice > payer > Person > name, with the class items
    // left out. The second path ends at the same field but by another way, so a mapper on it must
    // not count for the item.
    KelObjectPath viaPayer;
    viaPayer.addPathElement(KelAtom("payer"));
    viaPayer.addPathElement(KelAtom("name"));
    KelObjectPath viaCosigner;
    viaCosigner.addPathElement(KelAtom("cosigner"));
    viaCosigner.addPathElement(KelAtom("name"));
    // The constructor enters each mapper into the connection, so the pointers need not be kept.
    // False as the last argument puts the member on the side the right tree counts.
    for (int i = 0; i < 3; ++i)
        new KelMapperEl(link, amount, nullptr, false);
    new KelMapperEl(link, amount, nullptr, true);  // the other side
    new KelMapperEl(link, name, &viaPayer, false);
    new KelMapperEl(link, name, &viaCosigner, false); // another path
    KelTroughControl::fCurrentConnection = link;

    show(true, true);
    struct Case {
        const char* item;
        int handles;
    };
    // amount has four mappers but one is on the other side, which leaves 3. name has two, of which
    // one follows its path. payer is only a step on the way to name and has none of its own.
    for (const Case& c : { Case { "amount", 3 }, Case { "name", 1 }, Case { "payer", 0 } }) {
        SCOPED_TRACE(c.item);
        HTREEITEM item = find(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(fTree->getProjEl(item)->numConnections(fTree->getItemPath(item), link, true), c.handles);
    }
    KelTroughControl::fCurrentRightTree = fTree;
    fTree->setPlaceholder(fTree->computeIndent());
    EXPECT_EQ(fTree->fPlaceholderCount, 4) << "the new handle and amount's three";
    EXPECT_EQ(fTree->fPlaceholderBitmap.getWidth(), 60);
    // The mappers were given the connection and its elements, so the connection lets go of them
    // while all of these are still alive.
    link->fMembers.removeAll();
}

TEST_F(ConnectionTree, AnExpansionOfTheRightTreeFitsItsPlaceholderToTheMembersNowShown)
{
    buildClasses();
    show(true, true);
    KelTroughControl::fCurrentRightTree = fTree;
    fTree->setPlaceholder(fTree->computeIndent());
    ASSERT_EQ(fTree->fPlaceholderCount, 4);

    // The changed count alone moves nothing: the placeholder stays at four slots until the
    // expansion makes the tree count again and arrive at 9 + 1 = 10.
    fName->fConnections = 9;
    HTREEITEM customer = find("customer");
    // As the parent window hands the control's notification back.
    NMTREEVIEW expanded {};
    expanded.hdr.hwndFrom = window();
    expanded.hdr.code = TVN_ITEMEXPANDED;
    expanded.action = TVE_EXPAND;
    expanded.itemNew.hItem = customer;
    // SendMessage returns only after the tree has handled the notification, so the result can be
    // checked on the next line without running a message loop.
    SendMessage(window(), KEL_REBOUND_NOTIFY, 0, reinterpret_cast<LPARAM>(&expanded));
    EXPECT_EQ(fTree->fPlaceholderCount, 10) << "name, shown again, has the most connections";
    // The mask 0xF000 selects the state image bits of an item, and index 1 shifted into them is
    // 0x1000. The item shown again must carry the placeholder too, or its label would not line up
    // with the others.
    EXPECT_EQ(fTree->GetItemState(find("name"), 0xF000), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
}

TEST_F(ConnectionTree, TheHandleListIsStoredByNameAndAPopupTreeIsTheRightOne)
{
    struct Case {
        const char* given;
        const char* kept;
        bool popup;
    };
    for (const Case& c : { Case { "Handle List", "Handle List", true }, Case { "(None)", nullptr, false } }) {
        SCOPED_TRACE(c.given);
        KelTable instance;
        instance.set(KelAtom("Connect Image List"), KelData(KelAtom(c.given)));
        // Only the first case sets the property, so the second also checks that a tree is not a
        // popup by default.
        if (c.popup)
            instance.set(KelAtom("Is Popup"), KelData(true));
        KelTable local;
        KelRef<KelConnectionTree> tree(new KelConnectionTree);
        tree->setProperties(instance, local, false);
        EXPECT_EQ(static_cast<bool>(tree->fIsPopup), c.popup);
        KelTable& stored = tree->getProperties(false);
        EXPECT_EQ(stored.entryExists(KelAtom("Connect Image List")), c.kept != nullptr) << "a nil list is left out";
        if (c.kept) {
            EXPECT_EQ(KelAtom(stored.get(KelAtom("Connect Image List"))), KelAtom(c.kept));
        }
        // getProperties() returns a reference to a table it allocated, and the caller has to
        // delete it.
        delete &stored;
    }
}

// ==== item paths

TEST_F(ConnectionTree, AnItemPathNamesTheMembersBelowTheClassWithoutClassItems)
{
    buildClasses();
    show(false, false);
    struct Case {
        const char* item;
        const char* path;
    };
    // Members directly below the top class give null rather than a path of one name. For name the
    // way is Order, customer, Customer, name; without the two class items "customer.name" remains.
    // Callers must therefore take null as an ordinary answer.
    for (const Case& c : { Case { "Order", nullptr }, Case { "qty", nullptr }, Case { "customer", nullptr },
                           Case { "Customer", nullptr }, Case { "name", "customer.name" } }) {
        SCOPED_TRACE(c.item);
        KelObjectPath* path = fTree->getItemPath(find(c.item));
        if (!c.path) {
            EXPECT_EQ(path, nullptr);
            continue;
        }
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(path->getInfoString())), c.path);
        EXPECT_EQ(path->getPathType(), KelObjectPath::kelFieldPath);
    }
    EXPECT_EQ(fTree->getItemPath(nullptr), nullptr);
}

// ==== the drawing messages

TEST_F(ConnectionTree, AScrollPostsOneHandleDrawingWhenItEnds)
{
    buildClasses();
    show(false, false);
    pending(KEL_CT_DRAWHANDLES);
    // Showing the tree may have posted a drawing, which pending() took off without dispatching.
    // With the mark still set the tree would post nothing more, and the counts below would be
    // wrong.
    fTree->fHandlesPosted = false;

    SendMessage(window(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(pending(KEL_CT_DRAWHANDLES), 0) << "nothing drawn while the scroll lasts";
    // Both scroll bars end their scroll, yet one message is expected: the first end sets the mark
    // and the second finds it set.
    SendMessage(window(), WM_VSCROLL, SB_ENDSCROLL, 0);
    SendMessage(window(), WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_TRUE(fTree->fHandlesPosted);
    EXPECT_EQ(pending(KEL_CT_DRAWHANDLES), 1) << "never two pending";

    // The posted message clears the mark.
    fTree->fHandlesPosted = false;
    fTree->postDrawHandles();
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, window(), KEL_CT_DRAWHANDLES, KEL_CT_DRAWHANDLES, PM_REMOVE));
    // Dispatching, unlike taking the message off, runs the tree's handler, and that is what clears
    // the mark and allows the next post.
    DispatchMessage(&msg);
    EXPECT_FALSE(fTree->fHandlesPosted);

    // A paint posts a drawing, unless the trough is deleting.
    fTree->fTroughDeleting = true;
    repaint();
    EXPECT_EQ(pending(KEL_CT_DRAWHANDLES), 0);
    fTree->fTroughDeleting = false;
    repaint();
    EXPECT_EQ(pending(KEL_CT_DRAWHANDLES), 1);
}

TEST_F(ConnectionTree, DrawingMessagesAreTakenOnlyFromThisProcessToThisWindow)
{
    buildClasses();
    show(false, false);
    pending(KEL_CT_DRAWHANDLES);

    struct Case {
        const char* what;
        UINT message;
        WPARAM direction;
        bool otherWindow;
        LRESULT taken;
    };
    HWND other = fHeadless.fWindow;
    // The sides run from 0 to 2, so 3 is the first refused. WPARAM is unsigned, which turns -1
    // into the largest value instead of a negative one.
    for (const Case& c : { Case { "handles", KEL_CT_DRAWHANDLES, 0, false, 1 },
                           Case { "handles for another window", KEL_CT_DRAWHANDLES, 0, true, 0 },
                           Case { "wires", KEL_CT_DRAWWIRES, 2, false, 1 },
                           Case { "wires of no side", KEL_CT_DRAWWIRES, 3, false, 0 },
                           Case { "wires of a negative side", KEL_CT_DRAWWIRES, static_cast<WPARAM>(-1), false, 0 },
                           Case { "wires for another window", KEL_CT_DRAWWIRES, 1, true, 0 } }) {
        SCOPED_TRACE(c.what);
        // Set before every case so that both outcomes show: a drawing that is taken clears it, a
        // refused one must leave it set, since the tree's own message would still be waiting.
        fTree->fHandlesPosted = true;
        LRESULT result = -1;
        // handleEvent() returns true for refused messages as well; whether it acted is told by the
        // result alone. Starting that at -1 shows that both 0 and 1 were really written.
        EXPECT_TRUE(fTree->handleEvent(result, c.otherWindow ? other : window(), c.message, c.direction, 0, false));
        EXPECT_EQ(result, c.taken);
        if (c.message == KEL_CT_DRAWHANDLES) {
            EXPECT_EQ(fTree->fHandlesPosted, !c.taken);
        }
    }

    // One that another process posted is not acted on, even when it is
    // handed to the tree's window.
    fTree->fHandlesPosted = true;
    // Read before the fork, so that the child posts to this thread and not to one of its own.
    const DWORD thread = GetCurrentThreadId();
    const pid_t child = fork();
    // The child leaves with _exit, which skips destructors, exit handlers and the rest of the test
    // run it has copied. Its status tells whether the post succeeded.
    if (child == 0)
        _exit(PostThreadMessage(thread, KEL_CT_DRAWHANDLES, 0, 0) ? 0 : 1);
    ASSERT_GT(child, 0);
    int status = 0;
    // Once the child has ended, its message has been sent, and the loop below only has to wait for
    // the arrival.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process could not post";
    MSG foreign {};
    // This window value makes PeekMessage return only messages posted to the thread itself, which
    // belong to no window.
    HWND threadOnly = reinterpret_cast<HWND>(-1);
    // The number of tries is bounded, so a lost message fails the check after the loop, where
    // foreign.message is still zero, instead of hanging the test.
    for (int i = 0; i < 200 && !PeekMessage(&foreign, threadOnly, KEL_CT_DRAWHANDLES, KEL_CT_DRAWHANDLES, PM_REMOVE);
         ++i)
        twWaitMessageFor(10);
    ASSERT_EQ(foreign.message, KEL_CT_DRAWHANDLES);
    ASSERT_NE(twMessageSenderProcess(), GetCurrentProcessId());
    LRESULT result = -1;
    // The tree's own window is passed on purpose. The same call with a message of this process was
    // taken above, so the refusal here comes from the sender alone.
    EXPECT_TRUE(fTree->handleEvent(result, window(), foreign.message, foreign.wParam, foreign.lParam, false));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fTree->fHandlesPosted) << "the foreign message did not pass for ours";
}

TEST_F(ConnectionTree, ATreeWithoutAWindowDrawsAndPostsNothing)
{
    KelRef<KelConnectionTree> unshown(new KelConnectionTree);
    unshown->drawConnectionHandles();
    unshown->postDrawHandles();
    EXPECT_FALSE(unshown->fHandlesPosted);
    // With no members to count, the one slot of the new handle remains.
    EXPECT_EQ(unshown->computeIndent(), 1);
    EXPECT_EQ(unshown->getItemPath(nullptr), nullptr);
}

// ==== presses on handles

TEST_F(ConnectionTree, PressesInTheRightTreeOfAnotherClassShowWhyNothingIsMade)
{
    buildClasses();
    show(true, true);
    KelTroughControl::fCurrentRightTree = fTree;
    // handlePoint() measures back from the label by the width of the placeholder, so this has to
    // be set before any press is aimed.
    fTree->setPlaceholder(fTree->computeIndent());
    fTree->setIndentState(true);

    // The current connection belongs to no class of the left tree.
    KelRef<KelConnectionEl> connection(new KelConnectionEl);
    KelTroughControl::fCurrentConnection = connection;
    struct Case {
        const char* what;
        const char* item;
        int handle;
        const char* title;
    };
    // qty has two connections, so its handles are 0 for the new one and 1 and 2 for the existing
    // ones. Both kinds are refused, each under its own title.
    for (const Case& c : { Case { "the new handle", "qty", 0, "Error creating conection" },
                           Case { "an existing handle", "qty", 2, "Error selecting conection" } }) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        EXPECT_TRUE(press(handlePoint(c.item, c.handle)));
        std::vector<TwMessageBoxRecord> shown = twLastMessageBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, c.title);
        // rfind with position 0 can match only at the very start, so this compares the beginning
        // of the text and leaves the rest open.
        EXPECT_EQ(shown[0].text.rfind("Your current conection group does not belong to your current class.", 0), 0u);
        EXPECT_EQ(fTree->fSelectedWire, -1);
    }
}

TEST_F(ConnectionTree, APressBesideTheHandlesDropsThePickedWire)
{
    buildClasses();
    show(false, false);
    fTree->fSelectedWire = 1;
    RECT r {};
    fTree->GetItemRect(find("qty"), &r, TRUE);
    // Far right of the label, past every handle.
    EXPECT_FALSE(press(KelPoint(kWidth - 5, r.top + 2)) && fTree->fSelectedWire != -1);
    EXPECT_EQ(fTree->fSelectedWire, -1);
    EXPECT_EQ(fTree->fSelectedTransformer, nullptr);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// Two trees side by side as in connection mode: the class tree on the left
// with Order (a class element) and its members, the connection's own tree
// on the right with Customer's; the trough between them is not shown, so
// it draws and clears nothing.
class ConnectionMode : public ConnectionTree {
public:
    ConnectionMode()
    {
        fOrderClass = new KelClassEl(KelAtom("Order"), false);
        fElements.emplace_back(fOrderClass);
        KelProjViewEl* order = new KelProjViewEl(KelString("Order"), 0, fOrderClass, nullptr, nullptr, false);
        fRoot->fChildren.addData(KelData(static_cast<const KelProbeObject*>(order)));
        // Entered by hand because this row was not made by row(). The calls that follow find it as
        // the last parent and do not add it again.
        fParents.push_back(order);
        row(order, new Member("qty", KelProjectElement::kelFieldKind, 0));
        fQty = last();
        row(order, new Member("total", KelProjectElement::kelFunctionKind, 0));
        fTotal = last();
        fCustomer = row(nullptr, new Member("Customer", KelProjectElement::kelClassKind, 0));
        row(fCustomer, new Member("name", KelProjectElement::kelFieldKind, 0));
        fName = last();
        row(fCustomer, new Member("label", KelProjectElement::kelFunctionKind, 0));

        fLeft = mount(false, false, fRoot, KelRect(0, 0, 130, kHeight));
        fRight = mount(true, true, fCustomer, KelRect(130, 0, kWidth, kHeight));
        // Expanded after both trees have their roots, so a single pass serves the rows of both.
        for (KelProjViewEl* parent : fParents)
            parent->fChildren.expand(true);
        // The left tree's current class is worked out from its selection. With Order selected, a
        // connection of fOrderClass belongs to the current class and one of fOther does not.
        fLeft->SelectItem(fLeft->GetRootItem());
        fLeft->findCurrentClass(false);

        fTrough = new KelTroughControl;
        KelConnectionTree::fTrough = fTrough;
        KelTroughControl::fCurrentTrough = fTrough;
        KelTroughControl::fTree = fLeft;
        KelTroughControl::fCurrentRightTree = fRight;
        // Done after the right tree has been made the current one. All members start without
        // connections, so the placeholder is a single slot of 15 pixels for the new handle.
        fRight->setPlaceholder(fRight->computeIndent());
        fRight->setIndentState(true);
    }
    ~ConnectionMode() override
    {
        // This body runs before the base fixture's destructor and before any member goes, so the
        // statics are emptied while the trees, the trough and the connection they name still
        // exist.
        KelTroughControl::fCurrentConnection = nullptr;
        KelTroughControl::fCurrentTransformer = nullptr;
        KelTroughControl::fCurrentWireTransformer = nullptr;
        KelTroughControl::fCurrentWire = nullptr;
        KelTroughControl::fItemList.removeAll();
        KelTroughControl::fCurrentTrough = nullptr;
        KelConnectionTree::fTrough = nullptr;
        fLeft->unmapParent();
        fRight->unmapParent();
        // Index 0 is deleted twice because the right tree moves up once the left one is gone. Each
        // pass releases the removed view when its reference ends.
        for (int i = 0; i < 2; ++i)
            KelRef<KelView> child = fHeadless.fTop->deleteChild(0L);
    }
    // Like show(), but places the tree beside another one under the same top view. It does not set
    // fTree, so a test has to choose the tree before using the helpers. The order of the calls
    // decides the children's indexes, on which the destructor relies.
    KelConnectionTree* mount(bool popup, bool showRoot, KelProjViewEl* root, const KelRect& bounds)
    {
        KelTable instance;
        instance.set(KelAtom("Label Member"), KelData(KelAtom("fName")));
        instance.set(KelAtom("Child List Member"), KelData(KelAtom("fChildren")));
        instance.set(KelAtom("Show Root"), KelData(showRoot));
        instance.set(KelAtom("Connect Image List"), KelData(KelAtom("Handle List")));
        KelTable local;
        auto* tree = new KelConnectionTree;
        tree->fIsPopup = popup;
        tree->setProperties(instance, local, false);
        fHeadless.fTop->insertChild(tree);
        tree->showView();
        tree->mapParent(fHeadless.fTop, nullptr, nullptr);
        tree->setBounds(bounds, true, true, false);
        KelRef<KelObject> bound(root);
        tree->setRoot(bound);
        return tree;
    }
    // Presses the k-th handle of the item in one of the trees.
    bool pressIn(KelConnectionTree* tree, const std::string& text, int k)
    {
        // The choice outlasts the press: later calls of find() or select() work on this tree as
        // well.
        fTree = tree;
        return press(handlePoint(text, k));
    }
    KelMapperEl* mapperAt(long i)
    {
        // Gives null when the entry is something other than a mapper, such as a control. The index
        // has to be within the list.
        return dynamic_cast<KelMapperEl*>(static_cast<KelProjectElement*>(fConnection->fMembers[i]));
    }

    KelClassEl* fOrderClass { nullptr };
    Member* fTotal { nullptr };
    KelProjViewEl* fCustomer { nullptr };
    KelConnectionTree* fLeft { nullptr };
    KelConnectionTree* fRight { nullptr };
    KelRef<KelTroughControl> fTrough;
    KelRef<KelClassEl> fOther { new KelClassEl(KelAtom("Other"), false) };
    KelRef<KelObjectConnection> fConnection;
};

TEST_F(ConnectionMode, NewHandlesMakeWiresOnlyForTheConnectionOfTheLeftTreesClass)
{
    struct Case {
        const char* what;
        bool popup;
        const char* item;
        bool ownClass;
        const char* refusal;
    };
    for (const Case& c : { Case { "right tree, its class", true, "name", true, nullptr },
                           Case { "right tree, another class", true, "name", false, "Error creating conection" },
                           Case { "left tree, its class", false, "qty", true, nullptr },
                           Case { "left tree, another class", false, "qty", false, "Error creating conection" } }) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        fConnection = new KelObjectConnection(KelAtom("link"), c.ownClass ? fOrderClass : fOther.operator->());
        KelTroughControl::fCurrentConnection = fConnection;
        // A new mapper is expected at the end of the list, so the old length is also its index.
        const long before = fConnection->fMembers.length();

        EXPECT_TRUE(pressIn(c.popup ? fRight : fLeft, c.item, 0));
        if (c.refusal) {
            std::vector<TwMessageBoxRecord> shown = twLastMessageBoxes();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].caption, c.refusal);
            EXPECT_EQ(fConnection->fMembers.length(), before) << "nothing made";
            continue;
        }
        EXPECT_TRUE(twLastMessageBoxes().empty());
        ASSERT_EQ(fConnection->fMembers.length(), before + 1) << "a mapper joins the connection";
        KelMapperEl* made = mapperAt(before);
        ASSERT_NE(made, nullptr);
        // A new wire has only one end so far: the mapper gets the member on the side of the
        // pressed tree and keeps null on the other.
        EXPECT_NE(c.popup ? made->rightSide() : made->leftSide(), nullptr) << "the member on the tree's side";
        EXPECT_EQ(c.popup ? made->leftSide() : made->rightSide(), nullptr);
        ASSERT_NE(KelTroughControl::fCurrentTransformer, nullptr);
        EXPECT_EQ(static_cast<KelMapperEl*>(KelTroughControl::fCurrentTransformer->fTransformer), made);
        // The statics would carry this case's descriptor into the next one, where it could pass
        // for a newly made one.
        KelTroughControl::fCurrentTransformer = nullptr;
        KelTroughControl::fItemList.removeAll();
    }
}

TEST_F(ConnectionMode, APressOnAnExistingHandlePicksItsWire)
{
    fConnection = new KelObjectConnection(KelAtom("link"), fOrderClass);
    KelTroughControl::fCurrentConnection = fConnection;
    ASSERT_TRUE(pressIn(fRight, "name", 0));
    ASSERT_EQ(fConnection->fMembers.length(), 1);
    KelTransformerDescriptor* made = KelTroughControl::fCurrentTransformer;
    ASSERT_NE(made, nullptr);
    // The press has made a mapper, but a Member reports only its scripted count, so this is raised
    // by hand. The placeholder then grows from one slot to two, and handlePoint() aims by the new
    // width.
    fName->fConnections = 1;
    fRight->setPlaceholder(fRight->computeIndent());

    // Handle 0 is the new one; 1 the wire just made.
    EXPECT_TRUE(pressIn(fRight, "name", 1));
    // Wires are counted from 0 without the new handle, so handle 1 of the right tree is wire 0.
    EXPECT_EQ(fRight->fSelectedWire, 0);
    EXPECT_EQ(fRight->fSelectedTransformer, made);
    EXPECT_EQ(KelTroughControl::fCurrentWireDirection, kelTroughRight);
    ASSERT_NE(KelTroughControl::fCurrentWire, nullptr);
    EXPECT_EQ(KelTroughControl::fCurrentWire->fElement, static_cast<KelProjectElement*>(fName));

    // A count the connection does not back picks nothing.
    fName->fConnections = 2;
    fRight->setPlaceholder(fRight->computeIndent());
    EXPECT_FALSE(pressIn(fRight, "name", 2));
    EXPECT_EQ(fRight->fSelectedWire, -1);
    EXPECT_EQ(fRight->fSelectedTransformer, nullptr);
}

TEST_F(ConnectionMode, InModeTwoASelectionRebuildsTheTransformersOfTheSelectedMember)
{
    fConnection = new KelObjectConnection(KelAtom("link"), fOrderClass);
    KelTroughControl::fCurrentConnection = fConnection;
    ASSERT_TRUE(pressIn(fLeft, "qty", 0));
    ASSERT_EQ(fConnection->fMembers.length(), 1);
    KelMapperEl* made = mapperAt(0);
    fQty->fConnections = 1;
    // The traces of the press are removed, so the descriptors found below can only have been built
    // by the selection.
    KelTroughControl::fCurrentTransformer = nullptr;
    KelTroughControl::fItemList.removeAll();

    // The trough keeps its own mode in the object and the trees share a static one; both have to
    // be 2 here.
    fTrough->fConnectionMode = 2;
    KelConnectionTree::fConnectionMode = 2;
    fTree = fLeft;
    pending(KEL_CT_DRAWHANDLES);
    fLeft->fHandlesPosted = false;
    struct Case {
        const char* item;
        long transformers;
    };
    // qty comes twice to show that the list is built anew: its count is 1 again and not 2. The
    // class item between them has no connections and empties the list.
    for (const Case& c : { Case { "qty", 1 }, Case { "Order", 0 }, Case { "qty", 1 } }) {
        SCOPED_TRACE(c.item);
        select(c.item);
        ASSERT_EQ(KelTroughControl::fItemList.length(), c.transformers);
        if (!c.transformers)
            continue;
        KelTransformerDescriptor* shown = KelTroughControl::fItemList[0];
        EXPECT_EQ(static_cast<KelMapperEl*>(shown->fTransformer), made);
        ASSERT_EQ(shown->fLeftWires.size(), 1u);
        EXPECT_EQ(shown->fLeftWires[0].fElement, static_cast<KelProjectElement*>(fQty));
    }
    EXPECT_EQ(pending(KEL_CT_DRAWHANDLES), 1) << "one drawing of the handles, however many selections";
    fTrough->fConnectionMode = 0;
}

TEST_F(ConnectionMode, AHandleOfAControlPicksNothing)
{
    fConnection = new KelObjectConnection(KelAtom("link"), fOrderClass);
    KelTroughControl::fCurrentConnection = fConnection;
    KelTable shows;
    shows.set(KelAtom("Field Name"), KelData(KelAtom("qty")));
    KelRef<KelControlEl> control(new KelControlEl(nullptr, shows, fConnection, nullptr, 0));
    fConnection->fMembers.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelControlEl*>(control))));
    fQty->fConnections = 1;
    // A pick is planted so that the press can be seen to drop it. The count of 1 makes handle 0 an
    // existing one, but the connection holds only a control and no mapper behind it.
    fLeft->fSelectedWire = 3;

    EXPECT_FALSE(pressIn(fLeft, "qty", 0)) << "the press goes on to the tree control";
    EXPECT_EQ(fLeft->fSelectedWire, -1);
    EXPECT_EQ(fLeft->fSelectedTransformer, nullptr);
    EXPECT_EQ(KelTroughControl::fCurrentWire, nullptr);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(ConnectionMode, DeleteTakesAPickedWireOnlyInTheTreeOfItsSide)
{
    fConnection = new KelObjectConnection(KelAtom("link"), fOrderClass);
    KelTroughControl::fCurrentConnection = fConnection;
    ASSERT_TRUE(pressIn(fLeft, "qty", 0));
    fQty->fConnections = 1;
    // The same point means something else now. With no connection handle 0 was the new one; with
    // one connection it is that wire, and the new handle has moved to slot 1.
    ASSERT_TRUE(pressIn(fLeft, "qty", 0)) << "the wire just made is picked";
    ASSERT_NE(KelTroughControl::fCurrentWire, nullptr);
    ASSERT_EQ(KelTroughControl::fCurrentWireDirection, kelTroughLeft);

    KelKeyInfo up;
    up.fMessage = WM_KEYUP;
    up.fKey = VK_DELETE;
    struct Case {
        const char* what;
        bool left;
        long mappers;
    };
    // The wrong side comes first, while the wire is still there to be taken. Only then does the
    // left tree delete it, and the mapper count falls from 1 to 0.
    for (const Case& c : { Case { "the right tree", false, 1 }, Case { "the left tree", true, 0 } }) {
        SCOPED_TRACE(c.what);
        KelConnectionTree* tree = c.left ? fLeft : fRight;
        EXPECT_EQ(tree->key(up), c.left);
        EXPECT_EQ(fConnection->fMembers.length(), c.mappers) << "the last wire takes its mapper with it";
    }
    EXPECT_EQ(KelTroughControl::fCurrentWire, nullptr);
}

TEST_F(ConnectionMode, ADroppedWireEndMovesTheMappersSideToTheTarget)
{
    fConnection = new KelObjectConnection(KelAtom("link"), fOrderClass);
    KelTroughControl::fCurrentConnection = fConnection;
    ASSERT_TRUE(pressIn(fLeft, "qty", 0));
    fQty->fConnections = 1;
    ASSERT_TRUE(pressIn(fLeft, "qty", 0));
    ASSERT_EQ(fLeft->fSelectedWire, 0);
    KelMapperEl* mapper = mapperAt(0);

    fTree = fLeft;
    KelDragDropData drag;
    dragWithin("qty", "total", drag);
    EXPECT_TRUE(fLeft->acceptDrop(drag));
    // The mapper itself stays and only its left member changes. The path is null for both members
    // because they lie directly below the class.
    EXPECT_FALSE(mapper->isLeftSide(fQty, nullptr));
    EXPECT_TRUE(mapper->isLeftSide(fTotal, nullptr));
    EXPECT_EQ(fLeft->fSelectedWire, -1) << "the drop ends the pick";
}

// ==== the order of clearings and drawings

// Connection mode with the trough's window up, so that the trees' clearings
// and drawings reach it as messages.
class MessageOrder : public ConnectionMode {
public:
    MessageOrder()
    {
        fConnection = new KelObjectConnection(KelAtom("link"), fOrderClass);
        KelTroughControl::fCurrentConnection = fConnection;
        fTrough->setBoundsValue(KelRect(0, kHeight - 10, 10, kHeight));
        // The trough becomes the third child, after the two trees, and the destructor removes it
        // by that index.
        fHeadless.fTop->insertChild(fTrough.operator->());
        fTrough->mapParent(fHeadless.fTop, nullptr, nullptr);
        fTrough->fConnectionMode = 1;
    }
    ~MessageOrder() override
    {
        // The trough has to be gone before the base destructor runs, as that one deletes the trees
        // by index and counts on them being the first two children.
        fTrough->fConnectionMode = 0;
        fTrough->closeProject();
        fTrough->unmapParent();
        KelRef<KelView> trough = fHeadless.fTop->deleteChild(2L);
    }

    // Everything painted and every posted message handled, as the loop
    // leaves it between two events.
    void settle()
    {
        // Painting posts messages and handling these can cause more, hence several rounds. The
        // messages are dispatched rather than dropped, so the trees' marks for pending drawings
        // are cleared too and the next step can post again.
        for (int round = 0; round < 3; ++round) {
            for (KelConnectionTree* tree : { fLeft, fRight })
                UpdateWindow(tree->GetSafeHwnd());
            MSG msg;
            for (HWND window : { fLeft->GetSafeHwnd(), fRight->GetSafeHwnd(), fTrough->GetSafeHwnd() })
                while (PeekMessage(&msg, window, 0, 0, PM_REMOVE))
                    DispatchMessage(&msg);
        }
    }
    // The handle drawings waiting for the tree; left waiting.
    int handlesPending(KelConnectionTree* tree)
    {
        // All messages are collected before any is posted back; posting inside the first loop
        // would feed it without end. They go back because the tree still has its mark set and
        // expects them to arrive.
        std::vector<MSG> taken;
        MSG msg;
        while (PeekMessage(&msg, tree->GetSafeHwnd(), KEL_CT_DRAWHANDLES, KEL_CT_DRAWHANDLES, PM_REMOVE))
            taken.push_back(msg);
        for (const MSG& again : taken)
            PostMessage(again.hwnd, again.message, again.wParam, again.lParam);
        return static_cast<int>(taken.size());
    }
    // What a step did: the sides whose wires (primed before it) it cleared,
    // the trough's messages in the order posted, each handled, then the
    // handle drawings waiting for each tree.
    std::string log()
    {
        std::string line = "clear:";
        // run() gives both regions a small rectangle before each step, so an empty region means
        // the step cleared that side. fBox only receives the box and is not used.
        const bool left = KelTroughControl::fLeftDamageRegion.getRect(fBox) == KelRegion::kelNullRegion;
        const bool right = KelTroughControl::fRightDamageRegion.getRect(fBox) == KelRegion::kelNullRegion;
        line += left && right ? "both" : left ? "left" : right ? "right" : "none";
        // PeekMessage needs a lower and an upper bound, and sorting the two numbers here avoids
        // relying on which is smaller.
        const UINT low = std::min(KEL_CT_DRAWWIRES, KEL_CT_CLEAREDWIRES);
        const UINT high = std::max(KEL_CT_DRAWWIRES, KEL_CT_CLEAREDWIRES);
        MSG msg;
        // Each message is handled before the next is fetched, so those its handler posts appear in
        // the log too, in their order. The number after "wires" is the side: 0 left, 1 right, 2
        // both.
        while (PeekMessage(&msg, fTrough->GetSafeHwnd(), low, high, PM_REMOVE)) {
            line += msg.message == KEL_CT_CLEAREDWIRES ? " cleared" : " wires" + std::to_string(msg.wParam);
            DispatchMessage(&msg);
        }
        for (KelConnectionTree* tree : { fLeft, fRight })
            if (const int pending = handlesPending(tree))
                line += std::string(tree == fLeft ? " handlesL" : " handlesR") + std::to_string(pending);
        return line;
    }

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* log;
    };
    // The steps build on one another, as selection, mode and collapsed items carry over to the
    // next. A step inserted or moved can therefore change what later ones log.
    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            settle();
            // The regions are primed after settling, since the messages handled there may clear
            // them and the log would then blame the step.
            KelTroughControl::fLeftDamageRegion = KelRegion(KelRect(0, 0, 5, 5));
            KelTroughControl::fRightDamageRegion = KelRegion(KelRect(250, 0, 255, 5));
            step.act();
            EXPECT_EQ(log(), step.log);
        }
    }
    static void scroll(KelConnectionTree* tree, UINT message, int code)
    {
        SendMessage(tree->GetSafeHwnd(), message, static_cast<WPARAM>(code), 0);
    }
    // A key pressed in the tree: its selected item collapses on minus.
    static void key(KelConnectionTree* tree, UINT virtualKey)
    {
        // The tree control applies the key to its selected item, so one with children has to be
        // selected first.
        SendMessage(tree->GetSafeHwnd(), WM_KEYDOWN, virtualKey, 0);
    }
    static void aboutToPlace(KelConnectionTree* tree)
    {
        // Without SWP_NOMOVE this announces a change of position. Only the announcement is sent;
        // the window itself stays where it is.
        WINDOWPOS position { tree->GetSafeHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER };
        SendMessage(tree->GetSafeHwnd(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    }

    KelRect fBox;
};

TEST_F(MessageOrder, TheLeftTreeClearsItsSideWhileItScrollsOrMovesAndDrawsAgainAfter)
{
    fTree = fLeft;
    // Clearing goes with the start of a movement and drawing with its end. The last step also sets
    // fAppActive back to true, which the fixture does not do, so it has to stay last.
    run({
        { "a line scrolled", [&] { scroll(fLeft, WM_VSCROLL, SB_LINEDOWN); }, "clear:left cleared handlesL1" },
        { "a thumb dragged", [&] { scroll(fLeft, WM_HSCROLL, SB_THUMBTRACK); }, "clear:left cleared handlesL1" },
        { "both scrolls end",
          [&] {
              scroll(fLeft, WM_VSCROLL, SB_ENDSCROLL);
              // The second end finds a drawing already pending, hence handlesL1 and not handlesL2.
              scroll(fLeft, WM_HSCROLL, SB_ENDSCROLL);
          },
          "clear:none handlesL1" },
        { "the window about to be placed", [&] { aboutToPlace(fLeft); }, "clear:left cleared handlesL1" },
        { "about to move", [&] { fLeft->aboutToMove(); }, "clear:left cleared handlesL1" },
        { "moved", [&] { fLeft->moved(); }, "clear:none wires0" },
        { "handles drawn twice", [&] {
              fLeft->drawConnectionHandles();
              // The trough's drawing is not doubled either: two drawings of the handles leave a
              // single wires0.
              fLeft->drawConnectionHandles();
          },
          "clear:none wires0" },
        // Every side's wires go, and each side is drawn once.
        { "an item collapsed", [&] { key(fLeft, VK_SUBTRACT); },
          "clear:both cleared wires0 wires1 handlesL1 handlesR1" },
        { "expanded again", [&] { key(fLeft, VK_ADD); }, "clear:both cleared wires0 wires1 handlesL1 handlesR1" },
        // The right tree shows the connection's class, not this one: no wires
        // on its side.
        { "a member of another class selected", [&] { fLeft->SelectItem(find("name")); },
          "clear:both cleared wires0 handlesL1 handlesR1" },
        { "in mode 2, a member selected", [&] {
              KelConnectionTree::fConnectionMode = 2;
              // qty brings the selection back to Order, the connection's class, so the right side
              // is drawn again and wires1 returns.
              fLeft->SelectItem(find("qty"));
          },
          "clear:both cleared wires0 wires1 handlesL1 handlesR1" },
        { "the builder inactive", [&] { KelShell::fAppActive = false; }, "clear:both cleared handlesL1 handlesR1" },
        { "the builder active", [&] { KelShell::fAppActive = true; }, "clear:none wires2" },
    });
}

TEST_F(MessageOrder, TheRightTreeClearsItsSideWhileItScrollsOrMovesAndDrawsAgainAfter)
{
    // The later collapse by key needs a selected item, and the fixture selects one only in the
    // left tree.
    fRight->SelectItem(fRight->GetRootItem());
    run({
        { "a line scrolled", [&] { scroll(fRight, WM_VSCROLL, SB_LINEUP); }, "clear:right cleared handlesR1" },
        { "the scroll ends", [&] { scroll(fRight, WM_VSCROLL, SB_ENDSCROLL); }, "clear:none handlesR1" },
        { "the window about to be placed", [&] { aboutToPlace(fRight); }, "clear:right cleared handlesR1" },
        { "about to move", [&] { fRight->aboutToMove(); }, "clear:right cleared wires1 handlesR1" },
        { "moved", [&] { fRight->moved(); }, "clear:none wires1" },
        { "an item collapsed", [&] { key(fRight, VK_SUBTRACT); },
          "clear:both cleared wires0 wires1 handlesL1 handlesR1" },
    });
}

// ==== keys

TEST_F(ConnectionTree, DeleteIsTheTreesOnlyForAWireOfItsOwnSide)
{
    buildClasses();
    show(false, false);
    KelTroughControl trough;
    KelConnectionTree::fTrough = &trough;
    KelWire wire;
    KelTroughControl::fCurrentWire = &wire;
    // The message is built by hand, as the loop would offer it before dispatch. A result of TRUE
    // means it is swallowed and never reaches the control.
    MSG down { window(), WM_KEYDOWN, VK_DELETE, 0, 0, { 0, 0 } };
    for (KelTroughDirection side : { kelTroughLeft, kelTroughRight }) {
        SCOPED_TRACE(side);
        KelTroughControl::fCurrentWireDirection = side;
        EXPECT_EQ(fTree->PreTranslateMessage(&down) == TRUE, side == kelTroughLeft)
            << "the left tree swallows Delete only for a wire of the left side";
    }
    // The trough is a local object, so the static must not name it once the test body has ended.
    KelConnectionTree::fTrough = nullptr;
}

// ==== dragging a wire end

TEST_F(ConnectionTree, AWireEndLandsOnlyWhereTheTransformerTakesTheTrialSide)
{
    buildClasses();
    show(false, false);
    auto* judge = new Judge;
    KelRef<KelMapperEl> mapper(new KelMapperEl(judge, nullptr, nullptr));
    KelRef<KelTransformerDescriptor> picked(new KelTransformerDescriptor);
    picked->fTransformer = mapper;
    // Sets the pick directly, as a press on the first wire's handle would, so the drag can be
    // tested without a connection or a trough.
    fTree->fSelectedTransformer = picked;
    fTree->fSelectedWire = 0;

    KelDragDropData drag;
    dragWithin("qty", "total", drag);

    EXPECT_TRUE(fTree->isDragSource(drag));
    EXPECT_TRUE(fTree->mightAcceptDrop(drag));
    EXPECT_EQ(judge->fTrial, "total") << "the target's member on the tree's side, as a trial";
    judge->fAnswer = false;
    EXPECT_FALSE(fTree->mightAcceptDrop(drag));

    // Not onto the wire's own item, nor from another view.
    judge->fAnswer = true;
    // With the answer back at true and both points on qty, the refusal comes from the item being
    // the wire's own and not from the transformer.
    drag.fDestinationPoint = drag.fSourcePoint;
    EXPECT_FALSE(fTree->mightAcceptDrop(drag));
    // picked is released at the end of the body, while the tree lives on until the fixture takes
    // it down, so the pick is ended first.
    fTree->fSelectedTransformer = nullptr;
    fTree->fSelectedWire = -1;
}

} // namespace
