/*
 * Drives a four-step dialog that pairs elements of two classes and picks a mapper to join them,
 * and keeps the resulting mappings as reusable templates. Tree selections go through a view to the
 * manager of one side, which builds type elements and tells the wizard whether it may go on. The
 * wizard then filters mapper prototypes by both sides and shows the chosen mapper's properties in
 * a table it replaces on every selection. Selection probes connect the lists to their handlers, so
 * setting a selection in code also runs them. Static initializers hook the wizard into the mapper
 * and connection classes below the window layer.
 */
#include "window/conwiz.hpp"

#include "window/addconn.hpp"

#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <typeells.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Shared by the five probes that installProbes adds.
constexpr unsigned short kWizardProbe = 1024;

std::string text(const KelString& value)
{
    // A null character pointer becomes an empty string, because constructing a std::string from
    // null is undefined.
    const char* chars = value;
    return chars ? chars : "";
}

std::string text(const KelAtom& name)
{
    // The nil atom reads as empty, so callers can compare or concatenate names without testing for
    // nil first.
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

KelString stringAt(KelPrimitiveArray<KelString>& list, long index)
{
    // The array hands out untyped element pointers, hence the cast. A null entry gives an empty
    // string, which text() and the comparisons on it accept.
    auto* entry = static_cast<KelString*>(list.getElementPtr(index));
    return entry ? *entry : KelString();
}

bool isListed(KelArray<KelProjectElement>& list, KelProjectElement* element)
{
    // Compares object identity, not names: two elements with the same name count as different.
    for (long i = 0; i < list.length(); ++i)
        if (list[i] == element)
            return true;
    return false;
}

KelProjViewTreeAdp* typesAdapter()
{
    // Null when there is no project or it has no TypesView of the expected class. Callers must
    // allow for that, as OpenWizardDialog does.
    if (KelProject* project = KelProjectData::getProject())
        if (auto* view = dynamic_cast<KelProjectView*>(project->getProjectView(KelAtom("TypesView"))))
            return view->getTreeAdapter();
    return nullptr;
}

// While one of a wizard's dialogs is open the wizard is the project's
// current one and the types tab shows inherited members; the old state is
// back however the dialog ends, so a dialog opened from another leaves the
// outer wizard current.
class OpenWizardDialog {
public:
    // The old flag and the old current wizard are read in the initializer list, before the body
    // overwrites them. Without a types adapter, fBefore is false and is not used again.
    explicit OpenWizardDialog(KelConnectionWizard* wizard)
        : fAdapter(typesAdapter()), fBefore(fAdapter && static_cast<bool>(fAdapter->fShowSuperclass)),
          fOuter(static_cast<KelObject*>(KelProject::fCurrentConnectionWizard))
    {
        if (fAdapter)
            fAdapter->fShowSuperclass = true;
        KelProject::fCurrentConnectionWizard = static_cast<KelObject*>(wizard);
    }
    ~OpenWizardDialog()
    {
        // Undoes the constructor. Instances live in nested scopes, so with wizard B opened from
        // wizard A the inner destructor puts A back, and the outer one then restores what was
        // current before A.
        KelProject::fCurrentConnectionWizard = fOuter;
        if (fAdapter)
            fAdapter->fShowSuperclass = fBefore;
    }
    // Not copyable, since a second destructor would restore the saved state again, possibly over
    // that of a dialog opened later.
    OpenWizardDialog(const OpenWizardDialog&) = delete;
    OpenWizardDialog& operator=(const OpenWizardDialog&) = delete;

private:
    // The order of these members matters: fBefore is initialized by reading through fAdapter, so
    // fAdapter must be declared first.
    KelProjViewTreeAdp* fAdapter;
    bool fBefore;
    KelObject* fOuter;
};

// An edit of a transformer's property on the mapping's sheet reaches the
// open wizard's table.
[[maybe_unused]] const bool gSheetsReachTheOpenWizard = (KelMapperEl::fConnectWizardTableFunc = [] {
    // With no wizard open the current one is null, the cast yields null and the caller gets no
    // table.
    auto* wizard = dynamic_cast<KelConnectionWizard*>(static_cast<KelObject*>(KelProject::fCurrentConnectionWizard));
    return wizard ? wizard->fTableObject.getTable() : static_cast<KelTable*>(nullptr);
}, true);

} // namespace

// ==== the tree's data

KelTypeElementManagerView::KelTypeElementManagerView(const KelTypeElementManagerView& other)
    : KelProjectElement(other), fChildren(other.fChildren)
{
}

// The view does not delete fManager, which points back at the manager that contains this view.
KelTypeElementManagerView::~KelTypeElementManagerView()
{
    disconnect(true, true);
}

KelTypeElementManagerView& KelTypeElementManagerView::operator=(const KelTypeElementManagerView& other)
{
    // fManager is left alone here and in the copy constructor. It must point at the manager
    // holding this very view, so KelTypeElementManager sets it itself.
    if (this != &other) {
        KelProjectElement::operator=(other);
        fChildren = other.fChildren;
    }
    return *this;
}

// Turns a tree row into the project element a side can use. Rows that stand for anything but a
// class, a field or a function give null, which both selection handlers treat as an invalid
// choice.
KelProjectElement* KelTypeElementManagerView::memberOf(KelObject* node)
{
    auto* row = dynamic_cast<KelProjViewEl*>(node);
    KelProjectElement* element = row ? row->getProjectElement() : nullptr;
    if (!element)
        return nullptr;
    const int kind = element->getKind();
    if (kind == KelProjectElement::kelClassKind || kind == kelFieldKind || kind == kelFunctionKind)
        return element;
    return nullptr;
}

void KelTypeElementManagerView::setCurrentSelect(KelObject* current, KelObject*, long)
{
    // Null from memberOf is passed on deliberately: the manager answers it by clearing its current
    // element and switching fCanAddElement off.
    if (fManager)
        fManager->setCurrentSelect(memberOf(current));
}

// A valid row adds the element to the side's list. The row itself is used just for the check; what
// gets added is the manager's fCurrentElement with its path names, so setCurrentSelect must have
// run for that row first.
void KelTypeElementManagerView::setCurrentSuperSelect(KelObject* current, KelObject*, long)
{
    if (!fManager)
        return;
    if (!memberOf(current))
        fManager->setCurrentSelect(nullptr);
    else
        fManager->elementSuperSelected(true);
}

// ==== one side

KelTypeElementManager::KelTypeElementManager()
{
    // The tree view needs the way back to its side, as its selection handlers do their work
    // through fManager.
    fListView.fManager = this;
}

// Delegates to the default constructor so that the view's back pointer is set here too.
KelTypeElementManager::KelTypeElementManager(KelConnectionWizard* wizard) : KelTypeElementManager()
{
    fOwnerWizard = wizard;
}

// Neither the owner wizard nor the current element is copied. The wizard's own copy constructor
// supplies the owner afterwards through ownSides.
KelTypeElementManager::KelTypeElementManager(const KelTypeElementManager& other)
    : KelObject(other), fTypeElementList(other.fTypeElementList), fListView(other.fListView),
      fCanAddElement(other.fCanAddElement), fCanRemoveElement(other.fCanRemoveElement),
      fCurrentSelectedElement(other.fCurrentSelectedElement), fPathNames(other.fPathNames)
{
    // The copied view arrives without a manager from its copy constructor and must be tied to this
    // side, not to the source's.
    fListView.fManager = this;
}

KelTypeElementManager::~KelTypeElementManager()
{
    disconnect(true, true);
}

KelTypeElementManager& KelTypeElementManager::operator=(const KelTypeElementManager& other)
{
    if (this == &other)
        return *this;
    // Spans the assignments below until the method returns.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fTypeElementList = other.fTypeElementList;
    // Copies the tree's rows while the view keeps its fManager. fOwnerWizard is not assigned
    // either, so this side goes on reporting to its own wizard.
    fListView = other.fListView;
    fCanAddElement = other.fCanAddElement;
    fCanRemoveElement = other.fCanRemoveElement;
    fCurrentSelectedElement = other.fCurrentSelectedElement;
    fPathNames = other.fPathNames;
    return *this;
}

void KelTypeElementManager::setOwner(KelConnectionWizard* wizard)
{
    fOwnerWizard = wizard;
}

