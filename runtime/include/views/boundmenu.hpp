// The menu entries bound to data through a bridge: KelMenuButton, a command
// whose choice sends its flipped pressed state to its editor (a function
// editor calls the function); KelMenuObjectButton, a command bound through a
// function binding; KelMenuCheck, an entry whose check mark stands for a
// number (fValue); and KelMenuValue, one entry of a radio group, marked
// while the group's value equals its own.
#pragma once

#include <fncbuttn.hpp>
#include <menu.hpp>
#include <viewsglue.hpp>

#include <atom.hpp>
#include <interact.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <string.hpp>

class KelMenuButton : public KelMenuItem, public KelBridge {
public:
    KelMenuButton();
    KelMenuButton(const KelMenuButton& other);
    KelMenuButton& operator=(const KelMenuButton& other);
    ~KelMenuButton() override;

    KEL_GET_SDO(KelMenuButton)
    KEL_SET_EQUALTO(KelMenuButton)

    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelMenuItem::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // Flips the pressed state and sends it to the editor, under the wait
    // cursor when asked; the previous cursor comes back however it ends.
    void menuSelected(unsigned int id) override;
    // Lets go of an editor it was given: the shell that made it deletes it
    // when it closes, and a bar may outlive its shell.
    void unmapParent() override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // The pressed flag.
    KelData getData() override;
    // A boolean becomes the pressed flag; anything else is ignored.
    void receiveFromEditor(const KelData& value) override;

    bool isPressed() const { return fPressed; }

    bool fUseWaitCursor { true };

protected:
    bool fPressed { false };
};

class KelMenuObjectButton : public KelMenuButton {
public:
    KelMenuObjectButton();
    KelMenuObjectButton(const KelMenuObjectButton& other);
    KelMenuObjectButton& operator=(const KelMenuObjectButton& other);
    ~KelMenuObjectButton() override;

    KEL_GET_SDO(KelMenuObjectButton)
    KEL_SET_EQUALTO(KelMenuObjectButton)

    KelTable& getProperties(bool edit) override;
    using KelMenuButton::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // Flips the pressed state and runs the function binding.
    void menuSelected(unsigned int id) override;

    // --- the bridge's operations
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;
    // The nil atom.
    KelData getData() override;

    KelFunctionObjectEdit& functionEdit() { return fFunctionEdit; }

    KelFunctionObjectEdit fFunctionEdit;
};

class KelMenuCheck : public KelMenuItem, public KelBridge {
public:
    KelMenuCheck();
    KelMenuCheck(const KelMenuCheck& other);
    KelMenuCheck& operator=(const KelMenuCheck& other);
    ~KelMenuCheck() override;

    KEL_GET_SDO(KelMenuCheck)
    KEL_SET_EQUALTO(KelMenuCheck)

    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelMenuItem::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // Flips the check: fValue becomes 1 or 0, and the mark follows.
    void menuSelected(unsigned int id) override;

    // --- the check's own operations, in this order
    virtual KelNum<double> getValue();
    // Checked for any value but 0.
    virtual void setValue(KelNum<double> val);
    // The mark, or with the alternate caption the caption for it.
    virtual void updateCheck(const KelData& data);

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // The marked flag.
    KelData getData() override;
    // Values come through setValue only.
    void receiveFromEditor(const KelData&) override { }

    KelNum<double> fValue { 0.0 };
    KelString fAlternateCaption;
    bool fUseAlternateCaption { false };
};

class KelMenuValue : public KelMenuCheck {
public:
    KelMenuValue();
    KelMenuValue(const KelMenuValue& other);
    KelMenuValue& operator=(const KelMenuValue& other);
    ~KelMenuValue() override;

    KEL_GET_SDO(KelMenuValue)
    KEL_SET_EQUALTO(KelMenuValue)

    KelTable& getProperties(bool edit) override;
    using KelMenuCheck::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // Announces this entry's value through fValue and checks it.
    void menuSelected(unsigned int id) override;
    // Checked exactly while `val` equals this entry's value; fValue stays.
    void setValue(KelNum<double> val) override;
    // Empty.
    KelData getData() override;

    KelData fChoiceValue { 0L };
    KelAtom fTagName;
    KelAtom fTagPrettyName;
};
