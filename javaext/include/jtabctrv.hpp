// The design-time views of the Java tab controls. KelJavaTabControlView is
// the tab control of the views library with the Java tabs' settings:
// rounded tabs and where the strip lies ("Tab Position": 0 top, 1 left,
// 2 right, 3 bottom). KelJavaObjectTabControlView shows the elements of an
// array, each tab captioned by one field or function of the element class.
// Made in jtabctr.cpp with their objects (jtabctr.hpp).
#pragma once

#include <ctabvw.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaTabControlView : public KelTabCtrl {
public:
    KelJavaTabControlView();
    KelJavaTabControlView(const KelJavaTabControlView& other);
    // Under a compressor, so that probes fire once.
    KelJavaTabControlView& operator=(const KelJavaTabControlView& other);
    ~KelJavaTabControlView() override;

    KEL_GET_SDO(KelJavaTabControlView)
    KEL_SET_EQUALTO(KelJavaTabControlView)

    // The stored form holds the two settings only away from their
    // defaults; a sheet always holds them.
    using KelTabCtrl::getProperties;
    KelTable& getProperties(bool full) override;
    using KelTabCtrl::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;
    bool fRoundedTabs { true };
    KelNum<int> fTabPosition { 0 };
};

class KelJavaObjectTabControlView : public KelJavaTabControlView {
public:
    KelJavaObjectTabControlView() = default;
    // The tab control part only: a copy has no element type and no caption
    // field until its properties are read.
    KelJavaObjectTabControlView(const KelJavaObjectTabControlView& other);
    // The tab control part only; the target keeps its element type and
    // caption field.
    KelJavaObjectTabControlView& operator=(const KelJavaObjectTabControlView& other);
    ~KelJavaObjectTabControlView() override;

    KEL_GET_SDO(KelJavaObjectTabControlView)
    KEL_SET_EQUALTO(KelJavaObjectTabControlView)

    // A sheet offers the caption field as a list of the element class's
    // fields and functions of a text or enumeration type, "(None)" first;
    // the list is new each time and belongs to the table.
    using KelJavaTabControlView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelJavaTabControlView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;

    KelAtom fElementType;
    KelAtom fCaptionFieldName;

private:
    // Elements that are texts, or enumeration values, are their own
    // captions.
    bool elementsAreOwnCaptions() const;
    KelTypedSeq* buildCaptionChoices() const;
};
