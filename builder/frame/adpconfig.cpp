/*
 * Runs the Options tool, which lets a user choose the plug-in adapters and project-view tabs the
 * builder works with and keeps that choice in the registry. KelAdapterTool makes one object of
 * each category class, fills it from the "Plugins" registry entry or from a product's defaults,
 * and has it put its state in force. Categories exchange state as tables of class names, so
 * loading a list means making new objects by name. Edits stay in the category objects until the
 * dialog ends with OK; then they are saved and copied to the static lists and the project, which
 * outlive the categories. Lists must be filled before candidates are looked up, because a class
 * already in use is not offered again.
 */
#include "frame/adpconfig.hpp"

#include "classes/pseudoadp.hpp"
#include "codegen/bindgen.hpp"
#include "codegen/codegenadp.hpp"
#include "codegen/makefilegenadp.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/projectadp.hpp"

#include <dialog.hpp>
#include <framewk.hpp>
#include <arglist.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <regtab.hpp>

#include <cstdio>

namespace {

std::string text(const KelString& value)
{
    // The conversion can give a null pointer, and building a std::string from null is undefined,
    // so null becomes the empty string. Callers can then test for "no name" with empty() alone.
    const char* chars = static_cast<const char*>(value);
    return chars ? chars : "";
}

// The key of a list's i-th class name: "1", "2", ... in decimal.
KelAtom listKey(long i)
{
    // Room for 15 characters and the terminator; snprintf cuts a longer number instead of writing
    // past the end.
    char key[16];
    std::snprintf(key, sizeof key, "%ld", i);
    return KelAtom(key);
}

// An object of the class, made by name only when the class derives from
// the base: a stored or listed name cannot make anything else. Null when
// the class is unknown, of another kind, or made nothing.
template <typename T>
KelRef<T> createDerived(const KelAtom& className, const KelAtom& baseClass)
{
    // The class is checked before anything is made, so the constructor of a class of the wrong
    // kind never runs.
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    if (!meta || !meta->inheritsFrom(baseClass))
        return KelRef<T>();
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    if (auto* typed = dynamic_cast<T*>(made))
        return KelRef<T>(typed);
    // The object was made but is not a T. A counted object is released by giving it to a handle
    // that goes out of scope at once; anything else is deleted directly, and deleting null does
    // nothing.
    if (auto* object = dynamic_cast<KelObject*>(made)) {
        KelRef<KelObject> last(object);
    } else {
        delete made;
    }
    return KelRef<T>();
}

// A table of class names under "1" to "n".
KelTable* nameList(std::initializer_list<const char*> names, long first = 1)
{
    auto* table = new KelTable;
    // With the default start, { "A", "B" } gives "1" = A and "2" = B. An empty list gives an empty
    // table, which loads as an empty list.
    long key = first;
    for (const char* name : names)
        table->set(listKey(key++), KelData(KelAtom(name)));
    return table;
}

// What sets one plug-in kind apart: the key of its list in the category's table, the class its
// plug-ins must derive from, and the name and help its tree node shows. The row number is the
// kind's type value and also indexes fEdited and currentList, so a row cannot be moved by itself.
struct PluginKind {
    const char* fPropertiesKey;
    const char* fBaseClass;
    const char* fNodeName;
    const char* fNodeHelp;
};

// In KelPluginType order.
constexpr PluginKind kKinds[KelAdvancedConfig::kPluginTypes] = {
    { "Code Generators", "KelCodeGenAdp", "Code Generation", "Install code generators" },
    { "Vendor Code Generators", "KelVendorObjectGen", "Vendor Class Generation",
      "Install vendor class code generators" },
    { "Project Types", "KelProjectInfoAdp", "Project Types", "Install project types" },
    { "Properties", "KelPropertyAdp", "Property Handlers", "Install property handlers" },
    { "Dependencies", "KelDependencyAdp", "Dependency Handlers", "Install dependency handlers" },
    { "Make File Generators", "KelMakeProjGenAdp", "Make File Generation", "Install make file generators" },
    { "Pseudo Object Managers", "KelPseudoAdp", "Pseudo Object Handlers", "Install pseudo object handlers" },
};

// One product's adapters beyond the three project types every product has;
// the project types continue from "4".
struct ProductDefaults {
    const char* fProduct;
    // One list per kind, in the order of kKinds. An initializer_list does not own its elements;
    // the arrays behind these last because the rows themselves are static objects.
    std::initializer_list<const char*> fKinds[KelAdvancedConfig::kPluginTypes];
};

// Rows are found by exact, case-sensitive comparison of the product name. "Database" has a row of
// empty lists on purpose of lookup: it is found, so it gets the three common project types and
// nothing else, not even the general code generators.
const ProductDefaults kProducts[] = {
    { "Generic",
      { { "KelBindObjectGen", "KelMakeFileGenAdp" },
        { "KelGenericObjectGen" },
        { "KelGenericInfoAdp" },
        {},
        {},
        { "KelGenericMakeGen" },
        { "KelGenericPseudoObjMgr" } } },
    { "Poet",
      { { "KelBindObjectGen", "KelMakeFileGenAdp" },
        { "KelPoetObjectGen" },
        { "KelPoetInfoAdp" },
        { "KelPoetPropertyAdp" },
        {},
        { "KelPoetMakeGen" },
        { "KelPoetPseudoObjMgr" } } },
    { "Netscape Application Server",
      { { "KelBindObjectGen", "KelMakeFileGenAdp" },
        { "KelNasObjectGen" },
        { "KelNasInfoAdp" },
        { "KelNasPropertyAdp" },
        {},
        { "KelNasMakeGen" },
        { "KelNasPseudoObjMgr" } } },
    { "Object Design",
      { { "KelBindObjectGen", "KelMakeFileGenAdp" },
        { "KelODIObjectGen" },
        { "KelODIInfoAdp" },
        { "KelODIPropertyAdp" },
        {},
        { "KelODIMakeGen" },
        { "KelODIPseudoObjMgr" } } },
    { "Virarav",
      { { "KelBindObjectGen", "KelMakeFileGenAdp" },
        { "KelViraravObjectGen" },
        { "KelViraravInfoAdp" },
        {},
        {},
        { "KelViraravMakeGen" },
        { "KelDynPseudoObjMgr" } } },
    { "Tandem",
      { { "KelBindObjectGen", "KelMakeFileGenAdp", "KelKryptonSamGenerator", "KelIDLKryptonFileGenAdp" },
        { "KelKryptonGen" },
        { "KelKryptonInfoAdp", "KelIDLInfoAdp" },
        { "KelIDLPropertyAdp" },
        { "KelIDLDependencyAdp" },
        { "KelKryptonMakMgr", "KelTarnwickMakeProjGenAdp" },
        {} } },
    { "Database", { {}, {}, {}, {}, {}, {}, {} } },
    { "Visigenic",
      { { "KelBindObjectGen", "KelMakeFileGenAdp", "KelVisigenicPartitionCodeGeneration",
          "KelIDLVisigenicFileGenAdp" },
        { "KelCorbaVendorGen" },
        { "KelVisigenicInfoAdp", "KelIDLInfoAdp" },
        { "KelIDLPropertyAdp" },
        { "KelIDLDependencyAdp" },
        { "KelVisigenicMakeMgr", "KelTarnwickMakeProjGenAdp" },
        {} } },
    { "Expersoft",
      { { "KelBindObjectGen", "KelMakeFileGenAdp", "KelExpersoftServerCodeGenerator", "KelExpersoftFileGenAdp" },
        { "KelCorbaVendorGen" },
        { "KelExpersoftInfoAdp", "KelIDLInfoAdp" },
        { "KelIDLPropertyAdp" },
        { "KelIDLDependencyAdp" },
        { "KelExpersoftMakeMgr", "KelTarnwickMakeProjGenAdp" },
        {} } },
};

// Every other product, the base product among them.
const ProductDefaults kGeneralDefaults = {
    "",
    { { "KelBindObjectGen", "KelMakeFileGenAdp" }, {}, {}, {}, {}, { "KelTarnwickMakeProjGenAdp" }, {} },
};

// Both the first product offered in the dialog and the one assumed when the registry names none.
// It has no row in kProducts, so its plug-ins come from kGeneralDefaults and its views from the
// plain four-tab list.
const char* const kBaseProduct = "Tarnwick Internet (Base Product)";

} // namespace

