// The type property object and the name checks every name a developer
// types passes.
#include "window/propobj.hpp"

#include "project/projdata.hpp"

#include <message.hpp>
#include <proplist.hpp>

#include <cctype>

namespace {

// Searched in this order; the comparison ignores case, so "Class" is as
// reserved as "class".
const char* const kCppWords[] = {
    "_asm", "__asm", "__based", "__cdecl", "__declspec", "__except", "__export", "__far", "__fastcall", "__finally",
    "__huge", "__inline", "__int16", "__int32", "__int64", "__int8", "__leave", "__multiple_inheritance",
    "__single_inheritance", "__stdcall", "__try", "__uuidof", "__virtual_inheritance", "_export", "_far", "_huge",
    "argc", "argv", "auto", "bool", "break", "case", "catch", "char", "class", "const", "const_cast", "continue",
    "declspec", "default", "delete", "dllexport", "dllimport", "do", "double", "dynamic_cast", "else", "enum",
    "envp", "except", "explicit", "export", "extern", "false", "far", "finally", "float", "for", "friend", "goto",
    "huge", "if", "inline", "int", "long", "longint", "main", "mutable", "naked", "namespace", "new", "nothrow",
    "operator", "private", "property", "protected", "public", "register", "reinterpret_cast", "return", "selectany",
    "short", "shortint", "signed", "sizeof", "static", "static_cast", "std", "struct", "switch", "template", "this",
    "thread", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "uuid",
    "virtual", "void", "volatile", "while", "WinMain", "wmain", "xalloc", "Release", "AddRef", "QueryInterface",
    "interface", "KEL_BASE_TABLE", "KelObjRef", "KelPointer", "KelEnumT", "KelEnum", "KelBoolean", "KelData",
    "KelObj", "Ptr", "Ref", "KelPtr", "KelRef", "KelRefObj", "KelReference", "KelNum", "KelInd", "kelTrue",
    "kelFalse", "KelNS", "KelNSPrim", "KelNSObj", "KelNSEnumT", "KelBool", "KelChar", "KelUChar", "KelSChar",
    "KelShort", "KelUShort", "KelSShort", "KelInt", "KelUInt", "KelSInt", "KelLong", "KelULong", "KelSLong",
    "KelFloat", "KelDouble", "Atom", "String", "Signal", "FilePath", "DateTime", "Currency", "Enum", "Enum Tag",
    "abstract", "boolean", "byte", "cast", "extends", "final", "future", "generic", "implements", "import", "inner",
    "instanceof", "native", "null", "outer", "package", "rest", "super", "synchronized", "throws", "transient",
    "var",
};

const char* const kSqlWords[] = {
    "ABORT", "ABSOLUTE", "ACTION", "ADA", "ADD", "ADMIN", "AFTER", "AGGREGATE", "ALERT", "ALERTER", "ALIAS", "ALL",
    "ALLOCATE", "ALPHANUMERIC", "ALTER", "AND", "ANY", "ARCH_STORE", "ARCHIVE", "ARE", "ARG", "AS", "ASC",
    "ASSERTION", "ASYNC", "AT", "AUTHORIZATION", "AUTOCOMMIT", "AUTOINCREMENT", "AVG", "BACKWARD", "BEFORE",
    "BEGIN", "BETWEEN", "BINARY", "BINDING", "BIT", "BIT_LENGTH", "BOOLEAN", "BOTH", "BREADTH", "BY", "BYTE",
    "BYTE_PCT", "CALL", "CANNOTHASH", "CASCADE", "CASCADED", "CASE", "CAST", "CATALOG", "CHAR", "CHAR_LENGTH",
    "CHARACTER", "CHARACTER_LENGTH", "CHECK", "CLIENT", "CLOSE", "COALESCE", "COBOL", "COLLATE", "COLLATION",
    "COLLECTION", "COLUMN", "COMMIT", "COMMITTED", "COMMUTATOR", "COMPLETION", "CONNECT", "CONNECTION",
    "CONSTRAINT", "CONSTRAINTS", "CONTINUE", "CONVERT", "COPY", "CORRESPONDING", "COUNT", "COUNTER", "CREATE",
    "CREATEDB", "CROSS", "CURRENCY", "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER",
    "CURSOR", "CYCLE", "DATA", "DATABASE", "DATABASENAME", "DATE", "DATETIME", "DAY", "DEALLOCATE", "DEC",
    "DECIMAL", "DECLARE", "DEFAULT", "DEFAULTS", "DEFERRABLE", "DEFERRED", "DELETE", "DEPTH", "DEREF", "DESC",
    "DESCRIBE", "DESCRIPTOR", "DIAGNOSTICS", "DICTIONARY", "DISALLOW", "DISCONNECT", "DISPLACEMENT", "DISTINCT",
    "DISTINCTROW", "DO", "DOMAIN", "DOUBLE", "DROP", "DUMP", "EACH", "ELSE", "ELSEIF", "END", "END-EXEC",
    "KELARRAY", "KELCLASS", "KELFIELD", "KELROOT", "EQUALS", "EQV", "ESCAPE", "EVENT", "EXCEPT", "EXCEPTION",
    "EXEC", "EXECUTE", "EXISTS", "EXPLAIN", "EXPORT", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FIRST", "FLOAT",
    "FLOAT4", "FLOAT8", "FOR", "FOREIGN", "FORTRAN", "FORWARD", "FOUND", "FROM", "FULL", "FUNCTION", "GENERAL",
    "GET", "GLOBAL", "GO", "GOTO", "GRANT", "GROUP", "GUID", "HANDLESNULLS", "HASHABLE", "HAVING", "HOUR", "ID",
    "IDENTIFIED", "IDENTITY", "IEEEDOUBLE", "IEEESINGLE", "IF", "IGNORE", "IMMEDIATE", "IMP", "IMPORT",
    "IMPORTBINARY", "IN", "INCLUDE", "INDEX", "INDEXABLE", "INDICATOR", "INIT", "INITIALLY", "INNER", "INPUT",
    "INSENSITIVE", "INSERT", "INSERTINT", "INSTEAD", "INT", "INTEGER", "INTEGER1", "INTEGER2", "INTEGER4",
    "INTERNALLENGTH", "INTERSECT", "INTERVAL", "INTO", "IS", "ISOLATION", "ITER", "JOIN", "KEY", "LANGUAGE", "LAST",
    "LATE", "LEADING", "LEAVE", "LEFT", "LEFTSORT", "LESS", "LEVEL", "LIKE", "LIMIT", "LINK", "LISTEN", "LOCAL",
    "LOCK", "LOGICAL", "LOGICAL1", "LONG", "LONGBINARY", "LONGTEXT", "LOOP", "LOWER", "MAINMEMORY", "MATCH", "MAX",
    "MEMO", "MICOPY", "MIN", "MINUTE", "MOD", "MODIFY", "MODULE", "MONEY", "MONTH", "MOVE", "MUMPS", "NAME",
    "NAMES", "NATIONAL", "NATURAL", "NCHAR", "NEGATOR", "NEW", "NEXT", "NO", "NONE", "NONULLS", "NORECOVER", "NOT",
    "NOTE", "NULL", "NULLIF", "NUMBER", "NUMERIC", "OBJECT", "OCTET_LENGTH", "OF", "OFF", "OID", "OLD", "OLEOBJECT",
    "ON", "ONLY", "OPCLASS", "OPEN", "OPERATION", "OPERATOR", "OPERATORS", "OPTIMISTIC", "OPTION", "OR", "ORDER",
    "OTHERS", "OUTER", "OUTINRATIO", "OUTPUT", "OVERLAPS", "OWNERACCESS", "PARAMETERS", "PARTIAL", "PASCAL",
    "PASSEDBYVALUE", "PENDANT", "PERBYTE_CPU", "PERCALL_CPU", "PERCENT", "PESSIMISTIC", "PIVOT", "PLAN", "PLI",
    "POLL", "POSITION", "POST", "PRECISION", "PREORDER", "PREPARE", "PRESERVE", "PRIMARY", "PRIOR", "PRIVATE",
    "PRIVILEGES", "PROCEDURE", "PROTECTED", "PUBLIC", "READ", "REAL", "RECEIVE", "RECOVER", "RECURSIVE", "REF",
    "REFERENCES", "REFERENCING", "REGISTER", "RELATIVE", "RENAME", "REPEATABLE", "REPLACE", "RESIGNAL", "RESTORE",
    "RESTRICT", "RETURN", "RETURNS", "REVOKE", "RIGHT", "RIGHTSORT", "ROLE", "ROLLBACK", "ROUTINE", "ROW", "ROWS",
    "RULE", "SAVEPOINT", "SCHEMA", "SCROLL", "SEARCH", "SECOND", "SECTION", "SELECT", "SEND", "SENSITIVE",
    "SEQUENCE", "SERIALIZABLE", "SESSION", "SESSION_USER", "SET", "SHORT", "SIGNAL", "SIMILAR", "SINGLE", "SIZE",
    "SMALLINT", "SOME", "SPACE", "SQL", "SQLCA", "SQLCODE", "SQLERROR", "SQLEXCEPTION", "SQLSTATE", "SQLWARNING",
    "START", "STATCOLLECT", "STATISTICS", "STATPRINT", "STDEV", "STDEVP", "STDIN", "STDOUT", "STORE", "STRING",
    "STRIPES", "STRUCTURE", "SUBSTRING", "SUM", "SYSTEM", "SYSTEM_USER", "TABLE", "TABLEID", "TEMPLATE",
    "TEMPORARY", "TEST", "TEXT", "THEN", "THERE", "TIME", "TIMEOUT", "TIMESTAMP", "TIMEZONE_HOUR",
    "TIMEZONE_MINUTE", "TINYINT", "TO", "TOP", "TRAILING", "TRANSACTION", "TRANSFORM", "TRANSLATE", "TRANSLATION",
    "TRIGGER", "TRIM", "TRUE", "TYPE", "UNARY", "UNDER", "UNION", "UNIQUE", "UNKNOWN", "UNREGISTER", "UNTRUSTED",
    "UPDATE", "UPPER", "USAGE", "USER", "USING", "VACUUM", "VALUE", "VALUES", "VAR", "VARBINARY", "VARCHAR",
    "VARIABLE", "VARIANT", "VARP", "VARYING", "VERSION", "VIEW", "VIRTUAL", "VISIBLE", "WAIT", "WHEN", "WHENEVER",
    "WHERE", "WHILE", "WITH", "WITHOUT", "WORK", "WRITE", "XOR", "YEAR", "YESNO", "ZONE",
};

enum : unsigned {
    kReservedWordText = 10103,
    kBadNameTitle = 10104,
    kIllegalNameText = 10105,
    kProjectNameText = 10106,
};

template <std::size_t N>
bool listed(const KelString& name, const char* const (&words)[N])
{
    for (const char* word : words) {
        if (name.iCompare(word) == 0)
            return true;
    }
    return false;
}

bool isClassKind(KelProjectElement::ProjectKind kind)
{
    return kind == 0 || kind == 6 || kind == 9;
}

void showRefusal(const KelString& message)
{
    KelString title;
    title.loadKpjString(kBadNameTitle);
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelTaskModal, message, title, 1);
}

} // namespace

