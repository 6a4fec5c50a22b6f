// Converting a dialog between the MFC and Java kinds.
#include "connections/convdlg.hpp"

#include "glue/builderregister.hpp"

#include <fielddesc.hpp>
#include <kelapp.hpp>
#include <kelenum.hpp>
#include <paradesc.hpp>
#include <kelmessages.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A null table or an absent key gives the nil atom, so callers can chain lookups and test only the
// final result.
KelAtom atomAt(const KelTable* table, const char* key)
{
    KelAtom value;
    if (table && table->entryExists(KelAtom(key)))
        table->get(KelAtom(key)).getAtom(value);
    return value;
}

// Yields null unless the entry really is a table, which guards the cast. Callers write through the
// returned pointer and count on reaching the table held in the parent, as convertTable does with
// "Parent Descriptor".
KelTable* tableAt(const KelTable* table, const char* key)
{
    if (!table || table->getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(KelAtom(key)));
}

KelTypedSeq* sequenceAt(const KelTable* table, const char* key)
{
    if (!table || table->getType(KelAtom(key)) != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(table->get(KelAtom(key)));
}

// The fallback covers an absent table or key only; a stored value is returned even when it is zero
// or negative. Callers pick a fallback that stands for "not set", such as -1 for "Environment
// Object Id".
long longAt(const KelTable* table, const char* key, long fallback)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return fallback;
    return static_cast<long>(table->get(KelAtom(key)));
}

// Builds a value of the enumeration type KelOrientation. "Layout Style" of progress bars and
// sliders is written this way, whereas "JAVA Layout Style" of containers is a plain short.
KelData orientation(long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelOrientation")), value));
}

bool is(const KelAtom& name, const char* text)
{
    return name == KelAtom(text);
}

// The nil atom becomes the empty string, so it adds nothing when names are joined into a new name
// or key.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

// The name after its kind's prefix, or the whole name without that prefix.
KelAtom withoutPrefix(const KelAtom& name, const char* prefix)
{
    // A name shorter than the prefix compares unequal and comes back whole. "MFC Main" with the
    // prefix "MFC " gives "Main"; "Java Main" with the same prefix stays as it is.
    const std::string whole = text(name);
    const std::size_t length = std::strlen(prefix);
    if (whole.compare(0, length, prefix) == 0)
        return KelAtom(whole.c_str() + length);
    return name;
}

// The pair list is keyed by the MFC control name; each row holds the Java control under
// "Interactor Name", with its "Java Class Name" and an optional "Data Type". Null when the
// resource table has no such list, which getNewInteractorName has to allow for.
KelTable* pairTable()
{
    return tableAt(KEL::getResourceTable(), "View Pair List");
}

// Settings a tree control keeps in different places in the two kinds: directly in the entry for
// MFC, in the first table of "Mapper Children" for Java. processMFCToJava and processJavaToMFC
// both walk this list, so a key added here is carried in both directions.
const char* const kTreeKeys[] = { "Label Member",  "Child List Member", "Type Index Member", "Selected Function",
                                  "Super Selected Function", "Selection ID", "Image List Name" };

// Only gathers pointers and changes nothing; true is returned each time so that the walk goes on
// to the next table.
bool collectTable(KelTable* table, long, void* user)
{
    static_cast<std::vector<KelTable*>*>(user)->push_back(table);
    return true;
}

// The question runs on the converter itself, so the answers yesToAll, noOverwrite and
// noOverwriteAll set their flags on the object that is waiting for the reply.
KelDialogReason showOverwriteQuestion(KelConvertDialog& converter)
{
    KelDialogArg dialog(KelAtom("MFC Overwrite Message"));
    return converter.createDialogWait(dialog);
}

KelDialogReason showDirectionQuestion(KelConvertDialog& converter)
{
    KelDialogArg dialog(KelAtom("MFC Dialog Conversion"));
    return converter.createDialogWait(dialog);
}

} // namespace

// Shared by all converters, because each embedded dialog is converted by a nested converter of its
// own. The list of names already handled and the user's lasting answers must reach across that
// recursion.
KelPrimitiveArray<KelAtom> KelConvertDialog::fAutoGenList;
bool KelConvertDialog::fYesToAll = false;
bool KelConvertDialog::fNoOverwriteAll = false;
bool KelConvertDialog::fCancel = false;
KelHookSlot<KelDialogReason (*)(KelConvertDialog&)> KelConvertDialog::fOverwriteQuestionFunc { &showOverwriteQuestion };
KelHookSlot<KelDialogReason (*)(KelConvertDialog&)> KelConvertDialog::fDirectionQuestionFunc { &showDirectionQuestion };