// ==== the category base

KelAdapterConfig::~KelAdapterConfig() = default;

KelAdapterConfig& KelAdapterConfig::operator=(const KelAdapterConfig& other)
{
    KelAdapter::operator=(other);
    return *this;
}

// Each call returns a new heap table by reference, and the caller has to take it over: saveConfigs
// puts its address into the table it stores. An override must not return a member or a local.
KelTable& KelAdapterConfig::getProperties(bool)
{
    return *new KelTable;
}

void KelAdapterConfig::setProperties(KelTable&) { }

// Null means the category has no nodes below it in the tree.
KelObjectDataArray* KelAdapterConfig::getConfigChildren()
{
    return nullptr;
}

KelString KelAdapterConfig::getConfigName()
{
    return KelString(" test");
}

void KelAdapterConfig::activate(long) { }

// The result is a new table in the same layout that setProperties reads, since the tool passes it
// straight on.
KelTable* KelAdapterConfig::getDefaultProperties(const KelString&)
{
    return new KelTable;
}

// Called once the category has its stored or default lists and before the dialog opens; overrides
// look up here what else could be chosen.
void KelAdapterConfig::prepareConfig() { }

// Overrides put the edited state in force here. The flag is true for the run at program start and
// false after the dialog's OK.
void KelAdapterConfig::setCurrentConfig(bool) { }

// A category whose changes take effect at once keeps this answer; one true among the categories is
// enough for the tool to end the program.
bool KelAdapterConfig::mustRestart()
{
    return false;
}

// ==== the nodes under "Advanced"

KelAdvItem::KelAdvItem(const KelAdvItem& other)
    : KelListMgr(other), fConfigName(other.fConfigName), fConfigHelp(other.fConfigHelp),
      fCurrentPlugins(other.fCurrentPlugins), fAllPlugins(other.fAllPlugins), fOwner(other.fOwner),
      fType(other.fType)
{
}

KelAdvItem::~KelAdvItem() = default;

// Only the references to the two lists and the owner are copied, not the lists. The copy therefore
// goes on working on the same KelAdvancedConfig as its source.
KelAdvItem& KelAdvItem::operator=(const KelAdvItem& other)
{
    KelListMgr::operator=(other);
    fConfigName = other.fConfigName;
    fConfigHelp = other.fConfigHelp;
    fCurrentPlugins = other.fCurrentPlugins;
    fAllPlugins = other.fAllPlugins;
    fOwner = other.fOwner;
    fType = other.fType;
    return *this;
}

// The same two arrays are stored twice: fSrcList and fDestList belong to the list manager this
// derives from, while fAllPlugins and fCurrentPlugins are the item's own fields, published by name
// in the glue below. The arrays are members of the owner, and every item gets the same candidate
// array, so its content fits an item only after that item was activated.
void KelAdvItem::setup(const KelString& name, const KelString& help, KelArray<KelAdapter>* allPlugins,
                       KelArray<KelAdapter>* currentPlugins, KelAdvancedConfig* owner, int type)
{
    fConfigName = name;
    fConfigHelp = help;
    fAllPlugins = allPlugins;
    fCurrentPlugins = currentPlugins;
    fOwner = owner;
    fType = type;
    fSrcList = allPlugins;
    fDestList = currentPlugins;
}

// Selecting the node makes its kind the owner's current one, which refills the shared candidates
// and redirects the destination list. An item made by name has no owner until setup has run, hence
// the test.
void KelAdvItem::activate(long)
{
    if (fOwner)
        fOwner->setPluginType(fType);
}

// ==== the advanced category

KelArray<KelAdapter> KelAdvancedConfig::fCodeGenList;

namespace {

// Returns the address of the static list, not a copy, so a caller sees whatever setCurrentConfig
// last put there. The function is registered by the initializer below, which assigns the pointer
// and then yields true for the constant.
KelArray<KelAdapter>* configuredCodeGenerators()
{
    return &KelAdvancedConfig::fCodeGenList;
}

// The generators' walk reads the list through its slot.
[[maybe_unused]] const bool gGeneratorsKnowTheList =
    (KelProjectCodeGenIterator::fConfiguredFunc = &configuredCodeGenerators, true);

KelArray<KelAdapter>* configuredPseudoAdapters()
{
    return &KelAdvancedConfig::fPseudoObjectList;
}

// So do the pseudo objects' requests and the simulation's brackets.
[[maybe_unused]] const bool gPseudoObjectsKnowTheList =
    (KelPseudoAdp::fConfiguredFunc = &configuredPseudoAdapters, true);

// Only an address is taken, so it does not matter that the list is defined further down and
// constructed later than the registration of this function.
KelArray<KelAdapter>* configuredVendorGenerators()
{
    return &KelAdvancedConfig::fVendorCodeGenList;
}

// And the binding generator its vendors.
[[maybe_unused]] const bool gBindingKnowsItsVendors =
    (KelBindObjectGen::fConfiguredFunc = &configuredVendorGenerators, true);

KelArray<KelAdapter>* configuredMakeGenerators()
{
    return &KelAdvancedConfig::fMakGenList;
}

// And the workspace generator's walk of the make-project generators.
[[maybe_unused]] const bool gWorkspaceKnowsTheMakeGenerators =
    (KelMakeFileGenAdp::fMakeGeneratorsFunc = &configuredMakeGenerators, true);

} // namespace
// Together with fCodeGenList these are the lists in force, shared by the whole program. Each
// config object edits its own fEdited arrays instead, and setCurrentConfig copies them here; that
// is why the tool can drop its config objects and the plug-ins stay.
KelArray<KelAdapter> KelAdvancedConfig::fVendorCodeGenList;
KelArray<KelAdapter> KelAdvancedConfig::fProjectTypeList;
KelArray<KelAdapter> KelAdvancedConfig::fPropertyList;
KelArray<KelAdapter> KelAdvancedConfig::fDependencyList;
KelArray<KelAdapter> KelAdvancedConfig::fMakGenList;
KelArray<KelAdapter> KelAdvancedConfig::fPseudoObjectList;

KelAdvancedConfig::KelAdvancedConfig()
{
    fConfigName = KelString("Advanced");
    connect(KelAtom("Connection Group"));
}

// The edited lists are the copy's own; its children are made again on use.
KelAdvancedConfig::KelAdvancedConfig(const KelAdvancedConfig& other) : KelAdapterConfig(other)
{
    *this = other;
    connect(KelAtom("Connection Group"));
}

KelAdvancedConfig::~KelAdvancedConfig()
{
    // They name lists of this object, which go before they would.
    fCurrentList = nullptr;
    fListMgr.fSrcList = nullptr;
    fListMgr.fDestList = nullptr;
}

