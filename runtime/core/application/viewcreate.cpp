// View creation through meta-objects: finding a class's connection (a
// control, a composed view or a menu) or a shared container or decoration,
// creating the view class it names by name and handing the view its property
// tables. Everything that knows views goes through the hooks that the views
// library installs; until then they do nothing and build nothing. Every
// failure is shown to the user and answered with false and a null view.
#include "values/coreatomlist.hpp"
#include "fielddesc.hpp"
#include "kelapp.hpp"
#include "kelclass.hpp"
#include "keldebug.hpp"
#include "kelsystem.hpp"
#include "metanames.hpp"
#include "metaobj.hpp"
#include "table.hpp"

#include <cstring>
#include <memory>
#include <string>

namespace {

// --- the hooks' defaults
void noProperties(KelProbeObject*, KelTable&, KelTable&) { }
// The nil atom says that the view has no menu name, so a caller needs no null check on the hook
// itself.
KelAtom noMenuName(KelProbeObject*)
{
    return KEL_NIL_ATOM;
}
void noMenu(KelProbeObject*, KelProbeObject*) { }
// Clears the view besides answering false, so that a caller's earlier pointer does not survive a
// request that built nothing.
bool noShell(KelMetaObject*, KelProbeObject*& view, const KelAtom&, const KelAtom&, KelDialogType)
{
    view = nullptr;
    return false;
}

// Numbers of texts in the string resources. 2005, 2006 and 2011 serve as captions, the others as
// messages. The order of the inserts belongs to the resource text: 2008 takes the view and then
// the type, 2010 the connection and then the class, 2009 just the class.
constexpr unsigned kCreateViewError = 2005;
constexpr unsigned kCreateViewFromParentError = 2006;
constexpr unsigned kUnknownViewType = 2007;
constexpr unsigned kViewNotFoundForType = 2008;
constexpr unsigned kViewClassNotFound = 2009;
constexpr unsigned kConnectionNotFound = 2010;
constexpr unsigned kCreateViewFromTable = 2011;

// The text ends with its blank. Joining and comparing both rely on that, as neither adds a
// separator.
struct DialogPrefix {
    KelDialogType type;
    const char* text;
};
// The debug check in stripDialogPrefix spells out the same two prefixes, so a new row here needs a
// matching change there; getDefaultView also treats a dialog type other than MFC as Java.
constexpr DialogPrefix kDialogPrefixes[] = {
    { kelMFCDialogType, "MFC " },
    { kelJavaDialogType, "Java " },
};

// Null for a type without a row. Both callers test for it, since the result would otherwise go
// straight into a string or a length.
const char* prefixOf(KelDialogType dialogType)
{
    for (const DialogPrefix& prefix : kDialogPrefixes) {
        if (prefix.type == dialogType)
            return prefix.text;
    }
    return nullptr;
}

// A warning box over the active window; the inserts are texts.
void showError(unsigned title, KelString& text)
{
    // The caption is loaded for each box from its number, while the text arrives complete; the
    // overload below and the helpers for a parent's view prepare it in different ways.
    KelString caption;
    caption.loadKpjString(title);
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, caption, 0);
}

// The second insert defaults to an empty text, so messages with a single insert, such as 2009, can
// take the same way.
void showError(unsigned title, unsigned message, const char* first, const char* second = "")
{
    KelString text;
    text.formatKpjMessage(message, first, second);
    showError(title, text);
}

KelAtom atomEntry(KelTable& table, const KelAtom& key)
{
    // An entry the table does not have (a connection without a
    // "Constructor") names nothing; reading it would take an atom from no
    // value.
    if (!table.entryExists(key))
        return KEL_NIL_ATOM;
    return KelAtom(table.get(key));
}

// Null means that the entry is absent. The table stays where it is stored: callers read it or hand
// it on and do not free it.
KelTable* tableEntry(KelTable& table, const KelAtom& key)
{
    if (!table.entryExists(key))
        return nullptr;
    return static_cast<KelTable*>(table.get(key));
}

