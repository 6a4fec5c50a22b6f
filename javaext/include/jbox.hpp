// KelJavaBox, the design-time view of a Java box: the box of the views
// library, children in a row or a column, stored under the Java box's
// names. It has no object class; it is made in jbox.cpp.
#pragma once

#include <box.hpp>
#include <viewsglue.hpp>

class KelJavaBox : public KelBox {
public:
    // A vertical box, its children centred across, keeping the space of a
    // hidden child; named "Java Box".
    KelJavaBox();
    KelJavaBox(const KelJavaBox& other);
    // Under a compressor, so that probes fire once.
    KelJavaBox& operator=(const KelJavaBox& other);
    ~KelJavaBox() override;

    KEL_GET_SDO(KelJavaBox)
    KEL_SET_EQUALTO(KelJavaBox)

    using KelBox::getProperties;
    KelTable& getProperties(bool full) override;
    using KelBox::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;

private:
    void copySettings(const KelJavaBox& other);
};