// The handle is typed for any object array, so the cast back relies on a rule kept here:
// fCurrentList is either null or the address of an element of this object's fEdited.
KelArray<KelAdapter>* KelAdvancedConfig::currentEditedList() const
{
    return static_cast<KelArray<KelAdapter>*>(static_cast<KelObjectDataArray*>(fCurrentList));
}

// Copies the edited lists and the selection but not fChildren, whose items hold pointers into the
// object that made them.
KelAdvancedConfig& KelAdvancedConfig::operator=(const KelAdvancedConfig& other)
{
    if (this == &other)
        return *this;
    KelAdapterConfig::operator=(other);
    for (int i = 0; i < kPluginTypes; ++i)
        fEdited[i] = other.fEdited[i];
    // The store rebuilds the candidates; the source's are copied after it.
    fPluginType = static_cast<int>(other.fPluginType);
    // Has to follow the store of fPluginType, which would otherwise replace these candidates with
    // ones picked against whatever list was current before.
    fPluginList = other.fPluginList;
    KelArray<KelAdapter>* selected = other.currentEditedList();
    // The selection is carried over by position, not by address: if the source has its fEdited[2]
    // selected, the subtraction gives 2 and this object selects its own fEdited[2]. Copying the
    // handle itself would leave this object editing the source's list.
    fCurrentList = selected ? &fEdited[selected - other.fEdited] : nullptr;
    // The list manager must also name this object's arrays, for the same reason.
    fListMgr.fSrcList = &fPluginList;
    fListMgr.fDestList = fCurrentList;
    fCleanProjectTypes = other.fCleanProjectTypes;
    return *this;
}

// The order of the addresses must match kKinds and the kind's type value. The index is not
// checked, so type has to lie between 0 and kPluginTypes - 1.
KelArray<KelAdapter>& KelAdvancedConfig::currentList(int type)
{
    static KelArray<KelAdapter>* const lists[kPluginTypes] = { &fCodeGenList,     &fVendorCodeGenList,
                                                                &fProjectTypeList, &fPropertyList,
                                                                &fDependencyList,  &fMakGenList,
                                                                &fPseudoObjectList };
    return *lists[type];
}

// Empties the lists in force for every kind; the edited lists of any config object keep their
// content.
void KelAdvancedConfig::clearCurrentLists()
{
    for (int i = 0; i < kPluginTypes; ++i)
        currentList(i).removeAll();
}

// Gives the list as class names in order, leaving out null entries. Names are compared rather than
// pointers because loading the same configuration again makes new adapter objects, which would
// differ by address although nothing was changed.
std::vector<std::string> KelAdvancedConfig::classNames(KelArray<KelAdapter>& list)
{
    std::vector<std::string> names;
    for (long i = 0; i < list.length(); ++i)
        if (KelAdapter* adapter = list[i])
            names.push_back(adapter->getClassName().str());
    return names;
}

// Besides passing the call to the lists and the child nodes, this takes the snapshot that
// mustRestart compares with. It has to run after the lists are loaded, or every loaded project
// type would count as a change.
void KelAdvancedConfig::markClean(KelProbeObjectScope scope)
{
    KelAdapterConfig::markClean(scope);
    for (auto& list : fEdited)
        list.markClean(scope);
    fChildren.markClean(scope);
    fCleanProjectTypes = classNames(fEdited[projectType]);
}

// The comparison includes the order: going from KelStylesInfoAdp, KelTypesInfoAdp to
// KelTypesInfoAdp, KelStylesInfoAdp asks for a restart too. Only project types matter, because
// setCurrentConfig registers them with the project at startup alone, while the other kinds are
// read from the static lists.
bool KelAdvancedConfig::mustRestart()
{
    return classNames(fEdited[projectType]) != fCleanProjectTypes;
}

void KelAdvancedConfig::buildPluginList(KelArray<KelAdapter>& list, KelTable& table)
{
    // An edited list takes only adapters of its kind; any other list any
    // adapter.
    KelAtom base("KelAdapter");
    for (int i = 0; i < kPluginTypes; ++i)
        if (&list == &fEdited[i])
            base = KelAtom(kKinds[i].fBaseClass);
    // The table's length is the highest number tried, so the keys have to run from "1" without
    // gaps: with "1" and "3" the length is 2, and "3" is never looked at.
    const long count = table.getLength();
    for (long i = 1; i <= count; ++i) {
        const KelAtom key = listKey(i);
        if (!table.entryExists(key))
            continue;
        // A name that is unknown, or is a class of another kind, gives null here and is passed
        // over, so one stale entry does not stop the rest from loading.
        KelRef<KelAdapter> adapter = createDerived<KelAdapter>(KelAtom(table.get(key)), base);
        // An adapter that leaves its fConfigName empty is not kept; the candidate search applies
        // the same test.
        if (adapter && !text(adapter->fConfigName).empty())
            list.add(adapter);
    }
}

// Matches by class, so an adapter counts as present whichever object of its class is in the list.
// With no kind selected yet nothing is in use and the answer is false.
bool KelAdvancedConfig::inCurrentList(const KelAtom& className)
{
    KelArray<KelAdapter>* current = currentEditedList();
    if (!current)
        return false;
    for (long i = 0; i < current->length(); ++i)
        if (KelAdapter* adapter = (*current)[i]; adapter && adapter->getClassName() == className)
            return true;
    return false;
}

// Rebuilds the candidates: each registered class that derives from the base, is not in the current
// edited list, and yields an object with a config name. An object has to be made to learn that
// name. The filter reads fCurrentList, so the caller must have pointed it at the right kind first.
void KelAdvancedConfig::buildPluginList(const KelAtom& baseClass)
{
    fPluginList.removeAll();
    for (KelMetaObjectIterator it; !it.isDone(); it.next()) {
        KelMetaObject* meta = it.getCurrentMetaObject();
        if (!meta || !meta->inheritsFrom(baseClass) || inCurrentList(meta->className()))
            continue;
        KelRef<KelAdapter> adapter = createDerived<KelAdapter>(meta->className(), baseClass);
        if (adapter && !text(adapter->fConfigName).empty())
            fPluginList.add(adapter);
    }
}

// List positions start at 0 and keys at "1", the numbering buildPluginList reads, so the table can
// be loaded back in the same order.
KelTable* KelAdvancedConfig::getPluginListProperties(KelArray<KelAdapter>& list)
{
    auto* table = new KelTable;
    for (long i = 0; i < list.length(); ++i)
        if (KelAdapter* adapter = list[i])
            table->set(listKey(i + 1), KelData(adapter->getClassName()));
    return table;
}

// The result is two levels deep: a property key such as "Project Types" leads to a table in which
// "1", "2" and so on lead to class names.
KelTable& KelAdvancedConfig::getProperties(bool)
{
    auto* table = new KelTable;
    for (int i = 0; i < kPluginTypes; ++i)
        table->set(KelAtom(kKinds[i].fPropertiesKey), KelData(getPluginListProperties(fEdited[i])));
    return *table;
}

// Replaces all the edited lists rather than merging. The candidates are emptied as well, since
// they were picked against the old lists; kindChanged fills them again.
void KelAdvancedConfig::setProperties(KelTable& table)
{
    fPluginList.removeAll();
    for (auto& list : fEdited)
        list.removeAll();
    // The project types first, then the others in their order.
    for (int kind : { projectType, codeGen, vendorCodeGen, propertyType, dependencyType, makGenType,
                      pseudoObjectType }) {
        // A kind that is absent, or stored as something other than a table, keeps its now empty
        // list. The type is tested before the cast because the value comes from stored data.
        const KelAtom key(kKinds[kind].fPropertiesKey);
        if (table.entryExists(key) && table.getType(key) == kelTableType)
            buildPluginList(fEdited[kind], *static_cast<KelTable*>(table.get(key)));
    }
}