// The hooks take tables by reference: a missing descriptor is handed on as
// an empty table rather than as a null reference. The empty tables are not
// on the stack, where this frame stays while a view builds its children.
bool giveProperties(KelProbeObject* view, KelTable* parentTable, KelTable* localTable)
{
    std::unique_ptr<KelTable> noParent(parentTable ? nullptr : new KelTable);
    std::unique_ptr<KelTable> noLocal(localTable ? nullptr : new KelTable);
    KelMetaObject::setInteractorProperties(view, parentTable ? *parentTable : *noParent,
                                           localTable ? *localTable : *noLocal);
    // True without a condition, so that each creation path can end by returning this call once its
    // view exists.
    return true;
}

// The failures of a view's creation from its parent's table, apart from
// it: its frame stays on the stack while the view builds its children.
[[gnu::noinline, gnu::cold]] void showUnknownViewType()
{
    KelString text;
    text.loadKpjString(kUnknownViewType);
    showError(kCreateViewFromParentError, text);
}

[[gnu::noinline, gnu::cold]] void showNoMenuConstructor(const KelAtom& interactor)
{
    // Formatted from a literal, unlike the other messages, which come from the string resources.
    // For the container VcBox it reads "VcBox view has no menu constructor".
    KelString text;
    text.format("%s view has no menu constructor", interactor.str());
    showError(kCreateViewFromParentError, text);
}

// The native embedded view has two constructors, one for the view and one for its menu, and either
// marks the connection as composed. The Java side is compared with a single name by the caller.
bool isNativeEmbeddedView(const KelAtom& constructor)
{
    return constructor == kelMetaKelEmbeddedView || constructor == kelMetaKelEmbeddedViewMenu;
}

// A class that exists only in the builder's project is not compiled: the
// asking class builds a stand-in view for it.
KelProbeObject* createOrSurrogate(KelMetaObject* asker, const KelAtom& constructor)
{
    KelProbeObject* view = KelMetaObject::createFromName(constructor, nullptr);
    if (view)
        return view;
    KelMetaObject* meta = KelMetaObject::getMetaObject(constructor, true);
    if (meta && !meta->isCompiled())
        asker->createSurrogateView(view, constructor);
    return view;
}

// Creation from a class's connection table, shared by controls and composed
// views; the caller has shown nothing yet.
bool createFromConnection(KelMetaObject* meta, KelProbeObject*& view, KelTable& connection, KelTable* parentTable,
                          KelInteractorType interactorType)
{
    // A parent table passed by the caller takes precedence over the connection's own; null asks
    // for the "Parent Descriptor". The local table has no such override.
    KelTable* local = tableEntry(connection, kelPropLocalDescriptor);
    if (!parentTable)
        parentTable = tableEntry(connection, kelPropParentDescriptor);
    // Only the menu type selects the menu constructor here and any other type takes the plain one.
    // The two paths that do not start from a class, createViewFromTable and
    // createViewFromParentProperty, divide the other way: whatever is not the view type uses the
    // menu constructor.
    KelAtom constructor = atomEntry(connection, interactorType == kelMenuInteractorType ? kelPropMenuConstructor
                                                                                         : kelPropConstructor);
    view = createOrSurrogate(meta, constructor);
    // An unregistered class and a connection without a constructor both end here. For the second
    // the name in the message is that of the nil atom.
    if (!view) {
        showError(kCreateViewError, kViewClassNotFound, constructor.str());
        return false;
    }
    return giveProperties(view, parentTable, local);
}

} // namespace

// Each hook starts with a function that does nothing, so the code here calls through it without
// testing for null. Whoever replaces one must put in a callable function, not null.
KelMetaObject::SetPropertiesHook KelMetaObject::setInteractorProperties = &noProperties;
KelMetaObject::SetPropertiesHook KelMetaObject::setShellProperties = &noProperties;
KelMetaObject::GetShellMenuNameHook KelMetaObject::getShellMenuName = &noMenuName;
KelMetaObject::SetShellMenuHook KelMetaObject::setShellMenu = &noMenu;
KelMetaObject::CreateViewShellHook KelMetaObject::createViewShell = &noShell;

// --- names of composed views

