// The type map of the ODBC data source: for each column type code of the
// database layer (0 to 17), how its values travel through ODBC, which
// variant the fields' read conversions expect, and the column type each
// database gives it. One table (odbctypes.cpp) holds it all.
#pragma once

#include "odbc/odbcapi.hpp"

#include <dbtype.hpp>

#include <platform/ole.hpp>

#include <string>

namespace kelodbc {

// The databases whose dialects the data source speaks.
enum class Dialect { SQLite, PostgreSQL };

struct TypeEntry {
    KelDBType code;
    // How a value of the code is bound and read.
    Value::Kind kind;
    // The variant the read conversion of a field of this code is handed.
    VARTYPE variant;
    // The column type; "%d" stands for a text column's length.
    const char* sqliteType;
    const char* postgresType;
};

// The entry of a code; the object entry (13) for a code out of range.
const TypeEntry& typeEntry(KelDBType code);
// The column type of a code in a dialect, a text column `length` long.
std::string columnType(Dialect dialect, KelDBType code, long length);
// The dialect of a driver's database name (SQL_DBMS_NAME).
Dialect dialectOf(const std::string& databaseName);

} // namespace kelodbc