KelConvertDialog::KelConvertDialog() : fConvertType(kelConvertMFCDialog) { }

// The direction names the kind converted from: kelConvertMFCDialog turns an MFC dialog into a Java
// one. The results sequence may be null and is not deleted here; nested converters append to the
// same one.
KelConvertDialog::KelConvertDialog(const KelAtom& className, const KelAtom& sourceViewName,
                                   KelConvertDialogType direction, const KelAtom& newViewName, KelTypedSeq* results,
                                   bool simulation)
    : fConvertType(direction), fClassName(className), fNewViewName(newViewName), fSourceViewName(sourceViewName),
      fSimulation(simulation), fResults(results)
{
}

// The pending replacements are left out on purpose of ownership: the destructor deletes them, so a
// copy sharing the pointers would delete them twice. The collected decorations stay behind as
// well, as they point into the table the other object is working on.
KelConvertDialog::KelConvertDialog(const KelConvertDialog& other)
    : KelObject(other), fConvertType(other.direction()), fClassName(other.fClassName),
      fNewViewName(other.fNewViewName), fSourceViewName(other.fSourceViewName), fSimulation(other.fSimulation),
      fResults(other.fResults), fSkip(other.fSkip)
{
}

KelConvertDialog& KelConvertDialog::operator=(const KelConvertDialog& other)
{
    if (this != &other) {
        KelObject::operator=(other);
        fConvertType = other.direction();
        fClassName = other.fClassName;
        fNewViewName = other.fNewViewName;
        fSourceViewName = other.fSourceViewName;
        fSimulation = other.fSimulation;
        fResults = other.fResults;
        fSkip = other.fSkip;
    }
    return *this;
}

KelConvertDialog::~KelConvertDialog()
{
    // Frees fillers that were prepared but not applied; convertTable deletes and clears the ones
    // it has used, so after a complete run there is nothing left here.
    for (auto& [table, replacement] : fReplacements)
        delete replacement;
}

// Has to run before a new, independent conversion. A cancel flag left set would make convertTable
// stop before its first control and return null, and names left in the list would count as already
// converted.
void KelConvertDialog::clearGenList()
{
    fYesToAll = false;
    fCancel = false;
    fNoOverwriteAll = false;
    fAutoGenList.removeAll();
}

bool KelConvertDialog::isKnown(const KelAtom& key)
{
    for (long i = 0; i < fAutoGenList.length(); ++i) {
        if (*static_cast<KelAtom*>(fAutoGenList.getElementPtr(i)) == key)
            return true;
    }
    return false;
}

// The flag outlives this dialog and is tested together with the close reason, so the reason
// disconnect produces cannot be taken for a cancel.
void KelConvertDialog::yesToAll()
{
    fYesToAll = true;
    disconnect(true, false);
}

// Applies to one dialog only: getGeneratedViewName clears the flag as soon as it has acted on it,
// so the next existing dialog is asked about again.
void KelConvertDialog::noOverwrite()
{
    fSkip = true;
    disconnect(true, false);
}

// Static, unlike the single refusal: from now on existing project dialogs are kept without asking,
// in nested converters too, until clearGenList.
void KelConvertDialog::noOverwriteAll()
{
    fNoOverwriteAll = true;
    disconnect(true, false);
}

