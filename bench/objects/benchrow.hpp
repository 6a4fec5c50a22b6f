// The row the object-library benchmarks fill their arrays with: a name, a
// number to sort by, and four numbers that expressions read. Its class is
// described by the benchmarks' own fork (generate.cpp).
#pragma once

#include <kelnum.hpp>
#include <object.hpp>
#include <string.hpp>

class BenchRow : public KelObject {
public:
    BenchRow() = default;
    BenchRow(const BenchRow& other);
    BenchRow& operator=(const BenchRow& other);

    KelString fName;
    KelNum<long> fNumber;
    KelNum<long> fA;
    KelNum<long> fB;
    KelNum<long> fC;
    KelNum<long> fD;

public:
    KEL_GET_SDO(BenchRow)
    KEL_SET_EQUALTO(BenchRow)
};
