// The atom table: one record per distinct text across the program and its
// libraries, the nil atom, companion data, the walk in text order, and
// interning and looking up from several threads at once.
#include "atom.hpp"
#include "string.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

_KelAtomRecord* record(const KelAtom& atom)
{
    return atom;
}

TEST(KelAtom, NilAtomIsTheAtomOfEveryEmptyText)
{
    KelAtom assigned("x");
    assigned = static_cast<const char*>(nullptr);
    const KelAtom atoms[] = {
        KelAtom(), KelAtom(static_cast<const char*>(nullptr)), KelAtom(""), KelAtom(KelString()),
        KelAtom(KelString("")), KelAtom(KelString('x', 0)), assigned,
    };
    ASSERT_NE(record(KEL_NIL_ATOM), nullptr);
    for (const KelAtom& atom : atoms) {
        EXPECT_EQ(atom, KEL_NIL_ATOM);
        ASSERT_NE(atom.str(), nullptr);
        EXPECT_STREQ(atom.str(), "");
    }
}

TEST(KelAtom, EqualTextsShareOneRecordAndCaseMatters)
{
    std::string first = "Name";
    std::string second = "Name";
    KelAtom a(first.c_str());
    KelAtom b(KelString(second.c_str()));
    KelAtom lower("name");

    EXPECT_EQ(a, b);
    EXPECT_EQ(record(a), record(b));
    EXPECT_NE(a, lower);
    EXPECT_STREQ(a.str(), "Name");
    // The table keeps its own copy of the text.
    EXPECT_NE(a.str(), first.c_str());
}

// Each pair has one length and one hash in the table's index, so only the
// texts themselves tell them apart, whichever of the two comes first.
TEST(KelAtom, TextsOfOneHashAndLengthAreTwoAtoms)
{
    const std::pair<const char*, const char*> pairs[] = {
        { "Same hash 207524", "Same hash 223620" },
        { "Same hash 227524", "Same hash 203620" },
    };
    for (const auto& [first, second] : pairs) {
        const KelAtom a(first);
        const KelAtom b(second);
        EXPECT_NE(record(a), record(b)) << first;
        EXPECT_STREQ(a.str(), first);
        EXPECT_STREQ(b.str(), second);
        EXPECT_EQ(record(KelAtom(second)), record(b));
        EXPECT_EQ(record(KelAtom(first)), record(a));
    }
}

TEST(KelAtom, ComparesWithAtomsByRecordAndWithTextsByText)
{
    KelAtom a("a");
    KelAtom b("b");
    EXPECT_EQ(a < b, reinterpret_cast<std::uintptr_t>(record(a)) < reinterpret_cast<std::uintptr_t>(record(b)));
    EXPECT_FALSE(b < "a");
    EXPECT_TRUE(b > "a");
    EXPECT_TRUE(b >= "b");
    EXPECT_TRUE(b == "b");
    EXPECT_TRUE("a" < b);
    EXPECT_TRUE(b != "B");
    EXPECT_TRUE(KEL_NIL_ATOM == static_cast<const char*>(nullptr));
    EXPECT_EQ(HashKey(b), static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record(b)) >> 4));
}

TEST(KelAtom, CompanionDataSurvivesReinterning)
{
    int payload = 0;
    KelAtom("Companion Carrier").setCompanionData(&payload);
    KelAtom again(KelString("Companion Carrier"));
    EXPECT_EQ(again.getCompanionData(), &payload);
    EXPECT_EQ(KelAtom("Companion Other").getCompanionData(), nullptr);
    again.setCompanionData(nullptr);
}

TEST(KelAtom, StreamsReadOneWordOfAtMost255Characters)
{
    std::istringstream in("hello world " + std::string(300, 'w'));
    KelAtom atom;
    atom.streamIn(in);
    EXPECT_EQ(atom, KelAtom("hello"));
    atom.streamIn(in);
    EXPECT_STREQ(atom.str(), "world");
    atom.streamIn(in);
    EXPECT_EQ(std::strlen(atom.str()), 255u);

    std::ostringstream out;
    KelAtom("Out Text").streamOut(out);
    EXPECT_EQ(out.str(), "Out Text");
}

