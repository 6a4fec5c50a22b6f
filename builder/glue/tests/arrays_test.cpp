// The builder's typed arrays and the change protocol their listeners read:
// each change, run on an array of strings, of atoms, of shorts and of
// objects, is followed by a log of the notices it gave (the index members,
// the signals and the array's own probes) with the element that
// fActiveElement held as each was heard. The value arrays give the same
// log; the object array, whose removal of all elements is the object data
// array's own, tells its first index once more at the end.
#include "glue/bldarrays.hpp"
#include "tests/fixtures/samples.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Element i's text is "v<i>" in every kind of array.
std::string nameOf(int i)
{
    return "v" + std::to_string(i);
}

// A value of another kind than the array's elements: nothing for a void
// one, else its type and text.
std::string other(const KelData& data)
{
    if (data.getType() == kelVoidType)
        return "";
    const KelString text(data);
    const char* t = text;
    return "type " + std::to_string(static_cast<int>(data.getType())) + " " + (t ? t : "");
}

struct Strings {
    using Array = KelPrimitiveArray<KelString>;
    using Element = KelString;
    static KelData value(int i) { return KelData(KelString(nameOf(i).c_str())); }
    static std::string describe(const KelData& data)
    {
        return data.getType() == kelStringType ? text(KelString(data)) : other(data);
    }
    static std::string element(const KelString* e) { return text(*e); }
    static std::string text(const KelString& s) { return static_cast<const char*>(s) ? static_cast<const char*>(s) : ""; }
};

struct Atoms {
    using Array = KelPrimitiveArray<KelAtom>;
    using Element = KelAtom;
    static KelData value(int i) { return KelData(KelAtom(nameOf(i).c_str())); }
    static std::string describe(const KelData& data)
    {
        if (data.getType() != kelAtomType)
            return other(data);
        const char* t = KelAtom(data).str();
        return t ? t : "";
    }
    static std::string element(const KelAtom* e) { return e->str() ? e->str() : ""; }
};

struct Shorts {
    using Array = KelPrimitiveArray<short>;
    using Element = short;
    // Element i is 100 + i, so that a new element (0) has no name.
    static KelData value(int i) { return KelData(static_cast<short>(100 + i)); }
    static std::string describe(const KelData& data)
    {
        return data.getType() == kelShortType ? name(static_cast<short>(data)) : other(data);
    }
    static std::string name(short e) { return e == 0 ? "" : nameOf(e - 100); }
    static std::string element(const short* e) { return name(*e); }
};

// Objects named "v<i>". An object value counts its object, and so does the
// array: the object goes with the last of them.
struct Objects {
    using Array = KelArray<KelObject>;
    using Element = KelObject;
    static KelData value(int i)
    {
        auto* object = new BldSampleMiddle;
        object->fName = KelString(nameOf(i).c_str());
        return KelData(static_cast<const KelProbeObject*>(object));
    }
    static std::string element(const KelObject* e)
    {
        auto* named = dynamic_cast<const BldSampleMiddle*>(e);
        return named ? Strings::text(named->fName) : "";
    }
    static std::string describe(const KelData& data)
    {
        if (data.getType() != kelObjectType)
            return other(data);
        return element(dynamic_cast<const KelObject*>(static_cast<KelProbeObject*>(data)));
    }
};

// Listens to an array's index members, signals and own probes and writes
// one line per notice: who fired, its value for an index member, and the
// element fActiveElement held then.
template <class Traits>
class Recorder : public KelProbeObject {
public:
    explicit Recorder(KelBaseArray& array) : fArray(array)
    {
        for (KelProbeObject* source : sources())
            source->addProbe(static_cast<KelProbeCallback>(&Recorder::heard), this, 0x7FFF);
    }
    ~Recorder() override
    {
        for (KelProbeObject* source : sources())
            source->removeProbe(static_cast<KelProbeCallback>(&Recorder::heard), this);
    }

