// What a gallery template carries: the project classes its element needs,
// the members that go with it, the styles and resources its views use, and
// the resource files behind them, copied into the gallery under the
// template's prefix.
#include "design/gallery.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"

#include <kelapp.hpp>
#include <kelvaluenames.hpp>
#include <resseq.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <platform/kernel.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

const KelAtom kName("Name");
const KelAtom kClass("class");
const KelAtom kPropertyList("Property List");
const KelAtom kPrimary("Is Primary Class");
const KelAtom kResources("Resources List");
const KelAtom kSourceFile("Source File");
const KelAtom kStyleTable("Style Table");
const KelAtom kViewStyle("View Style");
// These two are style names, not keys. They stand for no style to carry, so getStyleResources
// passes over both and the walk up the parents stops at the first.
const KelAtom kSystem("System");
const KelAtom kSameAsParent("Same As Parent");
const KelAtom kParent("Parent");

// A null character pointer becomes an empty string here, because building a std::string from null
// is undefined. Callers can then test for emptiness alone.
std::string plain(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Turns backslashes into forward slashes, so std::filesystem splits the path at its folders:
// "RESOURCE\a.bmp" becomes "RESOURCE/a.bmp". A null path gives an empty string.
std::string disk(const KelFilePath& path)
{
    std::string name;
    for (const char* c = static_cast<const char*>(path); c && *c; ++c)
        name.push_back(*c == '\\' ? '/' : *c);
    return name;
}

KelAtom nameOf(KelProjectElement& element)
{
    return element.elementName();
}

void clearAttributes(const std::string& path)
{
    // Plain attributes: no longer read-only, hidden or a system file.
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Every value of the table, nested tables and sequences included, that
// the test takes; the key is that of the innermost table, nil in a sequence.
void walk(KelTable& table, const std::function<void(const KelAtom& key, const KelData& value)>& visit);

// The value itself is visited before what it holds, so a test on a table or sequence sees the
// container first. Elements of a sequence have no key of their own and arrive with the nil atom,
// which means a visitor that matches on a key skips atoms placed directly in a sequence.
void walkValue(const KelAtom& key, const KelData& value,
               const std::function<void(const KelAtom& key, const KelData& value)>& visit)
{
    visit(key, value);
    if (value.getType() == kelTableType) {
        if (auto* inner = static_cast<KelTable*>(value))
            walk(*inner, visit);
    } else if (value.getType() == kelSeqType) {
        if (auto* seq = static_cast<KelTypedSeq*>(value))
            for (long i = 0; i < seq->getLength(); ++i)
                walkValue(KEL_NIL_ATOM, seq->get(i), visit);
    }
}

void walk(KelTable& table, const std::function<void(const KelAtom& key, const KelData& value)>& visit)
{
    for (long i = 0; i < table.getLength(); ++i)
        walkValue(table.getAtomFromIndex(i), table.get(i), visit);
}

// The names found once each, in the order first met.
void addOnce(std::vector<KelAtom>& names, const KelAtom& name)
{
    if (name == KEL_NIL_ATOM)
        return;
    // A linear search keeps the first-met order, which a set would lose.
    for (const KelAtom& known : names)
        if (known == name)
            return;
    names.push_back(name);
}

// A resource value names its element by the atom in its first word.
KelAtom resourceName(const KelData& value)
{
    // The plain conversion is tried first. When it gives nil, the first word is read as a pointer
    // to an atom record, and isAtomRecord must accept that pointer before an atom is made from it.
    // Nil comes back when neither way yields a name, and addOnce then drops it.
    KelAtom name(value);
    if (name != KEL_NIL_ATOM)
        return name;
    auto* record = reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(value.words().fWord0));
    return record && KelAtom::isAtomRecord(record) ? KelAtom(record, 0) : KEL_NIL_ATOM;
}

// Passes a null table through, so callers can chain lookups without testing each step. Asking for
// a list also creates it, so the list is present afterwards even when nothing gets stored in it.
KelTable* subTable(KelTable* table, const KelAtom& key)
{
    return table ? table->getOrCreate(key) : nullptr;
}

// The directory of the project file, against which relative resource
// paths resolve.
fs::path projectFolder()
{
    const KelFilePath current = KelSaveAsTool::fCurrentFilePath;
    // With no project file set there is no folder to take, so the process's current directory
    // serves instead.
    if (current.isEmpty())
        return fs::current_path();
    return fs::path(disk(KelFilePath(current.getDrivePath())));
}

// An absolute path is kept as it is. A relative one hangs on KelSaveAsTool::fCurrentFilePath, so
// changing that static changes which file a relative name means; importResourceToTemplate relies
// on this.
fs::path resolved(const KelFilePath& path)
{
    fs::path file(disk(path));
    return file.is_absolute() ? file : projectFolder() / file;
}

} // namespace

