// The project element base: its clients' notices, the child arrays, the
// dependency protocol as one recorded sequence on a target with two
// dependents and an adapter's record, the delete question, and the meta
// file's name.
#include "tests/fixtures/projfixtures.hpp"
#include "connections/dialogel.hpp"

#include <framewk.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

using Log = std::vector<std::string>;

class ProjectElement : public ::testing::Test {
protected:
    // The log, the recorded message boxes and the needs-saving flag are global, so each test
    // starts by clearing whatever an earlier one left in them.
    ProjectElement()
    {
        log().clear();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }
    ~ProjectElement() override
    {
        // Scripted answers and a set flag would otherwise carry over into tests that use another
        // fixture.
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }
};

} // namespace

TEST_F(ProjectElement, ClientsHearEachNoticeLastRegisteredFirst)
{
    KelRef<Target> element = named<Target>("Order");
    Client first("first"), second("second");
    element->addClient(&first);
    element->addClientIfNew(&second);
    // first is already registered, so this adds nothing; a second entry would show up as doubled
    // "first" lines in the log. Removing a null client on the next line must have no effect
    // either.
    element->addClientIfNew(&first);
    element->removeClient(nullptr);
    log().clear();

    element->elementName(KelAtom("Customer"));
    // A plain assignment to the member is enough to send the type notice; no separate call is
    // needed.
    element->fType = 6;
    element->isReadOnly(true);
    element->elementChanged();
    EXPECT_EQ(log(), (Log { "second name", "first name", "second type", "first type", "second enable",
                            "first enable", "second element", "first element" }));
    EXPECT_EQ(KelString(element->fName), KelString("Customer")) << "the label follows the name";

    log().clear();
    // Name and label are tied in one direction only: setting the name also sets the label, while
    // setting the label leaves the name. Clients receive the same "name" notice in both cases.
    element->fName = KelString("Label only");
    EXPECT_EQ(element->elementName(), KelAtom("Customer")) << "a label leaves the name";
    EXPECT_EQ(log(), (Log { "second name", "first name" }));
    // The clients are locals declared after the element and die before it, so they are taken off
    // its list first.
    element->removeClient(&first);
    element->removeClient(&second);
}

// A client taken out while the others are told is not told after that, and
// no other client is skipped.
TEST_F(ProjectElement, AClientTakenOutDuringANoticeIsNotToldAndSkipsNoOther)
{
    struct Case {
        const char* remover;
        const char* removed;
        Log heard;
    };
    // The clients register as a, b, c and are told in the order c, b, a. A removal therefore
    // silences only a client whose turn is still to come: c removing b leaves c and a, while c
    // removing itself has already been told and the other two still follow.
    const Case cases[] = {
        { "c", "c", { "c name", "b name", "a name" } },
        { "c", "b", { "c name", "a name" } },
        { "b", "a", { "c name", "b name" } },
        { "c", "a", { "c name", "b name" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remover) + " removes " + c.removed);
        KelRef<Target> element = named<Target>("Order");
        Client a("a"), b("b"), cc("c");
        Client* clients[] = { &a, &b, &cc };
        for (Client* client : clients) {
            client->fWatched = element;
            element->addClient(client);
        }
        // Picks by the first letter; any name that begins with neither a nor b means the third
        // client.
        auto find = [&](const char* name) { return name[0] == 'a' ? &a : name[0] == 'b' ? &b : &cc; };
        find(c.remover)->fRemoveOnNotice = find(c.removed);
        log().clear();
        element->fName = KelString("renamed");
        EXPECT_EQ(log(), c.heard);
        // Takes off all three, including the one removed during the notice, so removing a client
        // that is no longer registered has to be harmless.
        for (Client* client : clients)
            element->removeClient(client);
    }
}

