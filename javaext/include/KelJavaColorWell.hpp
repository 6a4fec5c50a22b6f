// KelJavaColorWell, the object of a Java colour well: the applet sets the
// colour through its one reflected function. Its view is
// KelJavaColorWellView (KelJavaColorWellView.hpp); both are made in
// KelJavaColorWell.cpp.
#pragma once

#include <javaobj.hpp>
#include <viewsglue.hpp>

class KelJavaColorWell : public KelJavaObject {
public:
    KelJavaColorWell() = default;
    KelJavaColorWell(const KelJavaColorWell& other) = default;
    ~KelJavaColorWell() override;
    KelJavaColorWell& operator=(const KelJavaColorWell& other);

    KEL_GET_SDO(KelJavaColorWell)
    KEL_SET_EQUALTO(KelJavaColorWell)

    // Called by the generated applet; the design-time object shows nothing.
    void setColor(int red, int green, int blue);
};