std::vector<std::string> walk(KelAtomTableIterator& it)
{
    std::vector<std::string> texts;
    for (it.reset(); !it.isDone(); it.next())
        texts.push_back(it.atom().str());
    return texts;
}

TEST(KelAtomTableIterator, WalksEveryAtomInTextOrder)
{
    KelAtom("zz walk last");
    KelAtom("Aa walk first");
    KelAtomTableIterator it;
    std::vector<std::string> texts = walk(it);

    ASSERT_EQ(static_cast<long>(texts.size()), it.countItems());
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(texts.front(), "");
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
                               [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; }));
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
    for (const char* name : { "Arrow", "void *", "KelEnumeration", "zz walk last", "Aa walk first" })
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;

    it.reset();
    EXPECT_EQ(*static_cast<KelAtom*>(it.getLowLevelCurrent()), KEL_NIL_ATOM);
}

TEST(KelAtomTableIterator, CopiesMoveApartAndStepBackAcrossTheEnds)
{
    KelAtomTableIterator source;
    source.next();
    KelAtom second = source.atom();

    KelAtomTableIterator copy(source);
    copy.next();
    copy.next();
    EXPECT_EQ(source.atom(), second);
    EXPECT_NE(copy.atom(), second);
    copy.prev();
    copy.prev();
    EXPECT_EQ(copy.atom(), second);

    // Before the first entry and back again.
    source.reset();
    source.prev();
    EXPECT_EQ(source.currentIndex(), -1);
    source.next();
    EXPECT_EQ(source.atom(), KEL_NIL_ATOM);
    source.next();
    EXPECT_EQ(source.atom(), second);

    // Past the last entry and back again.
    std::vector<std::string> texts = walk(source);
    source.prev();
    EXPECT_STREQ(source.atom().str(), texts.back().c_str());
}

// Frees a library that LoadLibrary answered.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* path) : fModule(LoadLibrary(path)) { }
    ~LoadedLibrary()
    {
        if (fModule)
            FreeLibrary(fModule);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE module() const { return fModule; }
    template <typename F>
    F function(const char* name) const
    {
        // Through void (*)(), the type-erased function pointer, to say the cast is meant.
        return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(fModule, name)));
    }

private:
    HMODULE fModule;
};

TEST(KelAtom, EveryLibraryInternsIntoTheOneTable)
{
    KelAtom programFirst("Interned by the program first");
    _KelAtomRecord* survivor = nullptr;
    {
        LoadedLibrary library(CORE_ATOM_FIXTURE_PATH);
        ASSERT_NE(library.module(), nullptr);
        auto loadedName = library.function<_KelAtomRecord* (*)()>("atomFixtureLoadedName");
        auto intern = library.function<_KelAtomRecord* (*)(const char*)>("atomFixtureIntern");
        ASSERT_TRUE(loadedName && intern);

        // Interned by the library's static initialiser, before the program asked.
        EXPECT_EQ(loadedName(), record(KelAtom("Atom Fixture Name")));
        // Interned by the core's table initialiser.
        EXPECT_EQ(intern("Arrow"), record(KelAtom("Arrow")));
        EXPECT_EQ(intern("Interned by the program first"), record(programFirst));
        survivor = intern("Interned by the library first");
        EXPECT_EQ(survivor, record(KelAtom("Interned by the library first")));
    }
    // Unloading a library leaves the names it interned in the table.
    EXPECT_STREQ(KelAtom(survivor, 0).str(), "Interned by the library first");
}

