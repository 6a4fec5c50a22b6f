// Redirecting meta-objects: every question they forward reaches the target
// with the same arguments and brings its answer back, what they answer
// themselves, and that every one standing on a meta-object, directly or
// through another, goes with it.
#include "filepath.hpp"
#include "kelclass.hpp"
#include "metaquestions.hpp"
#include "probeobj.hpp"
#include "classes/redirect.hpp"
#include "table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Checks meta-objects that stand in front of another one and pass questions on to it. The lists of
// questions are macros, expanded several times: to make a target that writes down what it is
// asked, to open protected questions, and to build one check for each forwarded entry. Such a
// check makes arguments by position, asks the redirecting object, and compares the target's record
// and the answer with what was expected. Further tests cover what is not forwarded, and that
// redirecting meta-objects leave the register with their target, which must therefore outlive
// their use.
std::unique_ptr<KelRTMetaObject> classNamed(const char* name)
{
    return std::make_unique<KelRTMetaObject>(KelAtom(name), "TEST", KelMetaObject::kelMetaClass, 12, nullptr,
                                             nullptr, nullptr, false);
}

KelMetaObject* lookUp(const char* name, bool runTimeOnly = true)
{
    return KelMetaObject::getMetaObject(KelAtom(name), runTimeOnly);
}

bool registered(const char* name)
{
    // Looks straight at the atom's companion data. Going through lookUp could build the very
    // meta-object that the test expects to be gone.
    return KelAtom(name).getCompanionData() != nullptr;
}

// --- the forwarded questions

std::string describe(long v) { return std::to_string(v); }
// The prefix tells an int from a long of the same number: 5 and "int 5" do not compare equal.
std::string describe(int v) { return "int " + std::to_string(v); }
std::string describe(bool v) { return v ? "true" : "false"; }
std::string describe(const KelAtom& v) { return std::string("atom ") + v.str(); }
std::string describe(const KelFilePath& v) { return std::string("path ") + static_cast<const char*>(v); }
std::string describe(const KelData& v)
{
    return "value " + std::to_string(v.getType()) + ":" + std::to_string(v.transformToLong());
}
template <class T>
    requires std::is_enum_v<T>
std::string describe(T v)
{
    return "enum " + std::to_string(static_cast<long>(v));
}
// Pointers are compared by address and never followed, which is what lets made-up pointers serve
// as arguments. Text given as const char* is treated this way too, not by its content.
template <class T>
std::string describe(T* v)
{
    char text[32];
    std::snprintf(text, sizeof text, "at %p", static_cast<const void*>(v));
    return text;
}
// A call as its parameters declare it: values by what they are, and what a
// parameter takes by reference to change it by where it lies, so that the
// target must have been given the caller's own object.
template <class Parameter, class Given>
std::string describeAs(Given&& given)
{
    // A KelTable& is written as "object" with its address, so handing on a copy would show; a
    // const KelAtom& is written by its text, where a copy makes no difference.
    if constexpr (std::is_lvalue_reference_v<Parameter> && !std::is_const_v<std::remove_reference_t<Parameter>>)
        return "object " + describe(&given);
    else
        return describe(static_cast<std::remove_cvref_t<Parameter>>(given));
}

// Takes the parameter types out of a member function pointer type, references and const included.
// Only the non-const form is specialised, so a const question would not compile here.
template <class Question>
struct ParametersOf;
template <class R, class C, class... Parameters>
struct ParametersOf<R (C::*)(Parameters...)> {
    using Tuple = std::tuple<Parameters...>;
};

// The tuple pointer carries the declared types for deduction alone and may be null. A long 100
// followed by an int 11 gives "name(100;int 11;)". The same function writes both the expected and
// the recorded call, so the two texts can be compared directly.
template <class... Parameters, class... Given>
std::string describeCall(const char* name, std::tuple<Parameters...>*, Given&&... given)
{
    std::string text = std::string(name) + "(";
    ((text += describeAs<Parameters>(std::forward<Given>(given)) + ";"), ...);
    return text + ")";
}

// The answers a recording target gives, one for each result type.
struct Answers {
    KelData fValue { 4242L };
    KelTable fTable;
    KelProbeObject fObject;
};

Answers& answers()
{
    // One static set serves both the target and the checks, so an answer returned by reference or
    // pointer can be compared by its address.
    static Answers shared;
    return shared;
}