// Fills the side's list from one half of an existing mapping, which is either a single element or
// a list of them. It adds to what is there and does not clear the list first.
void KelTypeElementManager::initialize(KelTypeElementEl* element)
{
    if (!element)
        return;
    auto* list = dynamic_cast<KelTypeElementListEl*>(element);
    // A single element with neither declarator nor member type describes nothing, so the side
    // stays empty. A list is exempt from this test, since its content is in its members.
    if (!list && element->declarator() == KEL_NIL_ATOM && element->memberType() == KEL_NIL_ATOM)
        return;
    if (!list) {
        // What goes into the list is the real type element, not the element class that wraps it.
        if (KelTypeElement* real = element->getRealTypeElement())
            fTypeElementList.add(real);
        return;
    }
    // The array stores untyped pointers to the KelProbeObject base. The cast back has to name that
    // base before dynamic_cast can look for the real type; members of other types are skipped.
    KelObjectDataArray members;
    if (KelTypeElementList* real = list->getRealTypeElementList())
        real->getElementList(members);
    for (long i = 0; i < members.length(); ++i)
        if (auto* member = dynamic_cast<KelTypeElement*>(static_cast<KelProbeObject*>(members.getElementPtr(i))))
            fTypeElementList.add(member);
}

// Replaces the tree with a single root row for the class. A null class leaves the tree empty and
// the shown name blank. The visited list is cleared with it, so computeSuperClass starts afresh
// for the new class. fTypeElementList is not touched; changeClass empties that itself.
void KelTypeElementManager::setClassEl(KelRef<KelClassEl> cls, bool)
{
    fListView.fChildren.removeAll();
    fShownClassName = KelString();
    fVisitedClasses.clear();
    if (!cls)
        return;
    fShownClassName = KelString(cls->elementName());
    KelProjViewTreeAdp* adapter = typesAdapter();
    KelRef<KelProjViewEl> node = new KelProjViewEl(cls->fName, cls->fType, cls, adapter, nullptr, false);
    fListView.fChildren.add(node);
    // The root shows its members at once: the wizard's trees (selection
    // ids 10 and 11) start open.
    node->fChildren.expand(true, 11);
    node->fChildren.expand(true, 10);
}

// Records what the user has selected and describes it for display, without adding it to the side's
// list. Anything that is not a project element, null included, resets the selection and blocks
// adding.
void KelTypeElementManager::setCurrentSelect(KelObject* element)
{
    auto* selected = dynamic_cast<KelProjectElement*>(element);
    if (!selected) {
        fCurrentSelectedElement = KelString("Invalid Element");
        fCurrentElement = nullptr;
        fCanAddElement = false;
        return;
    }
    fCurrentElement = selected;
    // The member names along the tree path are saved, so that a later add builds the same path
    // without consulting the path context again. With rows class A, field b, field c, fPathNames
    // becomes b, c, because class rows are skipped. With no current path the list stays empty.
    fPathNames.clear();
    if (auto* context = static_cast<KelPathContext*>(KelPathContext::fCurrentPath)) {
        KelObjectDataArray nodes;
        context->getPath(nodes);
        for (long i = 0; i < nodes.length(); ++i) {
            auto* row = dynamic_cast<KelProjViewEl*>(static_cast<KelProbeObject*>(nodes.getElementPtr(i)));
            KelProjectElement* node = row ? row->getProjectElement() : nullptr;
            if (!node || node->getKind() == KelProjectElement::kelClassKind || node->getKind() == 9)
                continue;
            fPathNames.push_back(node->elementName());
        }
    }
    // Builds the element without adding it, just to obtain the pretty name shown for the
    // selection.
    KelRef<KelTypeElement> described = elementSuperSelected(false);
    fCurrentSelectedElement = described ? described->getPrettyName() : KelString("Invalid Element");
    fCanAddElement = true;
}

// Makes a new type element from the current selection and the saved path names, in the order they
// were collected. With add set it also joins the side's list and lets the wizard go on. The result
// is null when nothing is selected, which beeps, or when the element cannot be made, which does
// not.
KelRef<KelTypeElement> KelTypeElementManager::elementSuperSelected(bool add)
{
    if (!fCurrentElement) {
        kelBeep(kelSimpleBeep);
        return nullptr;
    }
    KelRef<KelTypeElement> element = fCurrentElement->createTypeElement(nullptr);
    if (!element)
        return nullptr;
    for (KelAtom name : fPathNames)
        element->appendPath(name);
    if (add) {
        fTypeElementList.add(element);
        if (fOwnerWizard)
            fOwnerWizard->fCanIncrementWizard = true;
    }
    return element;
}

void KelTypeElementManager::addToConnection()
{
    // Takes the same route as a super selection in the tree, so both need a current element and
    // beep without one.
    elementSuperSelected(true);
}

void KelTypeElementManager::removeFromConnection()
{
    // No selection shows up as a negative index; the upper bound guards against an index left over
    // from a longer list.
    const long selected = fTypeElementList.fSelectedAt.getValue(nullptr);
    if (selected < 0 || selected >= fTypeElementList.length())
        return;
    if (fOwnerWizard)
        fOwnerWizard->fElementSuperSelected = true;
    fTypeElementList.removeAt(selected);
    // A side without elements has nothing to map, so removing the last one also stops the wizard
    // from moving on.
    if (fTypeElementList.length() == 0 && fOwnerWizard)
        fOwnerWizard->fCanIncrementWizard = false;
}

// The form of the result depends on the count: null for none, the element itself for one, and a
// KelTypeElementList built from the list for two or more. initialize takes the last two forms
// apart again.
KelRef<KelTypeElement> KelTypeElementManager::getTypeElement()
{
    const long count = fTypeElementList.length();
    if (count == 0)
        return nullptr;
    if (count == 1)
        return fTypeElementList[0];
    return new KelTypeElementList(fTypeElementList);
}

// Walks the class, its superclasses up to KelObject and the classes of its fields, adding or
// removing superclass information on the way. Primitive and KelObject fields end a branch, as do
// types that do not resolve to a class element.
void KelTypeElementManager::computeSuperClass(KelClassEl* cls, bool remove)
{
    if (!cls)
        return;
    const std::string name = text(cls->elementName());
    for (const KelString& visited : fVisitedClasses)
        if (text(visited) == name)
            return;
    // The name is recorded before the recursion starts. If A has a field of type B and B one of
    // type A, the second visit to A finds its name and returns, so the walk ends.
    fVisitedClasses.push_back(KelString(cls->elementName()));
    if (remove)
        cls->removeSuperClass();
    else
        cls->addSuperClass(true);
    // Compared by name after the superclass has been added or removed, so this reads the state the
    // call above left behind.
    if (cls->superClass() != KelAtom("KelObject"))
        if (KelRef<KelClassEl> super = cls->getSuperClassEl())
            computeSuperClass(super, remove);
    for (long i = 0; i < cls->fFields.length(); ++i) {
        KelFieldEl* field = cls->fFields[i];
        if (!field)
            continue;
        const KelAtom type = field->fieldTypeName();
        if (type == KEL_NIL_ATOM || type == KelAtom("KelObject") || kelIsPrimitiveType(type))
            continue;
        if (auto* typed = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(type)))
            computeSuperClass(typed, remove);
    }
}

KelAtom KelTypeElementManager::getShownClassName() const
{
    // An empty string counts as no class, the same as null, and gives the nil atom that
    // changeClass tests for.
    const char* chars = fShownClassName;
    return chars && *chars ? KelAtom(chars) : KEL_NIL_ATOM;
}

// ==== the transformer's property table

KelTypeElementTableObject::~KelTypeElementTableObject()
{
    disconnect(true, true);
    // The object owns its table. The base-class getter is named explicitly because this is the
    // pointer setTable below stores and replaces.
    delete KelTableObject::getTable();
}

// Takes ownership of the table passed in and deletes the one it replaces, so a caller must not
// keep using the pointer from an earlier getTable. Passing null simply frees the current table.
void KelTypeElementTableObject::setTable(KelTable* table)
{
    KelTable* old = KelTableObject::getTable();
    KelTableObject::setTable(table);
    // Setting the table that is already in place must not delete it, hence the comparison.
    if (old != table)
        delete old;
}

KelTypeElementTableObject& KelTypeElementTableObject::operator=(const KelTypeElementTableObject& other)
{
    // fOwnerWizard is left out: an edit in this table must go to the wizard that contains it.
    if (this != &other)
        KelTableObject::operator=(other);
    return *this;
}

