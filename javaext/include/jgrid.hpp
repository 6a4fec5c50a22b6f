// KelJavaGrid, the design-time view of a Java grid: the row-column group of
// the views library, stored under the Java grid's names. A new grid stands
// for "KelContainer" at run time, a copy of one for "KelGridContainer". It
// has no object class; it is made in jgrid.cpp.
#pragma once

#include <grid.hpp>
#include <viewsglue.hpp>

class KelJavaGrid : public KelGrid {
public:
    KelJavaGrid();
    // Stands for "KelGridContainer", with the source's name.
    KelJavaGrid(const KelJavaGrid& other);
    // Under a compressor; takes the source's run-time class.
    KelJavaGrid& operator=(const KelJavaGrid& other);
    ~KelJavaGrid() override;

    KEL_GET_SDO(KelJavaGrid)
    KEL_SET_EQUALTO(KelJavaGrid)

    using KelGrid::getProperties;
    KelTable& getProperties(bool full) override;
    using KelGrid::setProperties;
    // Read from a description, the grid takes its own name back.
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;
};
