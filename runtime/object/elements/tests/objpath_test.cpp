// Object paths resolved against sample objects: members, references,
// functions, values that only a field answers, the per-client check, the
// look-ups through meta-objects, and the per-client object storage.
#include "tests/fixtures/paths.hpp"

#include <client.hpp>
#include <metaobj.hpp>
#include <objpath.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Links are added in the order given. The result may be returned by value because copying a path
// keeps its type as well as its elements.
KelObjectPath pathOf(std::initializer_list<const char*> names, KelObjectPath::PathType type = KelObjectPath::kelFieldPath)
{
    KelObjectPath path(type);
    for (const char* name : names)
        path.addPathElement(KelAtom(name));
    return path;
}

// The result is a bare heap pointer; the callers here hand it straight to a reference member or a
// KelRef.
SampleRecord* newRecord(const char* title)
{
    auto* record = new SampleRecord;
    record->fTitle = title;
    return record;
}

// A ledger "main" whose part is "part" and whose link is a record "linked".
class Paths : public ::testing::Test {
protected:
    Paths()
    {
        fLedger.fTitle = "main";
        fLedger.fPart.fTitle = "part";
        fLedger.fLink = newRecord("linked");
    }

    SampleLedger fLedger;
};

} // namespace

TEST_F(Paths, FieldPathsLeadThroughMembersAndReferences)
{
    // `field` is what the whole path must lead to, and `parent` what the path without its last
    // link must lead to. The path lists stay valid because the braces initialise the array
    // directly; a std::vector<Case> built from the same braces would be left with lists whose
    // storage is gone.
    struct Case {
        std::initializer_list<const char*> path;
        KelProbeObject* field;
        KelProbeObject* parent;
    };
    SampleRecord* linked = fLedger.fLink;
    // The parent is answered even when the last link fails. For fPart.fNothing the field is null,
    // yet the parent is fPart; for fTitle.fCount the walk stops at fTitle, which has no such
    // member and is itself the parent. The empty path is not legal but still resolves to the
    // ledger for both.
    const Case cases[] = {
        { {}, &fLedger, &fLedger },
        { { "fTitle" }, &fLedger.fTitle, &fLedger },
        { { "fPart", "fTitle" }, &fLedger.fPart.fTitle, &fLedger.fPart },
        { { "fLink", "fCount" }, &linked->fCount, linked },
        // A path that ends on a reference answers what it refers to.
        { { "fLink" }, linked, &fLedger },
        { { "fNothing" }, nullptr, &fLedger },
        { { "fPart", "fNothing" }, nullptr, &fLedger.fPart },
        { { "fTitle", "fCount" }, nullptr, &fLedger.fTitle },
    };
    for (const Case& c : cases) {
        KelObjectPath path = pathOf(c.path);
        SCOPED_TRACE(static_cast<const char*>(path.getInfoString()));
        EXPECT_EQ(path.isLegalPath(), c.path.size() > 0);
        // Both look-ups run on the same path object, so the second one, and the length check after
        // it, would show any link that a look-up had lost.
        EXPECT_EQ(path.resolveField(fLedger), c.field);
        EXPECT_EQ(path.resolveFieldParent(fLedger), c.parent);
        EXPECT_EQ(path.getLength(), static_cast<long>(c.path.size())) << "the parent's look-up keeps the path whole";
    }

    // A null reference must end the walk in both positions: in the middle, where there is nothing
    // to look fCount up in, and at the end. `linked` is a bare pointer and is not used after this
    // line.
    fLedger.fLink = nullptr;
    EXPECT_EQ(pathOf({ "fLink", "fCount" }).resolveField(fLedger), nullptr) << "a reference to nothing";
    EXPECT_EQ(pathOf({ "fLink" }).resolveField(fLedger), nullptr);
}

