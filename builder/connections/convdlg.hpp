// KelConvertDialog turns a class's dialog of one kind (MFC or Java) into a
// dialog of the other: it copies the view table, replaces each control by
// its counterpart of the other kind from the application's "View Pair
// List", adjusts the properties the counterpart reads differently, and
// converts the dialogs the dialog embeds or pops up as further result
// tables. It is also the object behind the overwrite question.
#pragma once

#include "glue/bldenums.hpp"

#include <atom.hpp>
#include <dialog.hpp>
#include <enumt.hpp>
#include <hookslot.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <map>
#include <set>

class KelTable;
class KelTypedSeq;

class KelConvertDialog : public KelObject {
public:
    KelConvertDialog();
    KelConvertDialog(const KelAtom& className, const KelAtom& sourceViewName, KelConvertDialogType direction,
                     const KelAtom& newViewName, KelTypedSeq* results, bool simulation);
    // A copy starts with no message, no replacements and no decorations.
    KelConvertDialog(const KelConvertDialog& other);
    KelConvertDialog& operator=(const KelConvertDialog& other);
    ~KelConvertDialog() override;

    KEL_GET_SDO(KelConvertDialog)
    KEL_SET_EQUALTO(KelConvertDialog)

    // Forgets what earlier conversions of a command produced and answered;
    // every command runs it first.
    static void clearGenList();

    // True: nothing is to be produced (already produced in this command,
    // kept, or cancelled). False: the dialog `newName` is to be produced, or
    // nothing when it came back nil.
    bool getGeneratedViewName(KelMetaObject* mo, KelAtom& newName, const KelAtom& sourceName, KelDialogType targetKind);
    // The converted source dialog, owned by the caller; null without one or
    // after a cancel.
    KelTable* getConvertedTable();
    void getInteractorConversion(const KelAtom& controlName, KelTable* entry, const KelAtom& dataType);
    void setNewViewName(const KelAtom& name) { fNewViewName = name; }

    // The overwrite question's buttons; each closes the question.
    void yesToAll();
    void noOverwrite();
    void noOverwriteAll();

    KelConvertDialogType direction() const { return static_cast<KelConvertDialogType>(static_cast<int>(fConvertType)); }
    KelDialogType sourceKind() const { return direction() == kelConvertMFCDialog ? kelMFCDialogType : kelJavaDialogType; }
    KelDialogType targetKind() const { return direction() == kelConvertMFCDialog ? kelJavaDialogType : kelMFCDialogType; }

    KelEnumT<KelConvertDialogType> fConvertType;
    KelString fDialogOverwriteMessage;

    static KelPrimitiveArray<KelAtom> fAutoGenList;
    static bool fYesToAll;
    static bool fNoOverwriteAll;
    static bool fCancel;

    // Shows the overwrite question and waits; the tests script the answers.
    static KelHookSlot<KelDialogReason (*)(KelConvertDialog& converter)> fOverwriteQuestionFunc;
    // Shows the choice of direction ("Dialog Conversion") and waits.
    static KelHookSlot<KelDialogReason (*)(KelConvertDialog& converter)> fDirectionQuestionFunc;

protected:
    KelTable* convertTable(KelTable* viewTable);
    bool addViewToSeq(const KelAtom& className, const KelAtom& viewName, KelAtom& newName);
    KelAtom getConvertedViewClassName(const KelAtom& className, const KelAtom& viewName);
    void getFillerText(const KelAtom& name, KelTable* entry);
    void processPopup(const KelAtom& sourceControlName, KelTable* entry);
    bool getPopUpViewName(KelAtom& popupName, const KelAtom& fieldName);

    // The counterpart's name from the pair table, nil without one.
    KelAtom getNewInteractorName(const KelAtom& controlName, KelAtom& javaClass, const KelAtom& dataType);
    void processInteractor(const KelAtom& sourceControlName, KelTable* entry);
    void processMFCToJava(const KelAtom& sourceControlName, KelTable* entry);
    void processJavaToMFC(const KelAtom& sourceControlName, KelTable* entry);
    void processJavaContainer(const KelAtom& newControlName, KelTable* entry);

private:
    bool isKnown(const KelAtom& key);

    // Tables replaced after the walk by the mapped table, which is owned
    // until then.
    std::map<KelTable*, KelTable*> fReplacements;
    // Decorations whose "Data Type" goes after the walk.
    std::set<KelTable*> fDecorations;
    KelAtom fClassName;
    KelAtom fNewViewName;
    KelAtom fSourceViewName;
    bool fSimulation { false };
    KelTypedSeq* fResults { nullptr };
    bool fSkip { false };
};