// ==== the classes and members

void KelGalleryTool::getProjectClassDependencies(KelTable* classes, KelAtom typeName)
{
    // Collects the class and, by recursion, the project classes it reaches through its superclass,
    // fields, function signatures and connections. The table is both the result and the record of
    // what was visited. A type that is not a class of the project has no element and ends its
    // branch.
    KelProject* project = KelProjectData::getProject();
    KelClassEl* cls = project ? project->getProjectClassElement(typeName) : nullptr;
    if (!cls || !classes || classes->entryExists(typeName))
        return;
    // Entered before the recursion: if A has a field of type B and B one of type A, the second
    // call for A finds the entry and returns. Entering it afterwards would recurse without end.
    // The pointer is stored as a KelProbeObject, the type processClassList reads it back as.
    classes->set(typeName, KelData(static_cast<const KelProbeObject*>(cls)));
    // An enumeration is carried itself, but nothing is followed from it.
    if (cls->isEnumeration())
        return;
    getProjectClassDependencies(classes, cls->superClass());
    for (long i = 0; i < cls->fFields.length(); ++i) {
        KelFieldEl* field = cls->fFields[i];
        const KelAtom type = field->fieldTypeName();
        // An enumeration field is followed even when its type name counts as primitive, so that
        // the enumeration's own element is collected.
        if (!kelIsPrimitiveType(type) || field->isEnumField())
            getProjectClassDependencies(classes, type);
    }
    for (long i = 0; i < cls->fFunctions.length(); ++i) {
        KelFunctionEl* function = cls->fFunctions[i];
        const KelAtom result = function->returnType().getType();
        if (result != KelAtom("void"))
            getProjectClassDependencies(classes, result);
        for (long p = 0; p < function->signature().length(); ++p)
            getProjectClassDependencies(classes, function->signature()[p].getType());
    }
    // Only object connections give a type to follow; the cast yields null for other kinds. A
    // connection whose two sides have the same type adds nothing, as that type is not a new one.
    for (long i = 0; i < cls->fConnections.length(); ++i) {
        auto* connection = dynamic_cast<KelObjectConnection*>(static_cast<KelProjectElement*>(cls->fConnections[i]));
        if (connection && connection->getRightType() != connection->getLeftType())
            getProjectClassDependencies(classes, connection->getRightType());
    }
}

// Fills typesList with the property table of each collected class and returns a new picture
// manager holding the picture lists of those classes. The manager is returned even when either
// table is null, and is then empty. No pointer to it is kept here, so the caller must take charge
// of it.
KelClassViewPictureMgr* KelGalleryTool::processClassList(KelTable* classes, KelTable* typesList, KelAtom primaryClass)
{
    auto* manager = new KelClassViewPictureMgr;
    KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
    for (long i = 0; classes && typesList && i < classes->getLength(); ++i) {
        auto* cls = dynamic_cast<KelClassEl*>(static_cast<KelProbeObject*>(classes->get(i)));
        if (!cls)
            continue;
        const KelAtom name = nameOf(*cls);
        KelTable* table = &cls->getProperties(false);
        // The mark goes into the same table that is listed just below, so it travels with the
        // class. A nil primaryClass marks none.
        if (primaryClass != KEL_NIL_ATOM && primaryClass == name)
            table->set(kPrimary, KelData(true));
        typesList->set(name, KelData(table));
        // A class without a picture list, or a project without a picture manager, is still listed
        // in typesList but adds nothing to the manager.
        if (KelViewPictureList* list = pictures ? pictures->lookup(name) : nullptr)
            manager->addClass(name, list);
    }
    return manager;
}

