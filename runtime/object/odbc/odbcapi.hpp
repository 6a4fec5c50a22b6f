// The ODBC data source's own small layer over the driver manager: an
// environment and a connection held as RAII handles, prepared statements
// whose values are always bound parameters (never pasted into the text),
// and the driver's diagnostics as text. Nothing of the framework is known
// here, so the benchmark's plain side and the data source use one layer.
// The driver manager's own headers stay in the source: their Windows types
// would clash with the platform's.
#pragma once

#include <platform/odbcdate.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelodbc {

// One value for a "?" marker of a statement, or one column read from a row.
// A null value has kind Null; it is bound as an SQL NULL of the given type.
struct Value {
    enum class Kind { Null, Integer, Real, Text, Timestamp, Date, Time };

    static Value integer(std::int64_t number);
    static Value real(double number);
    static Value text(std::string characters);
    static Value null(Kind kind);

    // The same in place, keeping the value's storage (and so its binding).
    void setInteger(std::int64_t number);
    void setReal(double number);
    void setText(const char* characters);
    void setNull(Kind kind);

    Kind fKind { Kind::Null };
    Kind fNullOf { Kind::Integer };
    std::int64_t fInteger { 0 };
    double fReal { 0 };
    std::string fText;
    TIMESTAMP_STRUCT fTimestamp {};
    DATE_STRUCT fDate {};
    TIME_STRUCT fTime {};
    long fIndicator { 0 };
};

// The text of the last diagnostics of a handle: state, native code, message.

class Connection;

// A statement prepared once and executed with fresh parameters each time.
class Statement {
public:
    explicit Statement(Connection& connection);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepare(const std::string& text);
    // Binds each parameter to its marker, in order, and runs the statement.
    // The values must live until the statement's next execution or fetch.
    bool execute(std::vector<Value>& parameters);
    bool execute();
    // Runs a text once; its markers take the parameters.
    bool run(const std::string& text, std::vector<Value>& parameters);
    // The next row; false at the end or on an error (error() tells which).
    bool fetch();
    // Column `column` (from 1) of the current row in the kind asked for.
    bool get(unsigned short column, Value::Kind kind, Value& into);
    // The text of a column into a buffer of `size` bytes (0-terminated,
    // cut to fit); false for SQL NULL, which leaves the buffer empty.
    bool getText(unsigned short column, char* buffer, long size);
    // The tables of the database as a result: their names are column 3.
    bool tables();
    // Closes an open cursor so the statement can be executed again.
    void close();
    // The number of columns of the result, 0 without one.
    int columnCount();
    std::string columnName(unsigned short column);
    // The ODBC SQL type (SQL_INTEGER, SQL_VARCHAR, ...) and size of a column
    // of the result; false when the driver cannot describe it.
    bool describeColumn(unsigned short column, short& sqlType, unsigned long& size);
    // The columns of a table's primary key as a result: the name is column
    // 4, the position in the key column 5.
    bool primaryKeys(const std::string& table);
    // The data types of the database as a result: the name is column 1, the
    // ODBC SQL type column 2.
    bool typeInfo();
    long rowsAffected();

    const std::string& error() const { return fError; }
    bool failed() const { return !fError.empty(); }

private:
    bool check(short code, const char* what);
    // A catalogue function's result: the statement made ready for it, and
    // its outcome taken as the open result.
    bool startListing(const char* what);
    bool endListing(short code);
    bool describe(unsigned short column, std::string& name, short& sqlType, unsigned long& size);
    bool fRealsAsText { false };
    bool bind(std::vector<Value>& parameters);

    // What each marker is bound to: a statement run again with values in
    // the same places is not bound again.
    struct Bound {
        void* buffer;
        int cType;
        unsigned long size;
        long* indicator;
        bool operator==(const Bound&) const = default;
    };
    std::vector<Bound> fBound;

    void* fHandle { nullptr };
    std::string fText;
    std::string fError;
    bool fOpen { false };
};

// A connection of its own environment, with auto-commit on; transactions
// are opened and ended explicitly.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A full ODBC connection string ("DRIVER=...;DATABASE=...").
    bool open(const std::string& connectionString);
    void close();
    bool isOpen() const { return fConnected; }

    // Runs one statement with its parameters bound to its markers.
    bool run(const std::string& text, std::vector<Value>& parameters);
    bool run(const std::string& text);

    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const { return fInTransaction; }

    // The driver's name for the database it speaks to ("SQLite",
    // "PostgreSQL", ...).
    std::string databaseName();
    // Doubles are read as their 17-digit text: a driver that prints them
    // itself (SQLite's, with 15) would round them.
    void setRealsAsText(bool asText) { fRealsAsText = asText; }
    bool realsAsText() const { return fRealsAsText; }

    const std::string& error() const { return fError; }
    void* handle() const { return fHandle; }

private:
    friend class Statement;
    bool endTransaction(short completion);
    bool check(short code, short handleType, void* handle, const char* what);

    void* fEnvironment { nullptr };
    void* fHandle { nullptr };
    bool fConnected { false };
    bool fInTransaction { false };
    bool fRealsAsText { false };
    std::string fError;
};

// Names compared as the databases compare unquoted ones: without case.
bool sameName(const std::string& a, const std::string& b);

// When set, called with a statement's text before it runs: where a test
// stops a process at a chosen statement. Null unless a test sets it.
extern void (*gBeforeStatement)(const std::string& text);

// One value of a connection string, quoted so that it cannot add or change
// a keyword: one with a separator, a brace, "=" or blanks at its ends in
// braces, a closing brace doubled; any other as it is.
std::string quoteConnectionValue(const std::string& value);

} // namespace kelodbc
