// The gallery's template items: their stored and sheet forms, the wizard a
// template is inserted with, the drop rule, and their class glue.
#include "design/tabItem.hpp"

#include "classes/classel.hpp"
#include "connections/dialogel.hpp"
#include "glue/bldatoms.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <view.hpp>
#include <viewobj.hpp>

namespace {

const KelAtom kCaption("Caption");
// Read for the caption when a table has no Caption entry; getProperties does not write it.
const KelAtom kName("Name");
const KelAtom kAuthor("Author");
const KelAtom kPicture("Picture");
const KelAtom kClassName("Class Name");
const KelAtom kMemo("Memo");
const KelAtom kTemplateFile("Template File");
const KelAtom kType("Type");
const KelAtom kWizard("Wizard");
const KelAtom kTemplateWizard("KelTemplateWizard");
// The class name an item gets when its table names none.
const KelAtom kTemplatePictures("KEL Template Class Pictures");
const KelAtom kNoWizard("Wizard does not exist. (Invalid template type)");

// The value of fPicture when the table holds no picture.
constexpr unsigned long kNoPicture = 0xFFFFFFFFUL;
// The gallery kind that goes with Java dialogs in the drop rule; other dialogs count as 0.
constexpr int kJavaControls = 3;

// The wizard of each template type, the member templates sharing one.
constexpr struct {
    int type;
    const char* wizard;
} kDefaultWizards[] = {
    { KelTabItem::kelProjectTemplate, "KelProjectWizard" },
    { KelTabItem::kelClassTemplate, "KelClassWizard" },
    { KelTabItem::kelFieldTemplate, "KelMemberWizard" },
    { KelTabItem::kelFunctionTemplate, "KelMemberWizard" },
};

// A text the table holds; empty when it holds none, rather than the text
// of a number, so that a missing caption or file reads as no caption or file.
KelString textAt(KelTable& table, const KelAtom& key)
{
    KelData value;
    if (!table.get(key, value))
        return KelString();
    return KelString(value);
}

// A stored atom, or the selected entry of a sheet's choice list.
KelAtom atomAt(KelTable& table, const KelAtom& key, const KelAtom& otherwise)
{
    KelData value;
    if (!table.get(key, value))
        return otherwise;
    // The sheet hands back the choice list that wizardChoice built. A selection outside it, such
    // as -1 or 3 in a list of three, gives the fallback, just like a missing key.
    if (value.getType() == kelSeqType) {
        auto* choice = static_cast<KelTypedSeq*>(value);
        if (!choice || choice->selected() < 0 || choice->selected() >= choice->getLength())
            return otherwise;
        KelAtom chosen;
        choice->get(choice->selected()).getAtom(chosen);
        return chosen;
    }
    KelAtom name;
    value.getAtom(name);
    return name;
}

} // namespace

// Until this is set the gallery counts as kind 0, so templates can be dropped on other dialogs but
// not on Java ones.
KelHookSlot<int (*)()> KelTabItem::fGalleryControlKindFunc { []() { return 0; } };
// Constant initialization matters here: the picture editor's file fills this slot during its own
// static initialization, and a later start-up of this slot would wipe that out. By default the
// sheet has no picture editor.
constinit KelHookSlot<KelObject* (*)(KelTabItem&)> KelTabItem::fPictureEditorFunc {
    [](KelTabItem&) -> KelObject* { return nullptr; }
};

KelTabItem::KelTabItem()
{
    // Matches no entry of the wizard table, so a new item has no default wizard until its type is
    // set.
    fType = -1;
    fWizardName = KelAtom();
}

KelTabItem::KelTabItem(const KelTabItem& other) : KelProjectElement(other)
{
    copyShared(other);
}

KelTabItem::~KelTabItem()
{
    disconnect(true, true);
}

KelTabItem& KelTabItem::operator=(const KelTabItem& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelProjectElement::operator=(other);
    copyShared(other);
    // copyShared leaves the template table out. It is cleared rather than kept, because the item
    // now has the other one's template file.
    fTemplateTable = nullptr;
    return *this;
}

// Used by the copy constructor and the assignment, so a field added here is covered in both. The
// fields of the base class are copied by its own constructor or operator, which runs first.
void KelTabItem::copyShared(const KelTabItem& other)
{
    fPicture = static_cast<unsigned long>(other.fPicture);
    fMemo = other.fMemo;
    fTemplateFile = other.fTemplateFile;
    fAuthor = other.fAuthor;
    fWizardName = other.fWizardName;
    fClassName = other.fClassName;
    fViewName = other.fViewName;
    fMemberBound = other.fMemberBound;
    fEditorPicture = other.fEditorPicture;
}

// An unlisted type, such as -1, gives the nil atom, which the callers test for.
KelAtom KelTabItem::defaultWizard(int type)
{
    for (const auto& entry : kDefaultWizards)
        if (entry.type == type)
            return KelAtom(entry.wizard);
    return KelAtom();
}