template <class R>
R answerOf(KelMetaObject* self)
{
    // A KelMetaObject* answer is the asked object itself, so a redirecting object that answered in
    // its own name would give a different pointer. The KelSignatureDescriptor* is a borrowed
    // address, good for comparing but not for use. A result type without a branch stops the build
    // at the static_assert.
    if constexpr (std::is_same_v<R, KelData&>)
        return answers().fValue;
    else if constexpr (std::is_same_v<R, bool>)
        return true;
    else if constexpr (std::is_same_v<R, long>)
        return 4243;
    else if constexpr (std::is_same_v<R, unsigned>)
        return 4244;
    else if constexpr (std::is_same_v<R, int>)
        return 4245;
    else if constexpr (std::is_same_v<R, KelAtom>)
        return KelAtom("RedirAnswer");
    else if constexpr (std::is_same_v<R, KelFilePath>)
        return KelFilePath("answer.hpp");
    else if constexpr (std::is_same_v<R, KelTable*>)
        return &answers().fTable;
    else if constexpr (std::is_same_v<R, KelMetaObject*>)
        return self;
    else if constexpr (std::is_same_v<R, KelDTMetaObject*>)
        return kelDTMetaObjectOf(self);
    else if constexpr (std::is_same_v<R, KelProbeObject*>)
        return &answers().fObject;
    else if constexpr (std::is_same_v<R, KelSignatureDescriptor*>)
        return reinterpret_cast<KelSignatureDescriptor*>(&answers().fTable);
    else if constexpr (std::is_same_v<R, void*>)
        return &answers().fObject;
    else if constexpr (std::is_same_v<R, const char*>)
        return "RedirAnswerModule";
    else if constexpr (std::is_same_v<R, KelMetaObject::MetaType>)
        return KelMetaObject::kelMetaTemplateClass;
    else
        static_assert(std::is_void_v<R>, "every result type of a question has an answer");
}

// A target that records every question it is asked, with its arguments, and
// answers with values the test can tell apart.
class RecordingTarget : public KelRTMetaObject {
public:
    RecordingTarget()
        : KelRTMetaObject(KelAtom("RedirRecordingTarget"), "TEST", kelMetaClass, 12, nullptr, nullptr, nullptr, false)
    {
    }

    std::vector<std::string> fCalls;

// Makes an override for each list entry that writes down the call and then answers by result type.
// ARGUMENTS comes with its own parentheses and so completes the call of forward_as_tuple. REDIRECT
// is ignored, so the target also overrides questions that are not forwarded.
#define RECORD_QUESTION(KIND, REDIRECT, RESULT, NAME, PARAMETERS, ARGUMENTS)                                  \
    RESULT NAME PARAMETERS override                                                                           \
    {                                                                                                         \
        using Declared = ParametersOf<RESULT (RecordingTarget::*) PARAMETERS>::Tuple;                        \
        fCalls.push_back(std::apply(                                                                          \
            [](auto&&... given) { return describeCall(#NAME, static_cast<Declared*>(nullptr), given...); },  \
            std::forward_as_tuple ARGUMENTS));                                                                \
        return answerOf<RESULT>(this);                                                                        \
    }
    KEL_META_OBJECT_QUESTIONS(RECORD_QUESTION)
    KEL_RT_META_OBJECT_OPERATIONS(RECORD_QUESTION)

protected:
    KEL_META_OBJECT_SIGNATURE_SLOTS(RECORD_QUESTION)
#undef RECORD_QUESTION
};

// The redirecting meta-object with every question open to the test.
class OpenRedirect : public KelRedirectMetaObject {
public:
    using KelRedirectMetaObject::KelRedirectMetaObject;
// The using-declaration makes a protected question public, so that its address can be taken for
// checkForwarding.
#define OPEN_QUESTION(KIND, REDIRECT, RESULT, NAME, PARAMETERS, ARGUMENTS) using KelRedirectMetaObject::NAME;
    KEL_META_OBJECT_SIGNATURE_SLOTS(OPEN_QUESTION)
#undef OPEN_QUESTION
};

// An argument for a parameter of type T at a position, different for every
// position so that two arguments passed in each other's place show.
template <class T>
struct Argument;

// Positions count from 0: a long at position 2 is 102 and an int there is 12, so a value also
// tells which position it came from.
template <>
struct Argument<long> {
    explicit Argument(int at) : fValue(100 + at) { }
    long get() { return fValue; }
    long fValue;
};
template <>
struct Argument<int> {
    explicit Argument(int at) : fValue(10 + at) { }
    int get() { return fValue; }
    int fValue;
};
template <>
struct Argument<bool> {
    explicit Argument(int at) : fValue(at % 2 == 0) { }
    bool get() { return fValue; }
    bool fValue;
};
template <>
struct Argument<const KelAtom&> {
    explicit Argument(int at) : fValue(("RedirArgument" + std::to_string(at)).c_str()) { }
    const KelAtom& get() { return fValue; }
    KelAtom fValue;
};
template <>
struct Argument<const KelData&> {
    explicit Argument(int at) : fValue(static_cast<long>(1000 + at)) { }
    const KelData& get() { return fValue; }
    KelData fValue;
};
template <>
struct Argument<const KelFilePath&> {
    explicit Argument(int at) : fValue(("argument" + std::to_string(at) + ".hpp").c_str()) { }
    const KelFilePath& get() { return fValue; }
    KelFilePath fValue;
};
template <>
struct Argument<KelTable&> {
    explicit Argument(int) { }
    KelTable& get() { return fValue; }
    KelTable fValue;
};
template <>
struct Argument<KelProbeObject*&> {
    explicit Argument(int) { }
    KelProbeObject*& get() { return fValue; }
    KelProbeObject* fValue { nullptr };
};
template <>
struct Argument<KelMetaObject::MetaType&> {
    explicit Argument(int) { }
    KelMetaObject::MetaType& get() { return fValue; }
    KelMetaObject::MetaType fValue { KelMetaObject::kelMetaNone };
};
template <class T>
    requires std::is_enum_v<T>
struct Argument<T> {
    explicit Argument(int at) : fValue(static_cast<T>(at % 2)) { }
    T get() { return fValue; }
    T fValue;
};
template <class T>
struct Argument<T*> {
    // An address made from the position, 0x1000, 0x1010, 0x1020 and so on, with no object behind
    // it. It may be compared and printed, but following it would be undefined.
    explicit Argument(int at) : fValue(reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1000 + 16 * at))) { }
    T* get() { return fValue; }
    T* fValue;
};