    void heard(KelProbeObject* changed)
    {
        std::string line;
        if (changed == &fArray.fInsertedAt)
            line = "insertedAt=" + std::to_string(static_cast<long>(fArray.fInsertedAt));
        else if (changed == &fArray.fRemovedAt)
            line = "removedAt=" + std::to_string(static_cast<long>(fArray.fRemovedAt));
        else if (changed == &fArray.fSetAt)
            line = "setAt=" + std::to_string(static_cast<long>(fArray.fSetAt));
        else if (changed == &fArray.sAboutToRemoveAll)
            line = "aboutToRemoveAll";
        else if (changed == &fArray.sRemoveAll)
            line = "removeAll";
        else if (changed == &fArray.sInserted)
            line = "inserted";
        else if (changed == &fArray.sLengthChanged)
            line = "lengthChanged";
        else
            line = "array";
        const std::string active = Traits::describe(fArray.fActiveElement.getValue(nullptr));
        fLog += line + (active.empty() ? "" : " [" + active + "]") + "; ";
    }

    std::string fLog;

private:
    std::vector<KelProbeObject*> sources()
    {
        return { &fArray, &fArray.fInsertedAt, &fArray.fRemovedAt, &fArray.fSetAt, &fArray.sAboutToRemoveAll,
                 &fArray.sRemoveAll, &fArray.sInserted, &fArray.sLengthChanged };
    }

    KelBaseArray& fArray;
};

struct Change {
    const char* name;
    int before;  // elements v0.. in the array before the change
    std::function<long(KelBaseArray&, KelData (*value)(int))> run;
    long answer;
    const char* log;
    std::vector<std::string> after;
    // The object array's log where it differs.
    const char* objectLog { nullptr };
};

const std::vector<Change>& changes()
{
    static const std::vector<Change> all = {
        { "add to an empty array", 0, [](KelBaseArray& a, auto value) { return a.addData(value(5)); }, 0,
          "insertedAt=0 [v5]; inserted [v5]; lengthChanged [v5]; ", { "v5" } },
        { "insert five past the end", 2, [](KelBaseArray& a, auto value) { return a.insertDataAt(7, value(5), 1); }, 2,
          "insertedAt=2 [v5]; inserted [v5]; lengthChanged [v5]; ", { "v0", "v1", "v5" } },
        { "insert three copies", 2, [](KelBaseArray& a, auto value) { return a.insertDataAt(1, value(5), 3); }, 1,
          "array [v5]; ", { "v0", "v5", "v5", "v5", "v1" } },
        { "insert an empty array", 2,
          [](KelBaseArray& a, auto) {
              std::unique_ptr<KelProbeObject> empty(a.copy());
              static_cast<KelBaseArray*>(empty.get())->removeAll(false);
              return a.insertBaseArrayAt(1, *static_cast<KelBaseArray*>(empty.get()));
          },
          1, "", { "v0", "v1" } },
        { "set two past the end", 2,
          [](KelBaseArray& a, auto value) {
              a.setDataAt(3, value(5));
              return a.length();
          },
          4, "setAt=3 [v5]; ", { "v0", "v1", "", "v5" } },
        { "remove no element", 3,
          [](KelBaseArray& a, auto) {
              a.removeAt(1, 0, false);
              return a.length();
          },
          3, "", { "v0", "v1", "v2" } },
        { "remove one element", 3,
          [](KelBaseArray& a, auto) {
              a.removeAt(1, 1, false);
              return a.length();
          },
          2, "insertedAt=-4 [v1]; lengthChanged [v1]; removedAt=1 [v1]; ", { "v0", "v2" } },
        { "remove two elements", 3,
          [](KelBaseArray& a, auto) {
              a.removeAt(0, 2, false);
              return a.length();
          },
          1, "insertedAt=-4 [v0]; lengthChanged [v0]; array [v0]; ", { "v2" } },
        { "remove all", 3,
          [](KelBaseArray& a, auto) {
              a.removeAll(false);
              return a.length();
          },
          0,
          "aboutToRemoveAll; insertedAt=-4 [type 6 0]; removedAt=-4 [type 6 0]; setAt=-4 [type 6 0]; lengthChanged [type 6 0]; "
          "removeAll; ",
          {},
          "aboutToRemoveAll; insertedAt=-4 [type 6 0]; removedAt=-4 [type 6 0]; setAt=-4 [type 6 0]; lengthChanged [type 6 0]; "
          "removeAll; insertedAt=-4; " },
        { "assign to itself", 2,
          [](KelBaseArray& a, auto) {
              a.setEqualTo(a);
              return a.length();
          },
          2, "array; ", { "v0", "v1" } },
    };
    return all;
}

