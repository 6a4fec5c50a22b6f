// Picture buttons that stand for a value instead of firing an action:
// KelBitmapToggle turns on or off at each click and publishes 1 or 0 in
// fValue; KelBitmapValue is one choice of a group, down while the bound
// value equals its own, publishing its own value when pressed. Both are fed
// and read through fValue and setValue, not through an editor.
#pragma once

#include <pictbtn.hpp>
#include <viewsglue.hpp>

#include <atom.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>

class KelBitmapToggle : public KelPictureButton {
public:
    KelBitmapToggle();
    // The picture-button part; the copy's value starts at 0.
    KelBitmapToggle(const KelBitmapToggle& other);
    KelBitmapToggle& operator=(const KelBitmapToggle& other);
    ~KelBitmapToggle() override;

    KEL_GET_SDO(KelBitmapToggle)
    KEL_SET_EQUALTO(KelBitmapToggle)

    KelString getPrettyName() override;
    KelTable& getProperties(bool sheet) override;
    using KelPictureButton::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    // The look follows the flipped value, which is published in fValue.
    void pushButtonPressed() override;

    // --- the bridge: nothing goes through an editor
    KelData getData() override { return KelData(); }
    void receiveFromEditor(const KelData&) override { }

    // --- the toggle's own virtual operations
    // On for any value but 0; the press does not run.
    virtual void setValue(KelNum<double> value);
    virtual KelNum<double> getValue();

    KelNum<double> fValue { 0.0 };
};

class KelBitmapValue : public KelBitmapToggle {
public:
    KelBitmapValue();
    // The toggle part, the value and the tag name.
    KelBitmapValue(const KelBitmapValue& other);
    KelBitmapValue& operator=(const KelBitmapValue& other);
    ~KelBitmapValue() override;

    KEL_GET_SDO(KelBitmapValue)
    KEL_SET_EQUALTO(KelBitmapValue)

    KelString getPrettyName() override;
    // Space presses, also when already on.
    bool key(KelKeyInfo& info) override;
    // Publishes this button's value; in a group it is then on.
    void pushButtonPressed() override;
    // Down exactly while the value equals this button's.
    void setValue(KelNum<double> value) override;
    KelTable& getProperties(bool sheet) override;
    using KelBitmapToggle::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelData getData() override { return KelData(); }

    KelData fChoiceValue { 0L };
    KelAtom fTagName;
    KelAtom fTagPrettyName;

private:
    KelMetaObject* enumeration() const;
};
