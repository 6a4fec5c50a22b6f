// Adding connections to a class: the entries offered for a member, the
// members and the mapping an entry adds, and the attach choices.
#include "connections/tests/connfixtures.hpp"

#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/addconn.hpp"
#include "window/conwiz.hpp"

#include <gtest/gtest.h>
#include <tabledump.hpp>

#include <algorithm>
#include <functional>
#include <strings.h>
#include <string>
#include <vector>

using namespace conntesting;

namespace {

// Answers "Choose Attach Option" as the test says and records it.
class AttachUser : public KelClient {
public:
    AttachUser() : KelClient(128) { }
    // Returns at once instead of waiting for a user. The dialog's name is recorded before the
    // object is looked at, so a dialog opened for something other than an attach entry still shows
    // up in fOpened.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fOpened.push_back(static_cast<const char*>(arg.fDialogName));
        // A test may leave fAnswer unset. Calling an empty std::function throws
        // std::bad_function_call, hence the check beside the cast.
        if (auto* entry = dynamic_cast<KelAddConnectionEl*>(object); entry && fAnswer)
            fAnswer(*entry);
        return fReason;
    }
    std::vector<std::string> fOpened;
    std::function<void(KelAddConnectionEl&)> fAnswer;
    KelDialogReason fReason { kelOKCallback };
};

// Works on the TECustomer class of the fixture's project: a test builds an entry with entryWith(),
// runs addConnection() on it and then compares the class's members and its connection group with
// what stood there before.
class AddingConnections : public ConnectionClasses {
protected:
    AddingConnections() : fCurrent(&fUser)
    {
        fCustomer = fScope.project().getProjectClassElement(KelAtom("TECustomer"));
    }

    // The parameter type matters: a function or field candidate becomes a KelMemberCandidate*
    // before its address turns into a void pointer. Whoever reads the list has to cast back to
    // that same type, since a void pointer does not remember the derived class.
    static void add(KelTypedSeq& list, KelMemberCandidate* candidate)
    {
        list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
    }
    // A transformer entry for the customer's name with these candidates: a
    // function ("f") or a string field ("s") each, unnamed.
    KelRef<KelAddConnectionEl> entryWith(const std::string& kinds, const char* transformer = "KelMapFieldToField")
    {
        KelTypedSeq candidates(kelVoidPtrType, 8, false);
        // The order of the letters fixes each candidate's index, which ends up in the new member's
        // name: "fss" puts the function at 0 and the fields at 1 and 2, giving name_Changed0,
        // name_Connected1 and name_Connected2.
        for (char kind : kinds) {
            if (kind == 'f')
                add(candidates, new KelFunctionCandidate());
            else
                add(candidates, new KelFieldCandidate(KEL_NIL_ATOM, KelAtom("KelString")));
        }
        // Here the template argument is null and a transformer is named. The template tests below
        // do the opposite and pass a table with KEL_NIL_ATOM.
        return new KelAddConnectionEl(fCustomer, fCustomer->getField(KelAtom("name")), KelString("Entry"), nullptr,
                                      &fPath, candidates, KelAtom(transformer));
    }
    // Null while the class has no connection of that name, which the cancel test relies on.
    KelObjectConnection* group()
    {
        return dynamic_cast<KelObjectConnection*>(fCustomer->getConnection(KelAtom("Connection Group")));
    }
    // Takes the last member of the group as the mapping just added, so it has to be called before
    // anything else is appended. The length is checked first because an empty group would
    // otherwise be indexed at -1.
    KelMapperEl* lastMapper()
    {
        KelObjectConnection* connection = group();
        if (!connection || connection->fMembers.length() == 0)
            return nullptr;
        return dynamic_cast<KelMapperEl*>(connection->fMembers[connection->fMembers.length() - 1]);
    }
    // Fields come first, then functions marked with "()", so a field and a function of the same
    // name stay distinct in the comparisons.
    std::vector<std::string> memberNames()
    {
        std::vector<std::string> names;
        for (long i = 0; i < fCustomer->fFields.length(); ++i)
            names.push_back(text(fCustomer->fFields[i]->elementName()));
        for (long i = 0; i < fCustomer->fFunctions.length(); ++i)
            names.push_back("()" + text(fCustomer->fFunctions[i]->elementName()));
        return names;
    }

