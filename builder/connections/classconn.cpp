// What a class asks of the connection elements when its members change:
// the dialog, menu or connection group a prototype stands for, a
// connection leaving its class, and the controls that follow a change of
// an enumeration's tags.
#include "classes/classel.hpp"
#include "connections/conectel.hpp"
#include "connections/controlel.hpp"
#include "connections/dialogel.hpp"
#include "connections/mapping.hpp"
#include "connections/viewconn.hpp"
#include "project/projdata.hpp"

#include <metaobj.hpp>

namespace {

// Decides what the generic dialog and control group prototypes become. Prototypes that name a Java
// or MFC kind themselves do not ask it.
bool javaProject()
{
    return KelProjectData::getProjectGalleryType() == 1;
}

// The new element is put in a counted reference before anything else happens to it, and it knows
// its parent before it enters the owner's connection list. Control groups pass false for dirty and
// leave the owner's flag as it was.
template <class Element>
KelRef<KelProjectElement> attach(Element* made, KelClassEl& owner, bool dirty)
{
    KelRef<KelProjectElement> element = static_cast<KelProjectElement*>(made);
    if (dirty)
        owner.isDirty(true);
    made->setParent(&owner);
    owner.addElement(owner.fConnections, element, -1);
    return element;
}

// Chooses by the class name of the prototype, which only serves as a pattern: the element returned
// is a new one, already in the owner's list. Null means that nothing was made, either for the
// wizard prototype or for a kind not listed here.
KelRef<KelProjectElement> makeConnection(KelProjectElement& prototype, KelClassEl& owner)
{
    const KelAtom kind = prototype.kelGetMetaObject()->className();
    const bool stretchable = KelProjectData::getDefaultLayout() == 1;
    if (kind == KelAtom("KelDialogEl")) {
        // The default-view wizard's prototype is the design tools' to make.
        if (prototype.elementName() == KelAtom("Dialog (Wizard)"))
            return nullptr;
        if (javaProject())
            return attach(new KelJavaDialogEl(owner.getDefaultName(KelString("Java Dialog"), true), &owner, stretchable),
                          owner, true);
        return attach(new KelDialogEl(owner.getDefaultName(KelString("MFC Dialog"), true), &owner, stretchable), owner,
                      true);
    }
    if (kind == KelAtom("KelJavaDialogEl")) {
        // A Java dialog prototype carries its layout in its own name, so the project's default
        // layout is not asked here.
        const bool wide = prototype.elementName() == KelAtom("Java Dialog (Stretchable)");
        return attach(new KelJavaDialogEl(owner.getDefaultName(KelString("Java Dialog"), true), &owner, wide), owner,
                      true);
    }
    if (kind == KelAtom("KelMenuEl"))
        return attach(new KelMenuEl(owner.getDefaultName(KelString("MFC Menu"), true), &owner), owner, true);
    const KelAtom javaGroup = owner.getDefaultName(KelString("Java Control Connection Group"), true);
    const KelAtom mfcGroup = owner.getDefaultName(KelString("Control Connection Group"), true);
    // The generic control group follows the kind of the project. The two specific kinds further
    // down give the same element in either kind of project.
    if (kind == KelAtom("KelControlConnection")) {
        if (javaProject())
            return attach(new KelJavaControlConnection(javaGroup, &owner), owner, false);
        return attach(new KelMFCControlConnection(mfcGroup, &owner), owner, false);
    }
    if (kind == KelAtom("KelJavaControlConnection"))
        return attach(new KelJavaControlConnection(javaGroup, &owner), owner, false);
    if (kind == KelAtom("KelMFCControlConnection"))
        return attach(new KelMFCControlConnection(mfcGroup, &owner), owner, false);
    if (kind == KelAtom("KelObjectConnection"))
        return attach(new KelObjectConnection(owner.getDefaultName(KelString("Connection Group"), true), &owner),
                      owner, true);
    return nullptr;
}

// Elements that are not connections are ignored. For a connection, an open shell is closed before
// the mappers are removed, so the shell does not stay up over a list being emptied.
void connectionLeaves(KelProjectElement& element, KelClassEl&)
{
    auto* connection = dynamic_cast<KelConnectionEl*>(&element);
    if (!connection)
        return;
    connection->fRightSideClass = nullptr;
    connection->fThis = nullptr;
    if (auto* view = dynamic_cast<KelViewConnection*>(connection); view && view->getOpenShell())
        view->closeShell();
    connection->removeChildren();
}

// False means that the element is no control. Action 1 is only a question, answered with true for
// the two deck types, and changes nothing; other actions update the control and then have the view
// connection around it, if there is one, save its properties.
bool enumControl(KelProjectElement& element, const KelAtom& enumeration, const KelAtom& tag, int action, long index,
                 long value)
{
    auto* control = dynamic_cast<KelControlEl*>(&element);
    if (!control)
        return false;
    if (action == 1)
        return control->getElementType() == KelAtom("Deck") || control->getElementType() == KelAtom("Java Deck");
    control->updateControlForEnum(enumeration, tag, action, index, value);
    if (auto* view = dynamic_cast<KelViewConnection*>(control->parent()))
        view->saveProperties(false);
    return true;
}

// The constructor of the one static object below fills the hooks during static initialisation, so
// the class element can reach these functions without including any connection header.
struct InstallClassConnectionHooks {
    InstallClassConnectionHooks()
    {
        KelClassEl::fConnectionMakerFunc = &makeConnection;
        KelClassEl::fConnectionLeavesFunc = &connectionLeaves;
        KelClassEl::fEnumControlFunc = &enumControl;
    }
} installClassConnectionHooks;

} // namespace

// The connection elements build it: the class knows no connection or mapper.
void KelClassEl::generateObjectConnection(const KelAtom& transformer, const KelAtom& name, const KelAtom& left,
                                          const KelAtom& right, ProjectKind leftKind, ProjectKind rightKind)
{
    KelRef<KelObjectConnection> connection = new KelObjectConnection(name, this);
    KelAtom leftOwnerName;
    KelAtom rightOwnerName;
    KelClassEl* leftOwner = getMemberOwner(left, leftOwnerName, leftKind);
    KelClassEl* rightOwner = getMemberOwner(right, rightOwnerName, rightKind);
    // When either owner is not found, the connection has not yet entered fConnections, so the
    // class's list is unchanged.
    if (!leftOwner || !rightOwner)
        return;
    KelMemberEl* leftMember = leftOwner->getMember(left);
    KelMemberEl* rightMember = rightOwner->getMember(right);
    // The mapper needs both members. If one is missing, the connection is still added below, only
    // without a mapper.
    if (leftMember && rightMember) {
        KelRef<KelMapperEl> mapper = new KelMapperEl(connection, leftMember, nullptr, true);
        mapper->addRightSide(rightMember, nullptr);
        mapper->changeTransformer(transformer);
    }
    connection->setParent(this);
    KelRef<KelProjectElement> element = static_cast<KelProjectElement*>(static_cast<KelObjectConnection*>(connection));
    addElement(fConnections, element, -1);
    // True withdraws dependencies and false registers them. Withdrawing first means that what was
    // registered while the connection was being built is not registered a second time.
    connection->computeDependencies(true);
    connection->computeDependencies(false);
}
