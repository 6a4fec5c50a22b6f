// Tables used on several threads at once, each thread with tables of its own:
// a failed read on one thread leaves the exception another thread is
// handling as it was, and look-ups and insertions order by their own table's
// kind whatever other threads sort by, and what a look-up answers for a
// missing key is the calling thread's.
#include "tests/btabtesting.hpp"
#include "filepath.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace tabtest;

namespace {

std::string messageOf(CException* e)
{
    char text[1024] = "";
    e->GetErrorMessage(text, sizeof text);
    return text;
}

// Reads the file into a table of its own; the exception it failed with, or
// null. The core's table exceptions are never deleted by their catcher.
CException* failedRead(const std::string& path)
{
    try {
        KelTable table;
        table.read(KelFilePath(path.c_str()));
    } catch (CException* e) {
        return e;
    }
    return nullptr;
}

} // namespace

TEST(TablesOnSeveralThreads, AFailedReadLeavesTheExceptionAnotherThreadHandles)
{
    // Damaged tables of each reader, and a file of neither format.
    struct Case {
        const char* what;
        const char* extension;
        std::vector<unsigned char> content;
    };
    std::vector<unsigned char> badHeader = readBytes(dataPath("empty.kelbin"));
    badHeader[16] = 0x55;
    const std::string badText = "eTab { \"k\" i }";
    const Case cases[] = {
        { "text syntax", ".kpj", { badText.begin(), badText.end() } },
        { "binary header", ".kelbin", badHeader },
        { "no table file", ".bin", { 'n', 'o', 'n', 'e' } },
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mine = dir.file(std::string("mine") + c.extension);
        const std::string theirs = dir.file(std::string("theirs") + c.extension);
        writeBytes(mine, c.content);
        writeBytes(theirs, c.content);

        CException* handled = failedRead(mine);
        ASSERT_NE(handled, nullptr);
        ASSERT_NE(messageOf(handled).find("mine"), std::string::npos) << messageOf(handled);
        // Another thread's read fails the same way while this one handles
        // its failure.
        CException* other = nullptr;
        std::string otherText;
        std::thread([&] {
            other = failedRead(theirs);
            if (other)
                otherText = messageOf(other);
        }).join();
        ASSERT_NE(other, nullptr);
        EXPECT_NE(otherText.find("theirs"), std::string::npos) << otherText;
        EXPECT_NE(other, handled);
        const std::string text = messageOf(handled);
        EXPECT_NE(text.find("mine"), std::string::npos) << text;
        EXPECT_EQ(text.find("theirs"), std::string::npos) << text;
    }
}

TEST(TablesOnSeveralThreads, LookupsAndInsertionsOrderByTheirOwnTable)
{
    // Keys whose order by name is not their order by atom number: atoms are
    // made in a shuffled order of their names.
    std::vector<std::string> names;
    for (int i = 0; i < 48; ++i)
        names.push_back("threadkey" + std::to_string(100 + i));
    std::vector<std::string> made = names;
    std::shuffle(made.begin(), made.end(), std::mt19937(7));
    std::vector<KelAtom> keys;
    for (const std::string& name : made)
        keys.emplace_back(name.c_str());
    // Two keys that the orders put the other way round.
    KelTableElement first;
    KelTableElement last;
    for (const KelAtom& a : keys) {
        for (const KelAtom& b : keys) {
            KelTableElement x(a, KelData());
            KelTableElement y(b, KelData());
            if (KelTableElement::compareAtomString(&x, &y) < 0 && KelTableElement::compareAtomNumber(&x, &y) > 0) {
                first = x;
                last = y;
            }
        }
    }
    ASSERT_NE(first.fAtom, KEL_NIL_ATOM) << "the fixture needs the two orders to disagree";

    constexpr int kThreads = 8;
    constexpr int kRounds = 300;
    std::atomic<int> misses { 0 };
    std::atomic<int> misordered { 0 };
    std::atomic<int> wrongRecord { 0 };
    std::atomic<int> wrongDefault { 0 };
    const KelAtom absent("threadkey-absent");
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const bool numbered = t % 2 == 0;
            std::mt19937 random(static_cast<unsigned>(t));
            std::vector<KelAtom> order = keys;
            const KelData fallback(KelString(("default of thread " + std::to_string(t)).c_str()));
            while (!go)
                std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                std::shuffle(order.begin(), order.end(), random);
                KelTable table(4, true, numbered);
                for (std::size_t i = 0; i < order.size(); ++i)
                    table.set(order[i], KelData(static_cast<long>(i)));
                for (const KelAtom& key : order) {
                    if (table.getIndexFromAtom(key) == -1)
                        ++misses;
                }
                for (long i = 1; i < table.getLength(); ++i) {
                    KelTableElement* a = table.getElementAddress(i - 1);
                    KelTableElement* b = table.getElementAddress(i);
                    int c = numbered ? KelTableElement::compareAtomNumber(a, b)
                                     : KelTableElement::compareAtomString(a, b);
                    if (c >= 0)
                        ++misordered;
                }
                if (table.getOrDefault(absent, fallback) != fallback)
                    ++wrongDefault;
                // The thread's record of the last comparison is its own.
                if ((KelTable::compare(&first, &last) < 0) != !numbered)
                    ++wrongRecord;
            }
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(misordered, 0);
    EXPECT_EQ(wrongRecord, 0);
    EXPECT_EQ(wrongDefault, 0);
}
