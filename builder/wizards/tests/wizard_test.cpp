// The subproject wizard merging a small template project into a project
// that already has some of its names: a class Address that other classes'
// fields and signatures name, an enumeration Color equal to the project's
// and one (Size) that differs, bitmaps with the same and with another file,
// an image list, and a style Heading against Heading and Heading1. Also the
// rename walk on its own, the styles linked after the merge, the message of
// a template without a view, and copies of a wizard.
#include "wizards/wizard.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "design/gallery.hpp"
#include "design/tabItem.hpp"
#include "design/viewpict.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resrces.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "window/styleel.hpp"
#include "window/stylevw.hpp"

#include "tabledump.hpp"

#include <kelapp.hpp>
#include <resseq.hpp>
#include <sigdesc.hpp>
#include <style.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string name(const KelAtom& atom)
{
    return text(KelString(atom));
}

void setAll(KelTable& table, std::initializer_list<std::pair<const char*, KelData>> entries)
{
    for (const auto& [key, value] : entries)
        table.set(KelAtom(key), value);
}

KelData bitmapNamed(const char* bitmap)
{
    const KelData atom { KelAtom(bitmap) };
    return KelData(KelResourceData { atom.words().fWord0, 0 }, kelBitmapType);
}

KelTable* table(KelTable& parent, const char* key)
{
    return parent.getOrCreate(KelAtom(key));
}

KelTable* entryTable(KelTable& parent, const char* key)
{
    const KelAtom atom(key);
    return parent.getType(atom) == kelTableType ? static_cast<KelTable*>(parent.get(atom)) : nullptr;
}

std::string mangled(const char* result, std::initializer_list<const char*> parameters)
{
    KelSignatureDescriptor descriptor(KelAtom(result), static_cast<KelIndirectionType>(0));
    int n = 0;
    for (const char* type : parameters) {
        KelParameterDescriptor parameter(KelAtom(type), static_cast<KelIndirectionType>(0),
                                         KelAtom(("p" + std::to_string(n++)).c_str()), KelString(""));
        descriptor.add(&parameter);
    }
    KelString out;
    descriptor.getMangledSignature(out);
    return text(out);
}

// The types of a signature: its return type, then its parameters'.
std::string signatureTypes(KelTable& function)
{
    KelAtom code;
    function.get(KelAtom("signature")).getAtom(code);
    KelSignatureDescriptor descriptor(code, KelString(function.get(KelAtom("paramNames"))),
                                      KelString(function.get(KelAtom("paramInits"))));
    std::string types = name(descriptor.getReturnType().getType());
    for (long i = 0; i < descriptor.length(); ++i)
        types += " " + name(descriptor[i].getType());
    return types;
}

KelTable* classTable(const char* className, bool isEnum, const char* header, const char* implementation)
{
    auto* cls = new KelTable(8);
    cls->set(KelAtom("Name"), KelData(KelAtom(className)));
    cls->set(KelAtom("ID"), KelData(7L));
    if (isEnum) {
        cls->set(KelAtom("Is Enumeration"), KelData(true));
        cls->set(KelAtom("KelStructType"), KelData(2));
    }
    if (header)
        cls->set(KelAtom("Header File"), KelData(KelString(header)));
    if (implementation)
        cls->set(KelAtom("Implementation File"), KelData(KelString(implementation)));
    return cls;
}

void addTags(KelTable& cls, std::initializer_list<const char*> tags)
{
    KelTable* fields = table(cls, "Fields");
    for (const char* tag : tags)
        table(*fields, tag)->set(KelAtom("Name"), KelData(KelAtom(tag)));
}

