// KelJavaButtonView, the design-time view of a Java button: the function
// button of the views library, stored with the names under which the Java
// side knows the control and without the keys a Java button lacks. Its
// dialog role (OK, Cancel or neither) decides its binding and its name in
// the builder: an OK or Cancel button is bound to the shell's okView or
// cancelView and takes its place in the tab order once.
#pragma once

#include <fncbuttn.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaButtonView : public KelFunctionButton {
public:
    // The dialog roles ("OK Cancel Neither").
    static constexpr short kNeither = -1;
    static constexpr short kCancel = 0;
    static constexpr short kOK = 1;

    KelJavaButtonView();
    KelJavaButtonView(const KelJavaButtonView& other);
    // Under a compressor, so that probes fire once.
    KelJavaButtonView& operator=(const KelJavaButtonView& other);
    ~KelJavaButtonView() override;

    KEL_GET_SDO(KelJavaButtonView)
    KEL_SET_EQUALTO(KelJavaButtonView)

    using KelFunctionButton::getProperties;
    KelTable& getProperties(bool full) override;
    using KelFunctionButton::setProperties;
    // The role is read only from a stored description (`full` false).
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    // Binds the bridge by the role first: "OK Button", "Cancel Button" or
    // "Button".
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
    KelNum<short> fOkCancel { kNeither };
};