TEST_F(Paths, PartsOfThePathAreNamedAndResolvedApart)
{
    KelObjectPath path = pathOf({ "fPart", "fTitle", "Length" });
    EXPECT_EQ(std::string(static_cast<const char*>(path.getInfoString())), "fPart.fTitle.Length");
    EXPECT_EQ(std::string(static_cast<const char*>(KelObjectPath().getInfoString())), "");
    EXPECT_EQ(path[1], KelAtom("fTitle"));
    // The three links have the indexes 0 to 2, so 3 is one past the end and answers the nil atom.
    EXPECT_EQ(path[3], KEL_NIL_ATOM);
    // This look-up leaves out the last two links, the property and the field that has it:
    // fPart.fTitle.Length gives fPart. A path of one link has no more to leave out and gives the
    // start object.
    EXPECT_EQ(path.resolveFieldPropertyParent(fLedger), &fLedger.fPart);
    EXPECT_EQ(pathOf({ "fTitle" }).resolveFieldPropertyParent(fLedger), &fLedger);
    // The walk starts at fPart with link 1, takes fTitle and stops before Length, the last link.
    EXPECT_EQ(path.resolveFieldParent(fLedger.fPart, 1), &fLedger.fPart.fTitle) << "from the second element on";
    EXPECT_EQ(std::string(static_cast<const char*>(path.getInfoString())), "fPart.fTitle.Length")
        << "the links hidden while the parent is resolved come back in their order";

    // Numbers stand for member indexes.
    KelTypedSeq indexes(kelLongType, 4, true);
    KelMetaObject* meta = fLedger.kelGetMetaObject();
    pathOf({ "fPart", "fTitle" }).transformToIndices(*meta, indexes);
    // The two reads below need both entries, so a wrong length ends the test here.
    ASSERT_EQ(indexes.getLength(), 2);
    const long partIndex = meta->getFieldIndex(KelAtom("fPart"));
    EXPECT_EQ(static_cast<long>(indexes.get(0)), partIndex);
    EXPECT_EQ(static_cast<long>(indexes.get(1)), meta->getFieldIndex(KelAtom("fTitle")))
        << "every name is looked up in the one class given";
    // Assigning a sequence of numbers fills the path with indexes instead of names, and the
    // look-up must accept them: the one number is the index of fPart, so the path leads there.
    KelObjectPath byIndex;
    KelTypedSeq numbers(kelLongType, 2, true);
    numbers.pushValue(KelData(partIndex));
    byIndex = numbers;
    EXPECT_EQ(byIndex.resolveField(fLedger), &fLedger.fPart);
}