// The template: a small project whose names partly clash with the
// project's.
KelTable* subproject()
{
    auto* sub = new KelTable(8);
    KelTable* types = table(*sub, "Types List");
    KelTable* address = classTable("Address", false, "model\\Address.hpp", "model\\Address.cpp");
    KelTable* move = table(*table(*address, "Functions"), "moveTo");
    setAll(*move, { { "signature", KelData(KelAtom(mangled("Address", { "Address", "long" }).c_str())) },
                    { "paramNames", KelData(KelString("p0@p1@")) },
                    { "paramInits", KelData(KelString("@@")) } });
    types->set(KelAtom("Address"), KelData(address));
    KelTable* customer = classTable("Customer", false, "Customer.hpp", nullptr);
    setAll(*table(*table(*customer, "Fields"), "home"),
           { { "Name", KelData(KelAtom("home")) },
             { "Type", KelData(KelAtom("Address")) },
             { "Memo", KelData(KelString("Address")) } });
    types->set(KelAtom("Customer"), KelData(customer));
    KelTable* color = classTable("Color", true, "Color.hpp", "Color.cpp");
    addTags(*color, { "Red", "Green", "Blue" });
    types->set(KelAtom("Color"), KelData(color));
    KelTable* size = classTable("Size", true, "Size.hpp", "Size.cpp");
    addTags(*size, { "Small", "Medium" });
    types->set(KelAtom("Size"), KelData(size));

    KelTable* resources = table(*sub, "Resources List");
    KelTable* bitmaps = table(*resources, "Bitmap List");
    setAll(*table(*bitmaps, "logo"),
           { { "Source File", KelData(KelString("pics\\logo.bmp")) }, { "Bitmap", KelData(KelAtom("Kel Owner")) } });
    setAll(*table(*bitmaps, "banner"),
           { { "Source File", KelData(KelString("wide.bmp")) }, { "Bitmap", KelData(KelAtom("Kel Owner")) } });
    setAll(*table(*bitmaps, "banner1"),
           { { "Source File", KelData(KelString("narrow.bmp")) }, { "Bitmap", KelData(KelAtom("Kel Owner")) } });
    setAll(*table(*table(*resources, "ImageList List"), "Tools"),
           { { "Bitmap", bitmapNamed("logo") }, { "Bitmap Column Width", KelData(8L) } });
    setAll(*table(*table(*resources, "ImageList List"), "Flags"),
           { { "Bitmap", bitmapNamed("banner") }, { "Bitmap Column Width", KelData(8L) } });

    KelTable* styles = table(*sub, "Style Table");
    table(*styles, "Heading")->set(KelAtom("Parent"), KelData(KelAtom("System")));
    table(*styles, "Caption")->set(KelAtom("Parent"), KelData(KelAtom("Heading")));
    sub->set(KelAtom("Template Picture Name"), KelData(KelString("shop.kelpicfile")));
    return sub;
}

// The wizard with its steps in reach.
class Wizard : public KelSubprojectWizard {
public:
    using KelSubprojectWizard::changeNameInTable;
    using KelSubprojectWizard::handleDependencyInjection;
    using KelSubprojectWizard::injectFieldIntoClass;
    using KelSubprojectWizard::injectStyles;
    using KelSubprojectWizard::makeClassNamesUnique;
    using KelSubprojectWizard::processResourceStyleNames;
};

KelObjectDataArray* enumerationTags(KelProjectElement& element)
{
    auto* cls = dynamic_cast<KelClassEl*>(&element);
    return cls && cls->isEnumeration() ? &cls->fFields : nullptr;
}

