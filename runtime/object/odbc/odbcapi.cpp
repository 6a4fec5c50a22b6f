// The connection and statement layer over the driver manager.
// The driver manager's headers come first: their date and time structures
// then stand for the platform's, which have the same layout.
#include <sql.h>
#include <sqlext.h>

#include "odbc/odbcapi.hpp"

#include <cctype>
#include <charconv>
#include <string_view>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelodbc {

// bind hands the address of a value's fIndicator to the driver, which reads it as an SQLLEN. Where
// long has 32 bits and SQLLEN 64, as on 64-bit Windows, the driver would read past the field, so
// the build stops here instead.
static_assert(sizeof(SQLLEN) == sizeof(long), "indicators are kept as long");

namespace {

// The double of an exact reading: "M K" (M * 2^-K, exact, as M has at most
// 55 significant bits of which the lowest two are zero where it has more
// than 53), "-0", "0", "inf" or "-inf".
double exactReal(const char* text, const char* end)
{
    const std::string_view written(text, static_cast<std::size_t>(end - text));
    // Taken before the integer reading, since an integer has no negative zero and from_chars would
    // drop the sign.
    if (written == "-0")
        return -0.0;
    if (written == "inf" || written == "-inf")
        return written[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    std::int64_t scaled = 0;
    int scale = 0;
    auto [next, failed] = std::from_chars(text, end, scaled);
    // Text that does not start with a number, or one beyond 64 bits, reads as zero.
    if (failed != std::errc())
        return 0.0;
    if (next < end && *next == ' ')
        std::from_chars(next + 1, end, scale);
    // "5 1" gives 5 * 2^-1 = 2.5 and "-3 2" gives -0.75. Without a second number the scale stays 0
    // and the integer is the result. ldexp changes only the exponent, so no decimal rounding
    // enters.
    return std::ldexp(static_cast<double>(scaled), -scale);
}

std::string diagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// SQL_NO_DATA does not count as success here; callers for whom it is a normal outcome test for it
// themselves.
bool succeeded(SQLRETURN code)
{
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}

// The type, size and digits arguments of SQLBindParameter for one kind of value.
struct Binding {
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN size;
    SQLSMALLINT digits;
};

// The sizes of the date and time kinds are the lengths of their written forms: 19 for "yyyy-mm-dd
// hh:mm:ss", 10 for the date alone, 8 for the time alone, with no digits for fractions of a
// second. The 255 of a text is only a lower limit, which bind raises for longer ones. A null of no
// particular kind is bound as an integer, because the driver wants some type even for a null.
Binding bindingOf(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Integer:
        return { SQL_C_SBIGINT, SQL_BIGINT, 0, 0 };
    case Value::Kind::Real:
        return { SQL_C_DOUBLE, SQL_DOUBLE, 0, 0 };
    case Value::Kind::Text:
        return { SQL_C_CHAR, SQL_VARCHAR, 255, 0 };
    case Value::Kind::Timestamp:
        return { SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0 };
    case Value::Kind::Date:
        return { SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0 };
    case Value::Kind::Time:
        return { SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0 };
    case Value::Kind::Null:
        break;
    }
    return { SQL_C_SBIGINT, SQL_BIGINT, 0, 0 };
}

// Points into the value itself, not at a copy. The driver reads through this pointer at
// SQLExecute, so the value must neither move nor be destroyed between bind and that call.
void* bufferOf(Value& value, Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Integer:
        return &value.fInteger;
    case Value::Kind::Real:
        return &value.fReal;
    case Value::Kind::Text:
        return value.fText.data();
    case Value::Kind::Timestamp:
        return &value.fTimestamp;
    case Value::Kind::Date:
        return &value.fDate;
    case Value::Kind::Time:
        return &value.fTime;
    case Value::Kind::Null:
        break;
    }
    return &value.fInteger;
}

} // namespace

Value Value::integer(std::int64_t number)
{
    Value value;
    value.fKind = Kind::Integer;
    value.fInteger = number;
    return value;
}

Value Value::real(double number)
{
    Value value;
    value.fKind = Kind::Real;
    value.fReal = number;
    return value;
}

Value Value::text(std::string characters)
{
    Value value;
    value.fKind = Kind::Text;
    value.fText = std::move(characters);
    return value;
}

// Sets only the kind the null stands in for, from which bind picks the SQL type; fKind stays as a
// new Value has it.
Value Value::null(Kind kind)
{
    Value value;
    value.fNullOf = kind;
    return value;
}