// True tells the caller not to convert: the name was handled before, the class is unknown, the
// user refused or cancelled, or a class outside the project already has the dialog. False with a
// name means convert under that name; false with nil means there is no counterpart to refer to.
bool KelConvertDialog::getGeneratedViewName(KelMetaObject* mo, KelAtom& newName, const KelAtom& sourceName,
                                            KelDialogType targetKind)
{
    const std::string className = mo ? text(mo->className()) : std::string();
    // A simulation makes names from the source name and the class and neither looks for existing
    // dialogs nor asks. The source name keeps its prefix here: "Java Main" of class Order, bound
    // for MFC, gives "MFC TarnwickSimGenJava MainOrder".
    if (fSimulation) {
        newName = KelAtom(((targetKind == kelMFCDialogType ? "MFC " : "Java ") + std::string("TarnwickSimGen") +
                           text(sourceName) + className)
                              .c_str());
        if (isKnown(newName))
            return true;
        fAutoGenList.add(newName);
        return false;
    }
    const bool toMFC = direction() == kelConvertJavaDialog;
    const KelAtom stripped = withoutPrefix(sourceName, toMFC ? "Java " : "MFC ");
    newName = KelAtom(((toMFC ? "MFC " : "Java ") + text(stripped)).c_str());
    // The class is part of the key because two classes may each have a dialog of the same name.
    // For class Order, "MFC Main" becomes "Java Main" and is remembered as "OrderJava Main".
    const KelAtom key((className + text(newName)).c_str());
    if (isKnown(key))
        return true;
    // Registered before the dialog is converted, not after. When dialogs embed each other, the
    // inner reference then finds the key and the recursion ends; it also means the overwrite
    // question comes up once per class and name.
    fAutoGenList.add(key);
    if (!mo)
        return true;
    const bool exists = mo->getComposedViewIndex(newName, targetKind, false) >= 0;
    // Only existing dialogs of project classes lead to a question. After a "yes to all" the whole
    // block is skipped and the existing dialog is converted over.
    if (exists && !fYesToAll && mo->isProjectMO()) {
        KelDialogReason reason = kelNoDialogReason;
        if (!fNoOverwriteAll) {
            fDialogOverwriteMessage = KelString(("Dialog '" + text(stripped) + "' " + (toMFC ? " (MFC)" : " (Java)") +
                                                 " for " + className + " already exists, overwrite?")
                                                    .c_str());
            reason = fOverwriteQuestionFunc(*this);
        }
        // Refusal is tested before the close reason, since the refusing buttons close the dialog
        // too. The name is emptied so that the caller can tell a refusal from a name it could use.
        if (fSkip || fNoOverwriteAll) {
            newName = KelAtom();
            fSkip = false;
            return true;
        }
        if (reason == kelCancelCallback && !fYesToAll) {
            fCancel = true;
            return true;
        }
    }
    // A project class can take a new dialog. For other classes the result depends on what is
    // there: an existing counterpart needs no conversion, and a missing one is reported as nil.
    if (mo->isProjectMO())
        return false;
    if (!exists) {
        newName = KelAtom();
        return false;
    }
    return true;
}

// Null when the class or the source dialog is not found, or when the conversion was cancelled.
// Otherwise the table is newly allocated and passes to the caller.
KelTable* KelConvertDialog::getConvertedTable()
{
    KelMetaObject* mo = KelMetaObject::getMetaObject(fClassName, false);
    if (!mo)
        return nullptr;
    KelTable* view = mo->getComposedViewTableFromName(fSourceViewName, sourceKind(), true);
    if (!view)
        return nullptr;
    return convertTable(view);
}

