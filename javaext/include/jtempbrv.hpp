// KelJavaTempbarView, the design-time view of a Java temperature bar: the
// temperature bar of the views library, stored with the Java side's names.
#pragma once

#include <tempbar.hpp>
#include <viewsglue.hpp>

class KelJavaTempbarView : public KelTempBar {
public:
    KelJavaTempbarView();
    // Named "Java Temperature Bar" whatever the source's name.
    KelJavaTempbarView(const KelJavaTempbarView& other);
    // Under a compressor, so that probes fire once.
    KelJavaTempbarView& operator=(const KelJavaTempbarView& other);
    ~KelJavaTempbarView() override;

    KEL_GET_SDO(KelJavaTempbarView)
    KEL_SET_EQUALTO(KelJavaTempbarView)

    using KelTempBar::getProperties;
    KelTable& getProperties(bool full) override;
    using KelTempBar::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
