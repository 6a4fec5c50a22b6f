// KelJavaTreeCtrl, the Java tree control's own side of the tree mapping:
// the right-hand object of the "Java Tree Control" connection, without data
// of its own. Made in jtree.cpp.
#pragma once

#include <javaobj.hpp>
#include <viewsglue.hpp>

class KelJavaTreeCtrl : public KelJavaObject {
public:
    KelJavaTreeCtrl() = default;
    KelJavaTreeCtrl(const KelJavaTreeCtrl& other);
    ~KelJavaTreeCtrl() override;
    KelJavaTreeCtrl& operator=(const KelJavaTreeCtrl& other);

    KEL_GET_SDO(KelJavaTreeCtrl)
    KEL_SET_EQUALTO(KelJavaTreeCtrl)
};