    void addsAlways(const char* kinds, const char* rightSide, const std::vector<std::string>& added);

    // Declared before fCurrent, which is built from its address. Members are destroyed in reverse
    // order, so the switch is gone before the client it points to.
    AttachUser fUser;
    KelCurrentClientSwitch fCurrent;
    KelObjectPath fPath;
    KelClassEl* fCustomer { nullptr };
};

// The caller of getProperties() owns the table it returns, so it is turned into text and deleted
// here. The text also stays as it was when the mapper changes later, which makes it usable as a
// before and after comparison.
std::string stored(KelMapperEl& mapper)
{
    KelTable& table = mapper.getProperties(false);
    std::string dump = kelDumpTable(table);
    delete &table;
    return dump;
}

// "Always Create Members": no dialog opens and every member is made; the
// new members are the mapping's right side.
void AddingConnections::addsAlways(const char* kinds, const char* rightSide, const std::vector<std::string>& added)
{
    const std::vector<std::string> before = memberNames();
    KelRef<KelAddConnectionEl> entry = entryWith(kinds);
    // True stands for "always create"; the tests that want the attach dialog pass false.
    entry->addConnection(KelNum<bool>(true));
    EXPECT_TRUE(fUser.fOpened.empty());
    std::vector<std::string> now = memberNames();
    // Cuts off as many names as there were before and expects the rest to be the new ones. Fields
    // are listed ahead of functions, so with new fields this works only while the customer starts
    // without functions: one old function would slide into the tail behind them.
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(before.size()), now.end()), added);
    KelMapperEl* mapper = lastMapper();
    // A failed ASSERT leaves just this helper, not the test that called it, so a check placed
    // after a call of addsAlways would still run.
    ASSERT_NE(mapper, nullptr);
    ASSERT_NE(mapper->rightSide(), nullptr);
    EXPECT_EQ(text(mapper->rightSide()->getClassName()), rightSide);
    EXPECT_EQ(text(mapper->leftSide()->memberName()), "name");
    // Compares addresses: the transformer must point at the very element the mapper uses for its
    // right side, not at an equal one.
    EXPECT_EQ(mapper->getTransformer()->fRightSide, mapper->getRightSideRealTypeElement());
    EXPECT_TRUE(fCustomer->isDirty());
}

TEST_F(AddingConnections, OneCandidateIsTheRightSideItself)
{
    addsAlways("f", "KelTypeElementEl", { "()name_Changed0" });
}

TEST_F(AddingConnections, SeveralCandidatesMakeAListSideNamedByTheirIndex)
{
    // The function is candidate 0 yet is expected last, because memberNames() lists the fields
    // first.
    addsAlways("fss", "KelTypeElementListEl", { "name_Connected1", "name_Connected2", "()name_Changed0" });
}

TEST_F(AddingConnections, ASecondConnectionJoinsTheClasssConnectionGroup)
{
    entryWith("f")->addConnection(KelNum<bool>(true));
    ASSERT_NE(group(), nullptr);
    // The address is kept so that the second connection can be shown to land in the same group
    // object, not in a new one that replaced it.
    KelObjectConnection* first = group();
    entryWith("s")->addConnection(KelNum<bool>(true));
    EXPECT_EQ(group(), first);
    EXPECT_EQ(first->fMembers.length(), 2);
    long groups = 0;
    // Counts by name over the whole list, since a lookup by name gives one connection and would
    // not reveal a second group. Each comparison adds 0 or 1.
    for (long i = 0; i < fCustomer->fConnections.length(); ++i)
        groups += fCustomer->fConnections[i]->elementName() == KelAtom("Connection Group");
    EXPECT_EQ(groups, 1);
}

