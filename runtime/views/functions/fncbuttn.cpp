// The function button: a native push button whose press calls the
// function its bridge is bound to, its builder name by role, and its
// stored settings.
#include <fncbuttn.hpp>

#include <shell.hpp>
#include <viewsregister.hpp>

#include <cursor.hpp>
#include <edit.hpp>
#include <kelconst.hpp>
#include <table.hpp>

namespace {

// A press on the button runs whatever fFunctionEdit is bound to, with an optional wait cursor
// around the call. The binding comes from the bridge side: makeEditor and receiveFromEditor both
// take the object that the editor works on, hand it to fFunctionEdit and initialise it with the
// button's field name and path. A press therefore acts on the object given by the latest of those
// calls. The property methods pass one table through the button, the bridge and the function
// binding in turn.
const KelAtom kInteractorName("Function Button");
const KelAtom kUseWaitCursor("Use Wait Cursor On Execution");
// The two spellings differ only in the case of "on"; setProperties hands both to
// propertyNameChanged, old name first, so neither string may be altered without affecting stored
// settings.
const KelAtom kOldUseWaitCursor("Use Wait Cursor on Execution");

constexpr long kFunctionButtonClassCode = 17;

// The shell's reflective functions that end a dialog, and their buttons'
// names in the builder.
struct RoleName {
    const char* function;
    const char* name;
};

constexpr RoleName kRoleNames[] = {
    { "okView", "OK Button" },
    { "cancelView", "Cancel Button" },
    { "help", "Help Button" },
    { "applyView", "Apply Button" },
};

} // namespace

KelFunctionButton::KelFunctionButton()
{
    fViewClassCode = kFunctionButtonClassCode;
    setInteractorName(kInteractorName);
    setEditorView(true);
}

KelFunctionButton::KelFunctionButton(const KelFunctionButton& other)
    : KelButtonView(other), KelBridge(other), fFunctionEdit(other.fFunctionEdit), fUseWaitCursor(other.fUseWaitCursor)
{
}

KelFunctionButton& KelFunctionButton::operator=(const KelFunctionButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelButtonView::operator=(other);
    KelBridge::operator=(other);
    fFunctionEdit = other.fFunctionEdit;
    fUseWaitCursor = other.fUseWaitCursor;
    return *this;
}

KelFunctionButton::~KelFunctionButton()
{
    // Disconnecting happens in the destructor body, while fFunctionEdit and the bridge base still
    // exist.
    disconnect(true, true);
}

// The view takes on the state before stateChanged is told of it, and the caller gets the view's
// answer alone.
bool KelFunctionButton::state(KelInteractorState which, bool on)
{
    const bool result = KelView::state(which, on);
    stateChanged(which, on);
    return result;
}

// A role name needs both a non-negative environment object id and a matching field name: "okView"
// with id 3 gives "OK Button", while the same field with id -1 gives "Button".
KelString KelFunctionButton::getPrettyName()
{
    if (getEnvObjectId() >= 0) {
        for (const RoleName& role : kRoleNames) {
            if (getFieldName() == KelAtom(role.function))
                return KelString(role.name);
        }
    }
    return KelString("Button");
}

void KelFunctionButton::buttonPressed()
{
    KelRef<KelCursor> saved;
    if (fUseWaitCursor) {
        // The current cursor is fetched before the wait cursor replaces it, so that the same one
        // can be put back once activate returns.
        saved = KelView::getCursor();
        KelRef<KelCursor> wait(KelCursor::getResource(KEL_WAIT));
        KelView::setCursor(wait);
    }
    fFunctionEdit.activate(this);
    if (fUseWaitCursor)
        KelView::setCursor(saved);
}

KelData KelFunctionButton::getData()
{
    return KelData();
}

void KelFunctionButton::receiveFromEditor(const KelData&)
{
    // The value sent is ignored; its arrival is the cue to bind again to the editor's present
    // parent object, or to null when there is no editor.
    KelEditor* editor = getEditor();
    KelObject* object = editor ? static_cast<KelObject*>(editor->getParentObject()) : nullptr;
    fFunctionEdit.editedObject(object);
    fFunctionEdit.init(object, getFieldName(), KEL_NIL_ATOM, getPath(), false);
}

KelEditor* KelFunctionButton::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                                         long index)
{
    // The bridge must make the editor first, because the parent object given to init is read from
    // it.
    KelEditor* editor = KelBridge::makeEditor(accelerators, object, className, index);
    KelObject* edited = editor ? static_cast<KelObject*>(editor->getParentObject()) : nullptr;
    fFunctionEdit.editedObject(object);
    fFunctionEdit.init(edited, getFieldName(), className, getPath(), false);
    return editor;
}

KelTable& KelFunctionButton::getProperties(bool edit)
{
    KelTable& table = KelButtonView::getProperties(edit);
    getBridgeProperties(table, edit);
    const KelAtom argType = kelGetArgTypeEdited(KelRef<KelView>(this), getDataType(), getFieldName());
    fFunctionEdit.getEditProperties(table, argType, edit, argType == getDataType());
    return table;
}

void KelFunctionButton::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelButtonView::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
    fFunctionEdit.setProperties(instance, local, edit);
    fUseWaitCursor = static_cast<bool>(KelView::propertyNameChanged(kOldUseWaitCursor, kUseWaitCursor, instance,
                                                                    KelData(false)));
}

KEL_GLUE_WITHOUT_MEMBERS(KelFunctionButton, KelButtonView, KEL_VIEWS)
