// The connection wizard and the side editors it is made of. A
// KelTypeElementManager edits one side of a mapping: it shows a class and
// its members as a tree (its KelTypeElementManagerView holds the tree's
// roots), describes the member selected there and keeps the members picked
// for the side. KelTypeElementTableObject is the transformer's property
// table on the wizard's third step, which hands each edit to the wizard.
// KelConnectionWizard walks the four steps (left side, right side,
// transformer, summary), offers the transformers that fit both sides and
// stores a finished mapping as a connection template.
#pragma once

#include "connections/conectel.hpp"
#include "connections/mapping.hpp"
#include "window/projview.hpp"
#include "window/propobj.hpp"

#include <colorobj.hpp>
#include <typedarray.hpp>

#include <vector>

class KelAddConnectionEl;
class KelConnectionWizard;
class KelTypeElementManager;

class KelTypeElementManagerView : public KelProjectElement {
public:
    KelTypeElementManagerView() = default;
    // The base part and the roots; no manager.
    KelTypeElementManagerView(const KelTypeElementManagerView& other);
    ~KelTypeElementManagerView() override;
    KelTypeElementManagerView& operator=(const KelTypeElementManagerView& other);

    KEL_GET_SDO(KelTypeElementManagerView)
    KEL_SET_EQUALTO(KelTypeElementManagerView)

    // The tree's callbacks: only a class, field or function node counts;
    // a double click on anything else clears the selection. The parent is
    // the row above the node (a project window row, not an element); it
    // is not read.
    virtual void setCurrentSelect(KelObject* current, KelObject* parent, long index);
    virtual void setCurrentSuperSelect(KelObject* current, KelObject* parent, long index);
    KelObjectDataArray* getView() override { return &fChildren; }

    // --- published field
    KelArray<KelProjViewEl> fChildren;

    KelTypeElementManager* fManager { nullptr };

private:
    static KelProjectElement* memberOf(KelObject* node);
};

class KelTypeElementManager : public KelObject {
public:
    KelTypeElementManager();
    explicit KelTypeElementManager(KelConnectionWizard* wizard);
    // The picked list, the tree, the flags, the description and the path
    // names; no selection, no visited classes and no owner.
    KelTypeElementManager(const KelTypeElementManager& other);
    ~KelTypeElementManager() override;
    KelTypeElementManager& operator=(const KelTypeElementManager& other);

    KEL_GET_SDO(KelTypeElementManager)
    KEL_SET_EQUALTO(KelTypeElementManager)

    // Picks the members of a stored side; a side that names nothing adds
    // none.
    void initialize(KelTypeElementEl* element);
    // Shows the class as the tree's one root; the flag is not read.
    void setClassEl(KelRef<KelClassEl> cls, bool flag);
    // Follows the tree: with an element, its description and the path to
    // it; without, "Invalid Element".
    void setCurrentSelect(KelObject* element);
    // The type element of the selection along the tree path, picked when
    // `add`; null, with a beep, without a selection.
    KelRef<KelTypeElement> elementSuperSelected(bool add);
    void addToConnection();
    void removeFromConnection();
    // One picked member as itself, several as a list, none as null.
    KelRef<KelTypeElement> getTypeElement();
    // Walks the superclasses and the classes of the fields reachable from
    // `cls`, each once.
    void computeSuperClass(KelClassEl* cls, bool remove);
    // The class shown; the object's own getClassName names its class.
    KelAtom getShownClassName() const;

    KelConnectionWizard* owner() const { return fOwnerWizard; }
    void setOwner(KelConnectionWizard* wizard);
    const std::vector<KelAtom>& pathNames() const { return fPathNames; }
    const std::vector<KelString>& visitedClasses() const { return fVisitedClasses; }

    // --- published fields, in this order
    KelArray<KelTypeElement> fTypeElementList;
    KelTypeElementManagerView fListView;
    KelNum<bool> fCanAddElement { false };
    KelNum<bool> fCanRemoveElement { false };
    KelString fCurrentSelectedElement;
    KelRef<KelProjectElement> fCurrentElement;

private:
    std::vector<KelAtom> fPathNames;
    KelConnectionWizard* fOwnerWizard { nullptr };
    std::vector<KelString> fVisitedClasses;
    KelString fShownClassName;
};

class KelTypeElementTableObject : public KelTableObject {
public:
    KelTypeElementTableObject() = default;
    // The base part; no owner.
    KelTypeElementTableObject(const KelTypeElementTableObject& other) : KelTableObject(other) { }
    ~KelTypeElementTableObject() override;
    KelTypeElementTableObject& operator=(const KelTypeElementTableObject& other);

    KEL_GET_SDO(KelTypeElementTableObject)
    KEL_SET_EQUALTO(KelTypeElementTableObject)

    // The table is the object's: a new one replaces and deletes the old.
    void setTable(KelTable* table) override;
    // What the owning wizard answers; false, changing nothing, without one.
    using KelTableObject::propertyChanged;
    bool propertyChanged(const KelAtom& name, KelData& value) override;
    // The transformer's table lives as long as the wizard, beyond its views.
    bool keepsItsTables() const override { return true; }