// Works in phases: the heading entries are rewritten, the controls are converted one by one, then
// the postponed replacements and deletions are carried out. The order matters because the middle
// phase holds pointers to tables inside the copy.
KelTable* KelConvertDialog::convertTable(KelTable* viewTable)
{
    auto* copy = new KelTable(*viewTable);
    KelTable* local = tableAt(copy, "Local Descriptor");
    KelTable* parent = tableAt(copy, "Parent Descriptor");
    // A Java parent view also needs "JAVA Layout Style". It is taken from "Layout Style", with 1
    // when that is absent, and narrowed to a short.
    if (direction() == kelConvertMFCDialog) {
        copy->set(KelAtom("Constructor"), KelData(KelAtom("KelJavaEmbeddedView")));
        if (parent)
            parent->set(KelAtom("JAVA Layout Style"),
                        KelData(static_cast<short>(longAt(parent, "Layout Style", 1))));
    } else {
        copy->set(KelAtom("Constructor"), KelData(KelAtom("KelEmbeddedView")));
    }
    copy->set(KelAtom("Interactor Name"), KelData(fNewViewName));
    if (parent)
        parent->set(KelAtom("Interactor Name"), KelData(fNewViewName));
    if (local) {
        // Collected first: the conversion edits the tables it walks.
        std::vector<KelTable*> controls;
        KelTableElement search(KelAtom("Interactor Name"), KelData());
        local->recursiveTraverse(&search, true, false, false, &collectTable, &controls);
        // The cancel flag is checked at each control because a nested conversion, several levels
        // down, may have set it.
        for (KelTable* control : controls) {
            if (fCancel)
                break;
            getInteractorConversion(atomAt(control, "Interactor Name"), control, atomAt(control, "Data Type"));
        }
    }
    // An entry that could not be converted gets its filler only now: its table stays the same
    // object, so the parent's reference to it holds, and just its contents are swapped.
    for (auto& [table, replacement] : fReplacements) {
        table->setLength(0);
        table->orInTable(replacement);
        delete replacement;
    }
    fReplacements.clear();
    for (KelTable* decoration : fDecorations)
        decoration->delIfExists(KelAtom("Data Type"));
    fDecorations.clear();
    // A cancelled conversion yields no partial table. Since the flag is shared, each enclosing
    // converter ends the same way.
    if (fCancel) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// A container entry's control name is itself the name of a dialog, so it is converted by
// recursion; any other control is looked up in the pair list. An entry with no counterpart is
// marked for a filler text, while a refused one keeps its old control name.
void KelConvertDialog::getInteractorConversion(const KelAtom& controlName, KelTable* entry, const KelAtom& dataType)
{
    const KelAtom editor = atomAt(entry, "Editor Name");
    const bool container = is(editor, "KelContainerEditor");
    KelAtom counterpart;
    KelAtom javaClass("KelEmbeddedView");
    if (!container)
        counterpart = getNewInteractorName(controlName, javaClass, dataType);
    // Must come before processInteractor, which replaces this class for multi-line text fields. A
    // pair row without a class removes the entry rather than storing nil.
    if (direction() == kelConvertMFCDialog) {
        if (javaClass == KEL_NIL_ATOM)
            entry->delIfExists(KelAtom("Java Class Name"));
        else
            entry->set(KelAtom("Java Class Name"), KelData(javaClass));
    }
    bool refused = false;
    if (counterpart == KEL_NIL_ATOM) {
        const KelAtom sourceDialog = KelMetaObject::addDialogPrefix(controlName, sourceKind());
        if (container && fResults) {
            const KelAtom owner = getConvertedViewClassName(dataType, sourceDialog);
            refused = addViewToSeq(owner, sourceDialog, counterpart);
        }
        // Refusal is kept apart from failure: only a control with no counterpart gets a filler.
        // "Empty View" is exempt and stays as it is.
        if (!refused && counterpart == KEL_NIL_ATOM && !is(controlName, "Empty View")) {
            getFillerText(sourceDialog, entry);
            return;
        }
    }
    if (counterpart == KEL_NIL_ATOM || refused)
        return;
    // Entries name embedded dialogs without the kind prefix, so "Java Main" is stored as "Main";
    // control names such as "Java Type In" keep theirs. Set before processInteractor, which reads
    // the new name back from the entry.
    entry->set(KelAtom("Interactor Name"),
               KelData(container ? KelMetaObject::stripDialogPrefix(counterpart) : counterpart));
    processInteractor(controlName, entry);
    // These controls show another dialog, which has to exist in the target kind as well. Its name
    // is sought under "View", then "Dialog Name"; failing both, the default dialog of the data
    // type is converted.
    if (is(counterpart, "Embedded View") || is(counterpart, "Java Virtual View")) {
        KelAtom embedded = atomAt(entry, "View");
        if (embedded == KEL_NIL_ATOM)
            embedded = atomAt(entry, "Dialog Name");
        if (embedded == KEL_NIL_ATOM)
            embedded = KelAtom("Use Default Dialog");
        if (is(embedded, "Use Default Dialog")) {
            KelMetaObject* typeMO = KelMetaObject::getMetaObject(dataType, false);
            embedded = typeMO ? typeMO->getDefaultView(kelViewInteractorType, true, sourceKind(), true) : KelAtom();
        }
        if (embedded != KEL_NIL_ATOM) {
            const KelAtom source = KelMetaObject::addDialogPrefix(embedded, sourceKind());
            const KelAtom owner = getConvertedViewClassName(dataType, source);
            KelAtom made;
            // "Dialog Name" is written only when the dialog was not refused; with no counterpart
            // the entry falls back to the default dialog.
            if (!addViewToSeq(owner, source, made))
                entry->set(KelAtom("Dialog Name"), KelData(made == KEL_NIL_ATOM
                                                               ? KelAtom("Use Default Dialog")
                                                               : KelMetaObject::stripDialogPrefix(made)));
        }
    }
    // Comes last so that it overrides any editor the control rules chose.
    if (fSimulation)
        entry->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
}

// Returns true when nothing was converted for the caller to refer to, as getGeneratedViewName
// does. The nested converter shares the results sequence and this dialog is appended after its own
// conversion, so dialogs it embeds stand before it in the sequence.
bool KelConvertDialog::addViewToSeq(const KelAtom& className, const KelAtom& viewName, KelAtom& newName)
{
    KelMetaObject* mo = KelMetaObject::getMetaObject(className, false);
    if (!mo)
        return true;
    if (getGeneratedViewName(mo, newName, viewName, targetKind()))
        return true;
    if (newName != KEL_NIL_ATOM) {
        KelConvertDialog nested(className, viewName, direction(), newName, fResults, fSimulation);
        if (KelTable* converted = nested.getConvertedTable()) {
            auto* result = new KelTable(4);
            result->set(KelAtom("ClassName"), KelData(className));
            result->set(KelAtom("ViewName"), KelData(newName));
            result->set(KelAtom("ViewTable"), KelData(converted));
            if (fResults)
                fResults->pushValue(KelData(result));
            else
                delete result;
        }
    }
    return false;
}

// Climbs from the class to the one that holds the dialog, stopping at KelObject. If Order inherits
// "MFC Main" from Base and Base is not compiled, the answer is Base; if Base is compiled, it is
// Order, so the converted dialog is made for the class asked about.
KelAtom KelConvertDialog::getConvertedViewClassName(const KelAtom& className, const KelAtom& viewName)
{
    KelMetaObject* mo = KelMetaObject::getMetaObject(className, false);
    while (mo && !is(mo->className(), "KelObject") && !mo->composedViewExists(viewName, sourceKind(), false))
        mo = mo->getSuperClassMO();
    if (mo && !mo->isCompiled())
        return mo->className();
    return className;
}

// Prepares a text decoration in the place and size of the control and leaves the entry itself
// alone until convertTable applies it. Without a decoration descriptor nothing is prepared and the
// entry keeps its contents.
void KelConvertDialog::getFillerText(const KelAtom& name, KelTable* entry)
{
    const KelAtom decoration(direction() == kelConvertMFCDialog ? "Java Text" : "Text");
    KelConnectionDescriptor descriptor;
    if (!KelMetaObject::getDecorationDescriptor(descriptor, decoration))
        return;
    KelTable* described = descriptor.getParentDesc();
    auto* properties = described ? new KelTable(*described) : new KelTable(8);
    properties->set(KelAtom("Interactor Name"), KelData(decoration));
    // snprintf cuts a very long control name to fit the buffer and still ends the text.
    char caption[512];
    std::snprintf(caption, sizeof caption, "Control %s could not be converted.", text(name).c_str());
    properties->set(KelAtom("Caption"), KelData(KelString(caption)));
    properties->set(KelAtom("Size To Text"), KelData(true));
    for (const char* key : { "X", "Y", "Width", "Height" }) {
        if (entry->entryExists(KelAtom(key)))
            properties->set(KelAtom(key), entry->get(KelAtom(key)));
    }
    // The map owns its tables through plain pointers, so a second filler for the same entry must
    // delete the first before taking its place.
    auto [place, added] = fReplacements.emplace(entry, properties);
    if (!added) {
        delete place->second;
        place->second = properties;
    }
}

// List boxes keep the popup's name in the entry itself, with two keys tried in turn; other
// controls have one only if they carry "Dialog Properties". A control with neither is left
// untouched, and so is one whose popup was refused.
void KelConvertDialog::processPopup(const KelAtom& sourceControlName, KelTable* entry)
{
    KelTable* dialogProperties = tableAt(entry, "Dialog Properties");
    KelAtom popup;
    if (is(sourceControlName, "ListBox") || is(sourceControlName, "Java List Box")) {
        popup = atomAt(entry, "Popup View Name");
        if (popup == KEL_NIL_ATOM)
            popup = atomAt(entry, "Super Select Popup Name");
        if (popup == KEL_NIL_ATOM)
            popup = KelAtom("Use Default Dialog");
    } else if (dialogProperties) {
        popup = atomAt(dialogProperties, "PopUp Dialog Name");
        if (popup == KEL_NIL_ATOM)
            popup = KelAtom("Use Default Dialog");
    }
    if (popup == KEL_NIL_ATOM)
        return;
    if (getPopUpViewName(popup, atomAt(entry, "Field Name")))
        return;
    const KelData written(popup == KEL_NIL_ATOM ? KelAtom("Use Default Dialog") : popup);
    if (dialogProperties)
        dialogProperties->set(KelAtom("PopUp Dialog Name"), written);
    else
        entry->set(KelAtom("Popup View Name"), written);
}

// The popup belongs to the type of what the control shows: the class itself for "this", the
// element type of a collection field or else the field's type, or the type of a function's first
// argument. The result is true for a refusal; false with nil makes processPopup write the default
// dialog.
bool KelConvertDialog::getPopUpViewName(KelAtom& popupName, const KelAtom& fieldName)
{
    KelMetaObject* mo = KelMetaObject::getMetaObject(fClassName, false);
    if (!mo) {
        popupName = KelAtom();
        return false;
    }
    KelAtom popupClass;
    if (is(fieldName, "this")) {
        popupClass = fClassName;
    } else if (mo->fieldExists(fieldName, true)) {
        const long index = mo->getFieldIndex(fieldName);
        popupClass = mo->getFieldElementTypeName(index);
        if (popupClass == KEL_NIL_ATOM)
            popupClass = mo->getFieldTypeName(index);
    } else if (mo->getFunctionIndex(fieldName) >= 0) {
        KelFunctionDescriptor function(mo, fieldName);
        popupClass = function.getArgumentType(0).getType();
    }
    KelAtom name = popupName;
    if (is(name, "Use Default Dialog")) {
        KelMetaObject* typeMO = KelMetaObject::getMetaObject(popupClass, false);
        name = typeMO ? typeMO->getDefaultView(kelViewInteractorType, true, sourceKind(), true) : KelAtom();
    }
    if (name == KEL_NIL_ATOM) {
        popupName = KelAtom();
        return false;
    }
    const KelAtom source = KelMetaObject::addDialogPrefix(name, sourceKind());
    const KelAtom owner = getConvertedViewClassName(popupClass, source);
    KelAtom made;
    const bool refused = addViewToSeq(owner, source, made);
    popupName = refused || made == KEL_NIL_ATOM ? KelAtom() : KelMetaObject::stripDialogPrefix(made);
    return refused;
}

// ==== the control rules

KelAtom KelConvertDialog::getNewInteractorName(const KelAtom& controlName, KelAtom& javaClass, const KelAtom& dataType)
{
    KelTable* pairs = pairTable();
    // This direction is a direct lookup by key, with KelEmbeddedView as the class when there is no
    // row. The other direction has to search the rows by their Java name and leaves javaClass
    // unchanged.
    if (direction() == kelConvertMFCDialog) {
        KelTable* row = tableAt(pairs, text(controlName).c_str());
        if (controlName == KEL_NIL_ATOM || !row) {
            javaClass = KelAtom("KelEmbeddedView");
            return KelAtom();
        }
        javaClass = atomAt(row, "Java Class Name");
        return atomAt(row, "Interactor Name");
    }
    if (is(controlName, "Java Type In Area"))
        return KelAtom("Type In");
    if (!pairs)
        return KelAtom();
    for (long i = 0; i < pairs->getLength(); ++i) {
        if (pairs->getType(i) != kelTableType)
            continue;
        auto* row = static_cast<KelTable*>(pairs->get(i));
        if (atomAt(row, "Interactor Name") != controlName)
            continue;
        // Several MFC controls may share one Java control, and the data type decides between them.
        // A row without a type fits any, and the first fit wins: with a KelString row before an
        // untyped one, an int skips the first and takes the second. Row order therefore matters.
        const KelAtom rowType = atomAt(row, "Data Type");
        if (rowType == KEL_NIL_ATOM || rowType == dataType)
            return pairs->getAtomFromIndex(i);
    }
    return KelAtom();
}

void KelConvertDialog::processInteractor(const KelAtom& sourceControlName, KelTable* entry)
{
    // Only noted here; convertTable removes the "Data Type" of these entries once all controls are
    // done. An absent "KelViewType" counts as 2 and so not as a decoration.
    if (longAt(entry, "KelViewType", 2) == 1)
        fDecorations.insert(entry);
    if (direction() == kelConvertMFCDialog)
        processMFCToJava(sourceControlName, entry);
    else
        processJavaToMFC(sourceControlName, entry);
}

void KelConvertDialog::processMFCToJava(const KelAtom& source, KelTable* entry)
{
    const KelAtom counterpart = atomAt(entry, "Interactor Name");
    if (is(source, "Progress Bar")) {
        entry->set(KelAtom("Layout Style"), orientation(0));
        entry->set(KelAtom("Reverse Scroll"), KelData(false));
    }
    if (is(source, "Slider")) {
        if (!entry->entryExists(KelAtom("Layout Style")))
            entry->set(KelAtom("Layout Style"), orientation(0));
    }
    if (is(source, "Function Button") || is(source, "Bitmap Function Button")) {
        // The numbers are the ones processJavaToMFC reads back: 1 for okView, 0 for cancelView. A
        // button whose "Environment Object Id" is absent or negative gets -1, so cancelView with
        // id 0 gives 0, and without an id gives -1.
        int choice = 1;
        if (longAt(entry, "Environment Object Id", -1) < 0)
            choice = -1;
        else if (is(atomAt(entry, "Field Name"), "cancelView"))
            choice = 0;
        entry->set(KelAtom("OK Cancel Neither"), KelData(choice));
        entry->set(KelAtom("Editor Name"), KelData(KelAtom("KelOVMapEditor")));
    }
    if (is(counterpart, "Java Type In") && entry->entryExists(KelAtom("Multi-Line")) &&
        static_cast<bool>(entry->get(KelAtom("Multi-Line"))))
        entry->set(KelAtom("Java Class Name"), KelData(KelAtom("KelTextArea")));
    // The MFC list has one more leading child than the Java one. The first is dropped here and
    // processJavaToMFC puts an empty table back in front, so that the columns keep their order:
    // four children become three, and four again on return.
    if (is(source, "Multi-Column List")) {
        if (KelTypedSeq* children = sequenceAt(entry, "Mapper Children"); children && children->getLength() > 0)
            children->deleteValue(0);
    }
    if (is(source, "Bitmap Toggle"))
        entry->set(KelAtom("KelValueBtnType"), KelData(KelString("Toggle")));
    else if (is(source, "Bitmap"))
        entry->set(KelAtom("KelValueBtnType"), KelData(KelString("Value")));
    processJavaContainer(counterpart, entry);
    processPopup(source, entry);
    if (is(source, "Tree Control")) {
        if (KelTypedSeq* children = sequenceAt(entry, "Mapper Children")) {
            // The tree settings are gathered into a table that replaces the first child, or
            // becomes it when the sequence is empty. Void values are passed over, so the other
            // direction sees them as absent.
            auto* tree = new KelTable(8);
            for (const char* key : kTreeKeys) {
                if (entry->entryExists(KelAtom(key)) && entry->get(KelAtom(key)).getType() != kelVoidType)
                    tree->set(KelAtom(key), entry->get(KelAtom(key)));
            }
            if (children->getLength() > 0)
                children->setValue(0, KelData(tree));
            else
                children->pushValue(KelData(tree));
        }
    }
}

void KelConvertDialog::processJavaContainer(const KelAtom& newControlName, KelTable* entry)
{
    // -1 means the control is not a container and nothing is written. Some containers have a fixed
    // style; groups, boxes, tab controls and embedded views take over "Layout Style", so a "Java
    // Group" with 2 gets 2, and one without it gets 1.
    short style = -1;
    if (is(newControlName, "Java Wrapper") || is(newControlName, "Java Virtual View"))
        style = 1;
    else if (is(newControlName, "Java Deck"))
        style = 3;
    else if (is(newControlName, "Java Grid"))
        style = 2;
    else if (is(newControlName, "Java Group") || is(newControlName, "Java Box") ||
             is(newControlName, "Java Tab Control") || is(newControlName, "Java Embedded View"))
        style = static_cast<short>(longAt(entry, "Layout Style", 1));
    if (style >= 0)
        entry->set(KelAtom("JAVA Layout Style"), KelData(style));
}

void KelConvertDialog::processJavaToMFC(const KelAtom& source, KelTable* entry)
{
    const KelAtom counterpart = atomAt(entry, "Interactor Name");
    if (is(source, "Java Button")) {
        // Absent or -1 leaves the button's function as it is. For 0 the entry gets cancelView and
        // an id of 0, which processMFCToJava turns into 0 again.
        const long choice = longAt(entry, "OK Cancel Neither", -1);
        if (choice == 1 || choice == 0) {
            entry->set(KelAtom("Field Name"), KelData(KelAtom(choice == 1 ? "okView" : "cancelView")));
            entry->set(KelAtom("Environment Object Id"), KelData(0L));
        }
    }
    if (is(source, "Java MultiColumn List")) {
        if (KelTypedSeq* children = sequenceAt(entry, "Mapper Children"))
            children->insertValue(0, KelData(new KelTable(4)));
    }
    if (is(counterpart, "Bitmap View") || is(counterpart, "Icon View") || is(counterpart, "Embedded View"))
        entry->set(KelAtom("Editor Name"), KelData(KelAtom("KelEditor")));
    else if (is(counterpart, "Function Button") || is(counterpart, "Bitmap Function Button"))
        entry->set(KelAtom("Editor Name"), KelData(KelAtom("KelFunctionEditor")));
    if (is(counterpart, "Tree Control")) {
        KelTypedSeq* children = sequenceAt(entry, "Mapper Children");
        // Checked step by step because the sequence may be missing or empty, or its first child
        // may not be a table. In those cases the settings in the entry stay as they are.
        if (children && children->getLength() > 0 && children->get(0).getType() == kelTableType) {
            auto* first = static_cast<KelTable*>(children->get(0));
            for (const char* key : kTreeKeys) {
                if (first->entryExists(KelAtom(key)) && first->get(KelAtom(key)).getType() != kelVoidType)
                    entry->set(KelAtom(key), first->get(KelAtom(key)));
                else
                    entry->delIfExists(KelAtom(key));
            }
        }
    }
    processPopup(source, entry);
}

// Registers the three answers and two fields with the class's meta object, which is how dialogs
// reach them by name. The positions in the type lists must match the order of the entries below,
// and the counts 3 and 2 must match their number.
KEL_FNOFT_H(KelConvertDialog)
KEL_FNOFT_V(KelConvertDialog, void, (), 0)
KEL_FNOFT_V(KelConvertDialog, void, (), 1)
KEL_FNOFT_V(KelConvertDialog, void, (), 2)
KEL_FNOFT_T(KelConvertDialog)
KEL_FNOFT_E(KelConvertDialog, yesToAll, kelAdapter)
KEL_FNOFT_E(KelConvertDialog, noOverwrite, kelAdapter)
KEL_FNOFT_E(KelConvertDialog, noOverwriteAll, kelAdapter)
KEL_FNOFT_ET(KelConvertDialog)
KEL_FNOPT_H(KelConvertDialog, KelObject, 3)
KEL_FNOPT_E(KelConvertDialog, 0)
KEL_FNOPT_E(KelConvertDialog, 1)
KEL_FNOPT_E(KelConvertDialog, 2)
KEL_FNOPT_T(KelConvertDialog)
KEL_FIOFT_H(KelConvertDialog)
KEL_FIOFT_V(KelConvertDialog, KelEnumT<KelConvertDialogType>, 0)
KEL_FIOFT_V(KelConvertDialog, KelString, 1)
KEL_FIOFT_T(KelConvertDialog)
KEL_FIOFT_E(KelConvertDialog, fConvertType)
KEL_FIOFT_E(KelConvertDialog, fDialogOverwriteMessage)
KEL_FIOFT_ET(KelConvertDialog)
KEL_FIOPT_H(KelConvertDialog, KelObject, 2)
KEL_FIOPT_E(KelConvertDialog, 0, 0)
KEL_FIOPT_E(KelConvertDialog, 1, 0)
KEL_FIOPT_T(KelConvertDialog)
KEL_CTC(KelConvertDialog, 0, KEL_BUILDER)
KEL_CREATE(KelConvertDialog)
KEL_GET_MO(KelConvertDialog)
KEL_BUILDER_FORCE_INSTANTIATE(KelConvertDialog)
