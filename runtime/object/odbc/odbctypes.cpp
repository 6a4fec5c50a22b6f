// The type map: one row per column type code.
#include "odbc/odbctypes.hpp"

#include <array>
#include <cctype>
#include <cstdio>

namespace kelodbc {

namespace {

using K = Value::Kind;

// A double read exactly in SQLite: its ODBC driver reads every REAL
// through SQLite's own text of it, which has 15 digits (SQLite's 17-digit
// text is not exact either, at the ends of the range). This is "#", the
// double scaled by a power of two to an integer of 53 to 55 bits (exact:
// the exponent is log2's, which may be one off either way) and that power:
// "#M K" is M * 2^-K. The scaling is two steps, so that none leaves the
// range. Zero (its sign told by atan2) and the infinities stand apart;
// NULL stays NULL.
constexpr const char* kExactReal =
    "case when %s is null then null "
    "when %s = 0 then case when atan2(%s, -1.0) < 0 then '#-0' else '#0' end "
    "when abs(%s) >= 9e999 then case when %s > 0 then '#inf' else '#-inf' end "
    "else '#' || cast(%s * pow(2.0, (53 - cast(floor(log2(abs(%s))) as integer)) / 2) "
    "* pow(2.0, (53 - cast(floor(log2(abs(%s))) as integer)) - (53 - cast(floor(log2(abs(%s))) as integer)) / 2) "
    "as integer) || ' ' || (53 - cast(floor(log2(abs(%s))) as integer)) end";

// The ODBC SQL types (sql.h, which stays out of the framework's units).
namespace sql {
constexpr short Char = 1, Numeric = 2, Decimal = 3, Integer = 4, SmallInt = 5, Float = 6, Real = 7, Double = 8,
                OldDate = 9, OldTime = 10, OldTimestamp = 11, VarChar = 12, Date = 91, Time = 92, Timestamp = 93,
                LongVarChar = -1, BigInt = -5, TinyInt = -6, Bit = -7, WChar = -8, WVarChar = -9,
                WLongVarChar = -10;
} // namespace sql

// SQLite gives a column whose type names a REAL, FLOAT or DOUBLE the REAL
// affinity, which stores a double without a fraction as an integer and so
// loses the sign of -0.0; a type that names a BLOB too keeps the double as
// it is, and the driver still reports it as SQL_DOUBLE.
constexpr const char* kSQLiteDouble = "DOUBLE_BLOB";

// Integers travel as 64-bit values, so that an unsigned 32-bit value keeps
// its size; a currency is its 64-bit count of ten-thousandths, exact in
// both databases. Codes 1 and 12 are both text.
constexpr std::array<TypeEntry, 18> kTypes { {
    { kelDBChar, K::Integer, VT_UI1, "SMALLINT", "SMALLINT", nullptr, sql::SmallInt, false },
    { kelDBText, K::Text, VT_BYREF, "VARCHAR(%d)", "VARCHAR(%d)", nullptr, sql::VarChar, false },
    { kelDBUChar, K::Integer, VT_UI1, "SMALLINT", "SMALLINT", nullptr, sql::SmallInt, false },
    { kelDBShort, K::Integer, VT_I2, "SMALLINT", "SMALLINT", nullptr, sql::SmallInt, true },
    { kelDBUShort, K::Integer, VT_I2, "INTEGER", "INTEGER", nullptr, sql::Integer, false },
    { kelDBInt, K::Integer, VT_I4, "INTEGER", "INTEGER", nullptr, sql::Integer, false },
    { kelDBUInt, K::Integer, VT_UI4, "BIGINT", "BIGINT", nullptr, sql::BigInt, false },
    { kelDBLong, K::Integer, VT_I4, "INTEGER", "INTEGER", nullptr, sql::Integer, true },
    { kelDBULong, K::Integer, VT_UI4, "BIGINT", "BIGINT", nullptr, sql::BigInt, true },
    { kelDBFloat, K::Real, VT_R4, "REAL", "REAL", kExactReal, sql::Real, true },
    { kelDBDouble, K::Real, VT_R8, kSQLiteDouble, "DOUBLE PRECISION", kExactReal, sql::Double, true },
    { kelDBBool, K::Integer, VT_I2, "SMALLINT", "SMALLINT", nullptr, sql::SmallInt, false },
    { kelDBString, K::Text, VT_BYREF, "VARCHAR(%d)", "VARCHAR(%d)", nullptr, sql::VarChar, true },
    { kelDBObject, K::Integer, VT_I4, "INTEGER", "INTEGER", nullptr, sql::Integer, false },
    { kelDBDateTime, K::Timestamp, VT_BYREF, "TIMESTAMP", "TIMESTAMP", nullptr, sql::Timestamp, true },
    { kelDBDate, K::Date, VT_BYREF, "DATE", "DATE", nullptr, sql::Date, true },
    { kelDBTime, K::Time, VT_BYREF, "TIME", "TIME", nullptr, sql::Time, true },
    { kelDBCurrency, K::Integer, VT_CY, "BIGINT", "BIGINT", nullptr, sql::BigInt, false },
} };

static_assert(kTypes.size() == kelDBCurrency + 1, "one entry per column type code");

constexpr bool codesInOrder()
{
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        if (kTypes[i].code != static_cast<KelDBType>(i))
            return false;
    }
    return true;
}
static_assert(codesInOrder(), "the table is indexed by its codes");

constexpr bool oneReadingPerSqlType()
{
    for (const TypeEntry& entry : kTypes) {
        int readings = 0;
        for (const TypeEntry& other : kTypes)
            readings += other.sqlType == entry.sqlType && other.readsAs ? 1 : 0;
        if (readings != 1)
            return false;
    }
    return true;
}
static_assert(oneReadingPerSqlType(), "a column of each SQL type is read as one code");

// The drivers' other names of the map's column types.
struct SqlAlias {
    short sqlType;
    short sameAs;
};
constexpr SqlAlias kAliases[] = {
    { sql::Char, sql::VarChar },          { sql::LongVarChar, sql::VarChar }, { sql::WChar, sql::VarChar },
    { sql::WVarChar, sql::VarChar },      { sql::WLongVarChar, sql::VarChar }, { sql::Float, sql::Double },
    { sql::Numeric, sql::Double },        { sql::Decimal, sql::Double },     { sql::TinyInt, sql::SmallInt },
    { sql::Bit, sql::SmallInt },          { sql::OldDate, sql::Date },       { sql::OldTime, sql::Time },
    { sql::OldTimestamp, sql::Timestamp },
};

} // namespace