bool KelTypeElementTableObject::propertyChanged(const KelAtom& name, KelData& value)
{
    // An edit in the table goes to the wizard, which applies it to the mapper. Without a wizard
    // the change is reported as not handled.
    return fOwnerWizard ? fOwnerWizard->propertyChanged(name, value) : false;
}

// ==== the wizard

KelConnectionWizard::KelConnectionWizard()
{
    // Shared by the three constructors: the members must point back at this wizard, and its lists
    // must call this wizard's handlers. Neither link comes over with a copy, so the copy
    // constructor has to make them as well.
    ownSides();
    installProbes();
}

KelConnectionWizard::KelConnectionWizard(const KelConnectionWizard& other)
    : KelObject(other), fCard(other.fCard), fTableObject(other.fTableObject), fMapperList(other.fMapperList),
      fFinishCard(other.fFinishCard), fMapperEl(other.fMapperEl), fLeft(other.fLeft), fRight(other.fRight),
      fCanIncrementWizard(other.fCanIncrementWizard), fMapperSelectArmed(other.fMapperSelectArmed)
{
    ownSides();
    installProbes();
}

KelConnectionWizard::KelConnectionWizard(KelObjectConnection* connection, KelMapperEl* mapper)
    : fMapperEl(mapper), fConnection(connection)
{
    // Links and probes are set up before the early return, so a wizard without a mapper is still
    // usable. The selection made further down also depends on the mapper probe being in place.
    ownSides();
    installProbes();
    if (!mapper)
        return;
    // Both sides must be filled before filterMapperList, which reads them to decide which mappers
    // fit.
    fLeft.initialize(mapper->leftSide());
    fRight.initialize(mapper->rightSide());
    mapper->setOwner(connection);
    if (KelMapElement* transformer = mapper->getTransformer()) {
        filterMapperList();
        const std::string current = text(transformer->getPrintName());
        for (long i = 0; i < fMapperList.length(); ++i)
            if (text(stringAt(fMapperList, i)) == current) {
                // Selected unarmed: the mapper already has this transformer, and an armed
                // selection would call changeTransformer on it.
                selectMapper(i, false);
                break;
            }
    }
}

KelConnectionWizard::~KelConnectionWizard()
{
    disconnect(true, true);
}

KelConnectionWizard& KelConnectionWizard::operator=(const KelConnectionWizard& other)
{
    if (this == &other)
        return *this;
    // Stays in force for the assignments below, until the method returns.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fCard = other.fCard;
    fTableObject = other.fTableObject;
    fMapperList = other.fMapperList;
    fFinishCard = other.fFinishCard;
    fMapperEl = other.fMapperEl;
    // The sides and the table object keep their own owner pointers on assignment, so ownSides need
    // not run again. The probes are on this wizard's own lists and stay as they are.
    fLeft = other.fLeft;
    fRight = other.fRight;
    fCanIncrementWizard = other.fCanIncrementWizard;
    fMapperSelectArmed = other.fMapperSelectArmed;
    fElementSuperSelected = false;
    return *this;
}

void KelConnectionWizard::ownSides()
{
    fLeft.setOwner(this);
    fRight.setOwner(this);
    fTableObject.fOwnerWizard = this;
}

// Ties list and flag changes to their handlers: a selected mapper loads its properties, a super
// selection adds a connection or edits a template, a plain selection in the edit list updates
// fCanDelete, and a change of fAddAsTemplate adjusts the owner types.
void KelConnectionWizard::installProbes()
{
    fMapperList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelConnectionWizard::mapperProbe), this,
                                     kWizardProbe);
    fNewConnectionList.fSuperSelectedAt.addProbe(
        static_cast<KelProbeCallback>(&KelConnectionWizard::newConnectionProbe), this, kWizardProbe);
    fAddAsTemplate.addProbe(static_cast<KelProbeCallback>(&KelConnectionWizard::addAsTemplateProbe), this,
                            kWizardProbe);
    fEditList.fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelConnectionWizard::editListProbe), this,
                                        kWizardProbe);
    fEditList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelConnectionWizard::editListSelectProbe), this,
                                   kWizardProbe);
}

void KelConnectionWizard::addAsTemplateProbe(KelProbeObject*)
{
    addAsTemplateChanged();
}

void KelConnectionWizard::editListProbe(KelProbeObject*)
{
    editConnectionTemplate();
}

void KelConnectionWizard::editListSelectProbe(KelProbeObject*)
{
    editListSelected();
}

void KelConnectionWizard::newConnectionProbe(KelProbeObject*)
{
    addNewConnection();
}

void KelConnectionWizard::mapperProbe(KelProbeObject*)
{
    // Copied into a local because mapperSelected takes its index by reference.
    KelNum<long> index(fMapperList.fSelectedAt.getValue(nullptr));
    mapperSelected(index);
}

// Selects a mapper from code. Armed means the selection may change the mapping's transformer;
// unarmed just loads its property sheet. The flag is set before singleSelectAt because the probe
// on fSelectedAt leads through mapperProbe to mapperSelected, which reads it, and the previous
// value is put back afterwards.
void KelConnectionWizard::selectMapper(long index, bool armed)
{
    const bool was = fMapperSelectArmed;
    fMapperSelectArmed = armed;
    fMapperList.singleSelectAt(index);
    fMapperSelectArmed = was;
}

// Prepares the next card, then moves to it. Card 0 chooses the left elements, card 1 the right
// ones, card 2 the mapper, and card 3 is the summary; on card 3 the call does nothing. Leaving
// card 1 is where the mapper list is built, since both sides are known by then.
void KelConnectionWizard::incrementWizard()
{
    if (fCard > 2)
        return;
    if (fCard == 1) {
        filterMapperList();
        long found = -1;
        if (fMapperEl)
            if (KelMapElement* transformer = fMapperEl->getTransformer()) {
                const std::string current = text(transformer->getPrintName());
                for (long i = 0; i < fMapperList.length() && found < 0; ++i)
                    if (text(stringAt(fMapperList, i)) == current)
                        found = i;
            }
        // Three outcomes: the mapping's present transformer still fits and is selected unarmed, so
        // it is kept; it does not fit or there is none, and the first fitting mapper is selected
        // armed, so it becomes the transformer; or nothing fits, and the table is emptied and the
        // way forward closed.
        if (found >= 0)
            selectMapper(found, false);
        else if (fMapperList.length() > 0)
            selectMapper(0, true);
        else {
            fTableObject.setTable(nullptr);
            fCanIncrementWizard = false;
        }
    }
    // Going from the left card to the right one: with no right elements yet, the user has to pick
    // one first. If some are there from an earlier pass, the flag keeps its value.
    if (fCard == 0 && fRight.fTypeElementList.length() == 0)
        fCanIncrementWizard = false;
    fCard = fCard + 1;
    // Past the two side cards the chosen elements depend on their classes, so the classes may no
    // longer change.
    if (fCard > 1)
        fAllowClassChange = false;
    // On arrival at the summary the mapping takes the name of the selected mapper, or of the first
    // in the list when none is selected, and the possible template owners are worked out.
    if (fCard == 3 && fMapperList.length() > 0) {
        const long selected = selectedMapper();
        if (fMapperEl)
            fMapperEl->setPrettyName(stringAt(fMapperList, selected >= 0 ? selected : 0));
        fFinishCard = 1;
        computeTemplateTypes();
    }
}

// Steps back one card, stopping at 0. The way forward is set for the card being returned to, not
// the one being left: from card 3 to 2 it needs a selected mapper, from 2 to 1 a right element,
// from 1 to 0 a left element.
void KelConnectionWizard::decrementWizard()
{
    if (fCard == 3)
        fCanIncrementWizard = selectedMapper() >= 0;
    else if (fCard == 2)
        fCanIncrementWizard = fRight.fTypeElementList.length() > 0;
    else if (fCard == 1)
        fCanIncrementWizard = fLeft.fTypeElementList.length() > 0;
    if (fCard > 0)
        fCard = fCard - 1;
    // incrementWizard switched class changes off past card 1. They come back on the side cards
    // just for a wizard that edits a template.
    if (fCard <= 1 && fTemplateOnly)
        fAllowClassChange = true;
    if (fFinishCard != 0)
        fFinishCard = 0;
}

