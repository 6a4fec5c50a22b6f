// KelJavaWrapperView, the design-time view of a Java wrapper: the wrapper
// of the views library, stored under the Java wrapper's names. Made in
// jwrapper.cpp with its object, KelJavaWrapper (jwrapper.hpp).
#pragma once

#include <viewsglue.hpp>
#include <wrapper.hpp>

class KelJavaWrapperView : public KelWrapper {
public:
    KelJavaWrapperView();
    // Keeps the name the source had.
    KelJavaWrapperView(const KelJavaWrapperView& other);
    // Under a compressor, so that probes fire once.
    KelJavaWrapperView& operator=(const KelJavaWrapperView& other);
    ~KelJavaWrapperView() override;

    KEL_GET_SDO(KelJavaWrapperView)
    KEL_SET_EQUALTO(KelJavaWrapperView)

    using KelWrapper::getProperties;
    KelTable& getProperties(bool full) override;
    using KelWrapper::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;
};