// ==== stored forms

KelTable& KelTabItem::getProperties(bool forBuilder)
{
    // The table is made with new and returned by reference, so the caller has to free it. The
    // sheet form holds editors and a choice list, the stored form plain values; setProperties
    // reads the memo and the wizard in either form.
    auto* table = new KelTable(4);
    table->set(kCaption, KelData(fName));
    table->set(kAuthor, KelData(fAuthor));
    if (forBuilder) {
        // wizardChoice can change fWizardName, so asking for the sheet form may alter the item.
        table->set(kWizard, KelData(wizardChoice()));
        // The sheet edits the memo in the memo editor, which lies above the
        // design tools and is made by name.
        KelProbeObject* made = KelProbeObject::createFromName(KelAtom("KelMemoEditor"), nullptr);
        auto* editor = dynamic_cast<KelObject*>(made);
        // Without a usable memo editor the sheet gets neither a memo nor a picture entry.
        if (!editor) {
            delete made;
            return *table;
        }
        table->set(kMemo, KelData(static_cast<const KelProbeObject*>(editor)));
        // The editor's class is not known here, so its text is set by field name; setProperties
        // reads it back the same way.
        editor->setFieldByName(KelAtom("fMemo"), KelData(fMemo));
        if (KelObject* pictures = fPictureEditorFunc(*this))
            table->set(kPicture, KelData(static_cast<const KelProbeObject*>(pictures)));
        return *table;
    }
    table->set(kPicture, KelData(static_cast<unsigned long>(fPicture)));
    table->set(kClassName, KelData(KelAtom(fClassName)));
    table->set(kMemo, KelData(fMemo));
    // The whole path is stored, since setProperties derives both the template file and the view
    // name from it.
    table->set(kTemplateFile, KelData(KelString(fTemplateFile.getFilePath(0).getWholePath())));
    table->set(kType, KelData(static_cast<int>(fType)));
    table->set(kWizard, KelData(KelAtom(fWizardName)));
    return *table;
}

KelTypedSeq* KelTabItem::wizardChoice()
{
    auto* choice = new KelTypedSeq(kelAtomType, 4, true);
    const KelAtom wizard = defaultWizard(fType);
    if (wizard == KEL_NIL_ATOM) {
        // The message takes the place of a wizard as the single entry, so the list is not empty
        // and get(0) below is valid.
        choice->pushValue(KelData(kNoWizard));
    } else {
        // The default goes in first, so that index 0 is the right fallback; the classes derived
        // from it follow.
        choice->pushValue(KelData(wizard));
        std::unique_ptr<KelMetaObjectIterator> classes(KelCoreData::getgetAllMetaObjectIterator()());
        for (KelMetaObject* meta; classes && (meta = classes->getCurrentMetaObject()) != nullptr; classes->next())
            if (meta->inheritsFrom(wizard))
                choice->pushValue(KelData(meta->className()));
    }
    long chosen = choice->findValue(KelData(KelAtom(fWizardName)), nullptr);
    // A name that is not in the list is replaced by the first entry, so that the item and the
    // sheet agree. A class template with an unknown wizard shows KelClassWizard and takes that
    // name.
    if (chosen < 0) {
        chosen = 0;
        KelAtom first;
        choice->get(0).getAtom(first);
        fWizardName = first;
    }
    choice->select(chosen);
    return choice;
}

void KelTabItem::setProperties(KelTable& table)
{
    const KelString path = textAt(table, kTemplateFile);
    KelData picture;
    fPicture = table.get(kPicture, picture) ? static_cast<unsigned long>(picture) : kNoPicture;
    fName = textAt(table, table.entryExists(kCaption) ? kCaption : kName);
    KelData memo;
    // The sheet's memo is its editor, whose text it edits.
    if (table.get(kMemo, memo) && (memo.getType() == kelObjectType || memo.getType() == kelProbeObjectType)) {
        // An object that is not a KelObject has no field to read and gives an empty memo.
        auto* editor = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(memo));
        fMemo = editor ? KelString(editor->getFieldByName(KelAtom("fMemo"))) : KelString();
    } else {
        fMemo = textAt(table, kMemo);
    }
    fTemplateFile.setFilePath(KelFilePath(path), 0);
    fAuthor = textAt(table, kAuthor);
    KelData type;
    fType = table.get(kType, type) ? static_cast<int>(type) : -1;
    // Together with the view name below, this is the key under which the picture editor looks up
    // the item's picture in the project.
    fClassName = atomAt(table, kClassName, kTemplatePictures);
    // Taken from the template file, which therefore has to be set first.
    fViewName = KelAtom(fTemplateFile.getFilePath(0).getBaseName());
    // Stays in force for types without a default wizard. For the others fType, set above, picks
    // the default, and the table's choice is checked against it.
    fWizardName = kTemplateWizard;
    const KelAtom wizard = defaultWizard(fType);
    if (wizard != KEL_NIL_ATOM)
        fWizardName = findWizardName(table, wizard);
    fToolTipText = fName;
}