void KelConnectionWizard::elementSuperSelected()
{
    // Cards 0 and 1 are the side cards, and the current one decides which side gets the element.
    // On later cards only the flag below is set.
    if (fCard == 0 || fCard == 1) {
        fCanIncrementWizard = true;
        (fCard == 0 ? fLeft : fRight).elementSuperSelected(true);
    }
    fElementSuperSelected = true;
}

void KelConnectionWizard::filterMapperList()
{
    // The prototypes are a static list in KelMapperEl, built on first use and shared by the
    // wizards. mapperSelected walks it without building it, so this method has to run before a
    // mapper can be selected.
    if (KelMapperEl::fMapElementList.length() == 0)
        KelMapperEl::buildMapElementList();
    KelRef<KelTypeElement> left = fLeft.getTypeElement();
    KelRef<KelTypeElement> right = fRight.getTypeElement();
    // Cleared before the check, so a missing side or mapper leaves an empty list and not one that
    // fits earlier sides.
    fMapperList.removeAll();
    if (!left || !right || !fMapperEl)
        return;
    // The mapper gets the current sides here, before a transformer is selected for it.
    fMapperEl->setSides(left, right);
    for (long i = 0; i < KelMapperEl::fMapElementList.length(); ++i) {
        auto* prototype =
            dynamic_cast<KelMapElement*>(static_cast<KelProbeObject*>(KelMapperEl::fMapElementList.getElementPtr(i)));
        // The KelInvalidMapper prototype is never offered for selection.
        if (!prototype || prototype->getClassName() == KelAtom("KelInvalidMapper"))
            continue;
        if (prototype->validateInteractive(left, right))
            fMapperList.add(prototype->getPrintName());
    }
}

// Reacts to a selection in the mapper list: when armed, switches the mapping to the selected
// transformer, then shows the mapping's properties. A negative index, meaning no selection, or a
// missing mapper leaves everything as it is.
void KelConnectionWizard::mapperSelected(KelNum<long>& index)
{
    const long at = index;
    if (at < 0 || !fMapperEl)
        return;
    if (fMapperSelectArmed) {
        // The list holds print names, so the prototype is found again by comparing names. The
        // first match wins, which makes print names the key between the two lists.
        const std::string wanted = text(stringAt(fMapperList, at));
        for (long i = 0; i < KelMapperEl::fMapElementList.length(); ++i) {
            auto* prototype = dynamic_cast<KelMapElement*>(
                static_cast<KelProbeObject*>(KelMapperEl::fMapElementList.getElementPtr(i)));
            if (prototype && text(prototype->getPrintName()) == wanted) {
                fMapperEl->changeTransformer(prototype->getClassName());
                break;
            }
        }
    }
    KelTable* sheet = &fMapperEl->getProperties(true);
    // The list above the sheet already decides the transformer, so its entry is taken out before
    // the rest is sorted and shown.
    sheet->delIfExists(KelAtom("Transformer"));
    sheet->sortByName();
    // The table object takes the sheet over and deletes the one shown before.
    fTableObject.setTable(sheet);
}

bool KelConnectionWizard::propertyChanged(const KelAtom& name, KelData& value)
{
    if (!fMapperEl)
        return false;
    // Applied to the mapper first, so that the sheet rebuilt below shows the values the mapper now
    // has. Its result is what the caller gets, whatever the rebuild does.
    const bool result = fMapperEl->setProperty(name, value);
    if (selectedMapper() >= 0) {
        const bool was = fMapperSelectArmed;
        // Disarmed while the sheet is rebuilt, because an edited property must not trigger
        // changeTransformer. The earlier value returns afterwards.
        fMapperSelectArmed = false;
        KelNum<long> index(selectedMapper());
        mapperSelected(index);
        fMapperSelectArmed = was;
    }
    return result;
}

// Returns a reference, so there has to be a table: if none is set, an empty one is made and handed
// to fTableObject, which owns it.
KelTable& KelConnectionWizard::getTable()
{
    KelTable* table = fTableObject.getTable();
    if (!table) {
        table = new KelTable();
        fTableObject.setTable(table);
    }
    return *table;
}

void KelConnectionWizard::computeTemplateTypes()
{
    fTemplateOwnerTypes.removeAll();
    if (fMapperEl)
        fMapperEl->getTemplateTypes(fTemplateOwnerTypes);
    // The fresh list must be brought in line with fAddAsTemplate and given a selection, which this
    // does.
    addAsTemplateChanged();
}

// Keeps a blank first entry in the owner list while no template is wanted and removes it when one
// is. With A and B in the list, switching off gives blank, A, B with the blank selected, and
// switching on gives A, B with A selected. Lists of fewer than two entries are not altered, just
// selected at the first.
void KelConnectionWizard::addAsTemplateChanged()
{
    if (fTemplateOwnerTypes.length() > 1) {
        const bool blankFirst = text(stringAt(fTemplateOwnerTypes, 0)).empty();
        if (fAddAsTemplate && blankFirst)
            fTemplateOwnerTypes.removeAt(0);
        else if (!fAddAsTemplate && !blankFirst)
            fTemplateOwnerTypes.insertAt(0, KelString(""));
    }
    if (fTemplateOwnerTypes.length() > 0)
        fTemplateOwnerTypes.singleSelectAt(0);
}

// Takes the member name out of an owner entry. In "A (Left::b)" the text between the brackets is
// "Left::b", and what follows the "::" gives b. Without a bracket, without "::" or with nothing
// after it, the result is nil: "A (Left)" names a class but no member. A missing closing bracket
// is read as the end of the string.
KelAtom KelConnectionWizard::getConnTempFieldName(const KelString& ownerType)
{
    const std::string all = text(ownerType);
    const std::size_t open = all.find('(');
    if (open == std::string::npos)
        return KEL_NIL_ATOM;
    std::size_t close = all.find(')', open);
    if (close == std::string::npos)
        close = all.size();
    const std::string inside = all.substr(open + 1, close - open - 1);
    const std::size_t via = inside.find("::");
    if (via == std::string::npos || via + 2 >= inside.size())
        return KEL_NIL_ATOM;
    return KelAtom(inside.substr(via + 2).c_str());
}

// Stores the current mapping as a template under the selected owner class and the template name,
// and returns the stored table, or null if it was refused. An owner entry such as "A (Left::b)"
// supplies three things: the class A, the side the template starts from, and the member b.
KelTable* KelConnectionWizard::addAsTemplate()
{
    const long selected = fTemplateOwnerTypes.fSelectedAt.getValue(nullptr);
    const std::string owner = selected >= 0 ? text(stringAt(fTemplateOwnerTypes, selected)) : std::string();
    const std::string templateName = text(fTemplateName);
    // Stored under no owner or no name, a template could never be found
    // again: the user is told and nothing is written.
    if (owner.empty() || templateName.empty() || !fMapperEl) {
        KelString title;
        title.loadKpjString(10985);
        KelString message;
        message.loadKpjString(owner.empty() ? 10986 : 10987);
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
        return nullptr;
    }
    const bool leftBased = owner.find("(Left") != std::string::npos;
    const KelAtom member = getConnTempFieldName(KelString(owner.c_str()));
    // Everything before the first blank; an entry without a blank is taken whole.
    const KelAtom className(owner.substr(0, owner.find(' ')).c_str());

    // The template is made from a second mapper built out of this mapper's properties, so
    // rerooting it on the owner class does not alter the mapping in the open wizard. The
    // intermediate table is freed at the end of the method.
    std::unique_ptr<KelTable> stored(&fMapperEl->getProperties(false));
    KelMapperEl copy(*stored, fConnection, false);
    copy.setTypeElRootClass(className, leftBased, member);
    KelTable* made = &copy.getProperties(false);
    made->set(KelAtom("Left Based"), KelData(leftBased));
    // Both tables are filled by the same call. The second is kept only if something was put into
    // it and is deleted otherwise.
    auto* members = new KelTable();
    auto* associated = new KelTable();
    copy.getMemberProperties(*members, leftBased, *associated);
    made->set(KelAtom("Member Properties"), KelData(members));
    if (associated->getLength() > 0)
        made->set(KelAtom("Associated Members"), KelData(associated));
    else
        delete associated;

    const KelAtom key(templateName.c_str());
    KelProject* project = KelProjectData::getProject();
    // A class that belongs to the project and has a template table of its own keeps the template
    // there. In other cases it goes to the builder's templates under the class name.
    // buildNewConnectionList looks in the same two places.
    if (KelClassEl* cls = project ? project->getProjectClassElement(className) : nullptr) {
        if (KelTable* templates = cls->getConnectionTemplateTable()) {
            templates->set(key, KelData(made));
            return made;
        }
    }
    KelProjectData::addConnectionTemplate(className, key, made);
    return made;
}

