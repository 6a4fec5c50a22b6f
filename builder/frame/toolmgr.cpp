// The tool, category and toolbar managers and their class glue.
#include "frame/toolmgr.hpp"

#include "glue/builderregister.hpp"

// Copies and assigns the tool data classes, registers them, and links categories to a manager
// through one shared static. A default-constructed KelToolMgr puts the address of its own fTools
// into KelToolCategory::fAllTools, allTools() reads the list through it, and the destructor clears
// it if it still points there. Copying or assigning a manager leaves that link alone. The add and
// remove functions have empty bodies but are entries in the function tables below. In the field
// tables a type line, a member line and an index belong together, and the static fAllTools has its
// own form of type line.
template class KelArray<KelTool>;
// Instantiated explicitly, so all members of the template are compiled here for this element type;
// KelToolMgr keeps its categories in such an array.
template class KelArray<KelToolCategory>;
// The array type behind KelToolbarMgr::fToolbars, which the field table of that class also names.
template class KelArray<KelToolbar>;

// ==== KelToolCategory

KelRef<KelObjectDataArray> KelToolCategory::fAllTools;

// The base is named explicitly because a handwritten copy constructor would otherwise
// default-construct KelObject and lose its state. fAllTools is static, so a copied category sees
// the same list of all tools as its source.
KelToolCategory::KelToolCategory(const KelToolCategory& other)
    : KelObject(other), fName(other.fName), fTools(other.fTools)
{
}

// Ends the name and the category's own list. The static fAllTools outlives every category and is
// cleared by the manager instead.
KelToolCategory::~KelToolCategory() = default;

// Replaces the base part, the name and the category's own tools; the shared fAllTools is not
// involved. A new field has to be added here as well as in the copy constructor.
KelToolCategory& KelToolCategory::operator=(const KelToolCategory& other)
{
    // Made ahead of the self-assignment test and kept until the return, so it spans the base
    // assignment and those of the fields. The other assignments in this file follow the same
    // pattern.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other) {
        KelObject::operator=(other);
        fName = other.fName;
        fTools = other.fTools;
    }
    return *this;
}

// Returns a reference, not a copy: it is the manager's own fTools, so a change made through it
// changes the manager. The reference is good only as long as that manager lives, so callers should
// ask again rather than keep it.
KelArray<KelTool>& KelToolCategory::allTools()
{
    // One empty array shared by all calls made while no list is set. Whatever a caller added to it
    // would show up in later calls too.
    static KelArray<KelTool> none;
    // The reference is kept as the base type KelObjectDataArray, and the cast back is not checked.
    // It holds because the manager's constructor stores a KelArray<KelTool>; code that sets this
    // public static to an array of another element type would break it.
    return fAllTools ? static_cast<KelArray<KelTool>&>(*static_cast<KelObjectDataArray*>(fAllTools)) : none;
}

// Empty, yet the class's function table names it as the first of two entries, so it cannot be
// dropped without changing the table and its count.
void KelToolCategory::addTool() { }

// The second function entry of the category's table; like the first, it leaves fTools unchanged.
void KelToolCategory::removeTool() { }

// ==== KelToolMgr

KelToolMgr::KelToolMgr() : fCurrentCategory(new KelToolCategory)
{
    // Stores the address of the member, not its contents, so tools added to fTools later are
    // visible through allTools() without setting this again. It replaces the list of any manager
    // made before: with A made first and then B, categories see B's tools.
    KelToolCategory::fAllTools = &fTools;
}

// Takes the three fields but does not set fAllTools, unlike the default constructor: after a copy,
// allTools() still gives the list it gave before.
KelToolMgr::KelToolMgr(const KelToolMgr& other)
    : KelObject(other), fTools(other.fTools), fToolCategories(other.fToolCategories),
      fCurrentCategory(other.fCurrentCategory)
{
}

// The body runs before the members are destroyed, so fAllTools is cleared while fTools still
// exists and is not left pointing at a dead array.
KelToolMgr::~KelToolMgr()
{
    // Compares addresses, not contents. If A is made and then B, destroying A finds B's list here
    // and leaves it in place; an unconditional reset would take away the list of the manager still
    // in use.
    if (static_cast<KelObjectDataArray*>(KelToolCategory::fAllTools) == &fTools)
        KelToolCategory::fAllTools = nullptr;
}

// fTools keeps its address when it is assigned, so if this manager's list is the one in fAllTools,
// allTools() shows the new tools straight away and the link needs no update.
KelToolMgr& KelToolMgr::operator=(const KelToolMgr& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other) {
        KelObject::operator=(other);
        fTools = other.fTools;
        fToolCategories = other.fToolCategories;
        fCurrentCategory = other.fCurrentCategory;
    }
    return *this;
}

