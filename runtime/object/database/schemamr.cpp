// The schema manager stand-in: the type-name table and empty catalogue
// operations.
#include <schemamr.hpp>

#include <atom.hpp>

#include <array>

namespace {

// One pairing of a type name with its column code. Names may share a code, as KelNum<char> and
// KelNum<signed char> both give kelDBChar.
struct TypeCode {
    const char* typeName;
    KelDBType code;
};

// Every other type name stores an object's row id.
constexpr std::array<TypeCode, 16> kTypeCodes { {
    { "KelNum<char>", kelDBChar },
    { "KelNum<signed char>", kelDBChar },
    { "KelNum<unsigned char>", kelDBUChar },
    { "KelNum<short>", kelDBShort },
    { "KelNum<unsigned short>", kelDBUShort },
    { "KelNum<int>", kelDBInt },
    { "KelNum<unsigned int>", kelDBUInt },
    { "KelNum<long>", kelDBLong },
    { "KelNum<unsigned long>", kelDBULong },
    { "KelNum<float>", kelDBFloat },
    { "KelNum<double>", kelDBDouble },
    { "KelNum<bool>", kelDBBool },
    { "KelString", kelDBString },
    { "KelAtomString", kelDBString },
    { "KelDateTime", kelDBDateTime },
    { "KelCurrency", kelDBCurrency },
} };

} // namespace

// Walks the table from the front and returns at the first match, so "KelNum<short>" gives
// kelDBShort. A name without a row is no error: it falls through to kelDBObject, so a new value
// type needs its own row or its members count as object references.
KelDBType kelDBTypeFromTypeName(const KelAtom& typeName)
{
    for (const TypeCode& entry : kTypeCodes) {
        if (typeName == entry.typeName)
            return entry.code;
    }
    return kelDBObject;
}

// A call made from a destructor binds no lower than this class, so an override of disconnect() in
// a derived manager does not run from here.
KelDBSchemaMgr::~KelDBSchemaMgr()
{
    disconnect(true, true);
}

// The compressor is built before the self-assignment test and lives until the return, so it spans
// both paths.
KelDBSchemaMgr& KelDBSchemaMgr::operator=(const KelDBSchemaMgr& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

KelDBType KelDBSchemaMgr::getTypeFromTypeName(const KelAtom& typeName)
{
    return kelDBTypeFromTypeName(typeName);
}

KelDataSource* KelDBSchemaMgr::getDataSource()
{
    return nullptr;
}

// Callers must be ready for null; a manager with a real catalogue overrides this.
KelDBSchemaInfo* KelDBSchemaMgr::getDBInformation()
{
    return nullptr;
}

void KelDBSchemaMgr::updateRemoveSchema(KelDBSchemaInfo*) { }

void KelDBSchemaMgr::updateClassSchema(KelDBSchemaInfo*, KelMetaObject*) { }

void KelDBSchemaMgr::removeAllRelations(KelDBSchemaInfo*) { }

void KelDBSchemaMgr::addAllRelations() { }

bool KelDBSchemaMgr::tableExists(const KelString&)
{
    return false;
}