    KelConnectionWizard* fOwnerWizard { nullptr };
};

class KelConnectionWizard : public KelObject {
public:
    KelConnectionWizard();
    // The steps, the tables and the sides; not the connection, the template
    // fields or the lists of the template dialogs.
    KelConnectionWizard(const KelConnectionWizard& other);
    // Edits `mapper`, a mapping of `connection`: both sides start from the
    // mapper's, and a transformer it has is selected without changing it.
    KelConnectionWizard(KelObjectConnection* connection, KelMapperEl* mapper);
    ~KelConnectionWizard() override;
    KelConnectionWizard& operator=(const KelConnectionWizard& other);

    KEL_GET_SDO(KelConnectionWizard)
    KEL_SET_EQUALTO(KelConnectionWizard)

    // --- the steps
    void incrementWizard();
    void decrementWizard();
    // A double click on a member of a side.
    void elementSuperSelected();

    // --- the transformer
    // The print names of the transformers that fit both sides.
    void filterMapperList();
    void mapperSelected(KelNum<long>& index);
    bool propertyChanged(const KelAtom& name, KelData& value);
    KelTable& getTable();

    // --- templates
    void computeTemplateTypes();
    void addAsTemplateChanged();
    // The member an owner type names after "::"; nil when it names none.
    static KelAtom getConnTempFieldName(const KelString& ownerType);
    // Stores the mapping as a template of the chosen owner type and answers
    // the stored table (owned by where it is stored); null, storing
    // nothing, when no owner type is chosen.
    KelTable* addAsTemplate();

    // --- the connections that can be added to a member
    // The "Property Connections List" of the element selected in the
    // project: the templates of its type and its supertypes, and every
    // transformer that has candidates for it, by name.
    void buildNewConnectionList(KelRef<KelProjectElement>& element);
    void getCandidateList(KelRef<KelProjectElement>& element, KelObjectPath& path, KelClassEl* ownerClass);
    void addNewConnection();

    // --- "Edit Templates"
    // Lists every stored template of the project's classes and of the
    // builder's, and applies the deletions and edits when it ends with OK.
    void changeConnectionTemplates();
    void deleteConnectionTemplate();
    void editConnectionTemplate();
    void editListSelected();
    void resolveChanges();
    // A new template of the selected element's class (or "KelObject"), made
    // in a template-only wizard and listed on OK.
    void addNewTemplate();
    // Shows another class on the side of the step, its picks dropped.
    void changeClass();
    // To the summary of a template opened for editing.
    void setUpTemplateEdit();
    std::vector<KelRef<KelAddConnectionEl>>& changedTemplates() { return fChangedTemplates; }
    std::vector<KelRef<KelAddConnectionEl>>& deletedTemplates() { return fDeletedTemplates; }

    // The connection's wizard on a new mapping or, `editing`, on one of its
    // mappings; installed as the connections' wizard when the library loads.
    static KelDialogReason runForConnection(KelObjectConnection& connection, KelRef<KelMapperEl>& mapper,
                                            bool editing);

    KelObjectConnection* connection() const { return fConnection; }
    long selectedMapper() { return fMapperList.fSelectedAt.getValue(nullptr); }

    // --- published fields, in this order
    KelNum<int> fCard { 0 };
    KelTypeElementTableObject fTableObject;
    KelPrimitiveArray<KelString> fMapperList;
    KelNum<int> fFinishCard { 0 };
    KelRef<KelMapperEl> fMapperEl;
    KelTypeElementManager fLeft;
    KelTypeElementManager fRight;
    KelNum<bool> fCanIncrementWizard { false };
    KelArray<KelAddConnectionEl> fNewConnectionList;
    KelNum<bool> fAlwaysCreate { false };
    KelNum<bool> fAddAsTemplate { false };
    KelPrimitiveArray<KelString> fTemplateOwnerTypes;
    KelString fTemplateName;
    KelArray<KelAddConnectionEl> fEditList;
    KelNum<bool> fCanDelete { false };
    KelNum<bool> fTemplateOnly { false };
    KelNum<bool> fAllowClassChange { false };

    bool fElementSuperSelected { false };
    bool fMapperSelectArmed { true };
    std::vector<KelRef<KelAddConnectionEl>> fChangedTemplates;
    std::vector<KelRef<KelAddConnectionEl>> fDeletedTemplates;

private:
    void ownSides();
    void installProbes();
    void mapperProbe(KelProbeObject* changed);
    void newConnectionProbe(KelProbeObject* changed);
    void addAsTemplateProbe(KelProbeObject* changed);
    void editListProbe(KelProbeObject* changed);
    void editListSelectProbe(KelProbeObject* changed);
    // Selects the entry, changing the transformer only when `armed`.
    void selectMapper(long index, bool armed);

    KelRef<KelObjectConnection> fConnection;
};
