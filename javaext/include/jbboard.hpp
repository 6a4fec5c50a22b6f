// KelJavaBulletinBoard, the design-time view of a Java group: the bulletin
// board of the views library, children at the places they were given,
// stored under the Java group's names. A Java group never shows a client or
// window edge. It has no object class; it is made in jbboard.cpp.
#pragma once

#include <bulletin.hpp>
#include <viewsglue.hpp>

class KelJavaBulletinBoard : public KelBulletinBoard {
public:
    // Without edges; the name "Java Group" comes with the properties.
    KelJavaBulletinBoard();
    KelJavaBulletinBoard(const KelJavaBulletinBoard& other);
    // Under a compressor, so that probes fire once.
    KelJavaBulletinBoard& operator=(const KelJavaBulletinBoard& other);
    ~KelJavaBulletinBoard() override;

    KEL_GET_SDO(KelJavaBulletinBoard)
    KEL_SET_EQUALTO(KelJavaBulletinBoard)

    using KelBulletinBoard::getProperties;
    KelTable& getProperties(bool full) override;
    using KelBulletinBoard::setProperties;
    // The edges are off again whatever the table said.
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;
};
