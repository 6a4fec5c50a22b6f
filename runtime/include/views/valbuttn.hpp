// KelValueButton, a radio button (or check box) that stands for one value
// of the field it shows: every button of a group shows the same numeric or
// enumeration field, each with its own value, and the button whose value
// the field holds is checked. Pressing an unchecked button publishes its
// value. The two functions below read and write an enumeration value as
// its tag in property tables, for every view that stands for one.
#pragma once

#include <checkbox.hpp>
#include <keldata.hpp>
#include <viewsglue.hpp>

class KelMetaObject;
class KelTable;

// The stored form names the tag ("Enum Tag Name") beside "Value" and the
// tag's pretty name; the sheet's "Value" is the list of the tag names with
// the tag selected. A tag found by name (else the value found among the
// tags) fixes all three; none found gives the first tag. An enumeration
// without tags leaves all three as they are.
void kelReadEnumTagProperties(KelMetaObject* enumeration, KelTable& table, KelAtom& tagName, KelAtom& prettyName,
                              KelData& value, bool forSheet);
void kelWriteEnumTagProperties(KelMetaObject* enumeration, KelTable& table, KelAtom& tagName, KelAtom& prettyName,
                               KelData& value, bool forSheet);

class KelValueButton : public KelCheckboxView {
    DECLARE_DYNAMIC(KelValueButton)
public:
    KelValueButton();
    // The value only: a copy's tag names start nil.
    KelValueButton(const KelValueButton& other);
    // The value only; the target keeps its tag names.
    KelValueButton& operator=(const KelValueButton& other);
    ~KelValueButton() override;

    KEL_GET_SDO(KelValueButton)
    KEL_SET_EQUALTO(KelValueButton)

    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override;
    KelString getPrettyName() override;
    // Tabbing enters a group at its checked button.
    bool canReceiveFocus() override;
    // Checked exactly when the field holds this button's value.
    void setValue(KelNum<double> value) override;
    // An unchecked button sends its value and is checked; a checked one
    // does nothing.
    void buttonPressed() override;
    KelData getData() override { return KelCheckboxView::getData(); }

    // The enumeration the bridge's data type names; null for any other.
    KelMetaObject* enumeration() const;

    KelData fButtonValue { 0L };
    KelAtom fEnumTagName;
    KelAtom fEnumTagPrettyName;
};