// The nodes are made on first use and kept, one per kind. Each holds the address of fPluginList
// and of its own fEdited array; these are members, so the addresses stay good however often the
// lists are refilled.
KelObjectDataArray* KelAdvancedConfig::getConfigChildren()
{
    if (fChildren.length() == 0) {
        for (int i = 0; i < kPluginTypes; ++i) {
            auto* item = new KelAdvItem;
            item->setup(KelString(kKinds[i].fNodeName), KelString(kKinds[i].fNodeHelp), &fPluginList, &fEdited[i],
                        this, i);
            fChildren.add(item);
        }
    }
    return &fChildren;
}

void KelAdvancedConfig::activate(long) { }

KelTable* KelAdvancedConfig::getDefaultProperties(const KelString& product)
{
    // The name is compared as ordinary text; a null or unknown product ends up with the general
    // row set below.
    const std::string name = text(product);
    const ProductDefaults* row = &kGeneralDefaults;
    for (const ProductDefaults& candidate : kProducts)
        if (name == candidate.fProduct) {
            row = &candidate;
            break;
        }
    auto* table = new KelTable;
    for (int i = 0; i < kPluginTypes; ++i) {
        KelTable* list;
        if (i == projectType) {
            list = nameList({ "KelStylesInfoAdp", "KelTypesInfoAdp", "KelResourcesInfoAdp" });
            // Continues the numbering after the three names above. For "Tandem" the table gets "1"
            // to "3" from them, then "4" = KelKryptonInfoAdp and "5" = KelIDLInfoAdp. Adding a
            // common project type means raising this start as well, or the first extra would
            // overwrite it.
            long key = 4;
            for (const char* extra : row->fKinds[i])
                list->set(listKey(key++), KelData(KelAtom(extra)));
        } else {
            list = nameList(row->fKinds[i]);
        }
        table->set(KelAtom(kKinds[i].fPropertiesKey), KelData(list));
    }
    return table;
}

// Selects the first kind so that the candidates and the destination list are set before any node
// is clicked.
void KelAdvancedConfig::prepareConfig()
{
    setPluginType(codeGen);
}

// Every kind's static list is replaced by its edited one, at startup and after the dialog alike.
// The project's own register of types is filled only at startup, which is what mustRestart makes
// up for.
void KelAdvancedConfig::setCurrentConfig(bool startup)
{
    for (int i = 0; i < kPluginTypes; ++i)
        currentList(i) = fEdited[i];
    if (!startup)
        return;
    if (KelProject* project = KelProjectData::getProject()) {
        // Emptied first, so the project ends up with exactly the configured types and none
        // registered twice. The cast in the loop passes over null entries and adapters that are
        // not project types.
        project->fProjInfoList.removeAll();
        for (long i = 0; i < fProjectTypeList.length(); ++i)
            if (auto* adapter = dynamic_cast<KelProjectInfoAdp*>(fProjectTypeList[i]))
                project->addProjInfoAdp(adapter);
    }
}

// The store itself does the work: a change of fPluginType leads to typeChanged, which refills the
// candidates. Writing the field directly has the same effect, as operator= has to allow for.
void KelAdvancedConfig::setPluginType(int type)
{
    fPluginType = type;
}

// The order matters: the candidate search leaves out what fCurrentList holds, so the list has to
// be switched first. Otherwise the new kind's classes would be checked against the previous kind's
// list, and plug-ins already in use would be offered again. The type must be a valid index, as it
// is not checked.
void KelAdvancedConfig::kindChanged(int type)
{
    fCurrentList = &fEdited[type];
    fListMgr.fDestList = fCurrentList;
    buildPluginList(KelAtom(kKinds[type].fBaseClass));
}

// These functions differ only in the kind they pass on.
void KelAdvancedConfig::codeGenChanged() { kindChanged(codeGen); }
void KelAdvancedConfig::vendorCodeGenChanged() { kindChanged(vendorCodeGen); }
void KelAdvancedConfig::projectTypeChanged() { kindChanged(projectType); }
void KelAdvancedConfig::propertyTypeChanged() { kindChanged(propertyType); }
void KelAdvancedConfig::dependencyTypeChanged() { kindChanged(dependencyType); }
void KelAdvancedConfig::makGenTypeChanged() { kindChanged(makGenType); }
void KelAdvancedConfig::pseudoTypeChanged() { kindChanged(pseudoObjectType); }

void KelAdvancedConfig::typeChanged()
{
    switch (static_cast<int>(fPluginType)) {
    case codeGen: codeGenChanged(); break;
    case vendorCodeGen: vendorCodeGenChanged(); break;
    case projectType: projectTypeChanged(); break;
    case propertyType: propertyTypeChanged(); break;
    case dependencyType: dependencyTypeChanged(); break;
    case makGenType: makGenTypeChanged(); break;
    case pseudoObjectType: pseudoTypeChanged(); break;
    // A value outside the known kinds never reaches kindChanged, whose array accesses it would
    // overrun.
    default: break;
    }
    // The source is the same array for every kind; only its content and the destination change.
    fListMgr.fSrcList = &fPluginList;
}

// ==== the project-view category

namespace {

const KelAtom kProjectView { "KelProjectView" };

// The tabs every project keeps of its own: their names stand for the
// project's objects and never make new ones.
constexpr const char* kOwnViews[] = { "KelTypesView", "KelFileView", "KelResourcesView", "KelStylesView" };

bool isOwnView(const KelAtom& className)
{
    for (const char* own : kOwnViews)
        if (className == KelAtom(own))
            return true;
    return false;
}

// Compares objects, not classes: a second view of the same class does not count as held.
// setCurrentConfig relies on this to tell a replaced tab from a kept one.
bool holds(KelArray<KelProjectView>& views, KelProjectView* view)
{
    for (long i = 0; i < views.length(); ++i)
        if (views[i] == view)
            return true;
    return false;
}

} // namespace

KelProjViewConfig::KelProjViewConfig()
{
    fConfigName = KelString("Project Views");
    manageLists();
}

// The copy shares no arrays with its source, so its list manager is pointed at its own two.
KelProjViewConfig::KelProjViewConfig(const KelProjViewConfig& other) : KelAdapterConfig(other)
{
    fAllViews = other.fAllViews;
    fUsedViews = other.fUsedViews;
    manageLists();
}

KelProjViewConfig::~KelProjViewConfig()
{
    // Only the views not in use are closed. Those in fUsedViews may be tabs of the project by now,
    // and they have to stay open after this object is gone.
    closeOpenViews(fAllViews);
    // They name lists of this object, which go before they would.
    fListMgr.fSrcList = nullptr;
    fListMgr.fDestList = nullptr;
}

// The list manager needs no update here: it already names this object's two arrays, and only their
// content changes.
KelProjViewConfig& KelProjViewConfig::operator=(const KelProjViewConfig& other)
{
    if (this == &other)
        return *this;
    KelAdapterConfig::operator=(other);
    fAllViews = other.fAllViews;
    fUsedViews = other.fUsedViews;
    return *this;
}

void KelProjViewConfig::manageLists()
{
    fListMgr.fSrcList = &fAllViews;
    fListMgr.fDestList = &fUsedViews;
}

