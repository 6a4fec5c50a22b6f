// What the shell does for others rather than for its own window: the tool
// tip hit test the frame classes forward, the search for the view of an
// object's field in the dialog, the type a function-bound view edits, and
// the mark that a Java dialog changed.
#include <shell.hpp>

#include <collview.hpp>

#include <edit.hpp>
#include <fielddesc.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <objpath.hpp>

#include <platform/afx_geometry.hpp>
#include <platform/commctrl.hpp>
#include <cstdlib>
#include <platform/window.hpp>

#include <cstring>

namespace {

// These names are compared as atoms with getClassName(). findShowing descends only into views of
// the first, kelGetArgTypeEdited stops its walk upwards at any of the three, and setJavaDirtyBit
// looks for the second.
const KelAtom kEmbeddedViewClass("KelEmbeddedView");
const KelAtom kJavaEmbeddedViewClass("KelJavaEmbeddedView");
const KelAtom kEmbeddedViewMenuClass("KelEmbeddedViewMenu");
const KelAtom kFormatErrorTitle("Project Format Error");

} // namespace

// ==== tool tips ======================================================================================

int KelShell::toolHitTest(CPoint point, TOOLINFO* info)
{
    // Every early -1 below comes before the first write to info, so the caller's structure changes
    // only once a view with a tip text has been found.
    HWND window = getHWND();
    if (window && IsIconic(window))
        return -1;
    KelView* view = nullptr;
    // While the views are being rearranged no search is made; view stays null and the next test
    // answers -1.
    if (!viewIsRearranging()) {
        KelPoint at(static_cast<short>(point.x), static_cast<short>(point.y));
        view = getViewFromPoint(at, true);
    }
    if (!view || view == this || !info)
        return -1;
    HWND viewWindow = view->getHWND();
    // The open list of a combo box gets no tip. The null test comes first so that a view without a
    // window is not taken for the list when no list is open.
    if (viewWindow && viewWindow == KelCombobox::getCurrentPopdownWindow())
        return -1;
    if (!view->hasToolTipText())
        return -1;
    info->hwnd = viewWindow;
    const KelRect& bounds = view->getBounds();
    info->rect = RECT { static_cast<LONG>(bounds.left), static_cast<LONG>(bounds.top),
                        static_cast<LONG>(bounds.right), static_cast<LONG>(bounds.bottom) };
    info->uFlags |= TTF_ALWAYSTIP;
    // The tip is tied to the window handle when the view has a window of its own, and to the
    // view's address otherwise.
    if (view->isOwnWindow()) {
        info->uId = reinterpret_cast<UINT_PTR>(viewWindow);
        info->uFlags |= TTF_IDISHWND | TTF_CENTERTIP;
    } else {
        info->uId = reinterpret_cast<UINT_PTR>(view);
    }
    // The class library frees the text with the C run-time's allocator.
    const KelString text = view->getToolTipText();
    // The text object ends with this function, so info gets a copy. A null text becomes an empty
    // string: length 0, one byte allocated, holding the terminator. When malloc fails, lpszText is
    // null.
    const char* chars = static_cast<const char*>(text);
    const std::size_t length = chars ? std::strlen(chars) : 0;
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) {
        if (length)
            std::memcpy(copy, chars, length);
        copy[length] = '\0';
    }
    info->lpszText = copy;
    return static_cast<int>(reinterpret_cast<intptr_t>(view));
}

// ==== the view of a field ============================================================================

namespace {

// True when the interactor is a view whose editor edits this very object, compared by address,
// through a bridge naming the field. A nil title accepts any title. Without a bridge or an editor
// the answer is false.
bool shows(KelInteractor& interactor, KelObject* object, const KelAtom& fieldName, const KelAtom& title)
{
    KelBridge* bridge = interactor.getBridge();
    KelEditor* editor = bridge ? bridge->getEditor() : nullptr;
    if (!editor || interactor.getInteractorType() != kelViewInteractorType)
        return false;
    if (static_cast<KelObject*>(editor->getParentObject()) != object || bridge->getFieldName() != fieldName)
        return false;
    return title == KEL_NIL_ATOM || interactor.getTitle() == KelString(title.str());
}

// The container's own bridge, then its registered views in order; an
// embedded view among them is searched the same way, and the outer search
// goes on after it whatever it found.
void findShowing(KelContainer& container, KelObject* object, const KelAtom& fieldName, const KelAtom& title,
                 KelView*& result)
{
    if (shows(container, object, fieldName, title)) {
        result = &container;
        return;
    }
    KelTypedSeq* list = container.getEditorViewList();
    for (long i = 0; list && i < list->getLength(); ++i) {
        auto* view = dynamic_cast<KelView*>(static_cast<KelProbeObject*>(list->get(i)));
        if (!view || view == &container || view->getInteractorType() != kelViewInteractorType)
            continue;
        // The embedded view's own bridge is tested at the start of the inner call. With one match
        // inside an embedded view at place 1 and another in a plain view at place 3, the one at
        // place 3 is the result. An inner search that finds nothing leaves the result as it was.
        if (view->getClassName() == kEmbeddedViewClass) {
            if (auto* inner = dynamic_cast<KelContainer*>(view))
                findShowing(*inner, object, fieldName, title, result);
            continue;
        }
        if (shows(*view, object, fieldName, title)) {
            result = view;
            return;
        }
    }
}

} // namespace

