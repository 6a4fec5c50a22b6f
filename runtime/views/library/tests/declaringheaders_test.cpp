// The declaring headers the class tables name: generated code includes a
// class's header by that name, so each is a header of the library that
// declares the class.
#include <helpvwr.hpp>
#include <imgelist.hpp>
#include <lumtocol.hpp>
#include <mappred.hpp>
#include <proplsvw.hpp>
#include <winhlpv.hpp>

#include <filepath.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

namespace {

TEST(ViewsLibraryClasses, TheClassTablesNameTheHeadersGeneratedCodeIncludes)
{
    struct Case {
        const char* className;
        const char* header;
        std::size_t declared;
    };
    // sizeof: the header by that name declares the class.
    const Case cases[] = {
        { "KelPropertyListView", "..\\include\\proplsvw", sizeof(KelPropertyListView) },
        { "KelLumToColorMapper", "..\\include\\lumtocol", sizeof(KelLumToColorMapper) },
        { "KelMapProbeToEdit", "..\\include\\mappred", sizeof(KelMapProbeToEdit) },
        { "KelProbeToEditPropertyObject", "..\\include\\mappred", sizeof(KelProbeToEditPropertyObject) },
        { "KelHelpViewer", "..\\include\\helpvwr", sizeof(KelHelpViewer) },
        { "KelWinHelpViewer", "..\\include\\winhlpv", sizeof(KelWinHelpViewer) },
        { "KelImageList", "..\\include\\imgelist", sizeof(KelImageList) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.className), true);
        ASSERT_NE(meta, nullptr);
        const KelFilePath header = meta->getHeaderFile();
        EXPECT_STREQ(static_cast<const char*>(header), c.header);
        EXPECT_GT(c.declared, 0u);
    }
}

} // namespace