// No effect on fToolCategories; the body exists for the first function entry in KelToolMgr's
// table.
void KelToolMgr::addCategory() { }

// Leaves both fToolCategories and fCurrentCategory as they are, and fills the second function
// entry.
void KelToolMgr::removeCategory() { }

// ==== KelToolbar

KelToolbar::KelToolbar(const KelToolbar& other) : KelObject(other), fTools(other.fTools), fName(other.fName) { }

// Nothing to undo beyond the members: a toolbar, unlike a tool manager, has no static that refers
// to it.
KelToolbar::~KelToolbar() = default;

// Assigns the same parts that the copy constructor takes, base first. Self-assignment returns
// without touching the tools or the name.
KelToolbar& KelToolbar::operator=(const KelToolbar& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other) {
        KelObject::operator=(other);
        fTools = other.fTools;
        fName = other.fName;
    }
    return *this;
}

// ==== KelToolbarMgr

KelToolbarMgr::KelToolbarMgr() : fCurrentToolbar(new KelToolbar) { }

// Takes the current toolbar from the source instead of making a new one as the default constructor
// does.
KelToolbarMgr::KelToolbarMgr(const KelToolbarMgr& other)
    : KelObject(other), fToolbars(other.fToolbars), fCurrentToolbar(other.fCurrentToolbar)
{
}

// No shared reference has to be cleared here, since the constructor sets no static.
KelToolbarMgr::~KelToolbarMgr() = default;

// Both the list and the current toolbar are replaced, so the old current toolbar is not kept as
// this manager's choice.
KelToolbarMgr& KelToolbarMgr::operator=(const KelToolbarMgr& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other) {
        KelObject::operator=(other);
        fToolbars = other.fToolbars;
        fCurrentToolbar = other.fCurrentToolbar;
    }
    return *this;
}

// Does nothing to fToolbars. Its place in the function table is index 0, and the table's count of
// 2 includes it.
void KelToolbarMgr::addToolbar() { }

// The function at index 1 of KelToolbarMgr's table. A further function would need a type line, an
// entry line, an index line and a higher count there.
void KelToolbarMgr::removeToolbar() { }

// ==== glue

KEL_FNOFT_H(KelToolMgr)
KEL_FNOFT_V(KelToolMgr, void, (), 0)
KEL_FNOFT_V(KelToolMgr, void, (), 1)
KEL_FNOFT_T(KelToolMgr)
KEL_FNOFT_E(KelToolMgr, addCategory, kelAdapter)
KEL_FNOFT_E(KelToolMgr, removeCategory, kelAdapter)
KEL_FNOFT_ET(KelToolMgr)
KEL_FNOPT_H(KelToolMgr, KelObject, 2)
KEL_FNOPT_E(KelToolMgr, 0)
KEL_FNOPT_E(KelToolMgr, 1)
KEL_FNOPT_T(KelToolMgr)
KEL_FIOFT_H(KelToolMgr)
KEL_FIOFT_V(KelToolMgr, KelArray<KelTool>, 0)
KEL_FIOFT_V(KelToolMgr, KelArray<KelToolCategory>, 1)
KEL_FIOFT_V(KelToolMgr, KelRef<KelToolCategory>, 2)
KEL_FIOFT_T(KelToolMgr)
KEL_FIOFT_E(KelToolMgr, fTools)
KEL_FIOFT_E(KelToolMgr, fToolCategories)
KEL_FIOFT_E(KelToolMgr, fCurrentCategory)
KEL_FIOFT_ET(KelToolMgr)
KEL_FIOPT_H(KelToolMgr, KelObject, 3)
KEL_FIOPT_E(KelToolMgr, 0, 0)
KEL_FIOPT_E(KelToolMgr, 1, 0)
KEL_FIOPT_E(KelToolMgr, 2, 0)
KEL_FIOPT_T(KelToolMgr)
KEL_CTC(KelToolMgr, 0, KEL_BUILDER)
KEL_CREATE(KelToolMgr)
KEL_GET_MO(KelToolMgr)
KEL_BUILDER_FORCE_INSTANTIATE(KelToolMgr)