class SubprojectMerge : public ::testing::Test {
protected:
    SubprojectMerge()
    {
        twResetMessageBoxes();
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        // Class elements keep the tags of their enumerations.
        KelProjectData::fEnumerationTagsFunc = &enumerationTags;
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        addClass("Address", false, {});
        addClass("Color", true, { "Red", "Green", "Blue" });
        addClass("Size", true, { "Small", "Large" });

        fProjectTable = std::make_unique<KelTable>(4);
        KelTable* bitmaps = table(*table(*fProjectTable, "Resources List"), "Bitmap List");
        setAll(*table(*bitmaps, "logo"),
               { { "Source File", KelData(KelString("art\\logo.bmp")) }, { "Bitmap", KelData(KelAtom("Kel Owner")) } });
        setAll(*table(*bitmaps, "banner"),
               { { "Source File", KelData(KelString("banner.bmp")) }, { "Bitmap", KelData(KelAtom("Kel Owner")) } });
        setAll(*table(*table(*table(*fProjectTable, "Resources List"), "ImageList List"), "Tools"),
               { { "Bitmap", bitmapNamed("logo") }, { "Bitmap Column Width", KelData(8L) } });
        KelTable* styles = table(*fProjectTable, "Style Table");
        table(*styles, "Heading")->set(KelAtom("Parent"), KelData(KelAtom("System")));
        table(*styles, "Heading1")->set(KelAtom("Parent"), KelData(KelAtom("System")));
        fRoot = new KelResources;
        fRoot->openResources(*fProjectTable);
        fStyles = new KelStylesInfoAdp;
        fScope.project().addProjInfoAdp(fStyles);
        fStyles->openProject(*fProjectTable);
    }
    ~SubprojectMerge() override
    {
        fStyles->closeProject();
        KelProjectData::fEnumerationTagsFunc = nullptr;
        KelStyle::deleteStyleList();
        twResetMessageBoxes();
    }

    void addClass(const char* className, bool isEnum, std::initializer_list<const char*> tags)
    {
        auto* cls = new KelClassEl(KelAtom(className), isEnum);
        fTypes->fElements.add(cls);
        for (const char* tag : tags)
            cls->fFields.add(new KelFieldEl(KelAtom("Enum Tag"), KelAtom(tag), cls, true));
    }
    std::vector<std::string> typeNames()
    {
        std::vector<std::string> names;
        for (long i = 0; i < fTypes->fElements.length(); ++i)
            names.push_back(name(fTypes->fElements[i]->elementName()));
        return names;
    }
    std::vector<std::string> styleNames()
    {
        std::vector<std::string> names;
        for (long i = 0; i < fStyles->fStyles.length(); ++i)
            names.push_back(name(fStyles->fStyles[i]->elementName()));
        return names;
    }
    // What a save writes of the merged project: each class's name and
    // files, the "Resources List", each style's parent.
    std::string saved()
    {
        KelTable file(4);
        KelTable* types = table(file, "Types");
        for (long i = 0; i < fTypes->fElements.length(); ++i) {
            auto* cls = dynamic_cast<KelClassEl*>(static_cast<KelProjectElement*>(fTypes->fElements[i]));
            KelTable& stored = cls->getProperties(false);
            KelTable* entry = table(*types, name(cls->elementName()).c_str());
            for (const char* key : { "Header File", "Implementation File" })
                if (stored.entryExists(KelAtom(key)))
                    entry->set(KelAtom(key), stored.get(KelAtom(key)));
            delete &stored;
        }
        file.set(KelAtom("Resources List"), KelData(&fRoot->getProperties(false)));
        KelTable* styles = table(file, "Styles");
        for (long i = 0; i < fStyles->fStyles.length(); ++i)
            styles->set(fStyles->fStyles[i]->elementName(), KelData(fStyles->fStyles[i]->superStyle()));
        return kelDumpTable(file);
    }

    // The runtime's resource look-ups, which other tests leave set, stay
    // empty, so image lists keep the bitmap names they were read with.
    EmptyResourceLookups fLookups;
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    std::unique_ptr<KelTable> fProjectTable;
    KelRef<KelResources> fRoot;
    KelRef<KelStylesInfoAdp> fStyles;
};

