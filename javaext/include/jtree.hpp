// KelJavaTree, the root object of a Java tree control: the object at the
// top of the tree. The control's own side of the mapping is
// KelJavaTreeCtrl (jtreectrl.hpp) and its view KelJavaTreeView
// (jtreev.hpp); all three are made in jtree.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <viewsglue.hpp>

class KelJavaTree : public KelJavaObject {
public:
    KelJavaTree() = default;
    // Shares the source's root object.
    KelJavaTree(const KelJavaTree& other);
    ~KelJavaTree() override;
    // Under a compressor, so that probes fire once.
    KelJavaTree& operator=(const KelJavaTree& other);

    KEL_GET_SDO(KelJavaTree)
    KEL_SET_EQUALTO(KelJavaTree)

    KelRef<KelObject> fRoot;
};