// Fills the list of connections that can be added for an element: first the stored templates that
// suit a field's type and its superclasses, then the mappers that accept the element, sorted
// together by name. A null element leaves the list empty.
void KelConnectionWizard::buildNewConnectionList(KelRef<KelProjectElement>& element)
{
    fNewConnectionList.removeAll();
    if (!element)
        return;
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    // Stands in for the current path when there is no selection manager, and must outlive the
    // reference bound to it on the next line.
    KelObjectPath noPath;
    KelObjectPath& path = manager ? manager->getCurrentPath() : noPath;
    KelProject* project = KelProjectData::getProject();
    KelClassEl* owner = nullptr;
    // The first class in the selection manager's list is the owner. Otherwise it is the parent of
    // the element, if that is a field or a function. Without an owner no entries are made, neither
    // here nor in getCandidateList.
    KelTypedSeq* classes = manager ? manager->getClassList() : nullptr;
    if (classes && classes->getLength() > 0 && project)
        owner = dynamic_cast<KelClassEl*>(project->getClassElement(static_cast<KelAtom>(classes->get(0))));
    else if (auto* member = dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(element));
             member && (dynamic_cast<KelFieldEl*>(member) || dynamic_cast<KelFunctionEl*>(member)))
        owner = member->parent();
    auto* field = dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(element));
    if (owner && field) {
        KelAtom typeName = field->fieldTypeName();
        // Templates for arrays are looked up under an array class and not the element type:
        // KelBaseArray for primitive elements, KelObjectDataArray for others.
        if (field->fieldIsArray())
            typeName = KelAtom(kelIsPrimitiveType(field->arrayElementTypeName()) ? "KelBaseArray"
                                                                                 : "KelObjectDataArray");
        // Each type once, so that a cycle of superclasses ends.
        std::vector<KelAtom> seen;
        // Climbs from the field's type through its superclasses, so a template stored for a base
        // class is offered as well. It stops at KelObject and KelProbeObject without looking up
        // templates for them.
        while (typeName != KEL_NIL_ATOM && typeName != KelAtom("KelProbeObject") && typeName != KelAtom("KelObject") &&
               std::find(seen.begin(), seen.end(), typeName) == seen.end()) {
            seen.push_back(typeName);
            KelClassEl* cls = project ? project->getProjectClassElement(typeName) : nullptr;
            KelTable* templates = cls ? cls->getConnectionTemplateTable() : nullptr;
            // A class outside the project is resolved through getClassElement and takes its
            // templates from the builder's list. The class is still needed then, because its
            // superclass is the next step.
            if (!cls) {
                cls = project ? dynamic_cast<KelClassEl*>(project->getClassElement(typeName)) : nullptr;
                templates = KelProjectData::getConnectionTemplateList(typeName);
            }
            for (long i = 0; templates && i < templates->getLength(); ++i) {
                // An entry that is not itself a table is no template and is passed over, which
                // also makes the cast below valid.
                if (templates->getType(i) != kelTableType)
                    continue;
                KelTypedSeq none(kelVoidPtrType, 1, false);
                KelRef<KelAddConnectionEl> entry =
                    new KelAddConnectionEl(owner, field, KelString(templates->getAtomFromIndex(i)),
                                           static_cast<KelTable*>(templates->get(i)), &path, none, KEL_NIL_ATOM);
                fNewConnectionList.add(entry);
            }
            // An unknown class gives nil, which ends the loop.
            typeName = cls ? cls->superClass() : KEL_NIL_ATOM;
        }
    }
    getCandidateList(element, path, owner);
    // Sorted after both sources have been added, so templates and mappers appear mixed in one
    // order.
    fNewConnectionList.sort(
        [](const void* a, const void* b) {
            return sortProjectElementsByName(*static_cast<const KelAddConnectionEl*>(a),
                                             *static_cast<const KelAddConnectionEl*>(b));
        },
        true);
}

// Adds an entry for every mapper prototype that accepts the element as one side and finds at least
// one candidate for the other. These entries carry no template table but the candidates and the
// mapper's class name, whereas template entries carry a table and a nil name.
void KelConnectionWizard::getCandidateList(KelRef<KelProjectElement>& element, KelObjectPath& path,
                                           KelClassEl* ownerClass)
{
    if (KelMapperEl::fMapElementList.length() == 0)
        KelMapperEl::buildMapElementList();
    if (!element || !ownerClass)
        return;
    KelRef<KelTypeElement> side = element->createTypeElement(&path);
    if (!side)
        return;
    // Null when the element is not a member, for example a class; the entry is then made without
    // one.
    auto* member = dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(element));
    for (long i = 0; i < KelMapperEl::fMapElementList.length(); ++i) {
        auto* prototype =
            dynamic_cast<KelMapElement*>(static_cast<KelProbeObject*>(KelMapperEl::fMapElementList.getElementPtr(i)));
        if (!prototype || prototype->getClassName() == KelAtom("KelInvalidMapper") || !prototype->validate(side))
            continue;
        // Made anew for each prototype, so that candidates of one mapper do not end up in the
        // entry of the next.
        KelTypedSeq candidates(kelVoidPtrType, 8, false);
        prototype->getCandidateList(side, candidates);
        if (candidates.getLength() == 0)
            continue;
        KelRef<KelAddConnectionEl> entry = new KelAddConnectionEl(ownerClass, member, prototype->getPrintName(),
                                                                  nullptr, &path, candidates, prototype->getClassName());
        fNewConnectionList.add(entry);
    }
}

void KelConnectionWizard::addNewConnection()
{
    const long selected = fNewConnectionList.fSelectedAt.getValue(nullptr);
    // A null entry is passed over. fAlwaysCreate goes along to the entry, which does the actual
    // adding.
    if (KelAddConnectionEl* entry = fNewConnectionList[selected])
        entry->addConnection(fAlwaysCreate);
}

// An existing mapping opens on the summary. The types tab shows inherited
// members meanwhile.
KelDialogReason KelConnectionWizard::runForConnection(KelObjectConnection& connection, KelRef<KelMapperEl>& mapper,
                                                      bool editing)
{
    // The constructor fills the sides from the mapper and selects its transformer. The trees are
    // given their classes separately below, from the types on the connection.
    KelRef<KelConnectionWizard> wizard = new KelConnectionWizard(&connection, mapper);
    wizard->fLeft.setClassEl(KelClassEl::getClassEl(connection.getLeftType()), true);
    wizard->fRight.setClassEl(KelClassEl::getClassEl(connection.getRightType()), true);
    if (editing) {
        // Starting at 2 and stepping once lands on card 3 by the normal path, so the pretty name,
        // fFinishCard and the template owners are set as if the user had come through the cards.
        wizard->fCard = 2;
        wizard->incrementWizard();
    }
    KelDialogReason reason = kelCancelCallback;
    {
        // The inner scope ends with the dialog, so the previous wizard and types tab are restored
        // before a template is stored.
        OpenWizardDialog open(wizard);
        KelDialogArg dialog(KelAtom("Connection Wizard"));
        reason = wizard->createDialogWait(dialog);
    }
    // A template is written only after OK with the option switched on.
    if (reason == kelOKCallback && static_cast<bool>(wizard->fAddAsTemplate))
        wizard->addAsTemplate();
    return reason;
}

// Shared by the sorts of the edit list, when it is filled and after an edit, so both give the same
// order.
int compareEntries(const void* a, const void* b)
{
    return sortProjectElementsByName(*static_cast<const KelAddConnectionEl*>(a),
                                     *static_cast<const KelAddConnectionEl*>(b));
}

