// Member paths walked step by step through project classes, the shared
// helpers of the connection elements and the names they share.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "connections/elematoms.hpp"
#include "connections/elemhelp.hpp"
#include "connections/mempath.hpp"

#include <docframe.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Prints the nil atom as "-", so a missing class or member name stays visible in the joined step
// text.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("-") : std::string(name.str());
}

// A frame that answers the close check as it is told, and records what it
// was asked about.
class ClosingFrame : public KelMultiDocFrame {
public:
    // Hands back fAnswer unchanged and keeps the pointer, so a test can check both what the helper
    // asked about and that it passed the verdict on.
    bool childMDIViewClosing(KelObject* object) override
    {
        fAsked = object;
        return fAnswer;
    }

    KelObject* fAsked { nullptr };
    bool fAnswer { false };
};

class MemberPath : public ::testing::Test {
protected:
    // PathOrder declares buyer itself and inherits count and customer from PathBase. Both buyer
    // and customer lead to PathCustomer, which has name, so one class offers walks through its own
    // and through inherited members.
    MemberPath()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        KelRef<KelClassEl> base = cls("PathBase", "KelObject");
        field(*base, "KelNum<int>", "count");
        field(*base, "PathCustomer", "customer");
        KelRef<KelClassEl> order = cls("PathOrder", "PathBase");
        field(*order, "PathCustomer", "buyer");
        KelRef<KelClassEl> customer = cls("PathCustomer", "KelObject");
        field(*customer, "KelString", "name");
    }

    KelRef<KelClassEl> cls(const char* name, const char* super)
    {
        KelRef<KelClassEl> made = new KelClassEl(KelAtom(name), false);
        made->superClass(KelAtom(super));
        fTypes->fElements.add(made);
        return made;
    }

    static void field(KelClassEl& owner, const char* type, const char* name)
    {
        owner.fFields.add(new KelFieldEl(KelAtom(type), KelAtom(name), &owner, false));
    }

    // Each step as "step class/declaring class.member", then "end".
    static std::vector<std::string> walk(std::initializer_list<const char*> entries)
    {
        // The iterator is given the address of this array, so the array is declared before it and
        // outlives it.
        KelPrimitiveArray<KelAtom> path;
        for (const char* entry : entries)
            path.add(KelAtom(entry));
        std::vector<std::string> steps;
        KelMemberPathIterator it(&path, KelProjectElement::kelFieldKind);
        // The limit of ten steps ends a walk that would not reach its end by itself; the expected
        // lists hold at most three entries, so such a walk fails the comparison instead of
        // hanging.
        for (; !it.atEnd() && steps.size() < 10; it.next())
            steps.push_back(text(it.currentClassName()) + "/" + text(it.declaringClassName()) + "." +
                            text(it.getMember()->elementName()));
        steps.push_back("end");
        return steps;
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
};

} // namespace