const TypeEntry& typeEntry(KelDBType code)
{
    const auto index = static_cast<std::size_t>(code);
    return index < kTypes.size() ? kTypes[index] : kTypes[kelDBObject];
}

std::string columnType(Dialect dialect, KelDBType code, long length)
{
    const TypeEntry& entry = typeEntry(code);
    const char* pattern = dialect == Dialect::PostgreSQL ? entry.postgresType : entry.sqliteType;
    if (entry.kind != Value::Kind::Text)
        return pattern;
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(length > 0 ? length : 1));
    return text;
}

std::string selectExpression(Dialect dialect, KelDBType code, const std::string& column)
{
    const char* pattern = typeEntry(code).sqliteSelect;
    if (dialect != Dialect::SQLite || !pattern)
        return column;
    std::string expression(pattern);
    for (std::size_t at = expression.find("%s"); at != std::string::npos;
         at = expression.find("%s", at + column.size()))
        expression.replace(at, 2, column);
    return expression;
}

KelDBType codeOfSqlType(short sqlType)
{
    for (const SqlAlias& alias : kAliases) {
        if (alias.sqlType == sqlType)
            sqlType = alias.sameAs;
    }
    for (const TypeEntry& entry : kTypes) {
        if (entry.sqlType == sqlType && entry.readsAs)
            return entry.code;
    }
    return kelDBObject;
}

Dialect dialectOf(const std::string& databaseName)
{
    return databaseName.find("PostgreSQL") != std::string::npos ? Dialect::PostgreSQL : Dialect::SQLite;
}

bool isPlainIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

std::string catalogName(Dialect dialect, const std::string& name)
{
    if (dialect != Dialect::PostgreSQL || !isPlainIdentifier(name))
        return name;
    std::string folded = name;
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

bool sameStoredName(Dialect dialect, const std::string& stored, const std::string& name)
{
    if (dialect == Dialect::PostgreSQL)
        return stored == catalogName(dialect, name);
    return sameName(stored, name);
}

std::string quoteName(Dialect dialect, const std::string& name)
{
    const char quote = dialect == Dialect::SQLite ? '`' : '"';
    std::string quoted(1, quote);
    for (char c : catalogName(dialect, name)) {
        quoted += c;
        if (c == quote)
            quoted += c;
    }
    return quoted + quote;
}

std::string dialectNames(Dialect dialect, const std::string& text)
{
    std::string written;
    written.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c != '\'' && c != '"') {
            written += c;
            ++i;
            continue;
        }
        // The quoted part, its doubled quotes included.
        std::size_t end = i + 1;
        while (end < text.size() && !(text[end] == c && (end + 1 >= text.size() || text[end + 1] != c)))
            end += text[end] == c ? 2 : 1;
        if (end >= text.size()) {
            written.append(text, i, std::string::npos);
            break;
        }
        if (c == '\'') {
            written.append(text, i, end + 1 - i);
        } else {
            std::string name;
            for (std::size_t k = i + 1; k < end; ++k) {
                name += text[k];
                if (text[k] == '"')
                    ++k;
            }
            written += quoteName(dialect, name);
        }
        i = end + 1;
    }
    return written;
}

} // namespace kelodbc