bool KelTypePropertyObject::fChangeProjEl = true;
bool KelTypePropertyObject::fTypeMessageDisplayed = false;

bool KelTypePropertyObject::isKeyword(const KelString& name, bool& sqlFlag)
{
    if (listed(name, kCppWords))
        return true;
    if (!sqlFlag)
        return false;
    sqlFlag = listed(name, kSqlWords);
    return sqlFlag;
}

bool KelTypePropertyObject::isLegalCppName(const KelString& name, bool)
{
    const char* chars = name;
    if (!chars || !*chars)
        return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(chars[0]) && chars[0] != '_')
        return false;
    for (const char* c = chars + 1; *c; ++c) {
        if (!letter(*c) && !(*c >= '0' && *c <= '9') && *c != '_')
            return false;
    }
    return true;
}

bool KelTypePropertyObject::isGoodClassName(const KelString& name, KelProjectElement::ProjectKind kind,
                                            KelString& message, bool showMessages, bool checkSql)
{
    const char* chars = name;
    bool sql = checkSql;
    bool good = true;
    if (isKeyword(name, sql)) {
        message.formatKpjMessage(kReservedWordText, chars ? chars : "");
        good = false;
    } else if (!isLegalCppName(name, false)) {
        message.formatKpjMessage(kIllegalNameText, chars ? chars : "");
        good = false;
    } else if (isClassKind(kind) && name.iCompare(KelProjectData::getProjectName()) == 0) {
        message.loadKpjString(kProjectNameText);
        good = false;
    }
    if (!good && showMessages) {
        showRefusal(message);
        KelPropertyListView::fMessageDisplayed = true;
    }
    return good;
}