void Value::setInteger(std::int64_t number)
{
    fKind = Kind::Integer;
    fInteger = number;
}

void Value::setReal(double number)
{
    fKind = Kind::Real;
    fReal = number;
}

// A null pointer gives an empty text, not a null value; setNull is the way to a null.
void Value::setText(const char* characters)
{
    fKind = Kind::Text;
    fText.assign(characters ? characters : "");
}

void Value::setNull(Kind kind)
{
    fKind = Kind::Null;
    fNullOf = kind;
}

namespace {

// Joins the handle's records as "state (native code): message", separated by "; ". Must run before
// the next ODBC call on the same handle, since that call discards the records.
std::string diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::string text;
    // Records are numbered from 1, and the first number without a record ends the loop. A message
    // too long for the buffer comes back as success with info and is kept in its cut form.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[512] = {};
        SQLSMALLINT length = 0;
        if (!succeeded(SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof message, &length)))
            break;
        if (!text.empty())
            text += "; ";
        text += reinterpret_cast<const char*>(state);
        text += " (" + std::to_string(native) + "): ";
        text += reinterpret_cast<const char*>(message);
    }
    return text.empty() ? std::string("no diagnostics") : text;
}

} // namespace

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 may be, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string quoteConnectionValue(const std::string& value)
{
    // Drivers that read their own keywords (SQLite's) may not know braces:
    // a value that cannot change the string's keywords stays as it is.
    const bool plain = value.find_first_of(";{}=") == std::string::npos
        && (value.empty() || (value.front() != ' ' && value.back() != ' '));
    if (plain)
        return value;
    std::string quoted = "{";
    // A closing brace inside the value is doubled so that it does not end the quoting: a;b}
    // becomes {a;b}}}.
    for (char c : value) {
        quoted += c;
        if (c == '}')
            quoted += '}';
    }
    return quoted + "}";
}

// --- Statement

Statement::Statement(Connection& connection) : fRealsAsText(connection.realsAsText())
{
    // On failure there is no statement handle to ask, so the reason comes from the connection's.
    // The null handle then makes prepare, execute and the listings return false.
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), reinterpret_cast<SQLHANDLE*>(&fHandle)))) {
        fHandle = nullptr;
        fError = "no statement handle: " + diagnostics(SQL_HANDLE_DBC, connection.handle());
    }
}

// A statement has to go before its connection closes, because SQLDisconnect frees the statements
// still allocated on it and this handle would then be stale.
Statement::~Statement()
{
    if (fHandle != nullptr)
        SQLFreeHandle(SQL_HANDLE_STMT, fHandle);
}

// SQL_NO_DATA passes as success: an update or delete that touches no row reports it. fError is
// written only on failure, so callers clear it before they start.
bool Statement::check(short code, const char* what)
{
    if (succeeded(code) || code == SQL_NO_DATA)
        return true;
    fError = std::string(what) + " of \"" + fText + "\": " + diagnostics(SQL_HANDLE_STMT, fHandle);
    return false;
}

bool Statement::prepare(const std::string& text)
{
    if (fHandle == nullptr)
        return false;
    close();
    fError.clear();
    fText = text;
    // The driver's bindings and the record of them in fBound are dropped together; if only one
    // were, bind would skip parameters the driver no longer knows.
    SQLFreeStmt(fHandle, SQL_RESET_PARAMS);
    fBound.clear();
    return check(SQLPrepare(fHandle, reinterpret_cast<SQLCHAR*>(fText.data()), SQL_NTS), "prepare");
}