template <class Traits>
std::vector<std::string> elementsOf(typename Traits::Array& array)
{
    std::vector<std::string> names;
    for (long i = 0; i < array.length(); ++i)
        names.push_back(Traits::describe(array.elementAt(i)));
    return names;
}

template <class Traits>
void fill(typename Traits::Array& array, int count)
{
    for (int i = 0; i < count; ++i)
        array.addData(Traits::value(i));
}

// Runs every change of the table on a fresh array of the kind; answers how
// many ran, so that a table cut short shows.
template <class Traits>
std::size_t runChanges(const char* kind, bool objects = false)
{
    std::size_t ran = 0;
    for (const Change& change : changes()) {
        ++ran;
        SCOPED_TRACE(std::string(kind) + ": " + change.name);
        typename Traits::Array array;
        fill<Traits>(array, change.before);
        Recorder<Traits> recorder(array);
        EXPECT_EQ(change.run(array, &Traits::value), change.answer);
        EXPECT_EQ(recorder.fLog, objects && change.objectLog ? change.objectLog : change.log);
        EXPECT_EQ(elementsOf<Traits>(array), change.after);
        EXPECT_EQ(Traits::describe(array.fActiveElement.getValue(nullptr)), "") << "invalid once the change is done";
    }
    return ran;
}

} // namespace

TEST(BuilderArrays, EveryChangeGivesTheSameNoticesInEveryInstance)
{
    const std::size_t all = changes().size();
    EXPECT_EQ(runChanges<Strings>("KelPrimitiveArray<KelString>"), all);
    EXPECT_EQ(runChanges<Atoms>("KelPrimitiveArray<KelAtom>"), all);
    EXPECT_EQ(runChanges<Shorts>("KelPrimitiveArray<short>"), all);
    EXPECT_EQ(runChanges<Objects>("KelArray<KelObject>", true), all);
}

namespace {

// The search and the order see the elements as their kind hands them out:
// a value array the values' addresses, the object array the objects.
template <class Traits>
struct Typed {
    using Element = typename Traits::Element;
    static inline int sMatched = 0;
    static bool named(void* wanted, Element* element)
    {
        ++sMatched;
        return Traits::element(element) == *static_cast<const std::string*>(wanted);
    }
    static int byName(const void* a, const void* b)
    {
        return Traits::element(static_cast<const Element*>(a)).compare(Traits::element(static_cast<const Element*>(b)));
    }
};

// Checks the search's bounds, sorts the array down and then up, and answers
// its elements in the final order.
template <class Traits>
std::vector<std::string> runFindAndSort(const char* kind)
{
    SCOPED_TRACE(kind);
    using T = Typed<Traits>;
    typename Traits::Array array;
    fill<Traits>(array, 3);
    std::string last = "v2";
    std::string none = "v9";
    T::sMatched = 0;
    EXPECT_EQ(array.find(&last, &T::named, -1, 2), kelIndexNotFound);
    EXPECT_EQ(T::sMatched, 0) << "a negative start searches nothing";
    EXPECT_EQ(array.find(&last, &T::named, 0, -1), 2) << "a negative end is the last element";
    EXPECT_EQ(array.find(&last, &T::named, 1, 40), 2) << "an end past the elements stops at the last";
    EXPECT_EQ(array.find(&last, &T::named, 0, 1), kelIndexNotFound);
    EXPECT_EQ(array.find(&none, &T::named, 0, -1), kelIndexNotFound);

    array.sort(&T::byName, false);
    EXPECT_EQ(elementsOf<Traits>(array), (std::vector<std::string> { "v2", "v1", "v0" }));
    array.sort(&T::byName, true);
    return elementsOf<Traits>(array);
}

} // namespace

TEST(BuilderArrays, FindAndSortSeeTheElementsAsTheirKindHandsThemOut)
{
    const std::vector<std::string> ascending { "v0", "v1", "v2" };
    EXPECT_EQ(runFindAndSort<Strings>("KelPrimitiveArray<KelString>"), ascending);
    EXPECT_EQ(runFindAndSort<Atoms>("KelPrimitiveArray<KelAtom>"), ascending);
    EXPECT_EQ(runFindAndSort<Shorts>("KelPrimitiveArray<short>"), ascending);
    EXPECT_EQ(runFindAndSort<Objects>("KelArray<KelObject>"), ascending);
}