// Gives a null reference when the first child is no container or no view matches. An action
// outside select, enable and show changes nothing, yet the view found is still returned.
KelRef<KelView> KelShell::performViewAction(KelRef<KelObject> object, KelAtom fieldName, KelAtom title,
                                            KelViewAction action, bool value)
{
    auto* main = dynamic_cast<KelContainer*>(childView(0));
    KelView* found = nullptr;
    if (main)
        findShowing(*main, object, fieldName, title, found);
    if (!found)
        return KelRef<KelView>();
    // The action is itself the index, so the order here must follow the values of KelViewAction,
    // starting at kelViewActionSelect.
    constexpr KelInteractorState kStates[] = { kelSelectState, kelEnableState, kelShowState };
    if (action >= kelViewActionSelect && action <= kelViewActionShow)
        found->state(kStates[action], value);
    return KelRef<KelView>(found);
}

// ==== the type a function-bound view edits ===========================================================

namespace {

void reportFormatError(const KelString& text)
{
    KelMessage box(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, text,
                   KelString(kFormatErrorTitle.str()), 0);
    box.display();
}

} // namespace

// First the edited class is worked out from the nearest embedded view above and the bridge's path,
// then the member is looked up in it. A nil atom means no type could be told; only an unknown
// class or member is also reported in a message box.
KelAtom kelGetArgTypeEdited(KelRef<KelView> view, const KelAtom& dataType, const KelAtom& fieldName)
{
    KelView* v = view;
    KelBridge* bridge = v ? v->getBridge() : nullptr;
    if (!bridge || bridge->getEnvObjectId() >= 0)
        return KelAtom();
    // The walk starts at the parent, so a view that is itself an embedded view is judged by the
    // one around it.
    KelView* embedded = v->getParentView();
    while (embedded) {
        const KelAtom& name = embedded->getClassName();
        if (name == kEmbeddedViewClass || name == kJavaEmbeddedViewClass || name == kEmbeddedViewMenuClass)
            break;
        embedded = embedded->getParentView();
    }
    KelBridge* embeddedBridge = embedded ? embedded->getBridge() : nullptr;
    if (!embeddedBridge)
        return KelAtom();
    // Without a legal path the member is sought in the embedded view's own class; with one, in the
    // class the path leads to from there.
    KelAtom className = embeddedBridge->getDataType();
    if (KelObjectPath* path = bridge->getPath(); path && path->isLegalPath())
        className = path->getMemberDeclarator(className);
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, false);
    if (!meta) {
        KelString text;
        text.format("No MetaObject found for '%s'.", className.str());
        reportFormatError(text);
        return KelAtom();
    }
    if (fieldName == KelAtom("this"))
        return className;
    // The lookup sets kind along with the index, and kind decides the answer: a field keeps the
    // dataType passed in, a function goes on to its first argument, anything else gives a nil
    // atom.
    KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
    const long index = meta->getIndexFromMemberName(fieldName, kind);
    if (index < 0) {
        KelString text;
        text.format("Member '%s' not found in class '%s'.", fieldName.str(), className.str());
        reportFormatError(text);
        return KelAtom();
    }
    if (kind == KelMetaObject::kelMetaField)
        return dataType;
    if (kind != KelMetaObject::kelMetaFunction)
        return KelAtom();
    KelFunctionDescriptor function(meta, index);
    // What the view edits is the argument it passes to the function, so the type of argument 0
    // counts, turned into the matching Kel primitive in place.
    KelAtom type = function.getArgumentType(0).getType();
    kelConvertPrimitiveToKelPrimitive(type);
    return type;
}

// ==== the Java mark ==================================================================================

// Only a Java dialog has generated code to bring up to date; the builder
// reads the mark.
void KelShell::setJavaDirtyBit()
{
    KelView* main = childView(0);
    if (main && main->getClassName() == kJavaEmbeddedViewClass)
        fJavaDirty = true;
}
