// One item of a gallery tab: a system control of the first tab or a
// template a developer saved (a project, a class, a field or a function).
// Its stored form is a table of the gallery's map file; its sheet form is
// what the property sheet shows of a template. A template item owns the
// project table of its template once that has been read.
#pragma once

#include "project/projel.hpp"

#include <atomstring.hpp>
#include <fileinfo.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <string.hpp>
#include <table.hpp>

#include <memory>

class KelTabItem : public KelProjectElement {
public:
    // Types of item; any other number marks an item whose template cannot
    // be used.
    enum ItemType : int {
        kelProjectTemplate = 1,
        kelClassTemplate = 2,
        kelFieldTemplate = 3,
        kelFunctionTemplate = 4,
        kelControlItem = 5,
    };

    KelTabItem();
    // Every field, fMemberBound and fEditorPicture; the two atoms and the
    // tool tip start empty, and so does the template table: it is the
    // original's, and the copy reads its own when it needs one.
    KelTabItem(const KelTabItem& other);
    ~KelTabItem() override;
    // The same set, under a compressor; the target lets go of its own
    // template table, which described its old template.
    KelTabItem& operator=(const KelTabItem& other);

    KEL_GET_SDO(KelTabItem)
    KEL_SET_EQUALTO(KelTabItem)

    // The stored form (false) or the property sheet's (true); a new table
    // the caller owns.
    KelTable& getProperties(bool forBuilder) override;
    using KelProjectElement::setProperties;
    // Reads the stored keys of either form.
    void setProperties(KelTable& table) override;

    // The wizard the table names when the project has that class and it
    // derives from the default; the default otherwise.
    virtual KelAtom findWizardName(KelTable& table, const KelAtom& defaultWizard);

    // Whether the item may be dropped on the view now being edited.
    bool canViewDropTemplate();

    // The wizard a template of the type is inserted with by default; nil
    // for a type that has none.
    static KelAtom defaultWizard(int type);

    // The family of controls the gallery offers now (0 those of plain
    // dialogs, 1 of menu dialogs, 3 Java controls); the gallery tool
    // answers it once it is in the library, and until then it is that of
    // plain dialogs.
    static KelHookSlot<int (*)()> fGalleryControlKindFunc;
    // The sheet form's picture editor for an item, initialised with it;
    // none until the editor's unit sets it.
    static KelHookSlot<KelObject* (*)(KelTabItem& item)> fPictureEditorFunc;

    // --- published fields, in this order: fPicture, the caption (the
    // element's fName), fMemo, fTemplateFile, fAuthor, the type (the
    // element's fType), fWizardName, fClassName, fViewName. The table
    // names the element's two fields again, over the same storage, so that
    // the item's own description lists them where they stand.
    KelNum<unsigned long> fPicture;
    KelString fMemo;
    KelFileInfo fTemplateFile;
    KelString fAuthor;
    KelAtomString fWizardName;
    KelAtomString fClassName;
    KelAtomString fViewName;

    // The template's project table once read; the item's own.
    std::unique_ptr<KelTable> fTemplateTable;
    bool fMemberBound { false };
    KelAtom fCreateName;
    KelAtom fDataType;
    int fControlKind { 0 };
    bool fIsCollection { false };
    KelString fToolTipText;
    // The picture is in the gallery editor's own store, not the project's.
    bool fEditorPicture { false };

private:
    void copyShared(const KelTabItem& other);
    // The sheet's "Wizard" choice; fWizardName becomes its first entry when
    // it is not among them.
    KelTypedSeq* wizardChoice();
};
