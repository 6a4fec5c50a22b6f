// The menu bar: the shell's command identifiers and the frame window's
// native menu, the inline flag for the pop-ups in it, and, nested in
// another menu, one container editor that binds all its entries.
#include <menubar.hpp>

#include "glue/viewsatomlist.hpp"

#include <conted.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <edit.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <objpath.hpp>
#include <probeobj.hpp>
#include <table.hpp>

#include <platform/menu.hpp>

namespace {

const KelAtom kInlineKey("Make Child Popups Inline");

} // namespace

KelMenuBar::KelMenuBar()
{
    setEditorView(true);
    fChildrenInLocal = true;
}

KelMenuBar::KelMenuBar(const KelMenuBar& other)
    : KelMenuContainer(other), KelBridge(other), fMakeChildPopupsInline(other.fMakeChildPopupsInline)
{
}

KelMenuBar& KelMenuBar::operator=(const KelMenuBar& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor hold(*this, kelScopeDeep, true);
    KelMenuContainer::operator=(other);
    KelBridge::operator=(other);
    fMakeChildPopupsInline = other.fMakeChildPopupsInline;
    return *this;
}

KelMenuBar::~KelMenuBar() = default;

KelTable& KelMenuBar::getProperties(bool edit)
{
    KelTable& table = KelMenuContainer::getProperties(edit);
    getBridgeProperties(table, edit);
    table.setOrDefault(kInlineKey, KelData(fMakeChildPopupsInline), KelData(false), false);
    if (edit) {
        table.delIfExists(kelAtomTabOrder);
        table.delIfExists(kelAtomHelpContextString);
        table.delIfExists(kelAtomToolTipText);
    }
    return table;
}

bool KelMenuBar::state(KelInteractorState kind, bool value)
{
    return KelMenuContainer::state(kind, value);
}

void KelMenuBar::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuContainer::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
    fMakeChildPopupsInline = bool(instance.getOrDefault(kInlineKey, KelData(false)));
}

KelTable* KelMenuBar::localProperties()
{
    return KelMenuContainer::localProperties();
}

void KelMenuBar::mapParent(const KelRef<KelMenuContainer>& parent, KelFreeSeq* idList, KelTypedSeq* accelerators,
                           KelTypedSeq* environment)
{
    // A shell's bar has no identifier and registers nowhere.
    if (parent)
        KelMenu::mapParent(parent, idList, accelerators, environment);
    else
        KelMenu::mapParent(parent, idList, nullptr, nullptr);
    // A menu destroyed with an earlier window is none.
    const bool hasMenu = IsMenu(reinterpret_cast<HMENU>(getMenu()));
    if (parent && !hasMenu)
        setMenu(parent->getMenu());
    fIdList = idList;
    if (!parent && !hasMenu)
        setMenu(static_cast<long>(reinterpret_cast<intptr_t>(CreateMenu())));
    KelTypedSeq* entryAccelerators = parent ? &fOwnAccelerators : accelerators;
    KelRef<KelMenuContainer> self(this);
    for (long i = 0; i < numChildren(); ++i)
        if (KelRef<KelMenu> c = child(i))
            c->mapParent(self, idList, entryAccelerators, environment);
}

void KelMenuBar::unmapParent()
{
    for (long i = 0; i < numChildren(); ++i) {
        if (KelRef<KelMenu> c = child(i)) {
            c->unmapParent();
            c->setParent(nullptr);
        }
    }
}

KelFreeSeq* KelMenuBar::getMenuIdList()
{
    KEL_ASSERT_MSG(fIdList, "menuIdList");
    return fIdList;
}

KelMenu* KelMenuBar::entryOfId(long id)
{
    if (!fIdList || id < 0 || id >= fIdList->getLength() || fIdList->isFree(id))
        return nullptr;
    return *static_cast<KelMenu**>(fIdList->get(id));
}

KelEditor* KelMenuBar::makeEditor(KelSeq* seq, KelRef<KelObject>& object, const KelAtom& className, long index)
{
    KelEditorArgs args;
    args.bridge = this;
    args.fieldName = getFieldName();
    args.dataType = getDataType();
    args.className = className;
    args.index = index;
    args.parentObj = object;
    if (KelObjectPath* path = getPath()) {
        KelObject* root = object;
        args.parentObj = root ? dynamic_cast<KelObject*>(path->resolveFieldParent(*root, 0)) : nullptr;
        args.className = path->getMemberDeclarator(className);
    }
    // The object the entries edit.
    KelRef<KelObject> entries = args.parentObj;
    if (KelObject* parent = args.parentObj) {
        if (getFieldName() != KEL_NIL_ATOM) {
            KelMetaObject* meta = parent->kelGetMetaObject();
            const long field = meta ? meta->getFieldIndex(getFieldName()) : -1;
            KelData value;
            entries = field >= 0 ? dynamic_cast<KelObject*>(parent->getField(field, value)) : nullptr;
            if (!entries && field >= 0 && value.getType() != kelVoidType)
                entries = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value));
        } else if (index >= 0) {
            auto* array = dynamic_cast<KelBaseArray*>(parent);
            entries = array ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(array->elementAt(index))) : nullptr;
        }
    }
    KelProbeObject* made = KelProbeObject::createFromName(getEditorName(), nullptr);
    auto* editor = dynamic_cast<KelContainerEditor*>(made);
    if (made && !editor) {
        if (auto* asObject = dynamic_cast<KelObject*>(made)) {
            KelRef<KelObject> last(asObject);
        } else {
            delete made;
        }
    }
    if (!editor)
        return nullptr;
    for (long i = 0; i < fOwnAccelerators.getLength(); ++i) {
        auto* entry = dynamic_cast<KelInteractor*>(static_cast<KelProbeObject*>(fOwnAccelerators.get(i)));
        KelBridge* bridge = entry ? entry->getBridge() : nullptr;
        if (!bridge || bridge->getEnvObjectId() >= 0)
            continue;
        if (KelEditor* made = bridge->makeEditor(seq, entries, getDataType(), -1))
            editor->insertChild(made);
    }
    editor->startEditing(args);
    setEditor(editor);
    return editor;
}

KEL_GLUE_WITHOUT_MEMBERS(KelMenuBar, KelMenuContainer, KEL_VIEWS)