KelAtom KelMetaObject::addDialogPrefix(const KelAtom& name, KelDialogType dialogType)
{
    // For "Edit" and the Java type the result is "Java Edit", the form under which composed views
    // are stored among a class's connections.
    const char* prefix = prefixOf(dialogType);
    KEL_ASSERT_MSG(prefix, "Unexpected dialog type");
    // Still needed after the assertion, which reports and then lets the call go on; without it a
    // null prefix would be used to build the string.
    if (!prefix)
        return KEL_NIL_ATOM;
    return KelAtom(std::string(prefix).append(name.str()).c_str());
}

KelAtom KelMetaObject::stripDialogPrefix(const KelAtom& name)
{
    const char* text = name.str();
    // Cuts after the first blank whatever stands before it. "MFC Edit Form" becomes "Edit Form",
    // "Other Edit" becomes "Edit", and a name without a blank comes back unchanged.
    const char* blank = std::strchr(text, ' ');
    KEL_DEBUG_ONLY({
        std::string head = blank ? std::string(text, blank + 1) : std::string();
        if (head != "Java " && head != "MFC ") {
            // Only a debug build looks at the head. The result is the same in both builds, so
            // callers must not count on a malformed name being refused.
            KelString detail;
            detail.format("Malformed embedded view interactor name: %s", text);
            KEL_ASSERT_MSG(!"malformed embedded view name", detail);
        }
    })
    return blank ? KelAtom(blank + 1) : name;
}

// --- look-ups by class name

KelTable* KelMetaObject::getControlTableFromName(const KelAtom& className, const KelAtom& name)
{
    // A null result has two causes, an unknown class and an unknown connection, and the caller
    // cannot tell them apart.
    KelMetaObject* meta = getMetaObject(className, false);
    return meta ? meta->getControlTableFromName(name) : nullptr;
}

KelTable* KelMetaObject::getComposedViewTableFromName(const KelAtom& className, const KelAtom& name,
                                                      KelDialogType dialogType, bool inherited)
{
    KelMetaObject* meta = getMetaObject(className, false);
    return meta ? meta->getComposedViewTableFromName(name, dialogType, inherited) : nullptr;
}

bool KelMetaObject::controlExists(const KelAtom& className, const KelAtom& name)
{
    // Inherited controls count as well, so a subclass answers true for what an ancestor describes.
    KelMetaObject* meta = getMetaObject(className, true);
    return meta && meta->controlExists(name, true);
}

bool KelMetaObject::composedViewExists(const KelAtom& className, const KelAtom& name, KelDialogType dialogType)
{
    KelMetaObject* meta = getMetaObject(className, true);
    return meta && meta->composedViewExists(name, dialogType, true);
}

bool KelMetaObject::getComposerDescriptor(KelConnectionDescriptor& descriptor, const KelAtom& name)
{
    // The table is set even when the look-up gives null. A descriptor used before therefore loses
    // its old table on failure, and the return value only says whether there is a new one.
    descriptor.setConnectionTable(KEL::getComposerTemplate(name));
    return descriptor.getConnectionTable() != nullptr;
}

bool KelMetaObject::getContainerDescriptor(KelConnectionDescriptor& descriptor, const KelAtom& name)
{
    descriptor.setConnectionTable(KEL::getContainer(name));
    return descriptor.getConnectionTable() != nullptr;
}

bool KelMetaObject::getDecorationDescriptor(KelConnectionDescriptor& descriptor, const KelAtom& name)
{
    descriptor.setConnectionTable(KEL::getDecoration(name));
    return descriptor.getConnectionTable() != nullptr;
}

KelAtom KelMetaObject::getDefaultClassView(const KelAtom& className, KelInteractorType interactorType,
                                           bool composedOnly, KelDialogType dialogType, bool stripPrefix)
{
    // getDefaultView of the run-time meta-object covers a class's own connections only, hence the
    // climb. The nearest class with a match wins: VcChild has no MFC dialog, so the answer "MFC
    // Edit" comes from VcThing.
    for (KelMetaObject* meta = getMetaObject(className, false); meta; meta = meta->getSuperClassMO()) {
        KelAtom view = meta->getDefaultView(interactorType, composedOnly, dialogType, stripPrefix);
        if (view != KEL_NIL_ATOM)
            return view;
    }
    return KEL_NIL_ATOM;
}

