// Mapper elements: the stored mapper table read and written back, swapped
// directions, the transformers offered, and sides that grow into lists and
// are cleared again.
#include "connections/tests/connfixtures.hpp"

#include <gtest/gtest.h>
#include <tabledump.hpp>

#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <platform/user.hpp>

#include <string>
#include <vector>

using namespace conntesting;

namespace {

using MapperElements = ConnectionClasses;

KelTable storedMapper(const char* transformer)
{
    KelTable table;
    table.set(KelAtom("Type Name"), KelData(KelAtom(transformer)));
    table.set(KelAtom("LeftSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldCandidate" },
                                                                     { "TypeElement Name", "buyer" },
                                                                     { "TypeElement Type", "TECustomer" },
                                                                     { "TypeElement Declarator", "TEOrder" } }))));
    table.set(KelAtom("RightSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldElement" },
                                                                      { "TypeElement Name", "name" },
                                                                      { "TypeElement Type", "KelString" },
                                                                      { "TypeElement Declarator", "TECustomer" } }))));
    return table;
}

std::string savedForm(KelMapperEl& mapper)
{
    KelTable& table = mapper.getProperties(false);
    std::string dump = kelDumpTable(table);
    delete &table;
    return dump;
}

std::vector<std::string> names(KelTypedSeq& seq)
{
    std::vector<std::string> all;
    for (long i = 0; i < seq.getLength(); ++i)
        all.push_back(text(KelString(seq.get(i))));
    return all;
}

long intEntry(KelTable& table, const char* key)
{
    return table.entryExists(KelAtom(key)) ? static_cast<long>(table.get(KelAtom(key))) : -1;
}

} // namespace

TEST_F(MapperElements, AStoredMapperIsWrittenBackAsItWasRead)
{
    KelTable table = storedMapper("KelMapFieldToField");
    table.set(KelAtom("kelMapType"), KelData(1));
    KelMapperEl mapper(table, nullptr, false);
    EXPECT_EQ(mapper.getTransformer()->getClassName(), KelAtom("KelMapFieldToField"));
    EXPECT_EQ(mapper.getTransformer()->fLeftSide, mapper.getLeftSideRealTypeElement());
    EXPECT_EQ(mapper.getTransformer()->fRightSide, mapper.getRightSideRealTypeElement());
    EXPECT_EQ(kelCompareWithGolden(savedForm(mapper), "mapper.golden"), "");

    // A stored transformer name that is no transformer class gives a plain
    // one, as a name that cannot be made does.
    for (const char* name : { "KelTypeElement", "NoSuchTransformer" }) {
        KelTable other = storedMapper(name);
        KelMapperEl plain(other, nullptr, false);
        EXPECT_EQ(plain.getTransformer()->getClassName(), KelAtom("KelMapElement")) << name;
    }
}

TEST_F(MapperElements, SwappingTurnsTheSidesAndTheDirectionRound)
{
    struct Case {
        int mapType, initType;
        long swappedMap, swappedInit;
    } cases[] = {
        { 0, 1, 1, 2 }, { 1, 2, 0, 1 }, { 2, 3, 2, 3 }, { 0, -1, 1, 1 }, { -1, -1, 2, 3 },
    };
    for (const Case& c : cases) {
        KelTable table = storedMapper("KelMapFieldToField");
        if (c.mapType >= 0)
            table.set(KelAtom("kelMapType"), KelData(c.mapType));
        if (c.initType >= 0)
            table.set(KelAtom("kelInitType"), KelData(c.initType));
        KelMapperEl mapper(table, nullptr, true);
        EXPECT_EQ(intEntry(table, "kelMapType"), c.swappedMap) << c.mapType << " " << c.initType;
        EXPECT_EQ(intEntry(table, "kelInitType"), c.swappedInit) << c.mapType << " " << c.initType;
        EXPECT_EQ(text(mapper.leftSide()->memberName()), "name");
        EXPECT_EQ(text(mapper.rightSide()->memberName()), "buyer");
    }
}

TEST_F(MapperElements, TheTransformerListOffersNoBaseClass)
{
    KelMapperEl empty;
    KelTypedSeq offered(kelStringType, 8, true);
    empty.getValidTransformerList(offered);
    std::vector<std::string> all = names(offered);
    EXPECT_NE(std::find(all.begin(), all.end(), "Invalid Transformer"), all.end());
    for (const std::string& name : all)
        EXPECT_EQ(name.find("base class"), std::string::npos) << name;
    ASSERT_GE(offered.selected(), 0);
    EXPECT_EQ(all[static_cast<std::size_t>(offered.selected())], "Member-to-Member");

    // Both sides of strings: fewer are offered than for no sides at all.
    KelTable table = storedMapper("KelMapFieldToField");
    KelMapperEl mapper(table, nullptr, false);
    KelTypedSeq accepted(kelStringType, 8, true);
    mapper.getValidTransformerList(accepted);
    EXPECT_LT(accepted.getLength(), offered.getLength());
}

TEST_F(MapperElements, SidesGrowIntoListsAndAreClearedWhenBothAreEmpty)
{
    KelTable table = storedMapper("KelMapFieldToField");
    KelMapperEl mapper(table, nullptr, false);
    mapper.addLeftSide(fOrder->getField(KelAtom("seller")), nullptr);
    auto* list = dynamic_cast<KelTypeElementListEl*>(mapper.leftSide());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRealTypeElementList()->getLength(), 2);
    EXPECT_EQ(mapper.getTransformer()->fLeftSide, mapper.getLeftSideRealTypeElement());

    KelMapperEl alone;
    KelFieldEl* count = fOrder->getField(KelAtom("count"));
    alone.addLeftSide(count, nullptr);
    ASSERT_NE(alone.leftSide(), nullptr);
    EXPECT_EQ(text(alone.leftSide()->memberName()), "count");
    EXPECT_EQ(alone.getTransformer()->fLeftSide, alone.getLeftSideRealTypeElement());
    alone.removeLeftSide(count, nullptr);
    EXPECT_EQ(alone.leftSide(), nullptr);
    EXPECT_EQ(alone.getTransformer()->fLeftSide, nullptr);

    // With both sides empty a new transformer is not even named.
    const std::string before = text(alone.getMapperName());
    alone.changeTransformer(KelAtom("KelInvalidMapper"));
    EXPECT_EQ(text(alone.getMapperName()), before);
    EXPECT_EQ(alone.getTransformer()->getClassName(), KelAtom("KelMapFieldToField"));
    mapper.changeTransformer(KelAtom("KelInvalidMapper"));
    EXPECT_EQ(mapper.getTransformer()->getClassName(), KelAtom("KelInvalidMapper"));
}

TEST_F(MapperElements, AMapperDroppedOnWhatIsNoConnectionBeeps)
{
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    ASSERT_NE(manager, nullptr);
    KelRef<KelMapperEl> dropped = new KelMapperEl();
    KelMapperEl selectedMapper;
    for (KelProjectElement* selected : { static_cast<KelProjectElement*>(fOrder), static_cast<KelProjectElement*>(&selectedMapper) }) {
        manager->setSelect(selected, nullptr);
        const std::size_t before = twLastBeeps().size();
        KelRef<KelProjectElement> made = selectedMapper.createProjectElement(dropped, false);
        EXPECT_EQ(static_cast<KelProjectElement*>(made), nullptr);
        EXPECT_EQ(twLastBeeps().size() - before, selected == fOrder ? 1u : 0u) << selected->getClassName().str();
    }
    manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
}
