// The generators' walk: configured in any order, they run by dependency
// number, and equal numbers keep their configured order; a generator tells
// its status only once it was handed one; the indentation follows its level.
#include "codegen/codegenadp.hpp"
#include "frame/adpconfig.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NumberedGen : public KelCodeGenAdp {
public:
    NumberedGen(const char* name, long number) : KelCodeGenAdp(KelAtom(name)), fNumber(number) { }
    long getDependencyNumber() const override { return fNumber; }
    long fNumber;
};

// Keeps the configured list for the test's length and empties it after.
class ConfiguredList {
public:
    explicit ConfiguredList(const std::vector<KelCodeGenAdp*>& generators)
    {
        KelAdvancedConfig::fCodeGenList.removeAll();
        for (KelCodeGenAdp* generator : generators)
            KelAdvancedConfig::fCodeGenList.add(generator);
    }
    ~ConfiguredList() { KelAdvancedConfig::fCodeGenList.removeAll(); }
};

std::string walk(KelProjectCodeGenIterator& generators)
{
    std::string order;
    for (generators.reset(); !generators.isDone(); generators.next())
        order += std::string(order.empty() ? "" : " ") + generators.getCurrent()->getName().str();
    return order;
}

TEST(CodeGenerators, RunInDependencyOrderWhateverTheConfiguredOrder)
{
    struct Case {
        std::vector<std::pair<const char*, long>> configured;
        const char* order;
    } cases[] = {
        { { { "plugin", 50 }, { "cpp", 100 }, { "workspace", 200 } }, "plugin cpp workspace" },
        { { { "workspace", 200 }, { "cpp", 100 }, { "plugin", 50 } }, "plugin cpp workspace" },
        { { { "cpp", 100 }, { "workspace", 200 }, { "plugin", 50 } }, "plugin cpp workspace" },
        // Equal numbers keep the list's order, both ways round.
        { { { "first", 100 }, { "workspace", 200 }, { "second", 100 } }, "first second workspace" },
        { { { "second", 100 }, { "workspace", 200 }, { "first", 100 } }, "second first workspace" },
        { {}, "" },
    };
    for (const Case& test : cases) {
        std::vector<KelRef<KelCodeGenAdp>> held;
        std::vector<KelCodeGenAdp*> configured;
        for (const auto& [name, number] : test.configured) {
            held.emplace_back(new NumberedGen(name, number));
            configured.push_back(held.back());
        }
        ConfiguredList list(configured);
        KelProjectCodeGenIterator generators;
        EXPECT_EQ(generators.countItems(), static_cast<long>(configured.size()));
        // Walked twice, as a run does: the read-only check, then generation.
        EXPECT_EQ(walk(generators), test.order);
        EXPECT_EQ(walk(generators), test.order);
    }
}

TEST(CodeGenerators, AnUnfilledWalkAndAnotherAdapterAreSkipped)
{
    KelRef<KelCodeGenAdp> generator = new NumberedGen("cpp", 100);
    KelRef<KelAdapter> other = new KelAdapter(KelAtom("other"));
    KelAdvancedConfig::fCodeGenList.removeAll();
    KelAdvancedConfig::fCodeGenList.add(other);
    KelAdvancedConfig::fCodeGenList.add(generator);
    KelProjectCodeGenIterator empty(false);
    EXPECT_TRUE(empty.isDone());
    KelProjectCodeGenIterator generators;
    EXPECT_EQ(walk(generators), "cpp");
    KelAdvancedConfig::fCodeGenList.removeAll();
}

TEST(CodeGenerators, StatusReachesTheTextHandedToGenerate)
{
    KelCodeGenAdp generator;
    EXPECT_EQ(generator.getDependencyNumber(), 100);
    generator.printMessage(KelString("lost"));  // never handed a status: no effect, no crash

    KelString status;
    generator.generate(status);
    generator.printMessage(KelString("Generating Files..."));
    EXPECT_STREQ(static_cast<const char*>(status), "Generating Files...");
}

TEST(CodeGenerators, IndentIsTwoBlanksALevel)
{
    KelCodeGenAdp generator;
    EXPECT_STREQ(static_cast<const char*>(generator.indentString()), "");
    generator.fIndentLevel = 3;
    EXPECT_STREQ(static_cast<const char*>(generator.indentString()), "      ");
    generator.fIndentLevel = 1;
    EXPECT_STREQ(static_cast<const char*>(generator.indentString()), "  ");
    EXPECT_STREQ(static_cast<const char*>(KelCodeGenAdp::addSpaces(4)), "    ");
    EXPECT_STREQ(static_cast<const char*>(KelCodeGenAdp::addSpaces(0)), "");
}

} // namespace
