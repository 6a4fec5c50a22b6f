// Classes described by tables, for the tests of member descriptors,
// signatures and view creation: the application's resource table is swapped
// for one whose "Types List" holds the test classes' tables, and each class
// registers a run-time meta-object that finds its table there. View classes
// register without a table; they only need to be created by name.
#pragma once

#include "kelapp.hpp"
#include "kelclass.hpp"
#include "table.hpp"

#include <initializer_list>
#include <memory>
#include <vector>

namespace desctest {

struct Entry {
    const char* key;
    KelData value;
};

// A new table with the entries in order; nested tables are adopted.
inline KelTable* table(std::initializer_list<Entry> entries)
{
    auto* t = new KelTable(4, false, false);
    for (const Entry& e : entries)
        t->set(KelAtom(e.key), e.value);
    return t;
}

inline KelData atom(const char* text)
{
    return KelData(KelAtom(text));
}

inline KelData text(const char* s)
{
    return KelData(KelString(s));
}

// Counts the objects the view classes made, so that tests can free them.
class ViewObject : public KelProbeObject {
public:
    explicit ViewObject(const char* className) : fClass(className) { }
    KelAtom fClass;
};

class DescribedClasses {
public:
    DescribedClasses()
        : fSaved(KEL::fResourceTable),
          fTable(table({ { "Types List", KelData(table({})) }, { "View List", KelData(table({})) } }))
    {
        // The root is asked by every class: it must find its table before
        // the swap, or it would keep a table of ours after we are gone.
        if (auto* root = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(KelAtom("KelProbeObject"), true)))
            tablesReadable(root);
        KEL::fResourceTable = fTable.get();
        if (!KelMetaObject::getMetaObject(KelAtom("KelProbeObject"), true))
            add("KelProbeObject", nullptr);
    }
    ~DescribedClasses()
    {
        while (!fMetas.empty())
            fMetas.pop_back();
        KEL::fResourceTable = fSaved;
    }
    DescribedClasses(const DescribedClasses&) = delete;
    DescribedClasses& operator=(const DescribedClasses&) = delete;

    // Registers the class; a class table is listed under its name first.
    KelRTMetaObject* add(const char* name, KelTable* classTable, KelMetaObject::CreateFunction create = nullptr)
    {
        if (classTable) {
            classTable->set(KelAtom("Name"), atom(name));
            typesList().set(KelAtom(name), KelData(classTable));
        }
        fMetas.push_back(std::make_unique<KelRTMetaObject>(KelAtom(name), "DESCTEST", KelMetaObject::kelMetaClass,
                                                           create ? sizeof(ViewObject) : 0, create, nullptr,
                                                           nullptr, false));
        return fMetas.back().get();
    }

    // A view class: creatable by name, its objects remember the class.
    template <const char* Name>
    KelRTMetaObject* addView()
    {
        return add(Name, nullptr, [](KelProbeObject*) -> KelProbeObject* { return new ViewObject(Name); });
    }

    // Whether the class finds its table: the look-ups of the application's
    // resource tables may not be there yet.
    static bool tablesReadable(KelRTMetaObject* meta)
    {
        try {
            return meta->getClassTable() != nullptr;
        } catch (CException*) {
            return false;
        } catch (const KelString&) {
            return false;
        }
    }

    KelTable& typesList() { return *static_cast<KelTable*>(fTable->get(KelAtom("Types List"))); }
    KelTable& viewList() { return *static_cast<KelTable*>(fTable->get(KelAtom("View List"))); }

private:
    KelTable* fSaved;
    std::unique_ptr<KelTable> fTable;
    std::vector<std::unique_ptr<KelRTMetaObject>> fMetas;
};

} // namespace desctest