TEST_F(AddingConnections, AnExistingMemberChosenForARowCreatesNoneForIt)
{
    KelRef<KelAddConnectionEl> entry = entryWith("fss");
    std::vector<std::vector<std::string>> offered;
    // Runs inside addConnection(), at the point where the dialog would be open. The rows of
    // fAttachMemberList follow the candidates, so row 0 is the function and rows 1 and 2 are the
    // string fields.
    fUser.fAnswer = [&](KelAddConnectionEl& asked) {
        for (long i = 0; i < asked.fAttachMemberList.length(); ++i) {
            KelPrimitiveArray<KelAtom>& choices = asked.fAttachMemberList[i]->fCreateList;
            offered.emplace_back();
            for (long j = 0; j < choices.length(); ++j)
                offered.back().push_back(text(*static_cast<KelAtom*>(choices.getElementPtr(j))));
            // Entry 0, "Create Member", is preselected, so a row the user leaves alone creates its
            // member.
            EXPECT_EQ(choices.fSelectedAt.getValue(nullptr), 0);
        }
        // Picks the existing "name" for the first string field. Rows 0 and 2 keep their
        // preselected entry.
        asked.fAttachMemberList[1]->fCreateList.singleSelectAt(1);
    };
    const std::vector<std::string> before = memberNames();
    entry->addConnection(KelNum<bool>(false));
    EXPECT_EQ(fUser.fOpened, std::vector<std::string> { "Choose Attach Option" });
    // The class's string fields may stand for a new string field; a
    // function has no function of the class to stand for it.
    EXPECT_EQ(offered, (std::vector<std::vector<std::string>> {
                           { "Create Member" }, { "Create Member", "name" }, { "Create Member", "name" } }));
    std::vector<std::string> now = memberNames();
    // The names keep the index of their row: with row 1 served by an existing field, the other
    // field is still name_Connected2 and does not move up to 1.
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(before.size()), now.end()),
              (std::vector<std::string> { "name_Connected2", "()name_Changed0" }));
    KelMapperEl* mapper = lastMapper();
    ASSERT_NE(mapper, nullptr);
    EXPECT_NE(stored(*mapper).find("#name\n"), std::string::npos) << stored(*mapper);
}

TEST_F(AddingConnections, ACancelledAttachChoiceLeavesTheClassAsItWas)
{
    // The dialog still opens once; what is tested is that nothing was added to the class before
    // the answer came back.
    fUser.fReason = kelCancelCallback;
    const std::vector<std::string> before = memberNames();
    const long connections = fCustomer->fConnections.length();
    entryWith("fss")->addConnection(KelNum<bool>(false));
    EXPECT_EQ(fUser.fOpened.size(), 1u);
    EXPECT_EQ(memberNames(), before);
    EXPECT_EQ(fCustomer->fConnections.length(), connections);
    EXPECT_EQ(group(), nullptr);
    // The flag is static and so outlives the entry. A cancelled run has to leave it set, or later
    // additions would find it off.
    EXPECT_TRUE(KelProjViewTreeAdp::fSelectAddedElements);
}