// Skips null entries and views that have no project open, so it can be called on a list in any
// state.
void KelProjViewConfig::closeOpenViews(KelArray<KelProjectView>& views)
{
    for (long i = 0; i < views.length(); ++i)
        if (KelProjectView* view = views[i]; view && view->projectIsOpen())
            view->closeProject();
}

bool KelProjViewConfig::inUsedList(const KelAtom& className)
{
    for (long i = 0; i < fUsedViews.length(); ++i)
        if (KelProjectView* view = fUsedViews[i]; view && view->getClassName() == className)
            return true;
    return false;
}

// Views are saved by class name under "1", "2" and so on in tab order, so the order of the tabs
// survives a restart.
KelTable& KelProjViewConfig::getProperties(bool)
{
    auto* table = new KelTable;
    for (long i = 0; i < fUsedViews.length(); ++i)
        if (KelProjectView* view = fUsedViews[i])
            table->set(listKey(i + 1), KelData(view->getClassName()));
    return *table;
}

// Rebuilds the used views in key order, trying "1" up to the table's length. The project's own
// tabs are looked up and every other view is made new, even if a view of its class is already
// shown; setCurrentConfig sorts out the difference.
void KelProjViewConfig::setProperties(KelTable& table)
{
    fUsedViews.removeAll();
    const long count = table.getLength();
    for (long i = 1; i <= count; ++i) {
        const KelAtom key = listKey(i);
        if (!table.entryExists(key))
            continue;
        const KelAtom className(table.get(key));
        if (isOwnView(className)) {
            KelProject* project = KelProjectData::getProject();
            // The project's existing object is put in the list, so an open tab is recognised later
            // and stays open. Without a project there is nothing to refer to, and the name is
            // dropped.
            if (auto* own = project ? dynamic_cast<KelProjectView*>(project->ownView(className)) : nullptr)
                fUsedViews.add(own);
            continue;
        }
        KelRef<KelProjectView> view = createDerived<KelProjectView>(className, kProjectView);
        if (view && !text(view->fConfigName).empty())
            fUsedViews.add(view);
    }
}

// Products with a partition view get six tabs, all others four. For "Tandem" the fourth is
// KelKryptonPartitionView, and the resources and styles views move to "5" and "6".
KelTable* KelProjViewConfig::getDefaultProperties(const KelString& product)
{
    const std::string name = text(product);
    const char* partition = nullptr;
    if (name == "Tandem")
        partition = "KelKryptonPartitionView";
    else if (name == "Visigenic")
        partition = "KelVisigenicPartitionView";
    else if (name == "Expersoft")
        partition = "KelExpersoftPartitionView";
    if (partition)
        return nameList(
            { "KelTypesView", "KelFileView", "KelIDLView", partition, "KelResourcesView", "KelStylesView" });
    return nameList({ "KelTypesView", "KelFileView", "KelResourcesView", "KelStylesView" });
}

// Collects the view classes that could still be added. It depends on setProperties having filled
// fUsedViews, and it appends to fAllViews without emptying it, so it is meant to run once on a
// fresh object.
void KelProjViewConfig::prepareConfig()
{
    for (KelMetaObjectIterator it; !it.isDone(); it.next()) {
        KelMetaObject* meta = it.getCurrentMetaObject();
        if (!meta || !meta->inheritsFrom(kProjectView) || inUsedList(meta->className()))
            continue;
        KelRef<KelProjectView> view = createDerived<KelProjectView>(meta->className(), kProjectView);
        if (view && !text(view->fConfigName).empty())
            fAllViews.add(view);
    }
}

// The flag is ignored: what has to be done depends on whether the project is open, so a change of
// tabs takes effect without a restart.
void KelProjViewConfig::setCurrentConfig(bool)
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    // The project counts as open once it has a project table.
    const bool open = project->getProjectTable() != nullptr;
    KelArray<KelProjectElement>& tabs = project->fProjectViewList;
    if (open) {
        // A view the user moved back to the available list may still be open; it is closed before
        // its tab goes.
        closeOpenViews(fAllViews);
        // A tab the project drops closes too: no tab it no longer shows
        // keeps rows on the project's elements.
        for (long i = 0; i < tabs.length(); ++i) {
            // The old tab list must be walked before it is emptied below. Since loading makes new
            // objects for views that are not the project's own, an old KelIDLView is closed here
            // even if that class stays configured, and its replacement is opened further down.
            auto* tab = dynamic_cast<KelProjectView*>(KelProjectElement::elementAt(tabs, i));
            if (tab && tab->projectIsOpen() && !holds(fUsedViews, tab))
                tab->closeProject();
        }
    }
    tabs.removeAll();
    for (long i = 0; i < fUsedViews.length(); ++i) {
        KelProjectView* view = fUsedViews[i];
        if (!view)
            continue;
        tabs.add(view);
        if (!open) {
            // With no project open yet, the view only learns which project it belongs to; it is
            // not opened here.
            view->setProject(project);
        } else if (!view->projectIsOpen()) {
            // Only views that are not open yet are opened, so a tab that was kept is not opened a
            // second time. The project is set first because openProject is called without naming
            // one.
            view->setProject(project);
            view->openProject();
        }
    }
    if (tabs.length() > 0) {
        // The tabs were rebuilt, so the earlier selection may name a tab that is gone. The list's
        // selection and the project's current view are set together to the first tab, or the
        // current view to null when there are none.
        tabs.selectAt(0);
        project->fCurrentProjectView = KelProjectElement::elementAt(tabs, 0);
    } else {
        project->fCurrentProjectView = nullptr;
    }
}

// ==== the Options tool

// The tree's root is the tool itself. A handle on oneself must not count:
// the count would keep a tool made by name alive for ever, and letting the
// handle go in the destructor would free the tool a second time.
void KelAdapterTool::rootAtSelf()
{
    fRoot = this;
    // Takes back the one reference that the assignment added: a count of n goes to n + 1 and
    // returns to n. Inline objects are left out of the correction.
    if (!isInline())
        setRefCount(getRefCount() - 1);
}

KelAdapterTool::KelAdapterTool()
{
    rootAtSelf();
    for (const char* product : { kBaseProduct, "Database", "Virarav", "Poet", "Object Design",
                                 "Netscape Application Server" })
        fProductNames.add(KelString(product));
    connect(KelAtom("Connection Group"));
}

// The category objects and the current node are not copied; a tool makes its categories itself
// each time it needs them.
KelAdapterTool::KelAdapterTool(const KelAdapterTool& other)
    : KelTaskTool(other), fCurrentCategory(other.fCurrentCategory), fCategoryDetail(other.fCategoryDetail),
      fProductNames(other.fProductNames), fCurrentProduct(other.fCurrentProduct), fFrame(other.fFrame)
{
    // The copy's tree has to start at the copy, not at the tool it was copied from.
    rootAtSelf();
}

KelAdapterTool::~KelAdapterTool()
{
    // The root names the tool itself, uncounted: its count is 0 by now, so
    // letting it go frees nothing.
    fRoot = static_cast<KelObject*>(nullptr);
    fCurrentConfig = static_cast<KelObject*>(nullptr);
}

// fRoot is left alone on purpose of identity: it must go on naming this tool, whatever is assigned
// to it.
KelAdapterTool& KelAdapterTool::operator=(const KelAdapterTool& other)
{
    KelTaskTool::operator=(other);
    fCurrentCategory = other.fCurrentCategory;
    fCategoryDetail = other.fCategoryDetail;
    fProductNames = other.fProductNames;
    fCurrentProduct = other.fCurrentProduct;
    fFrame = other.fFrame;
    return *this;
}

