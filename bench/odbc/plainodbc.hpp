// The plain side of the ODBC benchmark: the same rows as the framework's
// objects, written and read with the driver manager's calls alone. Its
// header names no ODBC type, so that the benchmark's framework side, whose
// platform types would clash with the driver manager's, can call it.
#pragma once

#include <string>

namespace plainodbc {

// Opens the database, creates a table of the framework's columns for a
// shape, inserts `count` rows in one transaction, reads each back by its id
// and answers the sum of a column as a check; -1 on an error, said in
// `error`, as is a double that does not come back as it was written.
double insertAndLoad(const std::string& connection, long count, std::string& error);

// The double of row i on both sides: for most rows one whose shortest text
// needs 17 digits, so that a side that rounds it is caught.
inline double area(long i)
{
    return static_cast<double>(i) * 0.1;
}

} // namespace plainodbc
