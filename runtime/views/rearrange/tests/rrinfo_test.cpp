// The rearrangement record: its announcements and their suspension, what
// it forgets of views that go, and the control candidate's drop rules.
#include "rearrange/tests/rrfixture.hpp"

#include <keldebug.hpp>
#include <objpath.hpp>
#include <seq.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rrtest::RRDialog;
using Lines = std::vector<std::string>;

// The report hook is a plain function without state, so it finds the running test's list here.
// Null means that reports are ignored.
std::vector<std::string>* gReports = nullptr;

void recordReport(const char*, int, const char*, const char* detail)
{
    // A report may come without detail. It is kept as an empty string, because a std::string
    // cannot be built from a null pointer.
    if (gReports)
        gReports->push_back(detail ? detail : "");
}

TEST_F(RRDialog, AResumeWithoutASuspensionIsRefusedSoAnnouncementsGoOn)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    std::vector<std::string> reports;
    gReports = &reports;
    kel::debug::setReportHook(recordReport);
    // The failed flag is global and the resume below trips an assertion on purpose. The old value
    // is put back afterwards, so that neither hides an earlier failure nor leaves a new one
    // behind.
    const bool failedBefore = kel::debug::assertionFailed();
    // True suspends and false resumes. The fixture set the count to 0, so this resume has no
    // partner.
    info.notify(false);
    kel::debug::setReportHook(nullptr);
    kel::debug::setAssertionFailed(failedBefore);
    gReports = nullptr;
    EXPECT_EQ(info.getCompressCount(), 0) << "the count never goes below 0";
    EXPECT_TRUE(info.canNotify());
#ifdef KEL_DEBUG
    EXPECT_EQ(reports, (std::vector<std::string> { "RR Compress out of sync" }));
#endif
    // Announcing a view does not put it in the container's selected set, which is why the log
    // shows empty brackets.
    info.selectAdded(fA, KelRRInfo::kelRRSelectChild);
    EXPECT_EQ(fLog.take(), (Lines { "added a []" })) << "a later announcement still goes out";
    // A balanced pair suspends exactly as long as it lasts, nested or not.
    info.notify(true);
    // The count goes 1, 2, then 1 after the first resume, so the removal of b falls in a suspended
    // stretch. Only the second resume brings it back to 0.
    info.notify(true);
    info.notify(false);
    info.selectRemoved(fB, KelRRInfo::kelRRSelectChild);
    EXPECT_EQ(info.getReason(), KelRRInfo::kelRRSelectAdded) << "suspended: not even the reason changes";
    EXPECT_EQ(info.getSelectedView(), fA);
    info.notify(false);
    info.selectRemoved(fB, KelRRInfo::kelRRSelectChild);
    // A single line shows that the announcement made while suspended was dropped and not kept for
    // later.
    EXPECT_EQ(fLog.take(), (Lines { "removed b []" }));
}

TEST_F(RRDialog, SelectingAViewAloneEmptiesTheContainerQuietlyThenAnnouncesOnce)
{
    fShell->rrAddSelectedView(fA, false);
    fShell->rrAddSelectedView(fB, false);
    KelRRInfo& info = KelContainer::fRRInfo;
    info.selectedSetChanged(fShell, false);
    EXPECT_EQ(info.getContainer(), fShell);
    EXPECT_EQ(info.getEmbeddedDialog(), fTop);
    EXPECT_EQ(info.getDialogFrame(), fShell);
    fLog.take();
    // The listener reads the set while the signal is being sent, so the empty brackets prove that
    // a and b had already left it. They get no removal lines of their own.
    info.selectChanged(fC, KelRRInfo::kelRRSelectAlone);
    EXPECT_EQ(fLog.take(), (Lines { "changed c []" }));
    EXPECT_EQ(fShell->getNumSelect(), 0);
    EXPECT_EQ(info.getSelectedViewKind(), KelRRInfo::kelRRSelectAlone);
    info.noSelection();
    EXPECT_EQ(info.getContainer(), nullptr);
    EXPECT_EQ(info.getSelectedViewKind(), KelRRInfo::kelRRSelectNone);
}

TEST_F(RRDialog, TheRecordNeverNamesAViewThatWent)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    auto* box = new rrtest::FreeBox("gone box");
    auto* leaf = new rrtest::Leaf("gone leaf");
    // With these references the test decides when each view dies: the leaf after its box has let
    // go of it and its own count is dropped, the box later still.
    box->incrementRefCount();
    leaf->incrementRefCount();
    box->insertChild(KelRef<KelView>(leaf));
    info.selectedSetChanged(box, false);
    // Comes after selectedSetChanged, which can set the embedded dialog itself and would then
    // replace the leaf.
    info.setEmbeddedDialog(leaf);
    info.selectAdded(leaf, KelRRInfo::kelRRSelectChild);
    info.fCreateContainer = box;
    // Without this the null checks below would also pass if the leaf had never been recorded.
    ASSERT_EQ(info.getSelectedView(), leaf);
    box->deleteChild(0L);
    leaf->decrementRefCount();
    EXPECT_EQ(info.getSelectedView(), nullptr);
    EXPECT_EQ(info.getEmbeddedDialog(), nullptr);
    // The box is named twice, as container and as the place of creation, and both must be cleared
    // when it goes.
    box->decrementRefCount();
    EXPECT_EQ(info.getContainer(), nullptr);
    EXPECT_EQ(info.fCreateContainer, nullptr);
}

