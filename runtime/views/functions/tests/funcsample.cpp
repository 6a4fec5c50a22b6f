// The functions tests' described classes: each call of the owner is one
// line of the log, naming the argument's class when one is passed.
#include "functions/tests/funcsample.hpp"

#include <viewsregister.hpp>

// These are the first virtual members that are not inline, so under the Itanium C++ ABI the
// classes' virtual tables are emitted with this file.
ViewsFunctionArg::~ViewsFunctionArg() = default;
ViewsFunctionPlainArg::~ViewsFunctionPlainArg() = default;
ViewsFunctionOwner::~ViewsFunctionOwner() = default;

// A field added to the class has to be copied here and in the copy constructor, which lists its
// members by hand as well; otherwise copies silently lose it.
ViewsFunctionArg& ViewsFunctionArg::operator=(const ViewsFunctionArg& other)
{
    KelObject::operator=(other);
    editorName = other.editorName;
    return *this;
}

// One switch answers for mayFire, mayAccept and checkAccept together, and for all owners. A test
// that turns it off affects whatever runs later until the fixture's SetUp sets it to true again.
bool ViewsFunctionOwner::sAllow = true;

// The list is made on first use and shared by all owners, so lines from several objects would mix
// in call order. It is handed out by reference, which lets a test clear it between two steps.
std::vector<std::string>& ViewsFunctionOwner::log()
{
    static std::vector<std::string> lines;
    return lines;
}

void ViewsFunctionOwner::record(const std::string& line, KelObject* argument)
{
    std::string text = line;
    // A null argument leaves the line as it is. The held field is told apart by address, not by
    // content: record("editHeld", &fHeld) gives "editHeld fHeld", while a copy of fHeld gives
    // "editHeld ViewsFunctionArg".
    if (argument)
        text += argument == &fHeld ? " fHeld" : std::string(" ") + argument->kelGetMetaObject()->className().str();
    log().push_back(text);
}

void ViewsFunctionOwner::fire(long code)
{
    record("fire " + std::to_string(code), nullptr);
}

bool ViewsFunctionOwner::mayFire()
{
    // The answer is logged before it is returned, so a refusal leaves a trace too. The tests
    // compare this text exactly.
    record(sAllow ? "mayFire yes" : "mayFire no", nullptr);
    return sAllow;
}

void ViewsFunctionOwner::accept(ViewsFunctionArg& arg)
{
    record("accept", &arg);
}

bool ViewsFunctionOwner::mayAccept(ViewsFunctionArg& arg)
{
    record(sAllow ? "mayAccept yes" : "mayAccept no", &arg);
    return sAllow;
}

void ViewsFunctionOwner::doneAccept(ViewsFunctionArg& arg)
{
    record("doneAccept", &arg);
}

void ViewsFunctionOwner::editHeld(ViewsFunctionArg& arg)
{
    record("editHeld", &arg);
}

void ViewsFunctionOwner::named(ViewsFunctionPlainArg& arg)
{
    record("named", &arg);
}

void ViewsFunctionOwner::bare(ViewsFunctionPlainArg& arg)
{
    record("bare", &arg);
}

// The dialog is not logged, so the line shows the argument's class alone, as in "checkAccept no
// ViewsFunctionArg".
bool ViewsFunctionOwner::checkAccept(ViewsFunctionArg& arg, KelDialog&)
{
    record(sAllow ? "checkAccept yes" : "checkAccept no", &arg);
    return sAllow;
}

void ViewsFunctionOwner::editMissing(ViewsFunctionArg& arg)
{
    record("editMissing", &arg);
}