KEL_FNOFT_H(KelToolCategory)
KEL_FNOFT_V(KelToolCategory, void, (), 0)
KEL_FNOFT_V(KelToolCategory, void, (), 1)
KEL_FNOFT_T(KelToolCategory)
KEL_FNOFT_E(KelToolCategory, addTool, kelAdapter)
KEL_FNOFT_E(KelToolCategory, removeTool, kelAdapter)
KEL_FNOFT_ET(KelToolCategory)
KEL_FNOPT_H(KelToolCategory, KelObject, 2)
KEL_FNOPT_E(KelToolCategory, 0)
KEL_FNOPT_E(KelToolCategory, 1)
KEL_FNOPT_T(KelToolCategory)
KEL_FIOFT_H(KelToolCategory)
KEL_FIOFT_V(KelToolCategory, KelString, 0)
KEL_FIOFT_V(KelToolCategory, KelArray<KelTool>, 1)
KEL_FIOFT_SV(KelToolCategory, KelRef<KelObjectDataArray>, 2)
KEL_FIOFT_T(KelToolCategory)
KEL_FIOFT_E(KelToolCategory, fName)
KEL_FIOFT_E(KelToolCategory, fTools)
KEL_FIOFT_E(KelToolCategory, fAllTools)
KEL_FIOFT_ET(KelToolCategory)
KEL_FIOPT_H(KelToolCategory, KelObject, 3)
KEL_FIOPT_E(KelToolCategory, 0, 0)
KEL_FIOPT_E(KelToolCategory, 1, 0)
KEL_FIOPT_E(KelToolCategory, 2, 1)
KEL_FIOPT_T(KelToolCategory)
KEL_CTC(KelToolCategory, 0, KEL_BUILDER)
KEL_CREATE(KelToolCategory)
KEL_GET_MO(KelToolCategory)
KEL_BUILDER_FORCE_INSTANTIATE(KelToolCategory)

KEL_FNOFT_H(KelToolbarMgr)
KEL_FNOFT_V(KelToolbarMgr, void, (), 0)
KEL_FNOFT_V(KelToolbarMgr, void, (), 1)
KEL_FNOFT_T(KelToolbarMgr)
KEL_FNOFT_E(KelToolbarMgr, addToolbar, kelAdapter)
KEL_FNOFT_E(KelToolbarMgr, removeToolbar, kelAdapter)
KEL_FNOFT_ET(KelToolbarMgr)
KEL_FNOPT_H(KelToolbarMgr, KelObject, 2)
KEL_FNOPT_E(KelToolbarMgr, 0)
KEL_FNOPT_E(KelToolbarMgr, 1)
KEL_FNOPT_T(KelToolbarMgr)
KEL_FIOFT_H(KelToolbarMgr)
KEL_FIOFT_V(KelToolbarMgr, KelArray<KelToolbar>, 0)
KEL_FIOFT_V(KelToolbarMgr, KelRef<KelToolbar>, 1)
KEL_FIOFT_T(KelToolbarMgr)
KEL_FIOFT_E(KelToolbarMgr, fToolbars)
KEL_FIOFT_E(KelToolbarMgr, fCurrentToolbar)
KEL_FIOFT_ET(KelToolbarMgr)
KEL_FIOPT_H(KelToolbarMgr, KelObject, 2)
KEL_FIOPT_E(KelToolbarMgr, 0, 0)
KEL_FIOPT_E(KelToolbarMgr, 1, 0)
KEL_FIOPT_T(KelToolbarMgr)
KEL_CTC(KelToolbarMgr, 0, KEL_BUILDER)
KEL_CREATE(KelToolbarMgr)
KEL_GET_MO(KelToolbarMgr)
KEL_BUILDER_FORCE_INSTANTIATE(KelToolbarMgr)

KEL_FNOFT_H(KelToolbar)
KEL_FNOFT_T(KelToolbar)
KEL_FNOFT_ET(KelToolbar)
KEL_FNOPT_H(KelToolbar, KelObject, 0)
KEL_FNOPT_T(KelToolbar)
KEL_FIOFT_H(KelToolbar)
KEL_FIOFT_V(KelToolbar, KelArray<KelTool>, 0)
KEL_FIOFT_V(KelToolbar, KelString, 1)
KEL_FIOFT_T(KelToolbar)
KEL_FIOFT_E(KelToolbar, fTools)
KEL_FIOFT_E(KelToolbar, fName)
KEL_FIOFT_ET(KelToolbar)
KEL_FIOPT_H(KelToolbar, KelObject, 2)
KEL_FIOPT_E(KelToolbar, 0, 0)
KEL_FIOPT_E(KelToolbar, 1, 0)
KEL_FIOPT_T(KelToolbar)
KEL_CTC(KelToolbar, 0, KEL_BUILDER)
KEL_CREATE(KelToolbar)
KEL_GET_MO(KelToolbar)
KEL_BUILDER_FORCE_INSTANTIATE(KelToolbar)
