// Proposed connections of a class. A KelAddConnectionEl is one entry of
// the wizard's connection lists: a stored connection template, or a
// transformer with the members it could map the selected member to.
// Adding it creates the members the connection needs, a mapping for it
// and, when the class has none yet, the class's "Connection Group". A
// KelAttachMemberConnectionEl is one row of "Choose Attach Option": a new
// member, to be created or replaced by an existing member of the class.
#pragma once

#include "connections/conectel.hpp"
#include "connections/mapping.hpp"

#include <memcand.hpp>
#include <objpath.hpp>
#include <typedarray.hpp>

#include <memory>

class KelConnectionWizard;
#include <vector>

class KelAttachMemberConnectionEl : public KelProjectElement {
public:
    KelAttachMemberConnectionEl() = default;
    // "Create Member", selected, then the members of the class that could
    // stand for `member`, by name.
    KelAttachMemberConnectionEl(const KelRef<KelClassEl>& ownerClass, const KelRef<KelMemberEl>& member,
                                const KelAtom& name);
    KelAttachMemberConnectionEl(const KelAttachMemberConnectionEl& other);
    ~KelAttachMemberConnectionEl() override;
    KelAttachMemberConnectionEl& operator=(const KelAttachMemberConnectionEl& other);

    KEL_GET_SDO(KelAttachMemberConnectionEl)
    KEL_SET_EQUALTO(KelAttachMemberConnectionEl)

    // The name chosen; "Create Member" when nothing is.
    KelAtom chosen();
    static KelAtom createMemberChoice() { return KelAtom("Create Member"); }

    // --- published field
    KelPrimitiveArray<KelAtom> fCreateList;
};

class KelAddConnectionEl : public KelProjectElement {
public:
    KelAddConnectionEl();
    // The element takes the candidates (KelMemberCandidate objects) over;
    // the template table is copied. A nil transformer class makes a
    // template entry.
    KelAddConnectionEl(KelClassEl* ownerClass, KelMemberEl* member, const KelString& name, KelTable* templateTable,
                       KelObjectPath* path, KelTypedSeq& candidates, const KelAtom& transformerClass);
    // Its own copies of the template and the candidates; no mapping.
    KelAddConnectionEl(const KelAddConnectionEl& other);
    ~KelAddConnectionEl() override;
    KelAddConnectionEl& operator=(const KelAddConnectionEl& other);

    KEL_GET_SDO(KelAddConnectionEl)
    KEL_SET_EQUALTO(KelAddConnectionEl)

    ProjectKind getKind() override { return kelPlainElement; }
    void computeName() override;

    void addConnection(KelNum<bool> alwaysCreate);
    // Opens the template in a connection wizard of its own; true when it
    // ends with OK, the element then named as the wizard names it.
    bool editTemplate();
    void removeTemplate();
    // The stored template becomes the one edited, under its new name.
    void updateTemplate();
    // The temporary class that holds the template's members leaves the
    // project's types.
    void cleanUpAddedClass();
    // The wizard of the template opened; null before and after a cancel.
    KelConnectionWizard* wizard() const;
    KelClassEl* templateClass() const { return fTemplateClass; }
    KelAtom createAssociatedMember(const KelAtom& name);

    KelClassEl* ownerClass() const { return fOwnerClass; }
    KelMemberEl* member() const { return fMember; }
    KelTable* templateTable() const { return fTemplateTable.get(); }
    KelAtom transformerClass() const { return fTransformerClass; }
    KelAtom templateName() const { return fTemplateName; }
    long candidateCount() const { return static_cast<long>(fCandidates.size()); }

    // --- published field, then the rest in this order
    KelArray<KelAttachMemberConnectionEl> fAttachMemberList;
    KelArray<KelProjectElement> fAssociatedMembers;
    KelArray<KelMemberEl> fNewMembers;

protected:
    void initMembers();
    void initializeMapper(bool& fromTemplate, KelRef<KelObjectConnection>& connection);
    bool editList(bool leftBased);
    void createMember(KelMemberEl& member);
    void createAllMembers();
    void processArrayTemplateTable(const KelAtom& elementType);
    void buildObjectConnection();
    void setUpObjectConnectionSides(const KelRef<KelClassEl>& left, const KelRef<KelClassEl>& right,
                                    const KelAtom& side);

private:
    void copyCandidates(const std::vector<KelMemberCandidate*>& from);
    void deleteCandidates();
    static KelMemberEl* memberFromTable(KelTable& table);

    KelClassEl* fOwnerClass { nullptr };
    KelMemberEl* fMember { nullptr };
    KelRef<KelMapperEl> fMapperEl;
    std::unique_ptr<KelTable> fTemplateTable;
    std::vector<KelMemberCandidate*> fCandidates;
    KelObjectPath* fPath { nullptr };
    KelAtom fTransformerClass;
    KelAtom fTemplateName;
    // A KelConnectionWizard; held as an object so that this unit needs
    // none of the wizard's.
    KelRef<KelObject> fWizard;
    KelRef<KelObjectConnection> fEditConnection;
    KelRef<KelClassEl> fTemplateClass;
};