// Collects one field, the classes its type needs and the members named in its property list. It
// works in a ring with getSiblingDependencies and processFunctionDependencies, all of them filling
// the same three tables.
void KelGalleryTool::processFieldDependencies(KelFieldEl* field, KelTable* classes, KelTable* functions,
                                              KelTable* fields)
{
    if (!field || !fields)
        return;
    const KelAtom name = nameOf(*field);
    // A member already collected ends the walk, so members that name each
    // other do not loop.
    if (fields->entryExists(name))
        return;
    KelTable* properties = &field->getProperties(false);
    // The entry for the class is taken out before the properties are stored, so the collected
    // member does not carry it.
    properties->delIfExists(kClass);
    // This must come before the sibling walk. If field A lists function B and B lists A, A is
    // stored, then B, and the return to A stops at the entry test.
    fields->set(name, KelData(properties));
    const KelAtom type = field->fieldTypeName();
    if (!kelIsPrimitiveType(type) || field->isEnumField())
        getProjectClassDependencies(classes, type);
    getSiblingDependencies(field->parent(), classes, properties, functions, fields);
}

// The counterpart of processFieldDependencies for a function: the classes come from the return
// type and each parameter type, and the functions table is what ends the loops.
void KelGalleryTool::processFunctionDependencies(KelFunctionEl* function, KelTable* classes, KelTable* functions,
                                                 KelTable* fields)
{
    if (!function || !functions)
        return;
    const KelAtom name = nameOf(*function);
    if (functions->entryExists(name))
        return;
    KelTable* properties = &function->getProperties(false);
    properties->delIfExists(kClass);
    functions->set(name, KelData(properties));
    const KelAtom result = function->returnType().getType();
    if (result != KelAtom("void"))
        getProjectClassDependencies(classes, result);
    for (long p = 0; p < function->signature().length(); ++p)
        getProjectClassDependencies(classes, function->signature()[p].getType());
    getSiblingDependencies(function->parent(), classes, properties, functions, fields);
}

// Reads the member's property list, whose atom values name other members of the same class, and
// collects those too. A member without such a table has no siblings to bring.
void KelGalleryTool::getSiblingDependencies(KelClassEl* cls, KelTable* classes, KelTable* memberProperties,
                                            KelTable* functions, KelTable* fields)
{
    KelData listed;
    if (!cls || !memberProperties || !memberProperties->get(kPropertyList, listed)
        || listed.getType() != kelTableType)
        return;
    auto* list = static_cast<KelTable*>(listed);
    // The names are copied out first, so the recursion below does not depend on the list staying
    // unchanged while members are processed.
    std::vector<KelAtom> names;
    for (long i = 0; list && i < list->getLength(); ++i)
        if (list->getType(i) == kelAtomType)
            names.push_back(static_cast<KelAtom>(list->get(i)));
    // Fields and functions are both searched for each name, so a name borne by one of each brings
    // in both. A name that matches neither is passed over.
    for (const KelAtom& name : names) {
        for (long f = 0; f < cls->fFields.length(); ++f)
            if (nameOf(*cls->fFields[f]) == name)
                processFieldDependencies(cls->fFields[f], classes, functions, fields);
        for (long f = 0; f < cls->fFunctions.length(); ++f)
            if (nameOf(*cls->fFunctions[f]) == name)
                processFunctionDependencies(cls->fFunctions[f], classes, functions, fields);
    }
}

// ==== styles and resources