TEST_F(AddingConnections, AnArrayTemplateTakesTheArraysElementTypeIntoItsMembersAndDeclarator)
{
    KelTable templ;
    KelTable* left = templ.getOrCreate(KelAtom("LeftSide"));
    left->set(KelAtom("TypeElement Name"), KelData(KelAtom("fCurrentSelectedObject")));
    left->set(KelAtom("TypeElement Declarator"), KelData(KelAtom("KelArray<TEAddress>")));
    KelTable* members = templ.getOrCreate(KelAtom("Member Properties"));
    // The member tables are put in under the atoms "0" and "1" and read back further down with the
    // numbers 0L and 1L.
    KelTable* fieldTable = members->getOrCreate(KelAtom("0"));
    fieldTable->set(KelAtom("kel_type"), KelData(KelAtom("TEAddress")));
    KelTable* functionTable = members->getOrCreate(KelAtom("1"));
    // Names the type twice, so that replacing just the first occurrence would fail the check on
    // the signature.
    functionTable->set(KelAtom("signature"), KelData(KelString("void pick(TEAddress* a, TEAddress* b)")));

    KelFieldEl* friends = field(*fCustomer, "TECustomer", "friends");
    // Marks the field as an array, the condition for the replacement: KelArray<TEAddress> in the
    // template becomes KelArray<TECustomer>, after the element type of friends.
    friends->fieldIsArray(true);
    KelTypedSeq none(kelVoidPtrType, 1, false);
    KelAddConnectionEl entry(fCustomer, friends, KelString("Pick"), &templ, &fPath, none, KEL_NIL_ATOM);
    KelTable* made = entry.templateTable();
    ASSERT_NE(made, nullptr);
    KelTable* madeLeft = static_cast<KelTable*>(made->get(KelAtom("LeftSide")));
    EXPECT_EQ(text(static_cast<KelAtom>(madeLeft->get(KelAtom("TypeElement Declarator")))), "KelArray<TECustomer>");
    // The template sets no type for its left side. The entry adds one, and it is the element type
    // the template was written for, TEAddress, not the TECustomer that now stands in the
    // declarator.
    EXPECT_EQ(text(static_cast<KelAtom>(madeLeft->get(KelAtom("TypeElement Type")))), "TEAddress");
    KelTable* madeMembers = static_cast<KelTable*>(made->get(KelAtom("Member Properties")));
    EXPECT_EQ(text(static_cast<KelAtom>(static_cast<KelTable*>(madeMembers->get(0L))->get(KelAtom("kel_type")))),
              "TECustomer");
    EXPECT_EQ(text(KelString(static_cast<KelTable*>(madeMembers->get(1L))->get(KelAtom("signature")))),
              "void pick(TECustomer* a, TECustomer* b)");
    // The entry has its own copy: the template it came from is unchanged.
    EXPECT_EQ(text(static_cast<KelAtom>(left->get(KelAtom("TypeElement Declarator")))), "KelArray<TEAddress>");

    // A field that is not an array keeps the template as it is.
    KelAddConnectionEl plain(fCustomer, fCustomer->getField(KelAtom("home")), KelString("Pick"), &templ, &fPath, none,
                             KEL_NIL_ATOM);
    // Compared as text, so the check holds whether the entry keeps the same table or a copy of it.
    EXPECT_EQ(kelDumpTable(*plain.templateTable()), kelDumpTable(templ));
}

