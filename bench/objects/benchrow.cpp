// The benchmarks' row and its class glue.
#include "benchrow.hpp"

#include <objectregister.hpp>

BenchRow::BenchRow(const BenchRow& other)
    : KelObject(other), fName(other.fName), fNumber(other.fNumber), fA(other.fA), fB(other.fB), fC(other.fC),
      fD(other.fD)
{
}

BenchRow& BenchRow::operator=(const BenchRow& other)
{
    // Declared ahead of the self-assignment test, so it spans the base assignment and all six
    // fields and ends only when the function returns.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // Assigning a row to itself leaves its fields untouched.
    if (&other != this) {
        KelObject::operator=(other);
        fName = other.fName;
        fNumber = other.fNumber;
        fA = other.fA;
        fB = other.fB;
        fC = other.fC;
        fD = other.fD;
    }
    return *this;
}

// The lists below number the fields 0 to 5 in the order fName, fNumber, fA, fB, fC, fD, which the
// class and generate.cpp share. A new field has to be added in all three places, in the count 6,
// and in both copy functions above.
KEL_FNOFT_H(BenchRow)
KEL_FNOFT_T(BenchRow)
KEL_FNOFT_ET(BenchRow)
KEL_FNOPT_H(BenchRow, KelObject, 0)
KEL_FNOPT_T(BenchRow)
KEL_FIOFT_H(BenchRow)
KEL_FIOFT_V(BenchRow, KelString, 0)
KEL_FIOFT_V(BenchRow, KelNum<long>, 1)
KEL_FIOFT_V(BenchRow, KelNum<long>, 2)
KEL_FIOFT_V(BenchRow, KelNum<long>, 3)
KEL_FIOFT_V(BenchRow, KelNum<long>, 4)
KEL_FIOFT_V(BenchRow, KelNum<long>, 5)
KEL_FIOFT_T(BenchRow)
KEL_FIOFT_E(BenchRow, fName)
KEL_FIOFT_E(BenchRow, fNumber)
KEL_FIOFT_E(BenchRow, fA)
KEL_FIOFT_E(BenchRow, fB)
KEL_FIOFT_E(BenchRow, fC)
KEL_FIOFT_E(BenchRow, fD)
KEL_FIOFT_ET(BenchRow)
KEL_FIOPT_H(BenchRow, KelObject, 6)
KEL_FIOPT_E(BenchRow, 0, 0)
KEL_FIOPT_E(BenchRow, 1, 0)
KEL_FIOPT_E(BenchRow, 2, 0)
KEL_FIOPT_E(BenchRow, 3, 0)
KEL_FIOPT_E(BenchRow, 4, 0)
KEL_FIOPT_E(BenchRow, 5, 0)
KEL_FIOPT_T(BenchRow)

KEL_CTC(BenchRow, 0, BENCH_OBJECTS)
KEL_CREATE(BenchRow)
KEL_GET_MO(BenchRow)