// The table's wizard counts only if the project knows it as a class, that class has a meta object,
// and it derives from the default. A field template that names an unrelated class gets
// KelMemberWizard.
KelAtom KelTabItem::findWizardName(KelTable& table, const KelAtom& defaultWizard)
{
    const KelAtom name = atomAt(table, kWizard, defaultWizard);
    auto* cls = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(name));
    KelMetaObject* meta = cls ? cls->getMetaObject() : nullptr;
    return meta && meta->inheritsFrom(defaultWizard) ? name : defaultWizard;
}

// ==== dropping

bool KelTabItem::canViewDropTemplate()
{
    // With no current view the dialog check is skipped and the item's type alone decides.
    if (KelView* current = KelView::currentView()) {
        KelShell* shell = current->getShell(false);
        // A view object answers the class it shows as its class name, so it
        // is known by what it is.
        auto* viewObject = shell ? dynamic_cast<KelViewObj*>(static_cast<KelObject*>(shell->getClassEdited())) : nullptr;
        if (!viewObject)
            return false;
        auto* cls = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(viewObject->getEditedClassName()));
        KelConnectionEl* connection = cls ? cls->getConnection(shell) : nullptr;
        // A missing connection counts as 0, like a dialog that is not Java. With a Java dialog and
        // the gallery at 0, the test compares 3 with 0 and refuses the drop.
        const int dialogKind = dynamic_cast<KelJavaDialogEl*>(connection) ? kJavaControls : 0;
        if (dialogKind != fGalleryControlKindFunc())
            return false;
    }
    // Project and class templates are not dropped on a view; other types pass, even the unset -1.
    return fType != kelProjectTemplate && fType != kelClassTemplate;
}

// ==== class glue

KEL_FNOFT_H(KelTabItem)
KEL_FNOFT_V(KelTabItem, bool, (), 0)
KEL_FNOFT_T(KelTabItem)
KEL_FNOFT_E(KelTabItem, canViewDropTemplate, kelAdapter)
KEL_FNOFT_ET(KelTabItem)
KEL_FNOPT_H(KelTabItem, KelProjectElement, 1)
KEL_FNOPT_E(KelTabItem, 0)
KEL_FNOPT_T(KelTabItem)
KEL_FIOFT_H(KelTabItem)
KEL_FIOFT_V(KelTabItem, KelNum<unsigned long>, 0)
KEL_FIOFT_V(KelTabItem, KelString, 1)
KEL_FIOFT_V(KelTabItem, KelString, 2)
KEL_FIOFT_V(KelTabItem, KelFileInfo, 3)
KEL_FIOFT_V(KelTabItem, KelString, 4)
KEL_FIOFT_V(KelTabItem, KelNum<int>, 5)
KEL_FIOFT_V(KelTabItem, KelAtomString, 6)
KEL_FIOFT_V(KelTabItem, KelAtomString, 7)
KEL_FIOFT_V(KelTabItem, KelAtomString, 8)
KEL_FIOFT_T(KelTabItem)
KEL_FIOFT_E(KelTabItem, fPicture)
KEL_FIOFT_E(KelTabItem, fName)
KEL_FIOFT_E(KelTabItem, fMemo)
KEL_FIOFT_E(KelTabItem, fTemplateFile)
KEL_FIOFT_E(KelTabItem, fAuthor)
KEL_FIOFT_E(KelTabItem, fType)
KEL_FIOFT_E(KelTabItem, fWizardName)
KEL_FIOFT_E(KelTabItem, fClassName)
KEL_FIOFT_E(KelTabItem, fViewName)
KEL_FIOFT_ET(KelTabItem)
KEL_FIOPT_H(KelTabItem, KelProjectElement, 9)
KEL_FIOPT_E(KelTabItem, 0, 0)
KEL_FIOPT_E(KelTabItem, 1, 0)
KEL_FIOPT_E(KelTabItem, 2, 0)
KEL_FIOPT_E(KelTabItem, 3, 0)
KEL_FIOPT_E(KelTabItem, 4, 0)
KEL_FIOPT_E(KelTabItem, 5, 0)
KEL_FIOPT_E(KelTabItem, 6, 0)
KEL_FIOPT_E(KelTabItem, 7, 0)
KEL_FIOPT_E(KelTabItem, 8, 0)
KEL_FIOPT_T(KelTabItem)

KEL_CTC(KelTabItem, 0, KEL_BUILDER)
KEL_CREATE(KelTabItem)
KEL_GET_MO(KelTabItem)
KEL_BUILDER_FORCE_INSTANTIATE(KelTabItem)