// Eight threads start together. Four intern new names, each in its own
// order, two in three of them shared by all four, so that the table's index
// grows under the other four, which meanwhile keep looking up names the table
// held before (their records must not change, and must stay records) and the
// shared names. Every record a thread is given must be the one record of its
// text, and an atom as soon as it is given.
TEST(KelAtom, ConcurrentInterningAndLookingUpLosesNothing)
{
    constexpr int kInterning = 4;
    constexpr int kLookingUp = 4;
    constexpr int kNames = 3000;
    constexpr int kKnown = 500;

    std::vector<std::string> known;
    std::vector<_KelAtomRecord*> knownRecords;
    for (int i = 0; i < kKnown; ++i) {
        known.push_back("concurrent known " + std::to_string(i));
        knownRecords.push_back(KelAtom(known.back().c_str()));
    }
    const long before = KelAtomTableIterator().countItems();

    auto name = [](int thread, int i) {
        return i % 3 ? "concurrent shared " + std::to_string(i)
                     : "concurrent " + std::to_string(thread) + " " + std::to_string(i);
    };
    auto shared = [&](int i) { return name(-1, 3 * (i / 2) + 1 + i % 2); };
    constexpr int kShared = 2 * kNames / 3;
    // What each thread was given, by text.
    std::vector<std::map<std::string, _KelAtomRecord*>> given(kInterning + kLookingUp);
    std::vector<int> wrong(kInterning + kLookingUp, 0);
    std::atomic<int> interning { kInterning };
    std::latch start(kInterning + kLookingUp);
    auto intern = [&](int t, const std::string& text) {
        _KelAtomRecord* r = KelAtom(text.c_str());
        if (!KelAtom::isAtomRecord(r) || std::strcmp(KelAtom(r, 0).str(), text.c_str()) != 0)
            ++wrong[t];
        auto [entry, inserted] = given[t].emplace(text, r);
        if (entry->second != r)
            ++wrong[t];
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kInterning; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::string> texts;
            for (int i = 0; i < kNames; ++i)
                texts.push_back(name(t, (i * 7 + t * 751) % kNames));
            start.arrive_and_wait();
            for (const std::string& text : texts) {
                intern(t, text);
                intern(t, text);
            }
            --interning;
        });
    }
    for (int t = kInterning; t < kInterning + kLookingUp; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int step = t; interning.load() > 0; ++step) {
                const int n = step % kKnown;
                if (static_cast<_KelAtomRecord*>(KelAtom(known[n].c_str())) != knownRecords[n])
                    ++wrong[t];
                // Answered without a second asking: it must hold while the
                // index grows.
                if (!KelAtom::isAtomRecord(knownRecords[n]))
                    ++wrong[t];
                if (step % 4 == 0)
                    intern(t, shared((step / 4) % kShared));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::map<std::string, _KelAtomRecord*> byText;
    for (int t = 0; t < kInterning + kLookingUp; ++t) {
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
        for (const auto& [text, r] : given[t]) {
            auto [entry, inserted] = byText.emplace(text, r);
            EXPECT_EQ(entry->second, r) << text;
        }
    }
    EXPECT_EQ(byText.size(), static_cast<std::size_t>(kShared + kInterning * (kNames - kShared)));
    EXPECT_EQ(KelAtomTableIterator().countItems(), before + static_cast<long>(byText.size()));
    for (const auto& [text, r] : byText)
        EXPECT_EQ(record(KelAtom(text.c_str())), r);
}

} // namespace

TEST(KelAtomTable, OnlyRecordAddressesAreAtoms)
{
    KelAtom name("Record Address Probe");
    int local = 0;
    auto* inside = reinterpret_cast<const char*>(record(name)) + 1;
    EXPECT_TRUE(KelAtom::isAtomRecord(record(name)));
    EXPECT_TRUE(KelAtom::isAtomRecord(record(KEL_NIL_ATOM)));
    EXPECT_FALSE(KelAtom::isAtomRecord(nullptr));
    EXPECT_FALSE(KelAtom::isAtomRecord(inside));
    EXPECT_FALSE(KelAtom::isAtomRecord(&local));
}