// The tables are matched by position, so a new function needs a signature row, an entry and an
// index row in the same place, and a higher count. In the owner's table signature 9, the only one
// with a KelDialog&, lines up with the tenth entry, checkAccept, although the class declares that
// function earlier. The count of 10 covers indexes 0 to 9.
KEL_FNOFT_H(ViewsFunctionArg)
KEL_FNOFT_T(ViewsFunctionArg)
KEL_FNOFT_ET(ViewsFunctionArg)
KEL_FNOPT_H(ViewsFunctionArg, KelObject, 0)
KEL_FNOPT_T(ViewsFunctionArg)
KEL_FIOFT_H(ViewsFunctionArg)
KEL_FIOFT_V(ViewsFunctionArg, KelAtomString, 0)
KEL_FIOFT_T(ViewsFunctionArg)
KEL_FIOFT_E(ViewsFunctionArg, editorName)
KEL_FIOFT_ET(ViewsFunctionArg)
KEL_FIOPT_H(ViewsFunctionArg, KelObject, 1)
KEL_FIOPT_E(ViewsFunctionArg, 0, 0)
KEL_FIOPT_T(ViewsFunctionArg)
KEL_CTC(ViewsFunctionArg, 0, VIEWS_TESTS)
KEL_CREATE(ViewsFunctionArg)
KEL_GET_MO(ViewsFunctionArg)

KEL_GLUE_WITHOUT_MEMBERS(ViewsFunctionPlainArg, KelObject, VIEWS_TESTS)

KEL_FNOFT_H(ViewsFunctionOwner)
KEL_FNOFT_V(ViewsFunctionOwner, void, (long), 0)
KEL_FNOFT_V(ViewsFunctionOwner, bool, (), 1)
KEL_FNOFT_V(ViewsFunctionOwner, void, (ViewsFunctionArg&), 2)
KEL_FNOFT_V(ViewsFunctionOwner, bool, (ViewsFunctionArg&), 3)
KEL_FNOFT_V(ViewsFunctionOwner, void, (ViewsFunctionArg&), 4)
KEL_FNOFT_V(ViewsFunctionOwner, void, (ViewsFunctionArg&), 5)
KEL_FNOFT_V(ViewsFunctionOwner, void, (ViewsFunctionPlainArg&), 6)
KEL_FNOFT_V(ViewsFunctionOwner, void, (ViewsFunctionPlainArg&), 7)
KEL_FNOFT_V(ViewsFunctionOwner, void, (ViewsFunctionArg&), 8)
KEL_FNOFT_V(ViewsFunctionOwner, bool, (ViewsFunctionArg&, KelDialog&), 9)
KEL_FNOFT_T(ViewsFunctionOwner)
KEL_FNOFT_E(ViewsFunctionOwner, fire, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, mayFire, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, accept, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, mayAccept, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, doneAccept, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, editHeld, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, named, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, bare, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, editMissing, kelAdapter)
KEL_FNOFT_E(ViewsFunctionOwner, checkAccept, kelAdapter)
KEL_FNOFT_ET(ViewsFunctionOwner)
KEL_FNOPT_H(ViewsFunctionOwner, KelObject, 10)
KEL_FNOPT_E(ViewsFunctionOwner, 0)
KEL_FNOPT_E(ViewsFunctionOwner, 1)
KEL_FNOPT_E(ViewsFunctionOwner, 2)
KEL_FNOPT_E(ViewsFunctionOwner, 3)
KEL_FNOPT_E(ViewsFunctionOwner, 4)
KEL_FNOPT_E(ViewsFunctionOwner, 5)
KEL_FNOPT_E(ViewsFunctionOwner, 6)
KEL_FNOPT_E(ViewsFunctionOwner, 7)
KEL_FNOPT_E(ViewsFunctionOwner, 8)
KEL_FNOPT_E(ViewsFunctionOwner, 9)
KEL_FNOPT_T(ViewsFunctionOwner)
KEL_FIOFT_H(ViewsFunctionOwner)
KEL_FIOFT_V(ViewsFunctionOwner, ViewsFunctionArg, 0)
KEL_FIOFT_T(ViewsFunctionOwner)
KEL_FIOFT_E(ViewsFunctionOwner, fHeld)
KEL_FIOFT_ET(ViewsFunctionOwner)
KEL_FIOPT_H(ViewsFunctionOwner, KelObject, 1)
KEL_FIOPT_E(ViewsFunctionOwner, 0, 0)
KEL_FIOPT_T(ViewsFunctionOwner)
KEL_CTC(ViewsFunctionOwner, 0, VIEWS_TESTS)
KEL_CREATE(ViewsFunctionOwner)
KEL_GET_MO(ViewsFunctionOwner)