// Finds the categories through the class registry, so a new KelAdapterConfig class takes part
// without being listed here. It appends, which is why both callers empty fConfigs when they are
// done.
void KelAdapterTool::setupConfig()
{
    const KelAtom base("KelAdapterConfig");
    for (KelMetaObjectIterator it; !it.isDone(); it.next()) {
        KelMetaObject* meta = it.getCurrentMetaObject();
        if (!meta || !meta->inheritsFrom(base))
            continue;
        if (KelRef<KelAdapterConfig> config = createDerived<KelAdapterConfig>(meta->className(), base))
            fConfigs.add(config);
    }
}

// Fills the categories from the stored "Plugins" table if it has entries, otherwise from the
// product's defaults. The two are not mixed: once anything is stored, a category without an entry
// of its own gets no defaults.
void KelAdapterTool::setupPlugins()
{
    if (!fFrame)
        return;
    KelRef<KelRegistryTable> registry = fFrame->getRegistryTable();
    KelTable stored;
    long count = 0;
    if (registry->localKeyExists(KelString("Plugins"))) {
        registry->getRegTableEntry(KelString("Plugins"), stored);
        count = stored.getLength();
        if (count == 0)
            registry = fFrame->getRegistryTable();
    }
    if (count > 0) {
        for (long i = 0; i < count; ++i) {
            // Entries are reached by position, counted from 0, and each key is a category's class
            // name. A value that is not a table, or a key no category answers to, is passed over.
            if (stored.getType(i) != kelTableType)
                continue;
            const KelAtom& key = stored.getAtomFromIndex(i);
            for (long c = 0; c < fConfigs.length(); ++c)
                if (KelAdapterConfig* config = fConfigs[c]; config && config->getClassName() == key) {
                    config->setProperties(*static_cast<KelTable*>(stored.get(i)));
                    break;
                }
        }
        return;
    }
    // The base product stands in when the registry holds no product name.
    KelString product(kBaseProduct);
    if (registry->valueExists(KelString("Product Name"), true))
        product = registry->getRegString(KelString("Product Name"));
    for (long c = 0; c < fConfigs.length(); ++c) {
        KelAdapterConfig* config = fConfigs[c];
        if (!config)
            continue;
        KelTable* defaults = config->getDefaultProperties(product);
        config->setProperties(*defaults);
        stored.set(config->getClassName(), KelData(defaults));
    }
    // The defaults are written back, so the next start finds them stored and takes the branch
    // above.
    registry->setRegTableEntry(KelString("Plugins"), stored);
}

// The clean mark comes after the preparation, so that what was just loaded and looked up counts as
// the starting point, and only the user's own edits count as changes.
void KelAdapterTool::prepareConfigs()
{
    for (long c = 0; c < fConfigs.length(); ++c)
        if (KelAdapterConfig* config = fConfigs[c]) {
            config->prepareConfig();
            config->markClean(kelScopeDeep);
        }
}

void KelAdapterTool::setConfigs(bool startup)
{
    for (long c = 0; c < fConfigs.length(); ++c)
        if (KelAdapterConfig* config = fConfigs[c])
            config->setCurrentConfig(startup);
}

// Collects one table per category under the category's class name, the form setupPlugins looks
// for. Without a frame there is no registry to write to, and nothing is saved.
void KelAdapterTool::saveConfigs()
{
    if (!fFrame)
        return;
    KelRef<KelRegistryTable> registry = fFrame->getRegistryTable();
    KelTable stored;
    for (long c = 0; c < fConfigs.length(); ++c)
        if (KelAdapterConfig* config = fConfigs[c])
            stored.set(config->getClassName(), KelData(&config->getProperties(false)));
    registry->setRegTableEntry(KelString("Plugins"), stored);
}

bool KelAdapterTool::mustRestart()
{
    bool restart = false;
    for (long c = 0; c < fConfigs.length(); ++c)
        if (KelAdapterConfig* config = fConfigs[c]; config && config->mustRestart())
            restart = true;
    return restart;
}

// The startup run, without a dialog. The frame has to be set first because setupPlugins does
// nothing without it. The categories can be dropped at the end: the adapters now live in the
// static lists and the views in the project's tab list.
void KelAdapterTool::initOptionsWith(KelFramework& frame)
{
    fFrame = &frame;
    setupConfig();
    setupPlugins();
    setConfigs(true);
    fConfigs.removeAll();
}

namespace {

// Calls the node's function of that name, as the tree asks its nodes: any
// object that offers the function by name can be a node, a plug-in's among
// them. False when the node offers none or refused the arguments.
bool callNode(KelObject* node, const char* function, KelParameterList& parameters)
{
    if (!node)
        return false;
    try {
        // A KelString thrown by the call counts as "not offered"; any other exception passes
        // through to the caller.
        return node->functionInvokeByName(KelAtom(function), parameters);
    } catch (const KelString&) {
        return false;
    }
}

// The output is written only when the call succeeded, so the caller's text stays as it was when a
// node lacks the function.
bool nodeText(KelObject* node, const char* function, KelString& out)
{
    KelParameterList parameters;
    if (!callNode(node, function, parameters))
        return false;
    KelData result;
    out = KelString(parameters.getReturnValue(result));
    return true;
}

} // namespace

// Reached by name from the tree, and called directly to select the first category. The node is
// asked for its name and help and then activated, all by function name, so it needs no common base
// class beyond KelObject.
void KelAdapterTool::setCurrentSelect(KelObject* currentObject, KelObject*, long arrayIndex)
{
    KelString value;
    if (nodeText(currentObject, "getConfigName", value))
        fCurrentCategory = value;
    // A node without help leaves the text before it.
    if (nodeText(currentObject, "getConfigHelp", value))
        fCategoryDetail = value;
    KelParameterList index;
    // The single argument of the node's activate(long). For a node under "Advanced" this call is
    // what switches the plug-in kind.
    index.push(nullptr, KelData(arrayIndex));
    callNode(currentObject, "activate", index);
    fCurrentConfig = currentObject;
}

// The tool is the root node of its own tree, so it has to answer this call too, but selecting it
// changes nothing.
void KelAdapterTool::activate(long) { }

// Replaces the edited lists of every category with the chosen product's defaults. The lists in
// force and the registry stay as they are until the dialog ends with OK, so Cancel still undoes
// this.
void KelAdapterTool::setProductDefaults()
{
    // An index outside the list means no product is selected, and the edited lists are left alone.
    const long selected = fProductNames.fSelectedAt.getValue(nullptr);
    if (selected < 0 || selected >= fProductNames.length())
        return;
    // The element comes back untyped; the cast holds because fProductNames is an array of
    // KelString.
    fCurrentProduct = *static_cast<KelString*>(fProductNames.getElementPtr(selected));
    for (long c = 0; c < fConfigs.length(); ++c)
        if (KelAdapterConfig* config = fConfigs[c]) {
            KelTable* defaults = config->getDefaultProperties(fCurrentProduct);
            config->setProperties(*defaults);
            // setProperties only reads names out of the table and makes its own objects from them,
            // so the table can go right away.
            delete defaults;
        }
}

