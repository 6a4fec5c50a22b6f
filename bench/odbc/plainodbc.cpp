// The plain ODBC side of the benchmark: one prepared insert with its
// parameters bound once per row, one prepared select by id, the values
// read with SQLGetData into a plain struct, as a careful hand-written
// client would do it. Its doubles must come back as they were written, as
// the framework's do: SQLite's driver reads a double through SQLite's
// 15-digit text, so the select asks for 17 digits and the client reads
// them.
#include <sql.h>
#include <sqlext.h>

#include "plainodbc.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plainodbc {

namespace {

// SQL_NO_DATA is not success here, so a fetch that finds no row counts as a failure.
bool ok(SQLRETURN code)
{
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}

// Reads only the first diagnostic record, giving for example "HY000: message". The handle must
// still be allocated, so callers ask before they free it.
std::string diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLCHAR state[6] = {}, message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    return std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message);
}

// Serves both ways: one instance is the bound input buffer for every insert, and each loaded row
// gets its own.
struct Shape {
    long id { 0 };
    // Twenty characters, the width of the VARCHAR(20) column, and the terminating zero.
    char label[21] {};
    double area { 0 };
    TIMESTAMP_STRUCT made {};
    // The insert loop leaves both link fields alone, so every row is written with -1 in them.
    long link { -1 };
    long linkClass { -1 };
    long long cost { 0 };
};

} // namespace

// One statement handle serves the table creation, the insert and the select in turn, so each stage
// must leave it free of the last one's bindings or open cursor.
double insertAndLoad(const std::string& connection, long count, std::string& error)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The version must be set before a connection handle can be allocated from the environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string text = connection;
    if (!ok(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr,
                             SQL_DRIVER_NOPROMPT))) {
        error = diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return -1;
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                            "create table PlainShape (ID INTEGER PRIMARY KEY, fLabel VARCHAR(20), fArea DOUBLE "
                            "PRECISION, fMade TIMESTAMP, fLink INTEGER, fLink_ClassID INTEGER, fCost BIGINT)")),
                  SQL_NTS);
    SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("create unique index fLabel_IDX_PlainShape "
                                                                     "on PlainShape (fLabel)")),
                  SQL_NTS);
    // Switched off only after the table and index exist. From here the inserts share one
    // transaction until SQLEndTran; otherwise each would commit by itself.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);

    Shape row;
    SQLLEN indicators[7] = {};
    SQLPrepare(stmt,
               reinterpret_cast<SQLCHAR*>(const_cast<char*>("insert into PlainShape (ID, fLabel, fArea, fMade, fLink, "
                                                            "fLink_ClassID, fCost) values (?, ?, ?, ?, ?, ?, ?)")),
               SQL_NTS);
    // Binding stores addresses, not values: each SQLExecute reads row and indicators afresh, so
    // both must stay in place while the bindings last.
    SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &row.id, 0, &indicators[0]);
    SQLBindParameter(stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, row.label, sizeof row.label,
                     &indicators[1]);
    SQLBindParameter(stmt, 3, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &row.area, 0, &indicators[2]);
    // 19 is the length of "2024-02-29 12:00:00", a timestamp without fractional seconds.
    SQLBindParameter(stmt, 4, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &row.made, 0,
                     &indicators[3]);
    SQLBindParameter(stmt, 5, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &row.link, 0, &indicators[4]);
    SQLBindParameter(stmt, 6, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &row.linkClass, 0, &indicators[5]);
    SQLBindParameter(stmt, 7, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &row.cost, 0, &indicators[6]);
    bool good = true;
    for (long i = 1; i <= count && good; ++i) {
        row.id = i;
        std::snprintf(row.label, sizeof row.label, "s%ld", i);
        // Marks the label as zero-terminated. Left at 0, the indicator would mean an empty string,
        // and the second row would break the unique index.
        indicators[1] = SQL_NTS;
        row.area = area(i);
        row.made = TIMESTAMP_STRUCT { 2024, 2, 29, 12, 0, 0, 0 };
        // Multiplied as long before it widens: row 100000 gives 1000000000, which still fits 32
        // bits.
        row.cost = i * 10000;
        good = ok(SQLExecute(stmt));
    }
    if (!good)
        error = diagnostics(SQL_HANDLE_STMT, stmt);
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    // Drops the seven insert bindings, since the select on this handle has just one parameter.
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);

    double sum = 0;
    // Row 3 holds 0.30000000000000004; at 15 digits it would read 0.3, a different double. The !
    // flag lets SQLite's printf go past its usual 16 significant digits.
    SQLPrepare(stmt,
               reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                   "select ID, fLabel, printf('%!.17g', fArea), fMade, fLink, fLink_ClassID, fCost from PlainShape "
                   "where ID = ?")),
               SQL_NTS);
    long key = 0;
    SQLLEN keyIndicator = 0;
    SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &key, 0, &keyIndicator);
    std::vector<Shape> loaded;
    loaded.reserve(static_cast<std::size_t>(count));
    for (long i = 1; i <= count && good; ++i) {
        key = i;
        good = ok(SQLExecute(stmt)) && ok(SQLFetch(stmt));
        Shape& back = loaded.emplace_back();
        SQLLEN indicator = 0;
        // Columns are fetched in ascending order, the only order ODBC promises for every driver.
        SQLGetData(stmt, 1, SQL_C_SLONG, &back.id, 0, &indicator);
        SQLGetData(stmt, 2, SQL_C_CHAR, back.label, sizeof back.label, &indicator);
        // Room for 17 digits, sign, point and exponent; zeroed so that strlen finds an end.
        char digits[32] = {};
        SQLGetData(stmt, 3, SQL_C_CHAR, digits, sizeof digits, &indicator);
        std::from_chars(digits, digits + std::strlen(digits), back.area);
        SQLGetData(stmt, 4, SQL_C_TYPE_TIMESTAMP, &back.made, 0, &indicator);
        SQLGetData(stmt, 5, SQL_C_SLONG, &back.link, 0, &indicator);
        SQLGetData(stmt, 6, SQL_C_SLONG, &back.linkClass, 0, &indicator);
        SQLGetData(stmt, 7, SQL_C_SBIGINT, &back.cost, 0, &indicator);
        // Closes the cursor but keeps the prepared select and its binding; with the cursor open,
        // the next SQLExecute would be refused.
        SQLFreeStmt(stmt, SQL_CLOSE);
        // Exact comparison is intended: both sides come from the same area(i), and 17 digits
        // identify a double uniquely.
        if (good && back.area != area(i)) {
            error = "a double came back changed";
            good = false;
        }
        sum += back.area;
    }
    // An error already recorded, such as a failed insert or a changed double, is kept.
    if (!good && error.empty())
        error = diagnostics(SQL_HANDLE_STMT, stmt);
    // With autocommit off the selects also run in a transaction, which must end before
    // SQLDisconnect will succeed.
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    // Every area is positive, so a real sum cannot be mistaken for -1; a count of 0 gives 0.
    return good ? sum : -1;
}

} // namespace plainodbc
