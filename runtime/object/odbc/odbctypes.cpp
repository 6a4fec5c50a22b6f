// The type map: one row per column type code.
#include "odbc/odbctypes.hpp"

#include <array>
#include <cstdio>

namespace kelodbc {

namespace {

using K = Value::Kind;

constexpr const char* kExactReal = "printf('%!.17g', %s)";

// Integers travel as 64-bit values, so that an unsigned 32-bit value keeps
// its size; a currency is its 64-bit count of ten-thousandths, exact in
// both databases. Codes 1 and 12 are both text.
constexpr std::array<TypeEntry, 18> kTypes { {
    { kelDBChar, K::Integer, VT_UI1, "SMALLINT", "SMALLINT", nullptr },
    { kelDBText, K::Text, VT_BYREF, "VARCHAR(%d)", "VARCHAR(%d)", nullptr },
    { kelDBUChar, K::Integer, VT_UI1, "SMALLINT", "SMALLINT", nullptr },
    { kelDBShort, K::Integer, VT_I2, "SMALLINT", "SMALLINT", nullptr },
    { kelDBUShort, K::Integer, VT_I2, "INTEGER", "INTEGER", nullptr },
    { kelDBInt, K::Integer, VT_I4, "INTEGER", "INTEGER", nullptr },
    { kelDBUInt, K::Integer, VT_UI4, "BIGINT", "BIGINT", nullptr },
    { kelDBLong, K::Integer, VT_I4, "INTEGER", "INTEGER", nullptr },
    { kelDBULong, K::Integer, VT_UI4, "BIGINT", "BIGINT", nullptr },
    { kelDBFloat, K::Real, VT_R4, "REAL", "REAL", kExactReal },
    { kelDBDouble, K::Real, VT_R8, "DOUBLE", "DOUBLE PRECISION", kExactReal },
    { kelDBBool, K::Integer, VT_I2, "SMALLINT", "SMALLINT", nullptr },
    { kelDBString, K::Text, VT_BYREF, "VARCHAR(%d)", "VARCHAR(%d)", nullptr },
    { kelDBObject, K::Integer, VT_I4, "INTEGER", "INTEGER", nullptr },
    { kelDBDateTime, K::Timestamp, VT_BYREF, "TIMESTAMP", "TIMESTAMP", nullptr },
    { kelDBDate, K::Date, VT_BYREF, "DATE", "DATE", nullptr },
    { kelDBTime, K::Time, VT_BYREF, "TIME", "TIME", nullptr },
    { kelDBCurrency, K::Integer, VT_CY, "BIGINT", "BIGINT", nullptr },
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
    return expression.replace(expression.find("%s"), 2, column);
}

Dialect dialectOf(const std::string& databaseName)
{
    return databaseName.find("PostgreSQL") != std::string::npos ? Dialect::PostgreSQL : Dialect::SQLite;
}

} // namespace kelodbc