void KelGalleryTool::getResourceData(KelTable* table)
{
    if (!table)
        return;
    // Styles come first because their properties are stored inside this table. The walks that
    // follow then also meet the fonts and other resources that only a style uses.
    getStyleResources(table);
    KelTable* resources = table->getOrCreate(kResources);
    getResource(kelFontType, table, subTable(resources, KelAtom("Font List")));
    getResource(kelBitmapType, table, subTable(resources, KelAtom("Bitmap List")));
    getResource(kelIconType, table, subTable(resources, KelAtom("Icon List")));
    getResource(kelCursorType, table, subTable(resources, KelAtom("Cursor List")));
    getResource(kelResourceSeqType, table, subTable(resources, KelAtom("Resource Seqs")));
    // Image lists are named by plain atoms, so their type does not tell them apart as it does
    // fonts or bitmaps; the key they stand under has to.
    for (const char* key : { "Image List", "Type Image List", "Bitmaps", "Connect Image List", "Image Index Member" })
        getImageResource(KelAtom(key), table);
}

void KelGalleryTool::getResource(KelType type, KelTable* table, KelTable* list)
{
    if (!table || !list)
        return;
    // The names are gathered in a full walk before anything is stored. The list being filled
    // normally lies inside the table being walked, so storing during the walk would change the
    // table under the loop.
    std::vector<KelAtom> names;
    std::vector<KelTypedSeq*> sequences;
    walk(*table, [&](const KelAtom&, const KelData& value) {
        if (value.getType() != type)
            return;
        if (type == kelResourceSeqType)
            addOnce(names, static_cast<KelResourceSeq>(value).name());
        else
            addOnce(names, resourceName(value));
    });
    // The type picks the project's store for that kind of resource. Any other type has none, and
    // the method returns with the list untouched.
    KelResourceElMgr* manager = type == kelFontType ? KelProjectData::getProjectFonts()
        : type == kelBitmapType                     ? KelProjectData::getProjectBitmaps()
        : type == kelIconType                       ? KelProjectData::getProjectIcons()
        : type == kelCursorType                     ? KelProjectData::getProjectCursors()
        : type == kelResourceSeqType                ? KelProjectData::getProjectStringSeqs()
                                                    : nullptr;
    if (!manager)
        return;
    for (const KelAtom& name : names) {
        KelResourceEl* element = manager->getResource(name);
        // A name the project has no resource for is left out of the list.
        if (!element)
            continue;
        // A sequence goes along as a fresh copy of its values, not as a property table with a file
        // behind it.
        if (type == kelResourceSeqType) {
            if (auto* sequence = dynamic_cast<KelResSeqEl*>(element))
                list->set(name, KelData(new KelTypedSeq(sequence->getTypedSeq())));
            continue;
        }
        list->set(name, KelData(handleAnyResourceFile(element)));
    }
}

void KelGalleryTool::getImageResource(KelAtom key, KelTable* table)
{
    if (!table)
        return;
    std::vector<KelAtom> names;
    // Both tests are needed: the key says that the atom names an image list, and the type check
    // keeps the conversion to an atom valid.
    walk(*table, [&](const KelAtom& at, const KelData& value) {
        if (at == key && value.getType() == kelAtomType)
            addOnce(names, static_cast<KelAtom>(value));
    });
    KelResourceElMgr* images = KelProjectData::getProjectImageLists();
    KelResourceElMgr* bitmaps = KelProjectData::getProjectBitmaps();
    KelTable* resources = table->getOrCreate(kResources);
    for (const KelAtom& name : names) {
        KelResourceEl* element = images ? images->getResource(name) : nullptr;
        if (!element)
            continue;
        KelTable* properties = &element->getProperties(false);
        resources->getOrCreate(KelAtom("ImageList List"))->set(name, KelData(properties));
        // The bitmaps of an image list are named in its own properties, which were not in the
        // table when getResourceData walked it for bitmaps. They are therefore added to the bitmap
        // list here.
        for (const char* bitmapKey : { "Bitmap", "Mask Bitmap" }) {
            KelData named;
            if (!properties->get(KelAtom(bitmapKey), named))
                continue;
            const KelAtom bitmapName = resourceName(named);
            if (KelResourceEl* bitmap = bitmaps && bitmapName != KEL_NIL_ATOM ? bitmaps->getResource(bitmapName) : nullptr)
                resources->getOrCreate(KelAtom("Bitmap List"))->set(bitmapName, KelData(handleAnyResourceFile(bitmap)));
        }
    }
}