// --- creation by name

bool KelMetaObject::createControlViewFromName(KelProbeObject*& view, const KelAtom& className, const KelAtom& name,
                                              KelInteractorType interactorType)
{
    // Cleared before the class is looked up, because an unknown class returns before the member
    // function could do it. That case shows no box; the messages come from the member function.
    view = nullptr;
    KelMetaObject* meta = getMetaObject(className, false);
    // The null parent table makes the connection's own "Parent Descriptor" apply.
    return meta && meta->createControlViewFromName(view, name, nullptr, interactorType);
}

bool KelMetaObject::createComposedViewFromName(KelProbeObject*& view, const KelAtom& className, const KelAtom& name,
                                               KelDialogType dialogType, KelInteractorType interactorType)
{
    view = nullptr;
    KelMetaObject* meta = getMetaObject(className, false);
    if (!meta)
        return false;
    // The first attempt shows its own message when it fails, so nothing is announced here.
    if (meta->createComposedViewFromName(view, name, dialogType, nullptr, interactorType))
        return true;
    // Message 2010 has announced the default view.
    KelAtom fallback = getDefaultClassView(className, interactorType, true, dialogType, false);
    // The default was asked for with its prefix kept, since the look-up needs the stored name. If
    // there is none, the nil atom makes this second attempt fail without another box.
    return meta->createComposedViewFromName(view, fallback, dialogType, nullptr, interactorType);
}

bool KelMetaObject::createViewFromParentProperty(KelProbeObject*& view, KelTable& description,
                                                 KelDialogType dialogType, KelInteractorType interactorType)
{
    view = nullptr;
    // An enumeration value converts to its number.
    const long viewType = static_cast<long>(description.get(kelPropViewType));
    // Names a container, a decoration or a connection, depending on the view type, and is also the
    // name used in the messages.
    const KelAtom interactor = atomEntry(description, kelPropInteractorName);
    KelAtom dataType;
    KelTable* connection = nullptr;
    // The cases only choose the connection table. A null table is reported once after the switch,
    // and only a number outside 0 to 3 leaves from within.
    switch (viewType) {
    case 0:
        connection = KEL::getContainer(interactor);
        break;
    case 1:
        connection = KEL::getDecoration(interactor);
        break;
    case 2: {
        dataType = atomEntry(description, kelPropDataType);
        // A stored button whose function belongs to no class yet keeps an
        // empty effective type: that names no class, the function type does.
        if (dataType == kelNameKelFunction) {
            const KelAtom effective = atomEntry(description, kelPropEffectiveTypeName);
            if (effective != KEL_NIL_ATOM && *effective.str())
                dataType = effective;
        }
        // An unknown class leaves the connection null but dataType set, so the later message can
        // name the type that was not found.
        KelMetaObject* meta = getMetaObject(dataType, false);
        if (!meta)
            break;
        connection = meta->getControlTableFromName(interactor);
        // A control comes first. If there is none of that name, or its constructor is an embedded
        // view, the composed view for the dialog type is taken: "Edit" in an MFC dialog is looked
        // up as "MFC Edit", inherited ones included.
        KelAtom constructor = connection ? atomEntry(*connection, kelPropConstructor) : KEL_NIL_ATOM;
        if (!connection || constructor == kelMetaKelEmbeddedView || constructor == kelMetaKelJavaEmbeddedView)
            connection = meta->getComposedViewTableFromName(addDialogPrefix(interactor, dialogType), dialogType, true);
        break;
    }
    // A known type without a table to look in: it gets the message for a view that was not found,
    // not the one for an unknown type.
    case 3:
        break;
    default:
        showUnknownViewType();
        return false;
    }
    if (!connection) {
        // dataType is filled only for view type 2. Containers, decorations and type 3 leave it
        // nil, and the text then says 'Unknown' with its quotes.
        const char* typeText = dataType == KEL_NIL_ATOM ? "'Unknown'" : dataType.str();
        showError(kCreateViewFromParentError, kViewNotFoundForType, interactor.str(), typeText);
        return false;
    }

    KelAtom constructor;
    // A missing menu constructor gets its own message before any creation is tried. A missing
    // plain constructor goes on and is reported as a class that was not found.
    if (interactorType != kelViewInteractorType) {
        constructor = atomEntry(*connection, kelPropMenuConstructor);
        if (constructor == KEL_NIL_ATOM) {
            showNoMenuConstructor(interactor);
            return false;
        }
    } else {
        constructor = atomEntry(*connection, kelPropConstructor);
    }
    KelTable* local = tableEntry(*connection, kelPropLocalDescriptor);
    if (KelMetaObject* meta = getMetaObject(constructor, true)) {
        if (meta->isCompiled())
            view = meta->create(nullptr);
        else
            meta->createSurrogateView(view, constructor);
    }
    if (!view) {
        showError(kCreateViewFromParentError, kViewClassNotFound, constructor.str());
        return false;
    }
    // The description takes the place of the parent table, so a "Parent Descriptor" in the
    // connection is not read on this path; only the local one comes from the connection.
    return giveProperties(view, &description, local);
}