void KelAdapterTool::activateAction()
{
    // A tool that was not started through initOptionsWith falls back to the main frame; without a
    // frame, nothing would be loaded or saved.
    if (!fFrame)
        fFrame = KelFramework::fMainFrame;
    KelDialogArg dialog(KelAtom("Options"));
    // These steps build on each other: the categories must exist before they are filled, and be
    // filled before candidates and the clean state are worked out.
    setupConfig();
    setupPlugins();
    prepareConfigs();
    if (fConfigs.length() > 0)
        setCurrentSelect(fConfigs[0], this, 0);
    const KelDialogReason reason = createDialogWait(dialog);
    // Asked while the categories still exist; they are emptied below, and an empty list would
    // always answer false.
    const bool restart = mustRestart();
    // Any other way of closing the dialog skips both steps, and the edits vanish with the category
    // objects.
    if (reason == kelOKCallback) {
        saveConfigs();
        setConfigs(false);
    }
    // This handle would keep the last selected node alive after the list of categories is emptied.
    fCurrentConfig = static_cast<KelObject*>(nullptr);
    fConfigs.removeAll();
    // A restart is considered only when the changes were accepted.
    if (reason != kelOKCallback || !restart || !fFrame)
        return;
    KelMessage box;
    box.display(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal,
                KelString("The change you have made to the configuration requires the application to be restarted."),
                KelString("Restart Message"), 0);
    // Set before the exit action starts, so that the action already runs with cancelling turned
    // off. The program is only ended here; starting it again is left to the user.
    fFrame->fExitTool.fCanCancel = false;
    fFrame->fExitTool.activateAction();
}

// ==== glue

KEL_FNOFT_H(KelAdapterConfig)
KEL_FNOFT_V(KelAdapterConfig, KelObjectDataArray*, (), 0)
KEL_FNOFT_V(KelAdapterConfig, KelString, (), 1)
KEL_FNOFT_V(KelAdapterConfig, void, (long), 2)
KEL_FNOFT_T(KelAdapterConfig)
KEL_FNOFT_E(KelAdapterConfig, getConfigChildren, kelAdapter)
KEL_FNOFT_E(KelAdapterConfig, getConfigName, kelAdapter)
KEL_FNOFT_E(KelAdapterConfig, activate, kelAdapter)
KEL_FNOFT_ET(KelAdapterConfig)
KEL_FNOPT_H(KelAdapterConfig, KelAdapter, 3)
KEL_FNOPT_E(KelAdapterConfig, 0)
KEL_FNOPT_E(KelAdapterConfig, 1)
KEL_FNOPT_E(KelAdapterConfig, 2)
KEL_FNOPT_T(KelAdapterConfig)
KEL_FIOFT_H(KelAdapterConfig)
KEL_FIOFT_T(KelAdapterConfig)
KEL_FIOFT_ET(KelAdapterConfig)
KEL_FIOPT_H(KelAdapterConfig, KelAdapter, 0)
KEL_FIOPT_T(KelAdapterConfig)
KEL_CTC(KelAdapterConfig, 0, KEL_BUILDER)
KEL_CREATE(KelAdapterConfig)
KEL_GET_MO(KelAdapterConfig)
KEL_BUILDER_FORCE_INSTANTIATE(KelAdapterConfig)

KEL_FNOFT_H(KelAdvancedConfig)
KEL_FNOFT_V(KelAdvancedConfig, void, (), 0)
KEL_FNOFT_V(KelAdvancedConfig, KelString, (), 1)
KEL_FNOFT_T(KelAdvancedConfig)
KEL_FNOFT_E(KelAdvancedConfig, typeChanged, kelAdapter)
KEL_FNOFT_E(KelAdvancedConfig, getConfigHelp, kelAdapter)
KEL_FNOFT_ET(KelAdvancedConfig)
KEL_FNOPT_H(KelAdvancedConfig, KelAdapterConfig, 2)
KEL_FNOPT_E(KelAdvancedConfig, 0)
KEL_FNOPT_E(KelAdvancedConfig, 1)
KEL_FNOPT_T(KelAdvancedConfig)
KEL_FIOFT_H(KelAdvancedConfig)
KEL_FIOFT_V(KelAdvancedConfig, KelArray<KelAdapter>, 0)
KEL_FIOFT_SV(KelAdvancedConfig, KelArray<KelAdapter>, 1)
KEL_FIOFT_SV(KelAdvancedConfig, KelArray<KelAdapter>, 2)
KEL_FIOFT_SV(KelAdvancedConfig, KelArray<KelAdapter>, 3)
KEL_FIOFT_SV(KelAdvancedConfig, KelArray<KelAdapter>, 4)
KEL_FIOFT_SV(KelAdvancedConfig, KelArray<KelAdapter>, 5)
KEL_FIOFT_SV(KelAdvancedConfig, KelArray<KelAdapter>, 6)
KEL_FIOFT_V(KelAdvancedConfig, KelListMgr, 7)
KEL_FIOFT_V(KelAdvancedConfig, KelEnumT<KelPluginType>, 8)
KEL_FIOFT_V(KelAdvancedConfig, KelRef<KelObjectDataArray>, 9)
KEL_FIOFT_SV(KelAdvancedConfig, KelArray<KelAdapter>, 10)
KEL_FIOFT_T(KelAdvancedConfig)
KEL_FIOFT_E(KelAdvancedConfig, fPluginList)
KEL_FIOFT_E(KelAdvancedConfig, fCodeGenList)
KEL_FIOFT_E(KelAdvancedConfig, fVendorCodeGenList)
KEL_FIOFT_E(KelAdvancedConfig, fProjectTypeList)
KEL_FIOFT_E(KelAdvancedConfig, fPropertyList)
KEL_FIOFT_E(KelAdvancedConfig, fDependencyList)
KEL_FIOFT_E(KelAdvancedConfig, fMakGenList)
KEL_FIOFT_E(KelAdvancedConfig, fListMgr)
KEL_FIOFT_E(KelAdvancedConfig, fPluginType)
KEL_FIOFT_E(KelAdvancedConfig, fCurrentList)
KEL_FIOFT_E(KelAdvancedConfig, fPseudoObjectList)
KEL_FIOFT_ET(KelAdvancedConfig)
KEL_FIOPT_H(KelAdvancedConfig, KelAdapterConfig, 11)
KEL_FIOPT_E(KelAdvancedConfig, 0, 0)
KEL_FIOPT_E(KelAdvancedConfig, 1, 1)
KEL_FIOPT_E(KelAdvancedConfig, 2, 1)
KEL_FIOPT_E(KelAdvancedConfig, 3, 1)
KEL_FIOPT_E(KelAdvancedConfig, 4, 1)
KEL_FIOPT_E(KelAdvancedConfig, 5, 1)
KEL_FIOPT_E(KelAdvancedConfig, 6, 1)
KEL_FIOPT_E(KelAdvancedConfig, 7, 0)
KEL_FIOPT_E(KelAdvancedConfig, 8, 0)
KEL_FIOPT_E(KelAdvancedConfig, 9, 0)
KEL_FIOPT_E(KelAdvancedConfig, 10, 1)
KEL_FIOPT_T(KelAdvancedConfig)
KEL_CTC(KelAdvancedConfig, 0, KEL_BUILDER)
KEL_CREATE(KelAdvancedConfig)
KEL_GET_MO(KelAdvancedConfig)
KEL_BUILDER_FORCE_INSTANTIATE(KelAdvancedConfig)