void KelGalleryTool::getStyleResources(KelTable* table)
{
    if (!table)
        return;
    std::vector<KelAtom> names;
    // Only the styles that views name directly are found here; getStyleDependencies adds the ones
    // those rest on.
    walk(*table, [&](const KelAtom& at, const KelData& value) {
        if (at == kViewStyle && value.getType() == kelAtomType)
            addOnce(names, static_cast<KelAtom>(value));
    });
    KelTable* styles = table->getOrCreate(kStyleTable);
    for (const KelAtom& name : names)
        if (name != kSystem && name != kSameAsParent)
            getStyleDependencies(KelProjectData::getProjectStyles(), styles, name);
}

// Stores the named style, then moves to its parent by reusing the name parameter. With A resting
// on B and B on "System", A and B are stored and the chain ends. It also ends at a style the
// project does not have, or at one without a parent entry.
void KelGalleryTool::getStyleDependencies(KelObjectDataArray* styles, KelTable* styleTable, KelAtom name)
{
    // A style already carried ends the chain, so a loop of super styles ends.
    while (styleTable && !styleTable->entryExists(name)) {
        KelProjectElement* style = findStyle(name, styles);
        if (!style)
            return;
        KelTable* properties = &style->getProperties(false);
        // The key equals the name just searched for, since findStyle matched on it, so the loop
        // test recognises this style if the chain comes back to it.
        styleTable->set(nameOf(*style), KelData(properties));
        KelData parent;
        if (!properties->get(kParent, parent))
            return;
        const KelAtom super(parent);
        if (super == kSystem || super == KEL_NIL_ATOM)
            return;
        name = super;
    }
}

// Returns the first element with that name, passing over objects that are not project elements;
// null when none matches or there is no array.
KelProjectElement* KelGalleryTool::findStyle(KelAtom name, KelObjectDataArray* styles)
{
    for (long i = 0; styles && i < styles->length(); ++i) {
        auto* style = dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(styles->elementAt(i)));
        if (style && nameOf(*style) == name)
            return style;
    }
    return nullptr;
}

namespace {

// The template's name of a resource file: the counter the template file
// takes, then the file's base name without a template prefix.
std::string templateResourceName(KelGalleryTool& tool, const KelFilePath& file)
{
    std::string base = plain(tool.stripTemplateInformationFromName(file, false));
    // When stripping leaves nothing, the file's own base name is used, so the result does not end
    // in a bare underscore.
    if (base.empty())
        base = plain(file.getBaseName());
    std::string type = plain(file.getType());
    // The dot is dropped if the type brings one and put back when the name is joined, so there is
    // exactly one either way.
    if (!type.empty() && type[0] == '.')
        type.erase(0, 1);
    return plain(tool.getTemplateFileBaseName()) + "_" + base + (type.empty() ? "" : "." + type);
}

} // namespace

// Returns the element's properties with the source file renamed to the gallery's copy, and makes
// that copy. An element without a file gets its properties back with the source entry untouched.
KelTable* KelGalleryTool::handleAnyResourceFile(KelResourceEl* element)
{
    KelTable* properties = &element->getProperties(false);
    // The old name is held in a local string, because the source property is overwritten before
    // the copy is made and the copy must still read from the old place.
    const KelString file = element->getFileName();
    if (!file.isEmpty()) {
        const std::string target = templateResourceName(*this, KelFilePath(file));
        // The property holds the folder and the name, while the copy below is given the name
        // alone: copyResourceFileToGallery adds the RESOURCE folder itself.
        properties->set(kSourceFile, KelData(KelString(("RESOURCE\\" + target).c_str())));
        copyResourceFileToGallery(KelFilePath(file), KelFilePath(target.c_str()));
    }
    return properties;
}

