// The check entry's view of a menu built as views: KelCheckMenuView, a
// menu view drawn with its check mark, with the alternate caption the
// native check entry shows instead of a mark; and KelMenuRegValue, the view
// of one radio entry, holding the value (or enumeration tag) it stands for.
#pragma once

#include <menuview.hpp>

#include <atom.hpp>
#include <keldata.hpp>

class KelCheckMenuView : public KelMenuView {
public:
    KelCheckMenuView();
    KelCheckMenuView(const KelCheckMenuView& other);
    KelCheckMenuView& operator=(const KelCheckMenuView& other);
    ~KelCheckMenuView() override;

    KEL_GET_SDO(KelCheckMenuView)
    KEL_SET_EQUALTO(KelCheckMenuView)

    // The menu view's keys and the two alternate-caption keys.
    KelTable& getProperties(bool forSheet) override;
    using KelMenuView::setProperties;
    // Reads the older "Alternate Title" keys when the new ones are absent.
    void setProperties(KelTable& table, KelTable& parent, bool forSheet) override;
    // "Menu CheckBox".
    KelString getPrettyName() override;

    KelAtom fAlternateCaption;
    bool fUsesAlternateCaption { false };
};

class KelMenuRegValue : public KelCheckMenuView {
public:
    KelMenuRegValue();
    // The check part and the value; the tags start nil.
    KelMenuRegValue(const KelMenuRegValue& other);
    // The check part and the value; the target keeps its tags.
    KelMenuRegValue& operator=(const KelMenuRegValue& other);
    ~KelMenuRegValue() override;

    KEL_GET_SDO(KelMenuRegValue)
    KEL_SET_EQUALTO(KelMenuRegValue)

    // With an enumeration field the value and both tags, else "Value".
    KelTable& getProperties(bool forSheet) override;
    using KelCheckMenuView::setProperties;
    // The value in the edited field's type; over an enumeration the tags
    // too, with a caption that follows the tag's display name.
    void setProperties(KelTable& table, KelTable& parent, bool forSheet) override;
    // "Menu Radio Button".
    KelString getPrettyName() override;

    KelData fValue { 0L };
    KelAtom fEnumTagName;
    KelAtom fEnumTagPrettyName;
};
