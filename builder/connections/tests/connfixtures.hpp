// The sides of the tests' mappings: a mapper of a connection whose root
// types are an order and another class, the tables of stored sides, and
// three project classes (an order with two customers, a customer with two
// addresses).
#pragma once

#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "connections/conectel.hpp"
#include "connections/mapping.hpp"

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <tabledump.hpp>

namespace conntesting {

using namespace projtesting;

// A nil atom is shown as a dash, so it stays visible in joined lists and str() is not asked for
// its characters.
inline std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("-") : std::string(name.str());
}

// The conversion can give a null pointer, from which a std::string must not be built; it becomes
// empty text.
inline std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

// Links are added in the order given, so buyer, name leads through buyer to name.
inline KelObjectPath objectPath(std::initializer_list<const char*> links)
{
    KelObjectPath path;
    for (const char* link : links)
        path.addPathElement(KelAtom(link));
    return path;
}

// A side's stored table: atom entries, and an object path when given.
inline KelTable sideTable(Entries atoms, std::initializer_list<const char*> path = {})
{
    KelTable table;
    for (const auto& [key, value] : atoms)
        table.set(KelAtom(key), KelData(KelAtom(value)));
    // Without links no Object Path entry is written at all, which differs from storing an empty
    // path.
    if (path.size() > 0)
        table.set(KelAtom("Object Path"), KelData(new KelTypedSeq(objectPath(path))));
    return table;
}

inline std::string joined(KelPrimitiveArray<KelAtom>& atoms)
{
    std::string all;
    for (long i = 0; i < atoms.length(); ++i)
        all += (i ? " " : "") + text(*static_cast<KelAtom*>(atoms.getElementPtr(i)));
    return all;
}

// Labels are parted by a bar instead of the single space used for atoms, so a label that contains
// spaces can still be told apart.
inline std::string joined(KelPrimitiveArray<KelString>& labels)
{
    std::string all;
    for (long i = 0; i < labels.length(); ++i)
        all += (i ? " | " : "") + text(*static_cast<KelString*>(labels.getElementPtr(i)));
    return all;
}

// The table from getProperties() is the caller's to delete, so the dump is taken first.
inline std::string stored(KelTypeElementEl& element)
{
    KelTable* table = element.getProperties();
    std::string dump = kelDumpTable(*table);
    delete table;
    return dump;
}

class ConnectionClasses : public ::testing::Test {
protected:
    ConnectionClasses()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        // The adapter joins the project before any class is made, and cls() then fills its list.
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = cls("TEOrder", "KelObject");
        field(*fOrder, "TECustomer", "buyer");
        field(*fOrder, "TECustomer", "seller");
        field(*fOrder, "KelNum<int>", "count");
        KelRef<KelClassEl> customer = cls("TECustomer", "KelObject");
        field(*customer, "TEAddress", "home");
        field(*customer, "TEAddress", "work");
        field(*customer, "KelString", "name");
        // A customer's friend is again a customer, so following field types from here can go round
        // without end.
        field(*customer, "TECustomer", "friend");
        KelRef<KelClassEl> address = cls("TEAddress", "KelObject");
        field(*address, "KelString", "city");
        fConnection.setLeftType(KelAtom("TEOrder"));
        fConnection.setRightType(KelAtom("TEOther"));
        // The mapper gets its root types, TEOrder and TEOther, from this owner.
        fMapper.setOwner(&fConnection);
    }

    // The superclass is set before the class enters the list, so it is never listed without one.
    KelRef<KelClassEl> cls(const char* name, const char* super)
    {
        KelRef<KelClassEl> made = new KelClassEl(KelAtom(name), false);
        made->superClass(KelAtom(super));
        fTypes->fElements.add(made);
        return made;
    }

    // The type comes before the name, as in a declaration: TECustomer, buyer.
    static KelFieldEl* field(KelClassEl& owner, const char* type, const char* name)
    {
        auto* made = new KelFieldEl(KelAtom(type), KelAtom(name), &owner, false);
        owner.fFields.add(made);
        return made;
    }

    // Members are destroyed in reverse order, so the project scope outlives the references to its
    // classes.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    // The mapper's root types are its connection's.
    KelObjectConnection fConnection;
    // Declared after its owner, so it is destroyed first and its owner pointer does not outlast
    // the connection.
    KelMapperEl fMapper;
};

} // namespace conntesting