// Does for resource lists already present in the table what handleAnyResourceFile does for project
// elements. A null table passes through as null lists, and nothing happens.
void KelGalleryTool::addProjectResourceFiles(KelTable* table)
{
    KelTable* resources = table ? table->getOrCreate(kResources) : nullptr;
    for (const char* list : { "Bitmap List", "Icon List", "Cursor List" })
        addResourceListFiles(subTable(resources, KelAtom(list)));
}

void KelGalleryTool::addResourceListFiles(KelTable* list)
{
    for (long i = 0; list && i < list->getLength(); ++i) {
        if (list->getType(i) != kelTableType)
            continue;
        auto* entry = static_cast<KelTable*>(list->get(i));
        KelData source;
        // An entry without a string as its source file has nothing to copy and stays as it is.
        if (!entry || !entry->get(kSourceFile, source) || source.getType() != kelStringType)
            continue;
        const KelFilePath file(static_cast<KelString>(source));
        if (file.isEmpty())
            continue;
        const std::string target = templateResourceName(*this, file);
        // The entry is changed in place, so the table handed in names the gallery's copy from here
        // on.
        entry->set(kSourceFile, KelData(KelString(("RESOURCE\\" + target).c_str())));
        copyResourceFileToGallery(file, KelFilePath(target.c_str()));
    }
}

// ==== copying resource files

void KelGalleryTool::copyResourceFileSrcToDest(KelFilePath source, KelFilePath target)
{
    const std::string to = disk(target);
    // FALSE lets an existing target be overwritten. CopyFile carries the source's attributes
    // along, so a read-only source would give a read-only copy that the next overwrite could not
    // replace; hence they are cleared. Only the source is resolved against the project folder, and
    // a failed copy is not reported.
    if (CopyFile(resolved(source).string().c_str(), to.c_str(), FALSE))
        clearAttributes(to);
}

void KelGalleryTool::copyResourceFileToGallery(KelFilePath source, KelFilePath target)
{
    // Resolved against the project folder, leaving the process's current
    // directory alone.
    if (!isBareFileName(target.getName()))
        return;
    KelFilePath into = getTemplatePath();
    into.appendSubDir("RESOURCE");
    std::error_code error;
    // The error code form does not throw, and a folder that already exists is no error. If the
    // folder cannot be made, the copy simply fails.
    fs::create_directories(disk(into), error);
    into.setName(target.getName());
    copyResourceFileSrcToDest(source, into);
}

void KelGalleryTool::copyTemplateResourceFiles(KelString& prefix, KelFilePath& from, KelFilePath& to)
{
    const std::string start = plain(prefix);
    // An empty prefix would match every file in the folder, so nothing is copied.
    if (start.empty())
        return;
    // Only the folder part of each path counts; a file name at the end is ignored.
    const fs::path source(disk(KelFilePath(from.getDrivePath())));
    const fs::path target(disk(KelFilePath(to.getDrivePath())));
    std::error_code error;
    // A folder that cannot be opened sets the error code and gives an empty loop.
    for (const auto& entry : fs::directory_iterator(source, error)) {
        const std::string name = entry.path().filename().string();
        // The match is on the start of the name and respects case: "T7_" takes "T7_open.bmp" but
        // not "T70_open.bmp".
        if (entry.is_regular_file() && name.compare(0, start.size(), start) == 0)
            copyResourceFileSrcToDest(KelFilePath(entry.path().string().c_str()),
                                      KelFilePath((target / name).string().c_str()));
    }
}