TEST_F(AddingConnections, TheListOffersTheTemplatesOfTheMembersTypeAndTheTransformersThatHaveCandidates)
{
    KelClassEl* address = fScope.project().getProjectClassElement(KelAtom("TEAddress"));
    KelTable* templates = address->getConnectionTemplateTable();
    // Put in ahead of "Alpha template", so a list in order of insertion would not have Alpha at
    // the front.
    templates->set(KelAtom("zeta template"), KelData(new KelTable()));
    templates->set(KelAtom("Alpha template"), KelData(new KelTable()));

    KelConnectionWizard wizard;
    KelRef<KelProjectElement> home = fCustomer->getField(KelAtom("home"));
    wizard.buildNewConnectionList(home);
    std::vector<std::string> names;
    for (long i = 0; i < wizard.fNewConnectionList.length(); ++i) {
        KelAddConnectionEl* entry = wizard.fNewConnectionList[i];
        names.push_back(text(entry->fName));
        EXPECT_EQ(entry->ownerClass(), fCustomer);
        // An entry carries exactly one of the two: a template table when it names no transformer,
        // and a transformer when it has no table.
        EXPECT_EQ(entry->transformerClass() == KEL_NIL_ATOM, entry->templateTable() != nullptr) << names.back();
    }
    // The two templates and at least one transformer. It is an ASSERT because front() on an empty
    // vector is undefined.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "Alpha template");
    EXPECT_NE(std::find(names.begin(), names.end(), "zeta template"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Invalid Transformer"), names.end());
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        // Ignores case. Plain byte order would put every capital letter before every small one.
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(names, sorted);

    // An element that is no member, with no class on the selection path,
    // has nothing to add; and no element empties the list.
    KelRef<KelProjectElement> cls = fCustomer;
    wizard.buildNewConnectionList(cls);
    EXPECT_EQ(wizard.fNewConnectionList.length(), 0);
    // Fills the list again first. It is already empty after the class, so without this step the
    // null element would prove nothing.
    wizard.buildNewConnectionList(home);
    KelRef<KelProjectElement> none;
    wizard.buildNewConnectionList(none);
    EXPECT_EQ(wizard.fNewConnectionList.length(), 0);
}

TEST_F(AddingConnections, TheWizardOfANewMapperAddsItOnOkOnlyAndAnEditedOneIsRestoredOnCancel)
{
    KelRef<KelObjectConnection> held = new KelObjectConnection(KelAtom("Connection Group"), fCustomer);
    KelObjectConnection& connection = *held;
    connection.setLeftType(KelAtom("TECustomer"));
    connection.setRightType(KelAtom("TEAddress"));
    struct WizardUser : public KelClient {
        WizardUser() : KelClient(129) { }
        KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
        {
            auto* wizard = dynamic_cast<KelConnectionWizard*>(object);
            // The card the wizard opens on, or -1 when the dialog belongs to another object. With
            // no current wizard, such a dialog would compare null with null on the next line and
            // record true, so the -1 is what tells the cases apart.
            fCards.push_back(wizard ? static_cast<int>(wizard->fCard) : -1);
            fCurrent.push_back(static_cast<KelObject*>(KelProject::fCurrentConnectionWizard) == wizard);
            if (wizard && fChange)
                fChange(*wizard);
            return fReason;
        }
        std::vector<int> fCards;
        // Whether the wizard was the project's current one while its
        // dialog was open.
        std::vector<bool> fCurrent;
        std::function<void(KelConnectionWizard&)> fChange;
        KelDialogReason fReason { kelOKCallback };
    } user;
    // Takes over from the fixture's client for the rest of the test. It is declared after the
    // client, so it is destroyed first.
    KelCurrentClientSwitch current(&user);
    // Other tests put stand-ins of their own in the slot.
    struct Installed {
        // Saves the function in the static slot, and the destructor puts it back even when a
        // failed ASSERT leaves the test early.
        Installed() : fBefore(KelObjectConnection::fConnectWizardFunc.get())
        {
            KelObjectConnection::fConnectWizardFunc = &KelConnectionWizard::runForConnection;
        }
        ~Installed() { KelObjectConnection::fConnectWizardFunc = fBefore; }
        KelDialogReason (*fBefore)(KelObjectConnection&, KelRef<KelMapperEl>&, bool);
    } installed;

    // Cancel goes first: the connection then still has 0 members, and the OK round makes it 1. The
    // other way round, the count after Cancel would be 1 as well.
    for (KelDialogReason reason : { kelCancelCallback, kelOKCallback }) {
        user.fReason = reason;
        connection.invokeConnectWizard(new KelMapperEl(), false);
        EXPECT_EQ(connection.fMembers.length(), reason == kelOKCallback ? 1 : 0);
    }
    EXPECT_EQ(user.fCards, (std::vector<int> { 0, 0 }));
    EXPECT_EQ(user.fCurrent, (std::vector<bool> { true, true }));
    EXPECT_EQ(static_cast<KelObject*>(KelProject::fCurrentConnectionWizard), nullptr) << "none once the dialog is closed";

    auto* mapper = dynamic_cast<KelMapperEl*>(connection.fMembers[0]);
    ASSERT_NE(mapper, nullptr);
    // Gives the mapping both sides, name to city, so that the edit below has a complete mapping to
    // spoil and restore.
    mapper->addLeftSide(fCustomer->getField(KelAtom("name")), nullptr);
    mapper->addRightSide(fScope.project().getProjectClassElement(KelAtom("TEAddress"))->getField(KelAtom("city")),
                         nullptr);
    const std::string before = stored(*mapper);
    // Drops the two cards of the new mappings, so that only the edit's card is compared.
    user.fCards.clear();
    user.fReason = kelCancelCallback;
    user.fChange = [](KelConnectionWizard& wizard) { wizard.fMapperEl->changeTransformer(KelAtom("KelAtomToStr")); };
    // True says that the mapper is already a member. The wizard then opens on card 3 instead of
    // card 0, and Cancel undoes the change but leaves the mapper in the connection.
    connection.invokeConnectWizard(mapper, true);
    EXPECT_EQ(user.fCards, std::vector<int> { 3 });
    EXPECT_EQ(stored(*mapper), before);
    EXPECT_EQ(connection.fMembers.length(), 1);
}

} // namespace

namespace {

// A template whose right side is a function that brings an associated
// function and an associated field along, the field under a name the
// customer already uses.
void functionWithAssociates(KelTable& templ)
{
    templ.set(KelAtom("Type Name"), KelData(KelAtom("KelMapFieldToField")));
    KelTable* left = templ.getOrCreate(KelAtom("LeftSide"));
    left->set(KelAtom("Type Name"), KelData(KelAtom("KelFieldElement")));
    left->set(KelAtom("TypeElement Name"), KelData(KelAtom("name")));
    left->set(KelAtom("TypeElement Type"), KelData(KelAtom("KelString")));
    KelTable* right = templ.getOrCreate(KelAtom("RightSide"));
    right->set(KelAtom("Type Name"), KelData(KelAtom("KelFunctionElement")));
    right->set(KelAtom("TypeElement Name"), KelData(KelAtom("nameChanged")));
    right->set(KelAtom("TypeElement Type"), KelData(KelAtom("KelFunction")));
    templ.set(KelAtom("Left Based"), KelData(true));
    KelTable* function = templ.getOrCreate(KelAtom("Member Properties"))->getOrCreate(KelAtom("0"));
    // The same name as the right side's "TypeElement Name" above; change both together.
    function->set(KelAtom("Name"), KelData(KelAtom("nameChanged")));
    function->set(KelAtom("signature"), KelData(KelAtom("NVNV")));
    KelTable* properties = function->getOrCreate(KelAtom("Property List"));
    // Both associates are referred to by the "Name" of their entry under "Associated Members", not
    // by its key "0" or "1".
    properties->set(KelAtom("kelFunctionAssociated"), KelData(KelAtom("refresh")));
    properties->set(KelAtom("kelFieldAssociated"), KelData(KelAtom("name")));
    KelTable* associated = templ.getOrCreate(KelAtom("Associated Members"));
    KelTable* refresh = associated->getOrCreate(KelAtom("0"));
    refresh->set(KelAtom("Name"), KelData(KelAtom("refresh")));
    // A signature makes this entry a function; the kel_type of the next one makes that a field.
    refresh->set(KelAtom("signature"), KelData(KelAtom("NVNV")));
    KelTable* held = associated->getOrCreate(KelAtom("1"));
    held->set(KelAtom("Name"), KelData(KelAtom("name")));
    held->set(KelAtom("kel_type"), KelData(KelAtom("KelString")));
}

} // namespace

// A function a template brings is made with its associated members, each
// under a name free in the class, and names them by those names; the class
// takes them as new members of its own.
TEST_F(AddingConnections, AFunctionsAssociatedMembersAreMadeUnderFreeNamesAndNamedByIt)
{
    KelTable templ;
    functionWithAssociates(templ);
    KelTypedSeq none(kelVoidPtrType, 1, false);
    KelRef<KelAddConnectionEl> entry = new KelAddConnectionEl(
        fCustomer, fCustomer->getField(KelAtom("name")), KelString("Changes"), &templ, &fPath, none, KEL_NIL_ATOM);
    const std::size_t before = memberNames().size();
    entry->addConnection(KelNum<bool>(true));
    std::vector<std::string> now = memberNames();
    ASSERT_EQ(now.size(), before + 3) << "the function and its two associates";
    KelFieldEl* field = fCustomer->getField(KelAtom("name1"));
    ASSERT_NE(field, nullptr) << "the associated field takes a free name";
    EXPECT_EQ(field->parent(), fCustomer);
    EXPECT_EQ(text(field->fieldTypeName()), "KelString");
    KelFunctionEl* refresh = fCustomer->getFunction(KelAtom("refresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isNew());
    KelFunctionEl* made = nullptr;
    // The function is found by its having an associated field, since the test does not fix the
    // name it was made under.
    for (long i = 0; i < fCustomer->fFunctions.length(); ++i)
        if (fCustomer->fFunctions[i]->associatedField() != KEL_NIL_ATOM)
            made = fCustomer->fFunctions[i];
    ASSERT_NE(made, nullptr);
    // The template says "name", which the customer already has. The field became name1 and the
    // function has to follow it; "refresh" was free and stays as it is.
    EXPECT_EQ(text(made->associatedField()), "name1");
    EXPECT_EQ(text(made->associatedFunction()), "refresh");
    EXPECT_EQ(entry->createAssociatedMember(KelAtom("missing")), KEL_NIL_ATOM) << "no such associate";
}
