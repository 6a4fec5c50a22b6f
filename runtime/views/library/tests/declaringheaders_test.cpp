// The declaring headers the class tables name: generated code includes a
// class's header by that name, so each is a header of the library that
// declares the class, spelled as the table spells it.
#include <decmenu.hpp>
#include <helpvwr.hpp>
#include <imgelist.hpp>
#include <lumtocol.hpp>
#include <mappred.hpp>
#include <mencheck.hpp>
#include <menobjbt.hpp>
#include <menubtn.hpp>
#include <menubxsq.hpp>
#include <menuitem.hpp>
#include <menuobtn.hpp>
#include <menusep.hpp>
#include <menvalue.hpp>
#include <proplsvw.hpp>
#include <winhlpv.hpp>

#include <filepath.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>

#include <platform/afx_except.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>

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
        { "KelMenuDecoration", "..\\include\\decmenu", sizeof(KelMenuDecoration) },
        { "KelMenuCheck", "..\\include\\mencheck", sizeof(KelMenuCheck) },
        { "KelObjectButtonMenuView", "..\\include\\menobjbt", sizeof(KelObjectButtonMenuView) },
        { "KelMenuButton", "..\\include\\menubtn", sizeof(KelMenuButton) },
        { "KelMenuBoxSeq", "..\\include\\menubxsq", sizeof(KelMenuBoxSeq) },
        { "KelMenuItem", "..\\include\\menuitem", sizeof(KelMenuItem) },
        { "KelMenuObjectButton", "..\\include\\menuobtn", sizeof(KelMenuObjectButton) },
        { "KelMenuSeparator", "..\\include\\menusep", sizeof(KelMenuSeparator) },
        { "KelMenuValue", "..\\include\\menvalue", sizeof(KelMenuValue) },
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

// The public headers by their exact names, whatever the file system folds.
std::set<std::string> publicHeaders()
{
    std::set<std::string> names;
    for (const char* library : { "core", "object", "views" })
        for (const auto& entry : std::filesystem::directory_iterator(std::string(VIEWS_PUBLIC_HEADERS_DIR) + "/" + library))
            names.insert(entry.path().filename().string());
    return names;
}

// Every class of the runtime's forks: a class whose table names a header is
// included by generated code through that name's base, which must be a
// public header with exactly that case.
TEST(ViewsLibraryClasses, EveryHeaderTheRuntimesClassTablesNameIsAPublicHeader)
{
    const std::set<std::string> headers = publicHeaders();
    const std::set<std::string> modules { "KEL_CORE", "KEL_OBJECT", "KEL_VIEWS" };
    int named = 0;
    KelMetaObjectIterator registry;
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        if (typeid(*meta) != typeid(KelRTMetaObject) || !modules.count(meta->moduleName()))
            continue;
        KelString base;
        try {
            base = meta->getHeaderFile().getBaseName();
        } catch (CException*) {
            continue; // no class table: the forks' own tests catch that
        }
        if (base.isEmpty())
            continue;
        ++named;
        const std::string header = std::string(static_cast<const char*>(base)) + ".hpp";
        EXPECT_TRUE(headers.count(header)) << meta->className().str() << " names " << header;
    }
    EXPECT_GT(named, 80) << "the forks name the headers of most of their classes";
}

} // namespace