// The dialog's class for the drop rules: "RRSample" derives from nothing
// known here, so only names decide; the views library's own classes give
// a hierarchy (KelEmptyView is a KelDecoration is a KelView).
TEST_F(RRDialog, ACandidateDropsWhereItsMemberBelongsAndShortensThePathToThatClass)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    struct Case {
        const char* name;
        const char* member;
        std::vector<const char*> classes;
        const char* thisClass;
        long pathLength;
        bool expected;
        long pathAfter;
    };
    // The position of the matching class gives the number of components cut, up to what the path
    // holds: a match in second place turns 3 into 2, one in third place turns 1 into 0. When the
    // last class is the dialog's own, the whole path goes, so 2 becomes 0 and not 1. A refused
    // drop leaves the path as it was.
    const std::vector<Case> cases = {
        { "no member drops anywhere", nullptr, { "KelView" }, nullptr, 3, true, 3 },
        { "no classes drop anywhere", "field", {}, nullptr, 3, true, 3 },
        { "this: the dialog's own class", "this", { "KelView" }, "KelEmptyView", 3, true, 3 },
        { "this: another class", "this", { "KelView" }, "KelView", 3, false, 3 },
        { "the last class is the dialog's: the path empties", "field", { "KelCombobox", "KelEmptyView" }, nullptr, 2,
          true, 0 },
        { "a class the dialog derives from, first", "field", { "KelDecoration", "KelCombobox" }, nullptr, 2, true, 2 },
        { "matched second: one component goes", "field", { "KelCombobox", "KelDecoration", "KelStyle" }, nullptr, 3,
          true, 2 },
        { "never more components than the path holds", "field", { "KelCombobox", "KelContainer", "KelView" },
          nullptr, 1, true, 0 },
        { "no class matches", "field", { "KelCombobox", "KelContainer" }, nullptr, 2, false, 2 },
    };
    // The name set on the shell decides the match, although the drop itself is tried on the inner
    // box two levels below.
    fShell->setClassNameEdited(KelAtom("KelEmptyView"));
    for (const Case& c : cases) {
        KelObjectPath path;
        for (long i = 0; i < c.pathLength; ++i)
            path.addPathElement(KelAtom(("m" + std::to_string(i)).c_str()));
        KelTypedSeq classes(kelAtomType, 4, true);
        for (const char* name : c.classes)
            classes.pushValue(KelData(KelAtom(name)));
        info.setControlCandidate(path, KEL_NIL_ATOM, KelAtom("KelEmptyView"),
                                 c.member ? KelAtom(c.member) : KEL_NIL_ATOM, KEL_NIL_ATOM, &classes,
                                 c.thisClass ? KelAtom(c.thisClass) : KEL_NIL_ATOM);
        // canDrop does more than answer: on a match it shortens the path given to the candidate.
        // Each row therefore builds its own.
        EXPECT_EQ(info.canDrop(fInner), c.expected) << c.name;
        EXPECT_EQ(path.getLength(), c.pathAfter) << c.name;
        // The candidate was given this row's path and class list, both locals, so it is emptied
        // before they go out of scope.
        info.setControlCandidate();
    }
    EXPECT_FALSE(info.controlCandidateExists());
}

// Listens on both ends of a creation: it answers the request with a view of its own and counts how
// often each signal arrives.
class Creator : public KelProbeObject {
public:
    void request(KelProbeObject*)
    {
        KelRRInfo& info = KelContainer::fRRInfo;
        ++fRequests;
        // The flag tells the record that the control has been provided, so it makes none itself.
        info.fCreateHandled = true;
        info.setCreatedView(fMade);
    }
    void created(KelProbeObject*) { ++fCreated; }
    int fRequests { 0 };
    int fCreated { 0 };
    KelView* fMade { nullptr };
};

TEST_F(RRDialog, AListenerThatCreatesTheControlItselfGetsTheCreatedSignalOnce)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    Creator creator;
    creator.fMade = fB;
    info.fCreateRequestSignal.addProbe(static_cast<KelProbeCallback>(&Creator::request), &creator, 1024);
    info.fCreatedSignal.addProbe(static_cast<KelProbeCallback>(&Creator::created), &creator, 1024);
    info.setMemberName(KEL_NIL_ATOM, false);
    KelRect rect(5, 5, 6, 6);
    // Null does not mean failure here: the record made no view itself. The created signal still
    // comes from the record, since the listener never sends it.
    EXPECT_EQ(info.createControlCandidate(fTop, 0, rect, true), nullptr);
    EXPECT_EQ(creator.fRequests, 1);
    EXPECT_EQ(creator.fCreated, 1);
    EXPECT_EQ(info.fCreateContainer, fTop);
    EXPECT_TRUE(info.fCreateAbsolute);
    info.clearControlMembers();
    EXPECT_EQ(info.fCreateContainer, nullptr);
    EXPECT_TRUE(info.fCreateHandled) << "clearing the members keeps the handled flag";
    // The signals belong to the static record and would otherwise keep calling a listener that
    // ended with this test.
    info.fCreateRequestSignal.removeProbe(static_cast<KelProbeCallback>(&Creator::request), &creator);
    info.fCreatedSignal.removeProbe(static_cast<KelProbeCallback>(&Creator::created), &creator);
    info.setCreatedView(nullptr);
    // Clearing the members left the flag set, so it is reset by hand for the tests that follow.
    info.fCreateHandled = false;
}

} // namespace
