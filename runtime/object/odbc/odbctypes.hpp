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
    // How a select reads the column in SQLite, "%s" standing for it; null
    // for the column itself. Its ODBC driver reads a double through
    // SQLite's own text of it, which has 15 digits: a text of 17 is asked
    // for instead, so no double is rounded.
    const char* sqliteSelect;
    // The ODBC SQL type the drivers report for such a column.
    short sqlType;
    // A column of that SQL type is read as this code: of the codes that
    // share a column type, the one that holds every value it may have.
    bool readsAs;
};

// The entry of a code; the object entry (13) for a code out of range.
const TypeEntry& typeEntry(KelDBType code);
// The column type of a code in a dialect, a text column `length` long.
std::string columnType(Dialect dialect, KelDBType code, long length);
// What a select names to read a column of the code.
std::string selectExpression(Dialect dialect, KelDBType code, const std::string& column);
// The code a column of an ODBC SQL type holds, as the catalogue reports it
// (the codes' own types, and the drivers' other names of text, decimal and
// date columns); the object code (13) for a type the map does not know.
KelDBType codeOfSqlType(short sqlType);
// The dialect of a driver's database name (SQL_DBMS_NAME).
Dialect dialectOf(const std::string& databaseName);

// Letters, digits and '_', not first a digit.
bool isPlainIdentifier(const std::string& name);
// A table, column, index or key name as a statement of the dialect writes
// it: always quoted, so that a keyword ("Order") or a name with blanks is a
// name. SQLite's back quotes, which never stand for a text (a double-quoted
// name of a column SQLite does not know would be read as a text literal);
// PostgreSQL's double quotes, a plain identifier in lower case as
// PostgreSQL folds it unquoted, so that an unquoted statement names the
// same tables. The quote character inside a name is doubled.
std::string quoteName(Dialect dialect, const std::string& name);
// The name as the dialect's catalogue keeps it.
std::string catalogName(Dialect dialect, const std::string& name);
// Whether a name the catalogue answers is the name asked for.
bool sameStoredName(Dialect dialect, const std::string& stored, const std::string& name);
// The statement with each double-quoted name (the framework's statements
// quote their names so) written as quoteName writes it. Text in single
// quotes, and a double quote that is not closed, stay as they are.
std::string dialectNames(Dialect dialect, const std::string& text);

} // namespace kelodbc