TEST_F(Paths, FunctionPathsAnswerTheHolderAndTheFunctionsIndex)
{
    // A null `function` means that the look-up must report the index -1.
    struct Case {
        std::initializer_list<const char*> path;
        KelProbeObject* holder;
        const char* function;
    };
    const Case cases[] = {
        { { "total" }, &fLedger, "total" },
        { { "fPart", "describe" }, &fLedger.fPart, "describe" },
        // The reference that passed the check is answered; its caller
        // follows it.
        { { "fLink", "bump" }, &fLedger.fLink, "bump" },
        { { "fPart", "noSuchFunction" }, &fLedger.fPart, nullptr },
        { { "fNothing", "total" }, nullptr, nullptr },
        { {}, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        KelObjectPath path = pathOf(c.path, KelObjectPath::kelFunctionPath);
        SCOPED_TRACE(static_cast<const char*>(path.getInfoString()));
        // 99 is neither -1 nor an expected result, so a failing look-up that did not write the
        // index would be noticed.
        long index = 99;
        // A holder does not prove that the function exists: fPart.noSuchFunction answers fPart
        // together with the index -1. It is the index that tells success from failure.
        EXPECT_EQ(path.resolveFunction(fLedger, index), c.holder);
        // The index is asked of the ledger even where the holder is the part or the link, so the
        // test relies on both classes giving "describe" and "bump" the same index.
        const long expected = c.function ? fLedger.getIndexFromFunctionName(KelAtom(c.function)) : -1;
        EXPECT_EQ(index, expected);
        if (c.function) {
            // If the ledger did not know the name either, both sides above would be -1 and would
            // agree; this rules that out.
            EXPECT_GE(index, 0);
        }
    }
}

TEST_F(Paths, AMemberThatOnlyAValueHoldsIsFollowedAndCounted)
{
    // A class whose field answers a value but no member object.
    class ValueRoute : public SampleRoute {
    public:
        // Hides the home member from the look-up by index, so the resolver has to fall back on
        // getField.
        KelProbeObject* getMemberFromIndex(long index) override
        {
            return index == homeIndex() ? nullptr : SampleRoute::getMemberFromIndex(index);
        }
        // Answers null with the object inside the value, so a resolver that looked at the return
        // value alone would take the member for missing.
        KelProbeObject* getField(long index, KelData& value) override
        {
            if (index != homeIndex())
                return SampleRoute::getField(index, value);
            value = KelData(static_cast<const KelProbeObject*>(fKept));
            return nullptr;
        }
        long homeIndex() { return getIndexFromFieldName(KelAtom("fHome")); }

        KelRef<SampleLedger> fKept { new SampleLedger };
    };
    ValueRoute route;
    SampleLedger* kept = route.fKept;
    // Taken before the look-up, so that the comparison below does not depend on how many
    // references fKept and the route account for.
    const unsigned long before = kept->getRefCount();
    EXPECT_EQ(pathOf({ "fHome", "fBalance" }).resolveField(route), &kept->fBalance);
    EXPECT_EQ(kept->getRefCount(), before + 1) << "nothing else holds what a value gave";
    // The look-up leaves one count on the ledger, and the caller has to give it back; otherwise
    // the ledger would outlive fKept.
    kept->decrementRefCount();
}

namespace {

// A route whose per-client visitor each client points at its own record.
class PerClientPaths : public ::testing::Test {
protected:
    // The assignment stores the record for the client that is current, so the switch has to come
    // first. The second client is left without a visitor, which the tests rely on.
    PerClientPaths()
    {
        KelCurrentClientSwitch first(&fFirst);
        fRoute.fVisitor = newRecord("first's");
    }

    // Makes the client current for this one look-up. fPath is shared between the calls, so what
    // one look-up records is what the next one finds.
    KelProbeObject* resolveFor(KelClient* client)
    {
        KelCurrentClientSwitch current(client);
        return fPath.resolveField(fRoute);
    }
    // Asks for the client's value by name, whoever is current. The cast gives null where there is
    // no record, so the tests use the result for the first client, which has one.
    SampleRecord* visitorOf(KelClient* client)
    {
        return dynamic_cast<SampleRecord*>(static_cast<KelObject*>(fRoute.fVisitor.getValue(client)));
    }

    // Members are destroyed in reverse order, so the route and the values it keeps for the clients
    // go while both clients still exist.
    KelClient fFirst { 1 };
    KelClient fSecond { 2 };
    SampleRoute fRoute;
    KelObjectPath fPath = pathOf({ "fVisitor", "fTitle" });
};

} // namespace

TEST_F(PerClientPaths, TheFirstResolutionRecordsTheMemberAndLaterOnesAskTheClient)
{
    EXPECT_EQ(resolveFor(&fFirst), nullptr) << "the first meeting records the member";
    EXPECT_TRUE(fPath.hasNSMember());
    // Position 1 is fTitle, the link after the per-client member at position 0.
    EXPECT_EQ(fPath.getNSPathIndex(), 1);
    EXPECT_EQ(fPath.getNSPathObject(), &fRoute.fVisitor);

    EXPECT_EQ(resolveFor(&fFirst), &visitorOf(&fFirst)->fTitle);
    EXPECT_EQ(resolveFor(&fSecond), nullptr) << "no value of its own, none made";
    // Looking must not create a value for a client that had none.
    EXPECT_FALSE(fRoute.fVisitor.valueExists(&fSecond));

    fPath.resetNSMember();
    EXPECT_EQ(resolveFor(&fFirst), nullptr) << "recorded again";
    EXPECT_TRUE(fPath.hasNSMember());

    // A call that already works for one client follows the member.
    fPath.resetNSMember();
    KelCurrentClientSwitch current(&fFirst);
    // The guard works for as long as it lives, so it must stay in scope across the look-up. With
    // it the title is found at the first try and nothing is recorded.
    KelProbeClientActiveGuard active(true);
    EXPECT_EQ(fPath.resolveField(fRoute), &visitorOf(&fFirst)->fTitle);
    EXPECT_FALSE(fPath.hasNSMember());
}

TEST_F(PerClientPaths, AFunctionPathFailsWhereItRecordsAPerClientMember)
{
    KelObjectPath path = pathOf({ "fVisitor", "bump" }, KelObjectPath::kelFunctionPath);
    long index = 0;
    KelCurrentClientSwitch current(&fFirst);
    EXPECT_EQ(path.resolveFunction(fRoute, index), nullptr);
    // The index started at 0, so -1 shows that the failing call wrote it.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(path.getNSPathIndex(), 1);
    // With the member recorded, the same call succeeds. The holder is the per-client reference
    // itself and not the visitor, as with fLink in the function paths above, while the index
    // belongs to the visitor's class.
    EXPECT_EQ(path.resolveFunction(fRoute, index), &fRoute.fVisitor);
    EXPECT_EQ(index, visitorOf(&fFirst)->getIndexFromFunctionName(KelAtom("bump")));
}

TEST_F(PerClientPaths, CopiesKeepTheTypeButNotTheRecordAndAssignmentsOnlyTheElements)
{
    // Run for its effect alone: fPath now has a record, so there is something the copy could
    // wrongly take over.
    resolveFor(&fFirst);
    KelObjectPath function = pathOf({ "arrive" }, KelObjectPath::kelFunctionPath);
    KelObjectPath copy(fPath);
    EXPECT_FALSE(copy.hasNSMember());
    EXPECT_EQ(copy.getNSPathIndex(), -1);
    KelObjectPath typed(function);
    EXPECT_EQ(typed.getPathType(), KelObjectPath::kelFunctionPath);

    typed = fPath;
    EXPECT_EQ(typed.getPathType(), KelObjectPath::kelFunctionPath) << "assignment keeps the type";
    EXPECT_EQ(std::string(static_cast<const char*>(typed.getInfoString())), "fVisitor.fTitle");
    // The elements are now those of "arrive", but the record made for the old elements stays. It
    // is resetNSMember, not assignment, that clears it.
    fPath = function;
    EXPECT_TRUE(fPath.hasNSMember()) << "and the per-client record";
}

TEST(ObjectPath, TheDeclaratorIsFoundThroughMetaObjectsAlone)
{
    struct Case {
        const char* className;
        std::initializer_list<const char*> path;
        const char* declarator;
    };
    // The answer is the class in which the last link is looked up, reached from class to class
    // without an object: fHome leads from SampleRoute to the ledger class, fPart from there to
    // SampleRecord. An unknown class or an unknown link on the way gives the nil atom.
    const Case cases[] = {
        { "SampleLedger", { "fTitle" }, "SampleLedger" },
        { "SampleLedger", { "fPart", "fTitle" }, "SampleRecord" },
        { "SampleRoute", { "fHome", "fPart", "fCount" }, "SampleRecord" },
        { "SampleLedger", { "fNothing", "fTitle" }, nullptr },
        { "NoSuchClass", { "fTitle" }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const KelAtom expected = c.declarator ? KelAtom(c.declarator) : KEL_NIL_ATOM;
        EXPECT_EQ(pathOf(c.path).getMemberDeclarator(KelAtom(c.className)), expected);
    }
}

TEST(ObjectStorage, KeepsOneValuePerClientAndDropsAClientsValuesWhenItEnds)
{
    SampleRoute route;
    KelRef<SampleRecord> first(newRecord("first's"));
    KelRef<SampleRecord> second(newRecord("second's"));
    // The clients are made with new so that the test can end each of them at a chosen moment while
    // the route lives on.
    auto* one = new KelClient(1);
    auto* two = new KelClient(2);
    route.fVisitor.setValue(first, one);
    route.fVisitor.setValue(second, two);
    // One count is the KelRef's and one the client's value; ending the client must bring it back
    // to 1.
    EXPECT_EQ(first->getRefCount(), 2u) << "the client's value counts";
    EXPECT_TRUE(KelObject::fNSStorage.hasValue(&route.fVisitor, one)) << "the object references' one list";

    delete one;
    EXPECT_FALSE(route.fVisitor.valueExists(one));
    EXPECT_EQ(first->getRefCount(), 1u);
    EXPECT_EQ(static_cast<KelObject*>(route.fVisitor.getValue(two)), second) << "the other client keeps its own";
    delete two;
    EXPECT_EQ(second->getRefCount(), 1u);
}

// The hook the core calls as a per-client object dies: the values of the
// listed clients go, and what is kept under no listed client stays for the
// list's own clean-up.
TEST(ObjectStorage, ADyingObjectsValuesOfEveryListedClientGo)
{
    SampleRoute route;
    KelRef<SampleRecord> record(newRecord("shared"));
    KelClient listed(1);
    // The KelRef keeps this client alive after it is taken off the list, so it can still serve as
    // a key for a value.
    KelRef<KelClient> unlisted(new KelClient(2));
    KelClient::removeClient(unlisted);
    route.fVisitor.setValue(record, &listed);
    route.fVisitor.setValue(record, unlisted);
    {
        // The lock is held around the call and released at the end of the block, before the checks
        // below ask the storage again.
        KelNSListBase::Lock lock(KelObject::fNSStorage);
        KelClient::removeAllNSObj(&KelObject::fNSStorage, &route.fVisitor);
    }
    EXPECT_FALSE(route.fVisitor.valueExists(&listed));
    EXPECT_TRUE(route.fVisitor.valueExists(unlisted)) << "a client no longer listed is not the hook's";
    // Three counts before the call: the KelRef and two client values. The listed client's value is
    // gone, which leaves two.
    EXPECT_EQ(record->getRefCount(), 2u);
}