// Runs the template editor: lists the templates of the project's classes and of the builder, opens
// the dialog, and applies the collected edits and deletions after OK. Both collections are emptied
// first, so nothing from an earlier run is applied again.
void KelConnectionWizard::changeConnectionTemplates()
{
    fEditList.removeAll();
    fChangedTemplates.clear();
    fDeletedTemplates.clear();
    KelTypedSeq none(kelVoidPtrType, 1, false);
    // Adds an entry for each template table of one class. A null table is allowed and adds
    // nothing.
    auto listAll = [&](KelClassEl* cls, KelTable* templates) {
        for (long i = 0; templates && i < templates->getLength(); ++i) {
            if (templates->getType(i) != kelTableType)
                continue;
            KelRef<KelAddConnectionEl> entry =
                new KelAddConnectionEl(cls, nullptr, KelString(templates->getAtomFromIndex(i)),
                                       static_cast<KelTable*>(templates->get(i)), nullptr, none, KEL_NIL_ATOM);
            fEditList.add(entry);
        }
        fEditList.sort(&compareEntries, true);
    };
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes())
        for (long i = 0; i < types->length(); ++i)
            if (auto* cls = dynamic_cast<KelClassEl*>((*types)[i]))
                listAll(cls, cls->getConnectionTemplateTable());
    // In the builder's table the key is a class name and the value the table of its templates.
    // Classes the project cannot resolve are left out, since an entry needs its class.
    KelProject* project = KelProjectData::getProject();
    if (KelTable* builder = KelProjectData::getConnectionTemplates())
        for (long i = 0; project && i < builder->getLength(); ++i)
            if (builder->getType(i) == kelTableType)
                if (auto* cls = dynamic_cast<KelClassEl*>(project->getClassElement(builder->getAtomFromIndex(i))))
                    listAll(cls, static_cast<KelTable*>(builder->get(i)));

    // The temporary classes of the templates opened leave the project's
    // types however the dialog ends, those of deleted entries too.
    struct CleanUp {
        KelConnectionWizard& fWizard;
        // Runs after the dialog's state has been restored, because cleanUp is declared before the
        // OpenWizardDialog below and is destroyed after it. By then resolveChanges has finished
        // with the entries.
        ~CleanUp()
        {
            KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
            if (!types)
                return;
            KelProbeCompressor compressor(*types, kelScopeDeep, true);
            for (long i = 0; i < fWizard.fEditList.length(); ++i)
                if (KelAddConnectionEl* entry = fWizard.fEditList[i])
                    entry->cleanUpAddedClass();
            // Deleted entries have left fEditList and would be missed by the loop above. An edited
            // entry is usually still in that list, so cleanUpAddedClass can be called twice on the
            // same entry and has to allow it.
            for (KelRef<KelAddConnectionEl>& entry : fWizard.fDeletedTemplates)
                entry->cleanUpAddedClass();
            for (KelRef<KelAddConnectionEl>& entry : fWizard.fChangedTemplates)
                entry->cleanUpAddedClass();
        }
    } cleanUp { *this };

    OpenWizardDialog open(this);
    KelDialogArg dialog(KelAtom("Edit Templates"));
    if (createDialogWait(dialog) == kelOKCallback) {
        // Edits and deletions were just collected while the dialog was open; here they reach the
        // stored templates.
        resolveChanges();
        fTableObject.setTable(nullptr);
    }
}

void KelConnectionWizard::deleteConnectionTemplate()
{
    // Goes from the end, so that removing an entry does not shift the ones still to be checked.
    for (long i = fEditList.length() - 1; i >= 0; --i) {
        KelObjectDataArray selected;
        fEditList.getSelectedList(selected);
        bool chosen = false;
        // The selected list holds untyped pointers to the KelProbeObject base. The entry is
        // converted to that base before the comparison, since its address as a derived object
        // could differ.
        for (long j = 0; j < selected.length() && !chosen; ++j)
            chosen = selected.getElementPtr(j) == static_cast<void*>(static_cast<KelProbeObject*>(fEditList[i]));
        if (!chosen && fEditList.fSelectedAt.getValue(nullptr) != i)
            continue;
        // The reference is stored before the entry leaves the list, which keeps it alive for
        // resolveChanges and the clean-up.
        fDeletedTemplates.emplace_back(fEditList[i]);
        fEditList.removeAt(i);
    }
    // The selection and the length may have changed, so fCanDelete is worked out again.
    editListSelected();
}

void KelConnectionWizard::editConnectionTemplate()
{
    // Holds a reference while the nested dialog runs. If editing is cancelled or not possible, the
    // entry is not marked as changed.
    KelRef<KelAddConnectionEl> entry = fEditList[fEditList.fSelectedAt.getValue(nullptr)];
    if (!entry || !entry->editTemplate())
        return;
    // An entry edited twice is listed once, so resolveChanges writes it once, with its latest
    // state.
    if (std::find(fChangedTemplates.begin(), fChangedTemplates.end(), entry) == fChangedTemplates.end())
        fChangedTemplates.push_back(entry);
    // The edit may have renamed the template, which can change its place in the list.
    fEditList.sort(&compareEntries, true);
}

void KelConnectionWizard::editListSelected()
{
    fCanDelete = fEditList.fSelectedAt.getValue(nullptr) >= 0 && fEditList.length() > 0;
}

// Deletions come first, and a deleted entry is also dropped from the changed ones. Otherwise a
// template that was edited and then deleted would be written back by updateTemplate.
void KelConnectionWizard::resolveChanges()
{
    for (KelRef<KelAddConnectionEl>& gone : fDeletedTemplates) {
        gone->removeTemplate();
        fChangedTemplates.erase(std::remove(fChangedTemplates.begin(), fChangedTemplates.end(), gone),
                                fChangedTemplates.end());
    }
    for (KelRef<KelAddConnectionEl>& changed : fChangedTemplates)
        changed->updateTemplate();
}

// Lets the user build a template from scratch. The class of the current selection, or KelObject if
// there is none, serves as both sides of a temporary connection, and the wizard runs on it from
// the first card.
void KelConnectionWizard::addNewTemplate()
{
    KelRef<KelClassEl> cls;
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
        if (KelProjectElement* selected = manager->getSelect())
            cls = KelClassEl::getClassEl(selected->ownerClassName());
    if (!cls)
        cls = KelClassEl::getClassEl(KelAtom("KelObject"));
    if (!cls)
        return;
    KelRef<KelObjectConnection> connection = new KelObjectConnection();
    connection->setLeftType(cls->elementName());
    connection->setRightType(cls->elementName());
    connection->setParent(cls);
    KelRef<KelMapperEl> mapper = new KelMapperEl();
    mapper->setOwner(connection);
    KelRef<KelConnectionWizard> wizard = new KelConnectionWizard(connection, mapper);
    // A suggested name the user can change: for class A it is "A Template".
    wizard->fTemplateName = KelString((text(cls->elementName()) + " Template").c_str());
    wizard->fAddAsTemplate = true;
    wizard->fLeft.setClassEl(cls, true);
    wizard->fRight.setClassEl(cls, true);
    // Together these allow the class of a side to be changed on the first two cards, and
    // decrementWizard to allow it again on the way back.
    wizard->fTemplateOnly = true;
    wizard->fAllowClassChange = true;
    wizard->fFinishCard = 0;

    KelDialogReason reason = kelCancelCallback;
    {
        OpenWizardDialog open(wizard);
        KelDialogArg dialog(KelAtom("Connection Wizard"));
        reason = wizard->createDialogWait(dialog);
    }
    if (reason != kelOKCallback)
        return;
    // Null when the owner or name was missing; no entry is added then, as there is no stored table
    // for it to refer to.
    KelTable* stored = wizard->addAsTemplate();
    if (!stored)
        return;
    KelTypedSeq none(kelVoidPtrType, 1, false);
    KelRef<KelAddConnectionEl> entry =
        new KelAddConnectionEl(cls, nullptr, wizard->fTemplateName, stored, nullptr, none, KEL_NIL_ATOM);
    fEditList.add(entry);
}