bool KelMetaObject::createViewFromTable(KelProbeObject*& view, KelTable& connection, KelInteractorType interactorType)
{
    const KelAtom& key = interactorType != kelViewInteractorType ? kelPropMenuConstructor : kelPropConstructor;
    KelAtom constructor = atomEntry(connection, key);
    view = createFromName(constructor, nullptr);
    if (!view) {
        showError(kCreateViewFromTable, kViewClassNotFound, constructor.str());
        return false;
    }
    return giveProperties(view, tableEntry(connection, kelPropParentDescriptor),
                          tableEntry(connection, kelPropLocalDescriptor));
}

bool KelMetaObject::createContainerView(KelProbeObject*& view, const KelAtom& name, KelInteractorType interactorType)
{
    view = nullptr;
    KelTable* connection = KEL::getContainer(name);
    // An unknown container returns false with no box, because only createViewFromTable shows one.
    // The view is already null by then.
    return connection && createViewFromTable(view, *connection, interactorType);
}

bool KelMetaObject::createDecorationView(KelProbeObject*& view, const KelAtom& name, KelInteractorType interactorType)
{
    view = nullptr;
    KelTable* connection = KEL::getDecoration(name);
    return connection && createViewFromTable(view, *connection, interactorType);
}

// --- the base's connections

long KelMetaObject::getConnectionToClass(const KelAtom& className)
{
    // Runs from the highest index down, so when several connections lead to the class the last of
    // them is returned.
    for (long i = getConnectionCount() - 1; i >= 0; --i) {
        KelTable* connection = getConnectionTable(i);
        if (!connection)
            continue;
        // An explicit other type settles the matter alone. On a mismatch the connection is passed
        // over, even if its constructor is the class asked for.
        if (connection->entryExists(kelMetaOtherObjectTypeName)) {
            if (atomEntry(*connection, kelMetaOtherObjectTypeName) == className)
                return i;
            continue;
        }
        KelAtom constructor = atomEntry(*connection, kelPropConstructor);
        KelTable* parent = tableEntry(*connection, kelPropParentDescriptor);
        // With the map editor as parent, the class reached is the mapper's right side. The
        // constructor counts only if the menu constructor equals that right side: constructor
        // VcTarget with menu constructor and right side VcRight is found for either name.
        if (parent && atomEntry(*parent, kelPropEditorName) == kelMetaKelOVMapEditor) {
            KelTable* local = tableEntry(*connection, kelPropLocalDescriptor);
            // Each level may be missing. The right side is then nil, and the comparisons below are
            // made with that.
            KelTable* mapper = local ? tableEntry(*local, kelMetaKelObjectViewMapper) : nullptr;
            KelAtom rightSide = mapper ? atomEntry(*mapper, kelMetaRightSideTypeName) : KEL_NIL_ATOM;
            if (rightSide == className
                || (constructor == className && atomEntry(*connection, kelPropMenuConstructor) == rightSide))
                return i;
            continue;
        }
        if (constructor == className)
            return i;
    }
    return -1;
}

