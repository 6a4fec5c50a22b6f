// The pull-down and list menus of a menu built as views: KelMenuBox, a
// vertical box in the "System" style whose children are the entry views,
// and KelMenuBoxSeq, the box that stands for a list menu, with its list
// settings. Both write themselves back with the menu form's names.
#pragma once

#include <box.hpp>
#include <viewsglue.hpp>

#include <atom.hpp>
#include <interact.hpp>
#include <string.hpp>

class KelMenuBox : public KelBox {
public:
    KelMenuBox();
    KelMenuBox(const KelMenuBox& other);
    KelMenuBox& operator=(const KelMenuBox& other);
    ~KelMenuBox() override;

    KEL_GET_SDO(KelMenuBox)
    KEL_SET_EQUALTO(KelMenuBox)

    KelTable& getProperties(bool edit) override;
    using KelBox::setProperties;
    // The look is fixed: a margin and a caption, no border, vertical.
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // An empty table: the children are in the instance table.
    KelTable* localProperties() override;
    // "Menu Group".
    KelString getPrettyName() override;
    void parentChanged() override;

    const KelString& getHelpPrompt() const { return fHelpPrompt; }

protected:
    KelString fHelpPrompt;
};

class KelMenuBoxSeq : public KelMenuBox, public KelBridge {
public:
    KelMenuBoxSeq();
    KelMenuBoxSeq(const KelMenuBoxSeq& other);
    KelMenuBoxSeq& operator=(const KelMenuBoxSeq& other);
    ~KelMenuBoxSeq() override;

    KEL_GET_SDO(KelMenuBoxSeq)
    KEL_SET_EQUALTO(KelMenuBoxSeq)

    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelMenuBox::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelTable* localProperties() override;
    // "Menu ListBox".
    KelString getPrettyName() override;

    // --- the box's own operations
    // False: nothing can be dropped into it.
    virtual bool canHoldMoreChildren(short x, short y, short index, bool flag);

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }

    KelAtom fElementType;
    KelAtom fStringFieldName;
    bool fShowCheckOnSelect { true };
    bool fMultipleSelect { false };
};