// Lets the user pick another class for the side on the current card: the left on card 0, the right
// on any other.
void KelConnectionWizard::changeClass()
{
    KelTypeElementManager& side = fCard != 0 ? fRight : fLeft;
    KelAtom name = side.getShownClassName();
    // A shown name that is missing or contains a blank is not used as the starting type; the
    // dialog then opens on KelObject.
    if (name == KEL_NIL_ATOM || text(name).find(' ') != std::string::npos)
        name = KelAtom("KelObject");
    KelRef<KelTypePropertyObject> type = new KelTypePropertyObject(name, false, nullptr, nullptr, false);
    KelDialogArg dialog(KelAtom("Property List View"));
    if (type->createDialogWait(dialog) != kelOKCallback)
        return;
    KelRef<KelClassEl> cls = KelClassEl::getClassEl(type->getTypeName());
    if (!cls)
        return;
    side.setClassEl(cls, true);
    // The elements already picked belong to the previous class, so they are dropped. With the side
    // empty, the way forward is closed below until an element is added.
    side.fTypeElementList.removeAll();
    // The connection keeps the class of each side as well and has to follow the change.
    if (fConnection) {
        if (fCard != 0)
            fConnection->setRightType(cls->elementName());
        else
            fConnection->setLeftType(cls->elementName());
    }
    fCanIncrementWizard = false;
}

// Brings a wizard, new or used before, to the summary card for editing a template. Setting card 2
// and stepping once runs the same preparation as in runForConnection.
void KelConnectionWizard::setUpTemplateEdit()
{
    fAddAsTemplate = true;
    fTemplateOnly = true;
    fCard = 2;
    incrementWizard();
    // The property sheet is loaded explicitly because editTemplate clears the table after OK, and
    // a wizard opened again would otherwise have none. It is done unarmed, so the transformer
    // stays as it is.
    KelNum<long> index(selectedMapper());
    const bool was = fMapperSelectArmed;
    fMapperSelectArmed = false;
    mapperSelected(index);
    fMapperSelectArmed = was;
}

// ==== the wizard of a connection list's template entry

KelConnectionWizard* KelAddConnectionEl::wizard() const
{
    // Null until editTemplate has made a wizard, and again after a cancelled edit.
    return dynamic_cast<KelConnectionWizard*>(static_cast<KelObject*>(fWizard));
}

// Opens the wizard on this entry's template and returns whether the user confirmed. The first call
// builds a connection, a mapper from the template table and the wizard; after OK the wizard is
// kept, so another edit continues from there and updateTemplate can read the result. An entry
// without owner class or template table cannot be edited.
bool KelAddConnectionEl::editTemplate()
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    if (!fOwnerClass || !fTemplateTable || !types)
        return false;
    std::unique_ptr<KelProbeCompressor> compressor(new KelProbeCompressor(*types, kelScopeDeep, true));
    const bool listed = fTemplateClass && isListed(*types, fTemplateClass);
    if (!fWizard) {
        // Must come first: the lines below use the connection and the temporary class it sets up.
        buildObjectConnection();
        types->add(fTemplateClass);
        fMapperEl = new KelMapperEl(*fTemplateTable, fEditConnection, false);
        KelRef<KelConnectionWizard> made = new KelConnectionWizard(fEditConnection, fMapperEl);
        // The owner class goes on the left if it is the connection's parent and on the right
        // otherwise; the temporary class takes the other side.
        const bool ownerIsParent = fEditConnection->parent() == fOwnerClass;
        made->fLeft.setClassEl(ownerIsParent ? KelRef<KelClassEl>(fOwnerClass) : fTemplateClass, true);
        made->fRight.setClassEl(ownerIsParent ? fTemplateClass : KelRef<KelClassEl>(fOwnerClass), true);
        made->fTemplateName = KelString(elementName());
        fWizard = static_cast<KelConnectionWizard*>(made);
    } else if (!listed) {
        // The kept wizard still refers to the temporary class, so the class is put back among the
        // project's types if it is no longer there, but not added a second time.
        types->add(fTemplateClass);
    }
    // Ended before the dialog opens, so that it covers just the changes to the project's types.
    compressor.reset();
    KelRef<KelConnectionWizard> wizard = this->wizard();
    wizard->setUpTemplateEdit();
    KelDialogReason reason = kelCancelCallback;
    {
        OpenWizardDialog open(wizard);
        KelDialogArg dialog(KelAtom("Connection Wizard"));
        reason = wizard->createDialogWait(dialog);
    }
    if (reason != kelOKCallback) {
        // Dropping the wizard discards the cancelled edits: the next edit builds a new one from
        // the template table.
        fWizard = nullptr;
        return false;
    }
    wizard->fTableObject.setTable(nullptr);
    // The name typed in the wizard becomes the entry's name, so the list shows it before the
    // template itself is rewritten.
    elementName(KelAtom(text(wizard->fTemplateName).c_str()));
    computeName();
    return true;
}

void KelAddConnectionEl::updateTemplate()
{
    KelConnectionWizard* editing = wizard();
    // No wizard means there is no confirmed edit to write, and the stored template stays.
    if (!editing)
        return;
    // The old record is removed before the new one is written. addAsTemplate takes the owner class
    // and name from the wizard, so the new record may end up under a different class or name.
    removeTemplate();
    editing->addAsTemplate();
}

namespace {

// Set during static initialization, which lets the connection class start the wizard through a
// function pointer without depending on the window layer.
[[maybe_unused]] const bool gRunsTheConnectWizard =
    (KelObjectConnection::fConnectWizardFunc = &KelConnectionWizard::runForConnection, true);

} // namespace

// ==== class glue: the fields and functions the wizard's views bind to and
// its connection group calls, in the order of the fork's class tables

KEL_FNOFT_H(KelTypeElementManagerView)
KEL_FNOFT_V(KelTypeElementManagerView, void, (KelObject*, KelObject*, long), 0)
KEL_FNOFT_V(KelTypeElementManagerView, KelObjectDataArray*, (), 1)
KEL_FNOFT_V(KelTypeElementManagerView, void, (KelObject*, KelObject*, long), 2)
KEL_FNOFT_T(KelTypeElementManagerView)
KEL_FNOFT_E(KelTypeElementManagerView, setCurrentSelect, kelAdapter)
KEL_FNOFT_E(KelTypeElementManagerView, getView, kelAdapter)
KEL_FNOFT_E(KelTypeElementManagerView, setCurrentSuperSelect, kelAdapter)
KEL_FNOFT_ET(KelTypeElementManagerView)
KEL_FNOPT_H(KelTypeElementManagerView, KelProjectElement, 3)
KEL_FNOPT_E(KelTypeElementManagerView, 0)
KEL_FNOPT_E(KelTypeElementManagerView, 1)
KEL_FNOPT_E(KelTypeElementManagerView, 2)
KEL_FNOPT_T(KelTypeElementManagerView)
KEL_FIOFT_H(KelTypeElementManagerView)
KEL_FIOFT_V(KelTypeElementManagerView, KelArray<KelProjViewEl>, 0)
KEL_FIOFT_T(KelTypeElementManagerView)
KEL_FIOFT_E(KelTypeElementManagerView, fChildren)
KEL_FIOFT_ET(KelTypeElementManagerView)
KEL_FIOPT_H(KelTypeElementManagerView, KelProjectElement, 1)
KEL_FIOPT_E(KelTypeElementManagerView, 0, 0)
KEL_FIOPT_T(KelTypeElementManagerView)
KEL_CTC(KelTypeElementManagerView, 0, KEL_BUILDER)
KEL_CREATE(KelTypeElementManagerView)
KEL_GET_MO(KelTypeElementManagerView)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeElementManagerView)