std::string golden(const std::string& file, const std::string& written)
{
    const std::string path = std::string(VIEWS_TEST_DATA) + "/" + file;
    if (std::getenv("TW_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << written;
        return written;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream stored;
    stored << in.rdbuf();
    return stored.str();
}

} // namespace

// The merged project as a save writes it: Address comes in as Address1 with
// its files renamed in their folder, the equal Color is the project's, the
// differing Size comes in as Size1, the bitmap of the same file is the
// project's, the other two get names free in both, the image list is added
// under a new name, and Heading becomes Heading2 with Caption under it.
TEST_F(SubprojectMerge, TheMergedProjectIsAsStored)
{
    std::unique_ptr<KelTable> sub(subproject());
    Wizard wizard;
    ASSERT_TRUE(wizard.handleDependencyInjection(KelRef<KelTabItem>(), sub.get(), false));
    const std::string written = saved();
    EXPECT_EQ(written, golden("subproject-merge.txt", written));
    EXPECT_EQ(typeNames(), (std::vector<std::string> { "Address", "Color", "Size", "Address1", "Customer", "Size1" }));
}

// References inside the subproject follow the renames: the field typed
// Address, the signature that takes and gives Address, the image list's
// bitmap; a text value stays a text; tags are made free.
TEST_F(SubprojectMerge, ReferencesFollowTheNewNames)
{
    std::unique_ptr<KelTable> sub(subproject());
    Wizard wizard;
    KelTable* types = entryTable(*sub, "Types List");
    wizard.makeClassNamesUnique(types, false);
    wizard.processResourceStyleNames(sub.get());

    KelTable* address = entryTable(*types, "Address1");
    ASSERT_TRUE(address);
    EXPECT_EQ(text(KelString(address->get(KelAtom("Header File")))), "model\\Address1.hpp");
    EXPECT_EQ(text(KelString(address->get(KelAtom("Implementation File")))), "model\\Address1.cpp");
    EXPECT_EQ(signatureTypes(*entryTable(*entryTable(*address, "Functions"), "moveTo")), "Address1 Address1 long");
    KelTable* home = entryTable(*entryTable(*entryTable(*types, "Customer"), "Fields"), "home");
    KelAtom type;
    home->get(KelAtom("Type")).getAtom(type);
    EXPECT_EQ(name(type), "Address1");
    EXPECT_EQ(home->getType(KelAtom("Memo")), kelStringType);
    EXPECT_EQ(text(KelString(home->get(KelAtom("Memo")))), "Address1");

    EXPECT_FALSE(types->entryExists(KelAtom("Color")));
    KelTable* size = entryTable(*types, "Size1");
    ASSERT_TRUE(size);
    EXPECT_FALSE(size->entryExists(KelAtom("Implementation File")));
    KelTable* tags = entryTable(*size, "Fields");
    EXPECT_EQ(name(tags->getAtomFromIndex(0)), "Small1");
    EXPECT_EQ(name(tags->getAtomFromIndex(1)), "Medium");
    KelAtom tagName;
    entryTable(*tags, "Small1")->get(KelAtom("Name")).getAtom(tagName);
    EXPECT_EQ(name(tagName), "Small1");

    KelTable* resources = entryTable(*sub, "Resources List");
    KelTable* bitmaps = entryTable(*resources, "Bitmap List");
    EXPECT_FALSE(bitmaps->entryExists(KelAtom("logo")));
    EXPECT_TRUE(bitmaps->entryExists(KelAtom("banner2")));
    EXPECT_TRUE(bitmaps->entryExists(KelAtom("banner1")));
    KelTable* lists = entryTable(*resources, "ImageList List");
    EXPECT_TRUE(lists->entryExists(KelAtom("Tools1")));
    KelAtom flagBitmap;
    entryTable(*lists, "Flags")->get(KelAtom("Bitmap")).getAtom(flagBitmap);
    EXPECT_EQ(name(flagBitmap), "banner2");
    EXPECT_EQ(entryTable(*lists, "Flags")->getType(KelAtom("Bitmap")), kelBitmapType);

    KelTable* styles = entryTable(*sub, "Style Table");
    EXPECT_TRUE(styles->entryExists(KelAtom("Heading2")));
    KelAtom parent;
    entryTable(*styles, "Caption")->get(KelAtom("Parent")).getAtom(parent);
    EXPECT_EQ(name(parent), "Heading2");
}

// The gallery's table stays as the template has it; a second drop starts
// from the template's names again and gets names free of the first.
TEST_F(SubprojectMerge, ASecondMergeGivesNewNamesAgain)
{
    KelRef<KelTabItem> item = new KelTabItem;
    item->fTemplateTable.reset(subproject());
    const std::string before = kelDumpTable(*item->fTemplateTable);
    for (int drop = 0; drop < 2; ++drop) {
        KelTable copy(*item->fTemplateTable);
        Wizard wizard;
        ASSERT_TRUE(wizard.handleDependencyInjection(item, &copy, false));
    }
    EXPECT_EQ(kelDumpTable(*item->fTemplateTable), before);
    EXPECT_EQ(typeNames(), (std::vector<std::string> { "Address", "Color", "Size", "Address1", "Customer", "Size1",
                                                       "Address2", "Customer1", "Size2" }));
    EXPECT_EQ(styleNames(), (std::vector<std::string> { "System", "Same As Parent", "Heading", "Heading1", "Heading2",
                                                        "Caption", "Heading3", "Caption1" }));
}

// Each sub-style is linked once under its super style, also when the
// subproject lists it before its super style and when an earlier merge
// linked it already.
TEST_F(SubprojectMerge, MergedStylesAreLinkedOnce)
{
    Wizard wizard;
    KelTable first(2);
    table(*table(first, "Style Table"), "Body")->set(KelAtom("Parent"), KelData(KelAtom("Heading1")));
    wizard.injectStyles(&first);
    KelTable sub(2);
    KelTable* styles = table(sub, "Style Table");
    table(*styles, "Note")->set(KelAtom("Parent"), KelData(KelAtom("Base")));
    table(*styles, "Base")->set(KelAtom("Parent"), KelData(KelAtom("Heading")));
    wizard.injectStyles(&sub);
    const auto subStyles = [&](const char* style) {
        std::vector<std::string> names;
        KelStyleEl* element = KelStyleEl::findStyle(KelAtom(style), &fStyles->fStyles);
        for (long i = 0; element && i < element->fSubStyles.length(); ++i)
            names.push_back(name(element->fSubStyles[i]->elementName()));
        return names;
    };
    EXPECT_EQ(subStyles("Base"), std::vector<std::string> { "Note" });
    EXPECT_EQ(subStyles("Heading"), std::vector<std::string> { "Base" });
    EXPECT_EQ(subStyles("Heading1"), std::vector<std::string> { "Body" });
}

// A template without a view adds its classes and says so once; the
// project needs saving.
TEST_F(SubprojectMerge, ATemplateWithoutAViewSaysSoOnce)
{
    KelRef<KelTabItem> item = new KelTabItem;
    item->fTemplateTable.reset(subproject());
    KelFramework::fFileNeedsSaving = false;
    KelRef<Wizard> wizard = new Wizard;
    KelRect drop(10, 10, 20, 20);
    ASSERT_TRUE(wizard->processTemplate(item, KelRef<KelContainer>(), drop, true));
    EXPECT_TRUE(KelFramework::fFileNeedsSaving);
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "View List Not Found");
    EXPECT_EQ(boxes[0].text.rfind("Could not find any controls in this template.", 0), 0u);
    KelFramework::fFileNeedsSaving = false;
}