KEL_FNOFT_H(KelAdvItem)
KEL_FNOFT_V(KelAdvItem, KelString, (), 0)
KEL_FNOFT_V(KelAdvItem, KelString, (), 1)
KEL_FNOFT_V(KelAdvItem, void, (long), 2)
KEL_FNOFT_T(KelAdvItem)
KEL_FNOFT_E(KelAdvItem, getConfigHelp, kelAdapter)
KEL_FNOFT_E(KelAdvItem, getConfigName, kelAdapter)
KEL_FNOFT_E(KelAdvItem, activate, kelAdapter)
KEL_FNOFT_ET(KelAdvItem)
KEL_FNOPT_H(KelAdvItem, KelListMgr, 3)
KEL_FNOPT_E(KelAdvItem, 0)
KEL_FNOPT_E(KelAdvItem, 1)
KEL_FNOPT_E(KelAdvItem, 2)
KEL_FNOPT_T(KelAdvItem)
KEL_FIOFT_H(KelAdvItem)
KEL_FIOFT_V(KelAdvItem, KelString, 0)
KEL_FIOFT_V(KelAdvItem, KelString, 1)
KEL_FIOFT_V(KelAdvItem, KelRef<KelObjectDataArray>, 2)
KEL_FIOFT_V(KelAdvItem, KelRef<KelObjectDataArray>, 3)
KEL_FIOFT_T(KelAdvItem)
KEL_FIOFT_E(KelAdvItem, fConfigName)
KEL_FIOFT_E(KelAdvItem, fConfigHelp)
KEL_FIOFT_E(KelAdvItem, fCurrentPlugins)
KEL_FIOFT_E(KelAdvItem, fAllPlugins)
KEL_FIOFT_ET(KelAdvItem)
KEL_FIOPT_H(KelAdvItem, KelListMgr, 4)
KEL_FIOPT_E(KelAdvItem, 0, 0)
KEL_FIOPT_E(KelAdvItem, 1, 0)
KEL_FIOPT_E(KelAdvItem, 2, 0)
KEL_FIOPT_E(KelAdvItem, 3, 0)
KEL_FIOPT_T(KelAdvItem)
KEL_CTC(KelAdvItem, 0, KEL_BUILDER)
KEL_CREATE(KelAdvItem)
KEL_GET_MO(KelAdvItem)
KEL_BUILDER_FORCE_INSTANTIATE(KelAdvItem)

KEL_FNOFT_H(KelProjViewConfig)
KEL_FNOFT_V(KelProjViewConfig, KelString, (), 0)
KEL_FNOFT_T(KelProjViewConfig)
KEL_FNOFT_E(KelProjViewConfig, getConfigHelp, kelAdapter)
KEL_FNOFT_ET(KelProjViewConfig)
KEL_FNOPT_H(KelProjViewConfig, KelAdapterConfig, 1)
KEL_FNOPT_E(KelProjViewConfig, 0)
KEL_FNOPT_T(KelProjViewConfig)
KEL_FIOFT_H(KelProjViewConfig)
KEL_FIOFT_V(KelProjViewConfig, KelArray<KelProjectView>, 0)
KEL_FIOFT_V(KelProjViewConfig, KelArray<KelProjectView>, 1)
KEL_FIOFT_V(KelProjViewConfig, KelListMgr, 2)
KEL_FIOFT_T(KelProjViewConfig)
KEL_FIOFT_E(KelProjViewConfig, fAllViews)
KEL_FIOFT_E(KelProjViewConfig, fUsedViews)
KEL_FIOFT_E(KelProjViewConfig, fListMgr)
KEL_FIOFT_ET(KelProjViewConfig)
KEL_FIOPT_H(KelProjViewConfig, KelAdapterConfig, 3)
KEL_FIOPT_E(KelProjViewConfig, 0, 0)
KEL_FIOPT_E(KelProjViewConfig, 1, 0)
KEL_FIOPT_E(KelProjViewConfig, 2, 0)
KEL_FIOPT_T(KelProjViewConfig)
KEL_CTC(KelProjViewConfig, 0, KEL_BUILDER)
KEL_CREATE(KelProjViewConfig)
KEL_GET_MO(KelProjViewConfig)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjViewConfig)

KEL_FNOFT_H(KelAdapterTool)
KEL_FNOFT_V(KelAdapterTool, KelObjectDataArray*, (), 0)
KEL_FNOFT_V(KelAdapterTool, KelString, (), 1)
KEL_FNOFT_V(KelAdapterTool, void, (KelObject*, KelObject*, long), 2)
KEL_FNOFT_V(KelAdapterTool, void, (), 3)
KEL_FNOFT_V(KelAdapterTool, KelString, (), 4)
KEL_FNOFT_V(KelAdapterTool, void, (long), 5)
KEL_FNOFT_T(KelAdapterTool)
KEL_FNOFT_E(KelAdapterTool, getConfigChildren, kelAdapter)
KEL_FNOFT_E(KelAdapterTool, getConfigName, kelAdapter)
KEL_FNOFT_E(KelAdapterTool, setCurrentSelect, kelAdapter)
KEL_FNOFT_E(KelAdapterTool, setProductDefaults, kelAdapter)
KEL_FNOFT_E(KelAdapterTool, getConfigHelp, kelAdapter)
KEL_FNOFT_E(KelAdapterTool, activate, kelAdapter)
KEL_FNOFT_ET(KelAdapterTool)
KEL_FNOPT_H(KelAdapterTool, KelTaskTool, 6)
KEL_FNOPT_E(KelAdapterTool, 0)
KEL_FNOPT_E(KelAdapterTool, 1)
KEL_FNOPT_E(KelAdapterTool, 2)
KEL_FNOPT_E(KelAdapterTool, 3)
KEL_FNOPT_E(KelAdapterTool, 4)
KEL_FNOPT_E(KelAdapterTool, 5)
KEL_FNOPT_T(KelAdapterTool)
KEL_FIOFT_H(KelAdapterTool)
KEL_FIOFT_V(KelAdapterTool, KelArray<KelAdapterConfig>, 0)
KEL_FIOFT_V(KelAdapterTool, KelRef<KelObject>, 1)
KEL_FIOFT_V(KelAdapterTool, KelRef<KelObject>, 2)
KEL_FIOFT_V(KelAdapterTool, KelString, 3)
KEL_FIOFT_V(KelAdapterTool, KelString, 4)
KEL_FIOFT_V(KelAdapterTool, KelPrimitiveArray<KelString>, 5)
KEL_FIOFT_V(KelAdapterTool, KelString, 6)
KEL_FIOFT_T(KelAdapterTool)
KEL_FIOFT_E(KelAdapterTool, fConfigs)
KEL_FIOFT_E(KelAdapterTool, fCurrentConfig)
KEL_FIOFT_E(KelAdapterTool, fRoot)
KEL_FIOFT_E(KelAdapterTool, fCurrentCategory)
KEL_FIOFT_E(KelAdapterTool, fCategoryDetail)
KEL_FIOFT_E(KelAdapterTool, fProductNames)
KEL_FIOFT_E(KelAdapterTool, fCurrentProduct)
KEL_FIOFT_ET(KelAdapterTool)
KEL_FIOPT_H(KelAdapterTool, KelTaskTool, 7)
KEL_FIOPT_E(KelAdapterTool, 0, 0)
KEL_FIOPT_E(KelAdapterTool, 1, 0)
KEL_FIOPT_E(KelAdapterTool, 2, 0)
KEL_FIOPT_E(KelAdapterTool, 3, 0)
KEL_FIOPT_E(KelAdapterTool, 4, 0)
KEL_FIOPT_E(KelAdapterTool, 5, 0)
KEL_FIOPT_E(KelAdapterTool, 6, 0)
KEL_FIOPT_T(KelAdapterTool)
KEL_CTC(KelAdapterTool, 0, KEL_BUILDER)
KEL_CREATE(KelAdapterTool)
KEL_GET_MO(KelAdapterTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelAdapterTool)