struct ForwardCase {
    const char* name;
    // The entry's parameters and the arguments its forwarder passes on.
    const char* parameters;
    const char* arguments;
    std::function<void(OpenRedirect&, RecordingTarget&)> check;
};

// "(long index, const KelAtom& name)" gives "(index, name)": the arguments a
// forwarder must pass, in the order of the parameters.
std::string namesOf(const std::string& parameters)
{
    std::string names;
    std::size_t at = 1;
    while (at < parameters.size() - 1) {
        // For "(long index, const KelAtom& name)" the first piece is "long index" and the second "
        // const KelAtom& name"; the name is what follows the last blank, "&" or "*". Each comma
        // ends a parameter, so the types in the lists must not contain one, as a template with two
        // arguments would. An empty "()" skips the loop and gives "()".
        std::size_t end = parameters.find(',', at);
        if (end == std::string::npos)
            end = parameters.size() - 1;
        std::string parameter = parameters.substr(at, end - at);
        std::size_t last = parameter.find_last_not_of(' ');
        std::size_t first = parameter.find_last_of(" &*", last) + 1;
        names += (names.empty() ? "" : ", ") + parameter.substr(first, last + 1 - first);
        at = end + 1;
    }
    return "(" + names + ")";
}

// Asks the redirecting meta-object the question and checks that the target
// was asked it, once, with the same arguments, and that its answer came back.
template <class R, class... Parameters>
void checkForwarding(const char* name, R (OpenRedirect::*question)(Parameters...), OpenRedirect& redirect,
                     RecordingTarget& target)
{
    [&]<std::size_t... At>(std::index_sequence<At...>) {
        // The arguments are stored in one tuple and used for both the expected text and the call,
        // so the addresses written for reference parameters match only if the target got the
        // caller's own objects.
        std::tuple<Argument<Parameters>...> arguments { Argument<Parameters>(static_cast<int>(At))... };
        const std::string expected = describeCall(name, static_cast<std::tuple<Parameters...>*>(nullptr),
                                                  std::get<At>(arguments).get()...);
        // Cleared so that the comparison at the end, with a list of exactly one text, also catches
        // a question asked twice or not at all.
        target.fCalls.clear();
        if constexpr (std::is_void_v<R>) {
            (redirect.*question)(std::get<At>(arguments).get()...);
        } else if constexpr (std::is_reference_v<R>) {
            R answer = (redirect.*question)(std::get<At>(arguments).get()...);
            EXPECT_EQ(&answer, &answerOf<R>(&target)) << name << " answers the target's answer";
        } else {
            R answer = (redirect.*question)(std::get<At>(arguments).get()...);
            EXPECT_TRUE(answer == answerOf<R>(&target)) << name << " answers the target's answer";
        }
        EXPECT_EQ(target.fCalls, std::vector<std::string> { expected }) << name;
    }(std::index_sequence_for<Parameters...> {});
}

// Pastes the REDIRECT word onto the macro name to choose: FORWARD makes a table entry, while OWN
// and KEEP expand to nothing. A new word in the lists needs a macro of its own here.
#define FORWARD_CASE(KIND, REDIRECT, RESULT, NAME, PARAMETERS, ARGUMENTS)                                     \
    FORWARD_CASE_##REDIRECT(RESULT, NAME, PARAMETERS, ARGUMENTS)