void KelGalleryTool::relocateTemplateResourceFiles(KelRef<KelTabItem> item, KelFilePath target)
{
    // A target without a folder (a project not saved yet) would put the
    // files where the process runs.
    if (!item || item->fTemplateFile.getNumFiles() == 0 || disk(KelFilePath(target.getDrivePath())).empty())
        return;
    const KelFilePath gallery = getTemplatePath();
    std::error_code error;
    // Both paths are brought to canonical form, so two spellings of one folder compare equal. When
    // the target is the gallery itself the files are already in place. The folders need not exist
    // for this comparison.
    if (fs::weakly_canonical(disk(KelFilePath(target.getDrivePath())), error)
        == fs::weakly_canonical(disk(gallery), error))
        return;
    KelFilePath into(target.getDrivePath());
    into.appendSubDir("RESOURCE");
    fs::create_directories(disk(into), error);
    // The name "x" stands for no file: copyTemplateResourceFiles drops it and keeps the folder.
    into.setName("x");
    KelFilePath from = gallery;
    from.appendSubDir("RESOURCE");
    from.setName("x");
    // With true this call gives the leading template part of the name, and with false the
    // remainder, as the two uses in importResourceToTemplate show.
    KelString prefix = stripTemplateInformationFromName(item->fTemplateFile.getFilePath(0), true);
    copyTemplateResourceFiles(prefix, from, into);
}

// Copies a resource next to the template file and hands back its new relative path and its name.
// With the prefix "T7_", the resource "art\open.bmp" gives the name "open", the file "T7_open.bmp"
// and the path "RESOURCE\T7_open.bmp".
void KelGalleryTool::importResourceToTemplate(KelFilePath templateFile, KelFilePath& resource, KelAtom& name)
{
    const KelFilePath saved = KelSaveAsTool::fCurrentFilePath;
    // While this is set, a relative resource path resolves against the template's folder rather
    // than the project's. The old value is put back at the end, so any return added in between has
    // to restore it too.
    KelSaveAsTool::fCurrentFilePath = templateFile;
    KelFilePath folder(templateFile.getDrivePath());
    folder.appendSubDir("RESOURCE");
    std::error_code error;
    fs::create_directories(disk(folder), error);
    std::string base = plain(stripTemplateInformationFromName(resource, false));
    if (base.empty())
        base = plain(resource.getBaseName());
    name = KelAtom(base.c_str());
    std::string type = plain(resource.getType());
    if (!type.empty() && type[0] == '.')
        type.erase(0, 1);
    // Nothing is put between the prefix and the base name here, unlike in templateResourceName,
    // which adds the underscore itself.
    const std::string file
        = plain(stripTemplateInformationFromName(templateFile, true)) + base + (type.empty() ? "" : "." + type);
    folder.setName(file.c_str());
    copyResourceFileSrcToDest(resource, folder);
    // The caller's path is replaced only after the copy, which still needs the old one.
    resource = KelFilePath(("RESOURCE\\" + file).c_str());
    KelSaveAsTool::fCurrentFilePath = saved;
}

void KelGalleryTool::deleteResourceFromTemplate(KelFilePath directory, KelFilePath resource)
{
    // Only a file of the gallery folder or its RESOURCE folder goes.
    const fs::path folder(disk(KelFilePath(directory.getDrivePath())));
    // A relative resource is taken from the folder of the directory argument, not from the project
    // folder.
    const fs::path file = fs::path(disk(resource)).is_absolute() ? fs::path(disk(resource)) : folder / disk(resource);
    std::error_code error;
    // Resolving ".." and links first makes the folder test below judge where the file really lies:
    // "RESOURCE/../../a.bmp" ends up outside and is kept.
    const fs::path real = fs::weakly_canonical(file, error);
    const fs::path gallery = fs::weakly_canonical(disk(getTemplatePath()), error);
    // The file's parent must equal the folder exactly, so files in deeper folders do not count. A
    // root ending in a slash has no file name; its parent path is the same folder without the
    // slash, which is the form the file's parent has.
    auto inside = [&](const fs::path& root) { return real.parent_path() == (root.has_filename() ? root : root.parent_path()); };
    if (!error && (inside(gallery) || inside(gallery / "RESOURCE")))
        fs::remove(real, error);
}