// The walk renames keys, atoms, texts and resource references, each value
// keeping its kind, at any depth.
TEST(RenameWalk, RenamesKeysValuesAndReferencesKeepingTheirKind)
{
    KelResourceSeq seq;
    seq.init(kelStringType);
    seq.fName = KelAtom("Old");
    KelResourceSeq other = seq;
    other.fName = KelAtom("Other");
    struct Case {
        const char* what;
        const char* key;
        KelData value;
        const char* key2;
        KelType kind;
        const char* valueAfter;
    };
    const std::vector<Case> cases = {
        { "key", "Old", KelData(1L), "New", kelLongType, "" },
        { "atom", "k", KelData(KelAtom("Old")), "k", kelAtomType, "New" },
        { "other atom", "k", KelData(KelAtom("Older")), "k", kelAtomType, "Older" },
        { "text", "k", KelData(KelString("Old")), "k", kelStringType, "New" },
        { "resource sequence", "k", KelData(seq), "k", kelResourceSeqType, "New" },
        { "other sequence", "k", KelData(other), "k", kelResourceSeqType, "Other" },
        { "bitmap", "k", bitmapNamed("Old"), "k", kelBitmapType, "New" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTable outer(2);
        table(*table(outer, "a"), "b")->set(KelAtom(c.key), c.value);
        Wizard wizard;
        wizard.changeNameInTable(&outer, KelAtom("Old"), KelAtom("New"));
        KelTable* inner = entryTable(*entryTable(outer, "a"), "b");
        ASSERT_TRUE(inner->entryExists(KelAtom(c.key2)));
        KelData& value = inner->get(KelAtom(c.key2));
        EXPECT_EQ(value.getType(), c.kind);
        if (c.kind == kelResourceSeqType) {
            const KelResourceSeq after = value;
            EXPECT_EQ(name(after.name()), c.valueAfter);
            EXPECT_EQ(after.type(), kelStringType);
        } else if (c.kind == kelStringType) {
            EXPECT_EQ(text(KelString(value)), c.valueAfter);
        } else if (c.kind != kelLongType) {
            KelAtom atom;
            value.getAtom(atom);
            EXPECT_EQ(name(atom), c.valueAfter);
        }
    }
}

// A copy has a picture manager of its own: both wizards go without
// freeing one twice.
TEST(TemplateWizard, ACopyOwnsItsOwnPictureManager)
{
    KelTemplateWizard first;
    KelTemplateWizard copy(first);
    EXPECT_NE(copy.pictureManager(), first.pictureManager());
    ASSERT_TRUE(copy.pictureManager());
    KelTemplateWizard assigned;
    KelClassViewPictureMgr* own = assigned.pictureManager();
    assigned = first;
    EXPECT_NE(assigned.pictureManager(), first.pictureManager());
    EXPECT_NE(assigned.pictureManager(), nullptr);
    (void)own;
}

// A renamed class's files keep their folder and extension, but a folder
// from the template that would lead out of the project folder is dropped.
TEST_F(SubprojectMerge, RenamedFilesStayInsideTheProjectFolder)
{
    struct Case {
        const char* header;
        const char* renamed;
    };
    const Case cases[] = {
        { "model/Address.hpp", "model/Address1.hpp" },
        { "..\\..\\etc\\Address.hpp", "Address1.hpp" },
        { "model/../../Address.hpp", "Address1.hpp" },
        { "/etc/Address.hpp", "Address1.hpp" },
        { "C:\\src\\Address.h", "Address1.h" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        KelTable types(2);
        types.set(KelAtom("Address"), KelData(classTable("Address", false, c.header, nullptr)));
        Wizard wizard;
        wizard.makeClassNamesUnique(&types, false);
        KelTable* address = entryTable(types, "Address1");
        ASSERT_TRUE(address);
        EXPECT_EQ(text(KelString(address->get(KelAtom("Header File")))), c.renamed);
    }
}

// A new name is free in the subproject too: with Address1 and Heading2
// among the template's own names, the clashing Address and Heading skip
// them.
TEST_F(SubprojectMerge, NewNamesAreFreeInTheSubprojectToo)
{
    KelTable sub(4);
    KelTable* types = table(sub, "Types List");
    types->set(KelAtom("Address"), KelData(classTable("Address", false, "Address.hpp", "Address.cpp")));
    types->set(KelAtom("Address1"), KelData(classTable("Address1", false, "Address1.hpp", "Address1.cpp")));
    KelTable* styles = table(sub, "Style Table");
    table(*styles, "Heading")->set(KelAtom("Parent"), KelData(KelAtom("System")));
    table(*styles, "Heading2")->set(KelAtom("Parent"), KelData(KelAtom("System")));
    Wizard wizard;
    wizard.makeClassNamesUnique(types, false);
    wizard.processResourceStyleNames(&sub);
    EXPECT_EQ(name(types->getAtomFromIndex(0)), "Address2");
    EXPECT_EQ(name(types->getAtomFromIndex(1)), "Address1");
    EXPECT_EQ(name(styles->getAtomFromIndex(0)), "Heading3");
    EXPECT_EQ(name(styles->getAtomFromIndex(1)), "Heading2");
}

// The gallery makes a template's wizard by its class name.
TEST(TemplateWizard, TheGalleryMakesTheWizardsByName)
{
    for (const char* className : { "KelTemplateWizard", "KelSubprojectWizard" }) {
        SCOPED_TRACE(className);
        KelRef<KelProbeObject> made(KelProbeObject::createFromName(KelAtom(className), nullptr));
        auto* wizard = dynamic_cast<KelTemplateWizard*>(static_cast<KelProbeObject*>(made));
        ASSERT_TRUE(wizard);
        EXPECT_TRUE(wizard->pictureManager());
        EXPECT_EQ(std::string(className) == "KelSubprojectWizard", dynamic_cast<KelSubprojectWizard*>(wizard) != nullptr);
    }
}

// A field merged into a persistent class is stored when its type is
// primitive or a persistent class; a field of a class that is not stored
// stays unstored, and a class that is not persistent stores nothing.
TEST_F(SubprojectMerge, MergedFieldsArePersistentWhereTheirClassCanStoreThem)
{
    addClass("Customer", false, {});
    addClass("Note", false, {});
    auto* customer = dynamic_cast<KelClassEl*>(static_cast<KelProjectElement*>(fTypes->fElements[3]));
    customer->setPersistent(true);
    struct Case {
        const char* field;
        const char* type;
        bool persistentTarget;
        bool stored;
    };
    const Case cases[] = {
        { "total", "KelNum<long>", true, true },
        { "buyer", "Customer", true, true },
        { "memo", "Note", true, false },
        { "count", "KelNum<long>", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        KelRef<KelClassEl> order = new KelClassEl(KelAtom("Order"), false);
        order->setPersistent(c.persistentTarget);
        KelTable field(4);
        setAll(field, { { "Name", KelData(KelAtom(c.field)) }, { "kel_type", KelData(KelAtom(c.type)) }, { "ID", KelData(3L) } });
        Wizard wizard;
        wizard.injectFieldIntoClass(&field, order);
        ASSERT_EQ(order->fFields.length(), 1);
        EXPECT_EQ(order->fFields[0]->getPersistent(), c.stored);
        EXPECT_FALSE(field.entryExists(KelAtom("ID")));
    }
}

// The template's pictures are read for classes the open project does not
// have: they are the template's, read from the gallery folder under the
// template's file name, wherever the process runs; its resource files are
// copied from the gallery beside the project, and only the template's own.
TEST_F(SubprojectMerge, TheTemplatesPicturesAndResourcesComeFromTheGalleryFolder)
{
    const KelFilePath launch = KEL::getLaunchPath();
    KEL::setLaunchPath(KelFilePath((fScope.fDirectory + "/").c_str()));
    const std::filesystem::path gallery = std::filesystem::path(fScope.fDirectory) / "TEMPLATE" / "MFC";
    std::filesystem::create_directories(gallery / "RESOURCE");
    ASSERT_NE(std::filesystem::current_path(), gallery);
    std::ifstream from(std::string(VIEWS_TEST_DATA) + "/small.kelpicfile", std::ios::binary);
    std::ofstream(gallery / "temp3_shop.kelpicfile", std::ios::binary) << from.rdbuf();
    std::ofstream(gallery / "RESOURCE" / "temp3_logo.bmp") << "logo";
    std::ofstream(gallery / "RESOURCE" / "temp4_other.bmp") << "other";
    const KelFilePath project = KelSaveAsTool::fCurrentFilePath;
    KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("work/Shop.kpj").c_str());
    auto shown = std::make_unique<KelGalleryTool>();
    shown->init();

    KelRef<KelTabItem> item = new KelTabItem;
    // As the gallery stores it: relative to the launch directory.
    item->fTemplateFile.setFilePath(KelFilePath("TEMPLATE\\MFC\\temp3_shop.kpj"), 0);
    KelRef<KelTemplateWizard> wizard = new KelTemplateWizard;
    KelRect drop;
    EXPECT_TRUE(wizard->processTemplate(item, KelRef<KelContainer>(), drop, true));
    KelViewPictureList* order = wizard->pictureManager()->lookup(KelAtom("Order"));
    EXPECT_TRUE(order && order->getCount() == 1) << "the picture file in the gallery folder was read";
    EXPECT_TRUE(wizard->processTemplateResources(item));
    EXPECT_EQ(readFile(fScope.path("work/RESOURCE/temp3_logo.bmp")), "logo");
    EXPECT_FALSE(std::filesystem::exists(fScope.path("work/RESOURCE/temp4_other.bmp")));
    // A project not saved yet has no folder: nothing lands where the
    // process runs.
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
    EXPECT_TRUE(wizard->processTemplateResources(item));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "RESOURCE" / "temp3_logo.bmp"));

    shown.reset();
    KelSaveAsTool::fCurrentFilePath = project;
    KEL::setLaunchPath(launch);
}