TEST_F(ProjectElement, ChildArraysAnnounceTheChildConcerned)
{
    KelRef<Target> parent = named<Target>("Parent");
    KelRef<Target> one = named<Target>("One");
    KelRef<Target> two = named<Target>("Two");
    KelRef<Target> three = named<Target>("Three");
    Client client("client");
    parent->addClient(&client);
    KelObjectDataArray children;

    // Position -1 appends and 0 inserts at the front, so the list becomes Three, One, Two.
    // Removing One and then index 0 leaves Two alone.
    parent->addElement(children, one, -1);
    parent->addElement(children, two, -1);
    parent->addElement(children, three, 0);
    parent->setElement(children, two);
    // The long literals match the overload that takes an index. Index -1 is refused and sends no
    // notice.
    EXPECT_FALSE(parent->removeElement(children, -1L, true));
    EXPECT_TRUE(parent->removeElement(children, one, true));
    // With false as the last argument the child goes without a notice, which is why the log ends
    // with One and never mentions Three's removal.
    EXPECT_TRUE(parent->removeElement(children, 0L, false));
    EXPECT_EQ(log(), (Log { "client child 0 One", "client child 0 Two", "client child 0 Three", "client child 2 Two",
                            "client child 1 One" }));
    ASSERT_EQ(children.length(), 1);
    EXPECT_EQ(KelProjectElement::elementAt(children, 0), static_cast<KelProjectElement*>(two));
    KelProbeObject* after = children.fActiveElement;
    EXPECT_EQ(after, nullptr) << "the active element is nil again after the notice";
    parent->removeClient(&client);
}

// Record, compute the dead list, resolve, repair: one target, a dependent
// that survives the change, one that does not, and a record an adapter left.
TEST_F(ProjectElement, TheDependencyProtocolRunsInItsOrder)
{
    KelRef<Target> target = named<Target>("Target");
    KelRef<Dependent> survivor = named<Dependent>("Survivor");
    KelRef<Dependent> victim = named<Dependent>("Victim");
    KelRef<RecordingAdapter> adapter = named<RecordingAdapter>("Adapter");
    KelRef<Dependent> watched = named<Dependent>("Watched");
    // Decides the answer to the validity question; Victim and Watched are left as they are and
    // count as invalid.
    survivor->fValid = true;

    // False as the last argument records a dependent and true takes it out again. The repeated
    // calls below must not add a second entry, and a record without a target is not made.
    target->updateDependency(*survivor, false);
    target->updateDependency(*victim, false);
    target->updateDependency(*victim, false);
    adapter->addDependency(watched, target, false);
    adapter->addDependency(watched, target, false);
    adapter->addDependency(watched, nullptr, false);
    ASSERT_EQ(target->fDependents.length(), 3) << "a dependent and a record are each listed once";
    auto* record = dynamic_cast<KelDependencyEl*>(KelProjectElement::elementAt(target->fDependents, 2));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getProjEl(), static_cast<KelProjectElement*>(watched));
    EXPECT_EQ(KelString(record->fName), KelString("Watched")) << "a record shows its dependent's label";

    // Asks every dependent in list order and collects those that would not survive: Survivor stays
    // out, so Victim and the adapter's record are left.
    target->computeDeadList(nullptr, nullptr);
    ASSERT_EQ(target->fDead.length(), 2);
    EXPECT_EQ(KelProjectElement::elementAt(target->fDead, 0), static_cast<KelProjectElement*>(victim));
    EXPECT_EQ(KelProjectElement::elementAt(target->fDead, 1), static_cast<KelProjectElement*>(record));

    target->changeDependencies(nullptr, true);
    // The three questions come from computeDeadList. The change then goes through the dead list
    // from its end, deleting Watched and then Victim, and after that through all dependents from
    // their end, which puts Survivor last. The target's own computeDependencies(true) closes the
    // sequence.
    EXPECT_EQ(log(), (Log { "valid? Survivor on Target", "valid? Victim on Target", "adapter valid? Watched on Target",
                            "adapter delete Watched of Target", "delete Victim of Target",
                            "adapter change Watched of Target", "change Victim of Target",
                            "change Survivor of Target", "compute Target true" }));
    EXPECT_EQ(target->fDead.length(), 0);

    // The record is found again from the same pair of dependent and target, so the adapter need
    // not have kept it.
    adapter->addDependency(watched, target, true);
    target->updateDependency(*victim, true);
    ASSERT_EQ(target->fDependents.length(), 1);
    EXPECT_EQ(KelProjectElement::elementAt(target->fDependents, 0), static_cast<KelProjectElement*>(survivor));
}