// --- the run-time meta-object's views

KelAtom KelRTMetaObject::getDefaultView(KelInteractorType interactorType, bool composedOnly, KelDialogType dialogType,
                                        bool stripPrefix)
{
    // A dialog type without a prefix has no default view. The early return also guards the strncmp
    // and strlen below against null.
    const char* prefix = prefixOf(dialogType);
    if (!prefix)
        return KEL_NIL_ATOM;
    const KelControlPlatformType platform =
        dialogType == kelMFCDialogType ? kelMFCControlPlatform : kelJavaControlPlatform;
    // Starts at the class's own first connection, so inherited ones are not considered;
    // getDefaultClassView is the one that climbs. The first connection to pass all the tests is
    // the default, which makes their order matter.
    for (KelConnectionDescriptor connection(this, getConnectionBaseIndex()); connection.isLegal(); ++connection) {
        KelInteractorType type = connection.getInteractorType();
        // The other type counts as a view when a view is asked for, but not when a menu is.
        if (type != interactorType && !(interactorType == kelViewInteractorType && type == kelOtherInteractorType))
            continue;
        if (interactorType == kelMenuInteractorType && connection.getName() == kelMetaEmbeddedMenu)
            continue;
        // The other type passes this test without being a composed view, yet with composedOnly it
        // still has to name an embedded constructor below.
        if (composedOnly && !connection.isComposedView() && type != kelOtherInteractorType)
            continue;
        KelAtom create = connection.getCreateName();
        // An embedded view of the right kind is accepted without regard to the platform. Anything
        // else passes only when composed views are not required and its control platform fits the
        // dialog type.
        bool embedded = dialogType == kelMFCDialogType ? isNativeEmbeddedView(create)
                                                       : create == kelMetaKelJavaEmbeddedView;
        if (!embedded && (composedOnly || connection.getControlPlatformType() != platform))
            continue;
        KelAtom name = connection.getName();
        // Only a name that carries the prefix loses it: a control's plain
        // name stays whole.
        if (stripPrefix && std::strncmp(name.str(), prefix, std::strlen(prefix)) == 0)
            return KelAtom(name.str() + std::strlen(prefix));
        return name;
    }
    return KEL_NIL_ATOM;
}

bool KelRTMetaObject::createControlViewFromName(KelProbeObject*& view, const KelAtom& name, KelTable* parentTable,
                                                KelInteractorType interactorType)
{
    view = nullptr;
    KelTable* connection = getControlTableFromName(name);
    if (!connection) {
        // The user sees the name first and the class second, in the order of the inserts of
        // message 2010.
        showError(kCreateViewError, kConnectionNotFound, name.str(), fName.str());
        return false;
    }
    return createFromConnection(this, view, *connection, parentTable, interactorType);
}

bool KelRTMetaObject::createComposedViewFromName(KelProbeObject*& view, const KelAtom& name, KelDialogType dialogType,
                                                 KelTable* parentTable, KelInteractorType interactorType)
{
    view = nullptr;
    // Inherited dialogs are included. The name must carry its prefix and the dialog type must
    // agree: "Java Edit" is not found for the MFC type.
    KelTable* connection = getComposedViewTableFromName(name, dialogType, true);
    if (!connection) {
        // A nil name comes from the fallback of the static function when the class has no default,
        // after the first message was shown; a second box would repeat it. The prefix is removed
        // because the message gives the name without it.
        if (name != KEL_NIL_ATOM)
            showError(kCreateViewError, kConnectionNotFound, stripDialogPrefix(name).str(), fName.str());
        return false;
    }
    return createFromConnection(this, view, *connection, parentTable, interactorType);
}

bool KelRTMetaObject::createViewShellFromName(KelProbeObject*& view, const KelAtom& dialogName,
                                              const KelAtom& shellName, KelDialogType dialogType)
{
    // Only passes the request on, with this class as the asker. Until a library installs its hook
    // the answer is false and the view null.
    return createViewShell(this, view, dialogName, shellName, dialogType);
}