// A template with Java views comes only into a Java project of a build
// with Java: otherwise the reason is shown and nothing is merged.
TEST_F(SubprojectMerge, JavaViewsComeOnlyIntoAJavaProject)
{
    struct Case {
        bool javaEnabled;
        const char* shown;
    };
    const Case cases[] = {
        { false, "Java is not supported by this version of the product." },
        { true, "You cannot add Java classes or controls to a non-Java project." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        twResetMessageBoxes();
        KelRef<KelTabItem> item = new KelTabItem;
        item->fTemplateTable.reset(subproject());
        KelTable* view = table(*table(*item->fTemplateTable, "Views"), "Form");
        view->set(KelAtom("Constructor"), KelData(KelAtom("KelJavaEmbeddedView")));
        KelProjectData::enableJava(c.javaEnabled);
        const std::vector<std::string> before = typeNames();
        KelRef<Wizard> wizard = new Wizard;
        KelRect drop(10, 10, 20, 20);
        EXPECT_FALSE(wizard->processTemplate(item, KelRef<KelContainer>(), drop, true));
        KelProjectData::enableJava(false);
        EXPECT_EQ(typeNames(), before) << "nothing merged";
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Tarnwick Gallery");
        EXPECT_EQ(boxes[0].text, c.shown);
    }
}

TEST(JavaViews, AreFoundByAConstructorAtomAnywhereInTheTree)
{
    struct Case {
        const char* what;
        KelData constructor;
        bool deep;
        bool found;
    };
    const Case cases[] = {
        { "at the top", KelData(KelAtom("KelJavaEmbeddedView")), false, true },
        { "two tables down", KelData(KelAtom("KelJavaEmbeddedView")), true, true },
        { "a text of that name", KelData(KelString("KelJavaEmbeddedView")), true, false },
        { "another view", KelData(KelAtom("KelEmbeddedView")), true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTable root(4);
        KelTable* holder = c.deep ? table(*table(root, "Views"), "Form") : &root;
        holder->set(KelAtom("Constructor"), c.constructor);
        EXPECT_EQ(KelProject::tableHasJavaViews(root), c.found);
    }
}