// With nothing dead, an interactive delete asks; the platform word of a
// dialog's name is bracketed.
TEST_F(ProjectElement, AnEmptyDeadListAsksVerifyDelete)
{
    struct Case {
        const char* name;
        bool dialog;
        int answer;
        const char* shown;
        bool confirmed;
    };
    // Brackets need both a dialog element and a platform word that stands apart: "MFCDialog1" has
    // no space, and the last row is no dialog, so both names are shown unchanged.
    const Case cases[] = {
        { "MFC Dialog1", true, IDYES, "(MFC) Dialog1", true },
        { "Java Frame1", true, IDNO, "(Java) Frame1", false },
        { "MFCDialog1", true, IDYES, "MFCDialog1", true },
        { "MFC Dialog1", false, IDYES, "MFC Dialog1", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twResetMessageBoxes();
        // Reset in each row, since the Yes of the first would otherwise still be set when the No
        // of the second is checked.
        KelFramework::fFileNeedsSaving = false;
        KelRef<KelProjectElement> element;
        if (c.dialog)
            element = new KelDialogEl;
        else
            element = new Target;
        element->elementName(KelAtom(c.name));
        KelObjectDataArray dead;
        // Must come before resolveDependencies, which opens the box and takes its answer from this
        // script.
        twScriptMessageBoxAnswers({ c.answer });
        auto* target = dynamic_cast<Target*>(static_cast<KelProjectElement*>(element));
        const bool confirmed = target ? target->resolveDependencies(nullptr, nullptr, true)
                                      : element->resolveDependencies(nullptr, nullptr, true);
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(static_cast<bool>(KelFramework::fFileNeedsSaving), c.confirmed);
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, std::string("Are you sure you want to delete ") + c.shown + "?");
        EXPECT_EQ(boxes[0].caption, "Verify Delete");
        // The low four bits of a message box style select the buttons, so the mask drops the icon
        // and other flags; 4 is MB_YESNO.
        EXPECT_EQ(boxes[0].style & 0xfu, 4u) << "Yes and No";
    }
}

TEST_F(ProjectElement, ADeleteThatAsksNobodyGoesAheadOrIsRefused)
{
    KelRef<Target> target = named<Target>("Target");
    EXPECT_TRUE(target->resolveDependencies(nullptr, nullptr, false));
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "not interactive: nothing asked";
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));

    // Dependents that the change would invalidate are shown by the
    // dependency tool; without it nobody can confirm, and nothing goes.
    KelFramework::fFileNeedsSaving = false;
    KelRef<Dependent> victim = named<Dependent>("Victim");
    target->updateDependency(*victim, false);
    // Fills the dead list that resolveDependencies goes by. Without this step the list would be
    // empty, and the interactive call would ask the Verify Delete question instead.
    target->computeDeadList(nullptr, nullptr);
    EXPECT_FALSE(target->resolveDependencies(nullptr, nullptr, true));
    EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(ProjectElement, MetaFileNamesHoldNoCharacterAFileNameRefuses)
{
    struct Case {
        const char* name;
        const char* file;
    };
    // Each refused character becomes one underscore, so the length of the name is kept: the quote,
    // the two angle brackets and the bar at the end of the second-last long name give four. Dots
    // stay, and with its slashes replaced "../../etc/passwd" is a single file name under meta.
    const Case cases[] = {
        { "Customer", "meta/Customer.meta" },
        { "a/b\\c:d", "meta/a_b_c_d.meta" },
        { "x*y?z\"<>|", "meta/x_y_z____.meta" },
        { "../../etc/passwd", "meta/.._.._etc_passwd.meta" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<Target> element = named<Target>(c.name);
        std::string path = static_cast<const char*>(element->getMetaFilePath());
        // Evens out the separator, so the expected paths hold with either kind of slash. A
        // backslash left over from the name itself would turn into a slash here and still fail the
        // comparison.
        for (char& ch : path)
            if (ch == '\\')
                ch = '/';
        EXPECT_EQ(path, c.file);
    }
}
