// Project files of every version the builder knows, opened and saved: each
// comes back as the 2.10 file stored beside it, which shows what the steps
// from its version up made of it.
#include "tests/fixtures/projfixtures.hpp"

#include "tabledump.hpp"

#include <framewk.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace projtesting;

namespace {

const std::string kProjectMark = "<project>";

// Paths in the file are written with the mark for the project's folder,
// which each run makes anew.
void placePaths(KelTable& info, const std::string& directory)
{
    for (long i = 0; i < info.getLength(); ++i) {
        if (info.getType(i) != kelStringType)
            continue;
        const std::string value = static_cast<const char*>(KelString(info.get(i)));
        if (value.rfind(kProjectMark, 0) == 0)
            info.set(i, KelData(KelString((directory + value.substr(kProjectMark.size())).c_str())));
    }
}

// Paths as the builder's users write them.
std::string backslashed(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The saved text with the project's folder marked again (the string counts
// of those entries then no longer fit: a golden is only compared). The
// text form doubles each backslash.
std::string marked(std::string text, const std::string& directory)
{
    std::string written;
    for (char c : directory)
        written += c == '\\' ? std::string("\\\\") : std::string(1, c);
    for (std::size_t at = text.find(written); at != std::string::npos; at = text.find(written, at))
        text.replace(at, written.size(), kProjectMark);
    return text;
}

// The fixtures, relative to the goldens' folder.
const std::string kConvertData = "../../../project/tests/data/convert/";

class ProjectConversion : public ::testing::Test {
protected:
    ProjectConversion()
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }
    ~ProjectConversion() override
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }

    FrameScope fScope;
};

} // namespace

TEST_F(ProjectConversion, EachVersionSavesAsItsGolden)
{
    struct Case {
        const char* version;
        bool olderThan2Dot2;
    };
    const Case cases[] = {
        { "0_6", true },  { "1_1", true },  { "1_2", true },  { "1_3", true },  { "1_4", true },
        { "1_5", true },  { "1_6", true },  { "1_7", true },  { "1_8", true },  { "1_9", true },
        { "2_0", true },  { "2_1", true },  { "2_2", false }, { "2_3", false }, { "2_4", false },
        { "2_5", false }, { "2_6", false }, { "2_7", false }, { "2_8", false }, { "2_9", false },
        { "2_10", false },
    };
    KelProject& project = fScope.project();
    for (const Case& c : cases) {
        const std::string name = std::string("from") + c.version;
        SCOPED_TRACE(name);
        const std::string directory = backslashed(fScope.fDirectory);
        KelSaveAsTool::fCurrentFilePath = KelFilePath((directory + "\\shop.kpj").c_str());
        project.elementName(KelAtom("Shop"));
        auto* table = new KelTable(4);
        table->read(KelFilePath((std::string(TW_GOLDEN_DIR) + "/" + kConvertData + name + ".kpj").c_str()));
        if (table->getIndexFromAtom(KelAtom("Project")) != -1)
            placePaths(*static_cast<KelTable*>(table->get(KelAtom("Project"))), directory);
        project.openProject(*table);
        EXPECT_EQ(project.olderThan2Dot2(), c.olderThan2Dot2);
        EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving)) << "a conversion alone is no change";
        const std::string saved = fScope.path(name + ".kpj");
        project.saveProject(KelFilePath(saved.c_str()));
        EXPECT_FALSE(project.saveFailed());
        EXPECT_EQ(kelCompareWithGolden(marked(readFile(saved), directory), kConvertData + name + ".golden"), "");
        project.closeProject();
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }
}