KEL_FNOFT_H(KelTypeElementManager)
KEL_FNOFT_V(KelTypeElementManager, void, (), 0)
KEL_FNOFT_V(KelTypeElementManager, void, (), 1)
KEL_FNOFT_T(KelTypeElementManager)
KEL_FNOFT_E(KelTypeElementManager, addToConnection, kelAdapter)
KEL_FNOFT_E(KelTypeElementManager, removeFromConnection, kelAdapter)
KEL_FNOFT_ET(KelTypeElementManager)
KEL_FNOPT_H(KelTypeElementManager, KelObject, 2)
KEL_FNOPT_E(KelTypeElementManager, 0)
KEL_FNOPT_E(KelTypeElementManager, 1)
KEL_FNOPT_T(KelTypeElementManager)
KEL_FIOFT_H(KelTypeElementManager)
KEL_FIOFT_V(KelTypeElementManager, KelArray<KelTypeElement>, 0)
KEL_FIOFT_V(KelTypeElementManager, KelTypeElementManagerView, 1)
KEL_FIOFT_V(KelTypeElementManager, KelNum<bool>, 2)
KEL_FIOFT_V(KelTypeElementManager, KelNum<bool>, 3)
KEL_FIOFT_V(KelTypeElementManager, KelString, 4)
KEL_FIOFT_V(KelTypeElementManager, KelRef<KelProjectElement>, 5)
KEL_FIOFT_T(KelTypeElementManager)
KEL_FIOFT_E(KelTypeElementManager, fTypeElementList)
KEL_FIOFT_E(KelTypeElementManager, fListView)
KEL_FIOFT_E(KelTypeElementManager, fCanAddElement)
KEL_FIOFT_E(KelTypeElementManager, fCanRemoveElement)
KEL_FIOFT_E(KelTypeElementManager, fCurrentSelectedElement)
KEL_FIOFT_E(KelTypeElementManager, fCurrentElement)
KEL_FIOFT_ET(KelTypeElementManager)
KEL_FIOPT_H(KelTypeElementManager, KelObject, 6)
KEL_FIOPT_E(KelTypeElementManager, 0, 0)
KEL_FIOPT_E(KelTypeElementManager, 1, 0)
KEL_FIOPT_E(KelTypeElementManager, 2, 0)
KEL_FIOPT_E(KelTypeElementManager, 3, 0)
KEL_FIOPT_E(KelTypeElementManager, 4, 0)
KEL_FIOPT_E(KelTypeElementManager, 5, 0)
KEL_FIOPT_T(KelTypeElementManager)
KEL_CTC(KelTypeElementManager, 0, KEL_BUILDER)
KEL_CREATE(KelTypeElementManager)
KEL_GET_MO(KelTypeElementManager)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeElementManager)

KEL_GLUE_WITHOUT_MEMBERS(KelTypeElementTableObject, KelTableObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeElementTableObject)

KEL_FNOFT_H(KelConnectionWizard)
KEL_FNOFT_V(KelConnectionWizard, void, (), 0)
KEL_FNOFT_V(KelConnectionWizard, void, (), 1)
KEL_FNOFT_V(KelConnectionWizard, void, (), 2)
KEL_FNOFT_V(KelConnectionWizard, void, (), 3)
KEL_FNOFT_V(KelConnectionWizard, void, (), 4)
KEL_FNOFT_V(KelConnectionWizard, void, (), 5)
KEL_FNOFT_V(KelConnectionWizard, void, (), 6)
KEL_FNOFT_V(KelConnectionWizard, void, (), 7)
KEL_FNOFT_V(KelConnectionWizard, void, (), 8)
KEL_FNOFT_T(KelConnectionWizard)
KEL_FNOFT_E(KelConnectionWizard, incrementWizard, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, decrementWizard, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, addAsTemplateChanged, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, changeConnectionTemplates, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, deleteConnectionTemplate, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, editConnectionTemplate, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, addNewTemplate, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, changeClass, kelAdapter)
KEL_FNOFT_E(KelConnectionWizard, editListSelected, kelAdapter)
KEL_FNOFT_ET(KelConnectionWizard)
KEL_FNOPT_H(KelConnectionWizard, KelObject, 9)
KEL_FNOPT_E(KelConnectionWizard, 0)
KEL_FNOPT_E(KelConnectionWizard, 1)
KEL_FNOPT_E(KelConnectionWizard, 2)
KEL_FNOPT_E(KelConnectionWizard, 3)
KEL_FNOPT_E(KelConnectionWizard, 4)
KEL_FNOPT_E(KelConnectionWizard, 5)
KEL_FNOPT_E(KelConnectionWizard, 6)
KEL_FNOPT_E(KelConnectionWizard, 7)
KEL_FNOPT_E(KelConnectionWizard, 8)
KEL_FNOPT_T(KelConnectionWizard)
KEL_FIOFT_H(KelConnectionWizard)
KEL_FIOFT_V(KelConnectionWizard, KelNum<int>, 0)
KEL_FIOFT_V(KelConnectionWizard, KelTypeElementTableObject, 1)
KEL_FIOFT_V(KelConnectionWizard, KelPrimitiveArray<KelString>, 2)
KEL_FIOFT_V(KelConnectionWizard, KelNum<int>, 3)
KEL_FIOFT_V(KelConnectionWizard, KelRef<KelMapperEl>, 4)
KEL_FIOFT_V(KelConnectionWizard, KelTypeElementManager, 5)
KEL_FIOFT_V(KelConnectionWizard, KelTypeElementManager, 6)
KEL_FIOFT_V(KelConnectionWizard, KelNum<bool>, 7)
KEL_FIOFT_V(KelConnectionWizard, KelArray<KelAddConnectionEl>, 8)
KEL_FIOFT_V(KelConnectionWizard, KelNum<bool>, 9)
KEL_FIOFT_V(KelConnectionWizard, KelNum<bool>, 10)
KEL_FIOFT_V(KelConnectionWizard, KelPrimitiveArray<KelString>, 11)
KEL_FIOFT_V(KelConnectionWizard, KelString, 12)
KEL_FIOFT_V(KelConnectionWizard, KelArray<KelAddConnectionEl>, 13)
KEL_FIOFT_V(KelConnectionWizard, KelNum<bool>, 14)
KEL_FIOFT_V(KelConnectionWizard, KelNum<bool>, 15)
KEL_FIOFT_V(KelConnectionWizard, KelNum<bool>, 16)
KEL_FIOFT_T(KelConnectionWizard)
KEL_FIOFT_E(KelConnectionWizard, fCard)
KEL_FIOFT_E(KelConnectionWizard, fTableObject)
KEL_FIOFT_E(KelConnectionWizard, fMapperList)
KEL_FIOFT_E(KelConnectionWizard, fFinishCard)
KEL_FIOFT_E(KelConnectionWizard, fMapperEl)
KEL_FIOFT_E(KelConnectionWizard, fLeft)
KEL_FIOFT_E(KelConnectionWizard, fRight)
KEL_FIOFT_E(KelConnectionWizard, fCanIncrementWizard)
KEL_FIOFT_E(KelConnectionWizard, fNewConnectionList)
KEL_FIOFT_E(KelConnectionWizard, fAlwaysCreate)
KEL_FIOFT_E(KelConnectionWizard, fAddAsTemplate)
KEL_FIOFT_E(KelConnectionWizard, fTemplateOwnerTypes)
KEL_FIOFT_E(KelConnectionWizard, fTemplateName)
KEL_FIOFT_E(KelConnectionWizard, fEditList)
KEL_FIOFT_E(KelConnectionWizard, fCanDelete)
KEL_FIOFT_E(KelConnectionWizard, fTemplateOnly)
KEL_FIOFT_E(KelConnectionWizard, fAllowClassChange)
KEL_FIOFT_ET(KelConnectionWizard)
KEL_FIOPT_H(KelConnectionWizard, KelObject, 17)
KEL_FIOPT_E(KelConnectionWizard, 0, 0)
KEL_FIOPT_E(KelConnectionWizard, 1, 0)
KEL_FIOPT_E(KelConnectionWizard, 2, 0)
KEL_FIOPT_E(KelConnectionWizard, 3, 0)
KEL_FIOPT_E(KelConnectionWizard, 4, 0)
KEL_FIOPT_E(KelConnectionWizard, 5, 0)
KEL_FIOPT_E(KelConnectionWizard, 6, 0)
KEL_FIOPT_E(KelConnectionWizard, 7, 0)
KEL_FIOPT_E(KelConnectionWizard, 8, 0)
KEL_FIOPT_E(KelConnectionWizard, 9, 0)
KEL_FIOPT_E(KelConnectionWizard, 10, 0)
KEL_FIOPT_E(KelConnectionWizard, 11, 0)
KEL_FIOPT_E(KelConnectionWizard, 12, 0)
KEL_FIOPT_E(KelConnectionWizard, 13, 0)
KEL_FIOPT_E(KelConnectionWizard, 14, 0)
KEL_FIOPT_E(KelConnectionWizard, 15, 0)
KEL_FIOPT_E(KelConnectionWizard, 16, 0)
KEL_FIOPT_T(KelConnectionWizard)
KEL_CTC(KelConnectionWizard, 0, KEL_BUILDER)
KEL_CREATE(KelConnectionWizard)
KEL_GET_MO(KelConnectionWizard)
KEL_BUILDER_FORCE_INSTANTIATE(KelConnectionWizard)