// Binds the parameters to markers 1, 2 and so on, leaving alone those whose binding still holds.
// This makes repeated execution with the same vector cheap: the driver reads the current contents
// at SQLExecute, so a changed number needs no new binding.
bool Statement::bind(std::vector<Value>& parameters)
{
    // With three parameters bound and two now given, the third binding would still point at a
    // value that may be gone, so all are dropped and bound afresh.
    if (parameters.size() < fBound.size()) {
        SQLFreeStmt(fHandle, SQL_RESET_PARAMS);
        fBound.clear();
    }
    SQLUSMALLINT marker = 1;
    for (Value& value : parameters) {
        // A double is bound as a double even where it is read back as text:
        // SQLite's driver stores a bound double as it is, while its reading
        // of a decimal text may miss the last digit.
        const Value::Kind kind = value.fKind == Value::Kind::Null ? value.fNullOf : value.fKind;
        Binding binding = bindingOf(kind);
        if (value.fKind == Value::Kind::Null) {
            // Indicators are updated before the comparison below, as the driver reads them through
            // the bound pointer even when the binding is kept.
            value.fIndicator = SQL_NULL_DATA;
        } else if (kind == Value::Kind::Text) {
            value.fIndicator = static_cast<SQLLEN>(value.fText.size());
            if (binding.cType != SQL_C_CHAR)
                binding = bindingOf(Value::Kind::Text);
            // A text of 100 bytes keeps size 255 and one of 300 gets 300, so texts of up to 255
            // bytes do not force a new binding by their length alone.
            if (value.fText.size() > binding.size)
                binding.size = value.fText.size();
        } else {
            value.fIndicator = 0;
        }
        const Bound bound { bufferOf(value, kind), binding.cType, binding.size, &value.fIndicator };
        const std::size_t index = marker - 1u;
        // A text whose buffer was reallocated has a new address, fails this comparison and is
        // bound again.
        if (index < fBound.size() && fBound[index] == bound) {
            ++marker;
            continue;
        }
        // An input's length is its indicator; the buffer length is not read.
        if (!check(SQLBindParameter(fHandle, marker++, SQL_PARAM_INPUT, binding.cType, binding.sqlType,
                                    binding.size, binding.digits, bound.buffer, 0, &value.fIndicator),
                   "binding a parameter"))
            return false;
        if (index < fBound.size())
            fBound[index] = bound;
        else
            fBound.push_back(bound);
    }
    return true;
}

// Called, when set, with the statement's text after its parameters are bound and just before it
// runs. Listings do not pass through it.
void (*gBeforeStatement)(const std::string& text) = nullptr;

bool Statement::execute(std::vector<Value>& parameters)
{
    if (fHandle == nullptr)
        return false;
    // A cursor left open by the previous run would make SQLExecute fail.
    close();
    fError.clear();
    if (!bind(parameters))
        return false;
    if (gBeforeStatement)
        gBeforeStatement(fText);
    const SQLRETURN code = SQLExecute(fHandle);
    // SQL_NO_DATA leaves the statement marked closed although execute returns true for it.
    fOpen = succeeded(code);
    return check(code, "execute");
}

bool Statement::execute()
{
    std::vector<Value> none;
    return execute(none);
}

bool Statement::run(const std::string& text, std::vector<Value>& parameters)
{
    return prepare(text) && execute(parameters);
}

// First half of a listing. The description takes the place of the SQL text, so that an error
// reads: listing of "the table list". Callers join the halves with &&, so the catalog function is
// not called on a null handle.
bool Statement::startListing(const char* what)
{
    if (fHandle == nullptr)
        return false;
    close();
    fError.clear();
    fText = what;
    return true;
}

bool Statement::endListing(short code)
{
    fOpen = succeeded(code);
    return check(code, "listing");
}

bool Statement::tables()
{
    // Restricts the list to ordinary tables, leaving out views and system tables. An array,
    // because SQLTables takes a pointer to non-const characters.
    SQLCHAR kind[] = "TABLE";
    return startListing("the table list")
        && endListing(SQLTables(fHandle, nullptr, 0, nullptr, 0, nullptr, 0, kind, SQL_NTS));
}

// False means either the end of the rows or an error. Only an error sets fError, which execute and
// startListing cleared beforehand.
bool Statement::fetch()
{
    const SQLRETURN code = SQLFetch(fHandle);
    if (code == SQL_NO_DATA)
        return false;
    return check(code, "fetch") && succeeded(code);
}