TEST_F(MemberPath, EachStepNamesItsClassTheDeclaringClassAndTheMember)
{
    using Steps = std::vector<std::string>;
    // The first entry of a path is the starting class, the others are member names. For PathOrder,
    // customer, name the first step finds customer in the base class and gives
    // PathOrder/PathBase.customer; the type of customer then becomes the class of the second step,
    // PathCustomer/PathCustomer.name. After count the walk stops, because KelNum<int> is no class
    // of the project.
    struct Case {
        std::initializer_list<const char*> path;
        Steps steps;
    } cases[] = {
        { { "PathOrder" }, { "end" } },
        { { "NoSuchClassHere", "count" }, { "end" } },
        { { "PathOrder", "count", "name" }, { "PathOrder/PathBase.count", "end" } },
        { { "PathOrder", "buyer", "name" }, { "PathOrder/PathOrder.buyer", "PathCustomer/PathCustomer.name", "end" } },
        { { "PathOrder", "customer", "name" },
          { "PathOrder/PathBase.customer", "PathCustomer/PathCustomer.name", "end" } },
        // A later step that finds nothing ends the walk there.
        { { "PathOrder", "buyer", "absent", "more" }, { "PathOrder/PathOrder.buyer", "end" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(c.path), c.steps) << *c.path.begin() << " " << c.path.size();
}

TEST(ElementHelpers, TypeKindsAndAtomStringOrder)
{
    struct Kind {
        const char* given;
        const char* kept;
    } kinds[] = {
        { "", "KelFieldElement" },
        { "KelFieldCandidate", "KelFieldElement" },
        { "KelTypeElementList", "KelTypeElementList" },
        { "KelFunctionElement", "KelFunctionElement" },
        { "KelPropertyElement", "KelPropertyElement" },
        { "KelPathElement", "KelPathElement" },
        { "KelDataElement", "KelDataElement" },
    };
    for (const Kind& k : kinds) {
        KelAtom name = *k.given ? KelAtom(k.given) : KelAtom();
        // The name is changed in place, so the same variable is input and result.
        kelNormalizeTypeElementType(name);
        EXPECT_EQ(text(name), k.kept) << k.given;
    }
    KelAtomString apple(KelAtom("apple")), pear(KelAtom("pear"));
    EXPECT_EQ(kelCompareAtomStrings(apple, KelAtomString(KelAtom("apple"))), 0);
    // The expected sign comes from operator< of the two strings, so the test demands agreement
    // with that order and not a particular order of the words.
    EXPECT_EQ(kelCompareAtomStrings(apple, pear), apple < pear ? -1 : 1);
    EXPECT_EQ(kelCompareAtomStrings(pear, apple), -kelCompareAtomStrings(apple, pear));
}

TEST(ElementHelpers, TheFrameDecidesWhetherAnElementsShellCloses)
{
    KelObject edited;
    // Runs before the ClosingFrame below exists: with no frame to ask, the close is allowed.
    EXPECT_TRUE(kelValidateElementClose(nullptr, nullptr, &edited, kelOKCallback)) << "no framework";
    ClosingFrame frame;
    for (bool answer : { false, true }) {
        frame.fAnswer = answer;
        // Cleared in each round, otherwise the pointer recorded in the first round would satisfy
        // the check in the second.
        frame.fAsked = nullptr;
        EXPECT_EQ(kelValidateElementClose(nullptr, nullptr, &edited, kelCancelCallback), answer);
        EXPECT_EQ(frame.fAsked, &edited);
    }
}

TEST(ElementHelpers, EachSharedNameIsOneAtomOfItsText)
{
    struct Entry {
        const KelAtom* atom;
        const char* text;
    };
// KEL_ELEMENT_ATOMS applies the macro it is given to its pairs of name and text. Here each pair
// becomes an Entry initializer, so a name added to that list is tested without a change here.
#define KEL_LIST_ELEMENT_ATOM(name, text) { &name, text },
    const std::vector<Entry> entries = { KEL_ELEMENT_ATOMS(KEL_LIST_ELEMENT_ATOM) };
#undef KEL_LIST_ELEMENT_ATOM
    std::set<std::string> texts;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.text);
        ASSERT_NE(entry.atom->str(), nullptr);
        EXPECT_STREQ(entry.atom->str(), entry.text);
        // The set drops duplicates, so its size falls below the number of entries as soon as two
        // of them share a text.
        texts.insert(entry.text);
    }
    // A text in two roles stands once.
    EXPECT_EQ(texts.size(), entries.size());
    EXPECT_EQ(kelElConnectionGroup, KelAtom("Connection Group"));
    // The blank at the end of the two prefixes belongs to their text and is compared too.
    for (const auto& [prefix, text] : { std::pair { &kelElMFCPrefix, "MFC " }, std::pair { &kelElJavaPrefix, "Java " },
                                        std::pair { &kelElToggleString, "Toggle" },
                                        std::pair { &kelElValueString, "Value" } })
        EXPECT_STREQ(static_cast<const char*>(*prefix), text);
}