#define FORWARD_CASE_FORWARD(RESULT, NAME, PARAMETERS, ARGUMENTS)                                             \
    { #NAME, #PARAMETERS, #ARGUMENTS, [](OpenRedirect& redirect, RecordingTarget& target) {                   \
         checkForwarding(#NAME, static_cast<RESULT (OpenRedirect::*) PARAMETERS>(&OpenRedirect::NAME), redirect, \
                         target);                                                                             \
     } },
#define FORWARD_CASE_OWN(RESULT, NAME, PARAMETERS, ARGUMENTS)
#define FORWARD_CASE_KEEP(RESULT, NAME, PARAMETERS, ARGUMENTS)

const ForwardCase kForwardCases[] = {
    KEL_META_OBJECT_QUESTIONS(FORWARD_CASE) KEL_RT_META_OBJECT_OPERATIONS(FORWARD_CASE)
        KEL_META_OBJECT_SIGNATURE_SLOTS(FORWARD_CASE)
};

TEST(RedirectMetaObject, ForwardsEveryQuestionWithItsArgumentsAndAnswer)
{
    // Has to live to the end of the test: redirect is a plain reference to an object that goes
    // when the target does.
    auto target = std::make_unique<RecordingTarget>();
    // The register owns it; it goes with its target.
    auto& redirect = *new OpenRedirect(target.get(), KelAtom("RedirRecordingTarget<X>"), KelAtom("X"));
    for (const ForwardCase& c : kForwardCases) {
        // The target records what it was given in the order its forwarder
        // passes it; the list says the order of the parameters.
        EXPECT_EQ(namesOf(c.parameters), c.arguments) << c.name;
        c.check(redirect, *target);
    }
}

// What the redirecting meta-object answers itself, or leaves to the base's
// answer built on the forwarded questions; everything else is forwarded.
TEST(RedirectMetaObject, AnswersOnlyTheElementTypeAndItsConsequencesItself)
{
    // A fixed set to compare with, so changing a list entry to or from FORWARD fails here until
    // the set is changed as well. Overloads that share a name count once.
    const std::set<std::string> notForwarded { "isLegal",
                                               "getDefiningClassFromConnectionName",
                                               "getTemplateParamCount",
                                               "getTemplateParam",
                                               "isTemplateParamName",
                                               "getElementType",
                                               "setElementType",
                                               "isProjectMO",
                                               "getFieldTypeName",
                                               "getFieldTypeMetaObject" };
    std::set<std::string> listed;
#define LIST_UNFORWARDED(KIND, REDIRECT, RESULT, NAME, PARAMETERS, ARGUMENTS)                                 \
    if (std::string(#REDIRECT) != "FORWARD")                                                                  \
        listed.insert(#NAME);
    KEL_META_OBJECT_QUESTIONS(LIST_UNFORWARDED)
    KEL_RT_META_OBJECT_OPERATIONS(LIST_UNFORWARDED)
    KEL_META_OBJECT_SIGNATURE_SLOTS(LIST_UNFORWARDED)
#undef LIST_UNFORWARDED
    EXPECT_EQ(listed, notForwarded);
}

TEST(RedirectMetaObject, AnswersForItsTargetButKeepsItsElementType)
{
    auto target = classNamed("RedirTemplate");
    auto* redirect = dynamic_cast<KelRedirectMetaObject*>(lookUp("RedirTemplate<RedirElement>"));
    ASSERT_NE(redirect, nullptr);
    // className is forwarded and gives the target's name, while registeredName gives the full name
    // with the element type. The 12 below is the size that classNamed passes in.
    EXPECT_EQ(redirect->className(), KelAtom("RedirTemplate"));
    EXPECT_EQ(redirect->registeredName(), KelAtom("RedirTemplate<RedirElement>"));
    EXPECT_EQ(redirect->getElementType(), KelAtom("RedirElement"));
    EXPECT_EQ(redirect->getObjectSize(), 12u);
    EXPECT_TRUE(redirect->isA(KelAtom("RedirTemplate")));
    // Changes the redirecting object alone; the target goes on answering with its own name.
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
    // Stands on first instead of on target, so it can go only if the removal of first takes along
    // what stands on it in turn.
    auto* onFirst = new KelRedirectMetaObject(first, KelAtom("RedirChainOnFirst"), KelAtom("C"));
    KelAtom("RedirChainOnFirst").setCompanionData(onFirst);
    auto other = classNamed("RedirUnrelatedTemplate");
    ASSERT_NE(lookUp("RedirUnrelatedTemplate<A>"), nullptr);

    // From here on first and onFirst must not be used, so the checks go by name. The unrelated one
    // stays, because its own target is still alive.
    target.reset();
    EXPECT_FALSE(registered("RedirChainTemplate<A>"));
    EXPECT_FALSE(registered("RedirChainTemplate<B>"));
    EXPECT_FALSE(registered("RedirChainOnFirst"));
    EXPECT_TRUE(registered("RedirUnrelatedTemplate<A>"));
}

} // namespace
