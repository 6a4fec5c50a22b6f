// Redirecting meta-objects: what they answer themselves, and that every one
// standing on a meta-object, directly or through another, goes with it.
#include "kelclass.hpp"
#include "redirect.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The caller's pointer decides how long the class lives, which is what the second test relies on.
// The 12 is the object size that a redirect is later expected to answer.
std::unique_ptr<KelRTMetaObject> classNamed(const char* name)
{
    return std::make_unique<KelRTMetaObject>(KelAtom(name), "TEST", KelMetaObject::kelMetaClass, 12, nullptr,
                                             nullptr, nullptr, false);
}

KelMetaObject* lookUp(const char* name, bool runTimeOnly = true)
{
    return KelMetaObject::getMetaObject(KelAtom(name), runTimeOnly);
}

// Asks the atom itself and not lookUp(), because looking up a name such as
// "RedirTemplate<RedirElement>" can bring a redirect into being and would hide that the old one
// had gone.
bool registered(const char* name)
{
    return KelAtom(name).getCompanionData() != nullptr;
}

TEST(RedirectMetaObject, AnswersForItsTargetButKeepsItsElementType)
{
    auto target = classNamed("RedirTemplate");
    // Nothing in the test registers this full name; the look-up answers it from the class named
    // before the bracket, and the text between the brackets becomes the element type.
    auto* redirect = dynamic_cast<KelRedirectMetaObject*>(lookUp("RedirTemplate<RedirElement>"));
    ASSERT_NE(redirect, nullptr);
    EXPECT_EQ(redirect->className(), KelAtom("RedirTemplate"));
    EXPECT_EQ(redirect->registeredName(), KelAtom("RedirTemplate<RedirElement>"));
    EXPECT_EQ(redirect->getElementType(), KelAtom("RedirElement"));
    EXPECT_EQ(redirect->getObjectSize(), 12u);
    EXPECT_TRUE(redirect->isA(KelAtom("RedirTemplate")));
    // The element type belongs to the redirect alone: changing it leaves the target answering its
    // own name.
    redirect->setElementType(KelAtom("Other"));
    EXPECT_EQ(redirect->getElementType(), KelAtom("Other"));
    EXPECT_EQ(target->getElementType(), KelAtom("RedirTemplate"));
}

TEST(RedirectMetaObject, GoWithTheirTargetDirectlyOrThroughAnother)
{
    auto target = classNamed("RedirChainTemplate");
    // Two that stand next to each other in the register, and one on the
    // first of them.
    auto* first = dynamic_cast<KelRedirectMetaObject*>(lookUp("RedirChainTemplate<A>"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(lookUp("RedirChainTemplate<B>"), nullptr);
    // Stands on the redirect and not on the target, which makes the chain two steps long. The test
    // never deletes it, as it is expected to go with the target.
    auto* onFirst = new KelRedirectMetaObject(first, KelAtom("RedirChainOnFirst"), KelAtom("C"));
    // Entered by hand, so that registered() has an entry to see disappear.
    KelAtom("RedirChainOnFirst").setCompanionData(onFirst);
    auto other = classNamed("RedirUnrelatedTemplate");
    ASSERT_NE(lookUp("RedirUnrelatedTemplate<A>"), nullptr);

    // From here on first and onFirst may dangle, so the checks go by name only.
    target.reset();
    EXPECT_FALSE(registered("RedirChainTemplate<A>"));
    EXPECT_FALSE(registered("RedirChainTemplate<B>"));
    EXPECT_FALSE(registered("RedirChainOnFirst"));
    // Its own target is still alive, which shows that only redirects standing on the destroyed
    // class are removed.
    EXPECT_TRUE(registered("RedirUnrelatedTemplate<A>"));
}

} // namespace