bool Statement::get(unsigned short column, Value::Kind kind, Value& into)
{
    into = Value();
    SQLLEN indicator = 0;
    SQLRETURN code = SQL_ERROR;
    switch (kind) {
    case Value::Kind::Text: {
        char chunk[256];
        into.fText.clear();
        // Each call yields at most 255 characters and a terminator, and success with info says
        // that more remain. A text of 600 characters arrives as 255, 255 and 90, the last with
        // SQL_SUCCESS.
        for (;;) {
            code = SQLGetData(fHandle, column, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
            if (!succeeded(code) || indicator == SQL_NULL_DATA)
                break;
            into.fText += chunk;
            if (code == SQL_SUCCESS)
                break;
        }
        if (code == SQL_NO_DATA)
            code = SQL_SUCCESS;
        break;
    }
    case Value::Kind::Null:
    case Value::Kind::Integer:
        code = SQLGetData(fHandle, column, SQL_C_SBIGINT, &into.fInteger, 0, &indicator);
        break;
    case Value::Kind::Real:
        if (fRealsAsText) {
            char digits[64] = {};
            code = SQLGetData(fHandle, column, SQL_C_CHAR, digits, sizeof digits, &indicator);
            const char* end = digits + std::strlen(digits);
            // "#M K", M * 2^-K, the exact reading a select asks for (see
            // odbctypes.cpp); else the driver's text.
            if (digits[0] == '#')
                into.fReal = exactReal(digits + 1, end);
            else if (std::from_chars(digits, end, into.fReal).ec != std::errc())
                into.fReal = std::strtod(digits, nullptr);
            break;
        }
        code = SQLGetData(fHandle, column, SQL_C_DOUBLE, &into.fReal, 0, &indicator);
        break;
    case Value::Kind::Timestamp:
        code = SQLGetData(fHandle, column, SQL_C_TYPE_TIMESTAMP, &into.fTimestamp, 0, &indicator);
        break;
    case Value::Kind::Date:
        code = SQLGetData(fHandle, column, SQL_C_TYPE_DATE, &into.fDate, 0, &indicator);
        break;
    case Value::Kind::Time:
        code = SQLGetData(fHandle, column, SQL_C_TYPE_TIME, &into.fTime, 0, &indicator);
        break;
    }
    if (!check(code, "reading a column"))
        return false;
    // A null keeps the requested kind in fNullOf, so that binding it later as a parameter uses the
    // matching SQL type.
    into.fKind = indicator == SQL_NULL_DATA ? Value::Kind::Null : kind;
    into.fNullOf = kind;
    return true;
}

// Needs room for at least the terminator. A text that does not fit is cut and still returns true.
// A null column returns false with an empty buffer and leaves fError alone.
bool Statement::getText(unsigned short column, char* buffer, long size)
{
    SQLLEN indicator = 0;
    buffer[0] = 0;
    const SQLRETURN code = SQLGetData(fHandle, column, SQL_C_CHAR, buffer, size, &indicator);
    if (!check(code, "reading a text column") || indicator == SQL_NULL_DATA) {
        buffer[0] = 0;
        return false;
    }
    return true;
}

void Statement::close()
{
    // SQL_CLOSE drops only the cursor and its rows; the prepared statement and its bindings
    // survive, so execute can be called again.
    if (fOpen && fHandle != nullptr)
        SQLFreeStmt(fHandle, SQL_CLOSE);
    fOpen = false;
}

int Statement::columnCount()
{
    SQLSMALLINT count = 0;
    // Zero stands both for a statement without a result set and for a failed call.
    if (!succeeded(SQLNumResultCols(fHandle, &count)))
        return 0;
    return count;
}

std::string Statement::columnName(unsigned short column)
{
    std::string name;
    short sqlType = 0;
    unsigned long size = 0;
    return describe(column, name, sqlType, size) ? name : std::string();
}

bool Statement::describeColumn(unsigned short column, short& sqlType, unsigned long& size)
{
    std::string name;
    return describe(column, name, sqlType, size);
}

// Shared by columnName and describeColumn. Names longer than 255 bytes are cut, and a failure does
// not set fError.
bool Statement::describe(unsigned short column, std::string& name, short& sqlType, unsigned long& size)
{
    SQLCHAR text[256] = {};
    SQLSMALLINT length = 0, digits = 0, nullable = 0;
    SQLULEN columnSize = 0;
    if (!succeeded(SQLDescribeCol(fHandle, column, text, sizeof text, &length, &sqlType, &columnSize, &digits,
                                  &nullable)))
        return false;
    name = reinterpret_cast<const char*>(text);
    size = static_cast<unsigned long>(columnSize);
    return true;
}

bool Statement::primaryKeys(const std::string& table)
{
    // A copy, since SQLPrimaryKeys takes non-const characters.
    std::string name = table;
    return startListing("the primary key")
        && endListing(SQLPrimaryKeys(fHandle, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                                     static_cast<SQLSMALLINT>(name.size())));
}

bool Statement::typeInfo()
{
    return startListing("the type list") && endListing(SQLGetTypeInfo(fHandle, SQL_ALL_TYPES));
}

long Statement::rowsAffected()
{
    SQLLEN count = 0;
    // Besides this failure, a driver may itself report -1 when it has no count.
    if (!succeeded(SQLRowCount(fHandle, &count)))
        return -1;
    return static_cast<long>(count);
}

// --- Connection

Connection::Connection()
{
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, reinterpret_cast<SQLHANDLE*>(&fEnvironment)))) {
        fEnvironment = nullptr;
        fError = "the ODBC driver manager gave no environment";
        return;
    }
    // Has to precede the first connection handle, which the driver manager refuses while no
    // version is set.
    SQLSetEnvAttr(fEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

Connection::~Connection()
{
    // The environment cannot be freed while a connection handle still exists on it.
    close();
    if (fEnvironment != nullptr)
        SQLFreeHandle(SQL_HANDLE_ENV, fEnvironment);
}

// Unlike the statement's check, this one treats SQL_NO_DATA as a failure. The handle passed is the
// one asked for diagnostics, which need not be the connection's: open passes the environment when
// allocation fails.
bool Connection::check(short code, short handleType, void* handle, const char* what)
{
    if (succeeded(code))
        return true;
    fError = std::string(what) + ": " + diagnostics(handleType, handle);
    return false;
}

bool Connection::open(const std::string& connectionString)
{
    close();
    fError.clear();
    if (fEnvironment == nullptr)
        return false;
    if (!check(SQLAllocHandle(SQL_HANDLE_DBC, fEnvironment, reinterpret_cast<SQLHANDLE*>(&fHandle)), SQL_HANDLE_ENV, fEnvironment,
               "no connection handle")) {
        fHandle = nullptr;
        return false;
    }
    std::string text = connectionString;
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    // No window and no prompting: the string must hold everything the driver needs, or connecting
    // fails.
    const SQLRETURN code = SQLDriverConnect(fHandle, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out,
                                            sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    // check reads the diagnostics from the handle, so it must come before the handle is freed.
    if (!check(code, SQL_HANDLE_DBC, fHandle, "connecting")) {
        SQLFreeHandle(SQL_HANDLE_DBC, fHandle);
        fHandle = nullptr;
        return false;
    }
    fConnected = true;
    return true;
}

void Connection::close()
{
    if (fHandle == nullptr)
        return;
    // The order matters: SQLDisconnect refuses while a transaction is open, and a handle cannot be
    // freed while connected. Uncommitted work is therefore rolled back on close.
    if (fInTransaction)
        rollback();
    if (fConnected)
        SQLDisconnect(fHandle);
    SQLFreeHandle(SQL_HANDLE_DBC, fHandle);
    fHandle = nullptr;
    fConnected = false;
}

bool Connection::run(const std::string& text, std::vector<Value>& parameters)
{
    if (!fConnected) {
        fError = "not connected";
        return false;
    }
    // The statement lives only for this call, so rows it produces cannot be fetched afterwards;
    // its error is copied out before it is destroyed.
    Statement statement(*this);
    if (statement.run(text, parameters))
        return true;
    fError = statement.error();
    return false;
}

bool Connection::run(const std::string& text)
{
    std::vector<Value> none;
    return run(text, none);
}

// Sends no SQL: with autocommit off, the next statement starts the transaction. Transactions do
// not nest; a second begin returns false and leaves the first one running.
bool Connection::begin()
{
    if (!fConnected || fInTransaction)
        return false;
    if (!check(SQLSetConnectAttr(fHandle, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
               SQL_HANDLE_DBC, fHandle, "opening a transaction"))
        return false;
    fInTransaction = true;
    return true;
}

bool Connection::endTransaction(short completion)
{
    if (!fInTransaction)
        return false;
    // check comes before the attribute is set again, as that call would replace the diagnostics of
    // SQLEndTran.
    const bool ended = check(SQLEndTran(SQL_HANDLE_DBC, fHandle, completion), SQL_HANDLE_DBC, fHandle,
                             completion == SQL_COMMIT ? "committing" : "rolling back");
    SQLSetConnectAttr(fHandle, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    fInTransaction = false;
    return ended;
}

bool Connection::commit()
{
    return endTransaction(SQL_COMMIT);
}

bool Connection::rollback()
{
    return endTransaction(SQL_ROLLBACK);
}

// Gives the name of the database product, not of the opened database, and an empty string when not
// connected or when the driver does not answer.
std::string Connection::databaseName()
{
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!fConnected || !succeeded(SQLGetInfo(fHandle, SQL_DBMS_NAME, name, sizeof name, &length)))
        return std::string();
    return reinterpret_cast<const char*>(name);
}

} // namespace kelodbc
