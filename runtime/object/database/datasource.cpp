// The data source base: the registry of sources with the field classes it
// registers, the legacy flag, the logon loop, the property table with its
// sealed password, the roots and the schema update. KelDBSchema beside it.
#include <datasource.hpp>

#include "database/dbdiagnostic.hpp"

#include <dbfield.hpp>
#include <dbrecord.hpp>
#include <dialog.hpp>
#include <kelapp.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <schemainfo.hpp>
#include <schemamr.hpp>
#include <table.hpp>

#include <platform/dpapi.hpp>
#include <platform/kernel.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

void toDebugOutput(const KelString& text)
{
    OutputDebugString(static_cast<const char*>(text));
}

struct FieldClass {
    const char* valueType;
    const char* fieldClass;
};

// The field class of each value type, in the order they are registered.
constexpr std::array<FieldClass, 17> kFieldClasses { {
    { "KelNum<unsigned char>", "KelDBUCharField" },
    { "KelNum<char>", "KelDBCharField" },
    { "KelNum<short>", "KelDBShortField" },
    { "KelNum<unsigned short>", "KelDBUShortField" },
    { "KelNum<int>", "KelDBIntField" },
    { "KelNum<unsigned int>", "KelDBUIntField" },
    { "KelNum<long>", "KelDBLongField" },
    { "KelNum<unsigned long>", "KelDBULongField" },
    { "KelNum<float>", "KelDBFloatField" },
    { "KelNum<double>", "KelDBDoubleField" },
    { "KelNum<bool>", "KelDBBooleanField" },
    { "KelString", "KelDBStringField" },
    { "KelObject", "KelDBObjectField" },
    { "KelBitmap", "KelDBBitmapField" },
    { "KelDateTime", "KelDBDateTimeField" },
    { "KelCurrency", "KelDBCurrencyField" },
    { "KelAtomString", "KelDBAtomField" },
} };

// --- the sealed password: the prefix, then the sealed blob in base64

constexpr std::string_view kSealedPrefix = "tw-sealed:1:";
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(const BYTE* bytes, std::size_t size)
{
    std::string out;
    for (std::size_t at = 0; at < size; at += 3) {
        const std::uint32_t word = (std::uint32_t(bytes[at]) << 16)
            | (at + 1 < size ? std::uint32_t(bytes[at + 1]) << 8 : 0) | (at + 2 < size ? bytes[at + 2] : 0);
        out += kBase64[(word >> 18) & 63];
        out += kBase64[(word >> 12) & 63];
        out += at + 1 < size ? kBase64[(word >> 6) & 63] : '=';
        out += at + 2 < size ? kBase64[word & 63] : '=';
    }
    return out;
}

std::optional<std::string> fromBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t word = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[at + k];
            const std::size_t digit = kBase64.find(c);
            if (c == '=' && at + 4 == text.size() && k >= 2) {
                ++padding;
                word <<= 6;
                continue;
            }
            if (digit == std::string_view::npos || padding)
                return std::nullopt;
            word = (word << 6) | static_cast<std::uint32_t>(digit);
        }
        out += static_cast<char>((word >> 16) & 0xFF);
        if (padding < 2)
            out += static_cast<char>((word >> 8) & 0xFF);
        if (padding < 1)
            out += static_cast<char>(word & 0xFF);
    }
    return out;
}

struct LocalBlock {
    ~LocalBlock()
    {
        if (blob.pbData) {
            std::fill(blob.pbData, blob.pbData + blob.cbData, BYTE(0));
            LocalFree(blob.pbData);
        }
    }
    DATA_BLOB blob {};
};

// The sealed form; none when the platform cannot seal.
std::optional<std::string> sealPassword(const KelString& password)
{
    std::string clear = static_cast<const char*>(password) ? static_cast<const char*>(password) : "";
    DATA_BLOB input { static_cast<DWORD>(clear.size()), reinterpret_cast<BYTE*>(clear.data()) };
    LocalBlock sealed;
    const BOOL ok = CryptProtectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                     &sealed.blob);
    std::fill(clear.begin(), clear.end(), '\0');
    if (!ok)
        return std::nullopt;
    return std::string(kSealedPrefix) + toBase64(sealed.blob.pbData, sealed.blob.cbData);
}

bool isSealed(std::string_view stored)
{
    return stored.substr(0, kSealedPrefix.size()) == kSealedPrefix;
}

// The clear password of a sealed form; none when it does not open.
std::optional<std::string> unsealPassword(std::string_view stored)
{
    std::optional<std::string> bytes = fromBase64(stored.substr(kSealedPrefix.size()));
    if (!bytes)
        return std::nullopt;
    DATA_BLOB input { static_cast<DWORD>(bytes->size()), reinterpret_cast<BYTE*>(bytes->data()) };
    LocalBlock clear;
    if (!CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &clear.blob))
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(clear.blob.pbData), clear.blob.cbData);
}

// The application's resource table, once one was found.
KelTable* gLegacyResourceTable = nullptr;
// Whether the program set the legacy flag: the descriptor's flag stands
// only for a program that set none before asking.
bool gLegacyFlagSet = false;

} // namespace

KelDataSource* KelDataSource::fDataSourceRegistry[KelDataSource::kRegistrySize] = {};
bool KelDataSource::fDataSourceInited = false;
bool KelDataSource::fIsLegacy = false;
KelTable* (*KelDataSource::fLegacyTableFunc)() = nullptr;
KelDataSource::ProgressFunction KelDataSource::fProgress = toDebugOutput;

// --- registry

KelDataSource::KelDataSource()
{
    fRegistryIndex = registerDataSource(this);
}

KelDataSource::KelDataSource(const KelDataSource& other) : KelObject(other), fName(other.fName) { }

KelDataSource::~KelDataSource()
{
    delete fArrayRecord;
    fArrayRecord = nullptr;
    if (fRegistryIndex >= 0 && fRegistryIndex < kRegistrySize && fDataSourceRegistry[fRegistryIndex] == this)
        removeDataSource(fRegistryIndex);
    disconnect(true, true);
}

KelDataSource& KelDataSource::operator=(const KelDataSource& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fName = other.fName;
        setArrayRecord(nullptr);
    }
    return *this;
}

long KelDataSource::registerDataSource(KelDataSource* source)
{
    if (!fDataSourceInited) {
        fDataSourceInited = true;
        for (KelDataSource*& slot : fDataSourceRegistry)
            slot = nullptr;
        for (const FieldClass& entry : kFieldClasses)
            KelDBField::registerField(KelAtom(entry.valueType), KelAtom(entry.fieldClass));
    }
    // Enumerations of libraries loaded since the last source are covered now.
    const KelAtom enumeration("KelEnumeration");
    const KelAtom enumField("KelDBEnumField");
    std::unique_ptr<KelMetaObjectIterator> classes(KelCoreData::getgetAllMetaObjectIterator()());
    for (KelMetaObject* meta; classes && (meta = classes->getCurrentMetaObject()) != nullptr; classes->next()) {
        if (meta->isA(enumeration))
            KelDBField::registerField(meta->className(), enumField);
    }
    for (long slot = 0; slot < kRegistrySize; ++slot) {
        if (!fDataSourceRegistry[slot]) {
            fDataSourceRegistry[slot] = source;
            return slot;
        }
    }
    return -1;
}

void KelDataSource::removeDataSource(long index)
{
    if (index >= 0 && index < kRegistrySize)
        fDataSourceRegistry[index] = nullptr;
}

KelDataSource* KelDataSource::getDataSource(KelObject& object)
{
    const unsigned short info = object.getPersistentInfo();
    if (info == 0)
        return fDataSourceRegistry[0];
    if (info > kRegistrySize)
        return nullptr;
    return fDataSourceRegistry[info - 1];
}

// --- legacy flag and progress

void KelDataSource::setIsLegacy(bool legacy)
{
    fIsLegacy = legacy;
    gLegacyFlagSet = true;
}

bool KelDataSource::getIsLegacy()
{
    if (gLegacyResourceTable || gLegacyFlagSet)
        return fIsLegacy;
    gLegacyResourceTable = KEL::getResourceTable(nullptr);
    if (!gLegacyResourceTable)
        return fIsLegacy;
    KelData project = gLegacyResourceTable->getOrDefault(KelAtom("Project"), KelData());
    if (auto* descriptor = static_cast<KelTable*>(project))
        fIsLegacy = static_cast<bool>(descriptor->getOrDefault(KelAtom("Using Legacy Database"), KelData(false)));
    return fIsLegacy;
}

void KelDataSource::progress(const KelString& text)
{
    if (fProgress)
        fProgress(text);
}

// --- the operations of a concrete source

bool KelDataSource::validateDataSource()
{
    return false;
}

void KelDataSource::shutdownDataSrc()
{
    setArrayRecord(nullptr);
}

bool KelDataSource::initDataSrc(InitType)
{
    return true;
}

KelDBSchemaMgr* KelDataSource::getSchemaMgr()
{
    return nullptr;
}

KelDBDataMgr* KelDataSource::getDataMgr()
{
    return nullptr;
}

KelRef<KelDBRecord> KelDataSource::newRecord(const KelAtom&)
{
    return KelRef<KelDBRecord>();
}

void KelDataSource::updateSchema(ProgressFunction progressFunction)
{
    struct ProgressScope {
        explicit ProgressScope(ProgressFunction function) : fSaved(fProgress) { fProgress = function; }
        ~ProgressScope() { fProgress = fSaved; }
        ProgressFunction fSaved;
    } reporting(progressFunction);

    KelDBSchemaMgr* schema = getSchemaMgr();
    if (!schema)
        return;
    // A step the database refused ends the update there: what follows
    // would build on a table that is not what the classes say.
    schema->clearUpdateFailure();
    KelRef<KelDBSchemaInfo> info(schema->getDBInformation());
    schema->removeAllRelations(info);
    schema->updateRemoveSchema(info);
    if (schema->updateFailed())
        return;
    std::unique_ptr<KelMetaObjectIterator> classes(KelCoreData::getgetProjectMetaObjectIterator()());
    for (KelMetaObject* meta; classes && (meta = classes->getCurrentMetaObject()) != nullptr; classes->next()) {
        if (meta->getPersistent())
            schema->updateClassSchema(info, meta);
        if (schema->updateFailed())
            return;
    }
    schema->addAllRelations();
}

bool KelDataSource::logon()
{
    bool connected = false;
    if (fSavePassword)
        connected = logonConnect();
    KelDialogArg arg { KelAtom("Logon") };
    arg.fUseDefaultModality = false;
    arg.fModality = 0;
    while (!connected) {
        fUserName = KelString("");
        fPassword = KelString("");
        switch (createDialogWait(arg)) {
        case kelOKCallback:
            connected = logonConnect();
            break;
        case kelCancelCallback:
        case kelCreateFailed:
            return false;
        default:
            break;
        }
    }
    return true;
}

bool KelDataSource::logonConnect()
{
    return false;
}

bool KelDataSource::executeSQL(const KelString&, bool)
{
    return false;
}

bool KelDataSource::executeSQL(const KelString&, const std::vector<KelString>&, bool)
{
    return false;
}

KelTable& KelDataSource::getProperties()
{
    auto* table = new KelTable;
    table->set(KelAtom("Class Name"), KelData(getClassName()));
    if (fSavePassword) {
        table->set(KelAtom("User Name"), KelData(fUserName));
        if (std::optional<std::string> sealed = sealPassword(fPassword))
            table->set(KelAtom("Password"), KelData(KelString(sealed->c_str())));
        else
            KEL_DB_DIAGNOSE("the password could not be sealed for this user and is not saved");
    }
    table->set(KelAtom("Save Password"), KelData(static_cast<bool>(fSavePassword)));
    return *table;
}

void KelDataSource::setProperties(KelTable& table)
{
    const KelAtom passwordKey("Password");
    fUserName = KelString(table.getOrDefault(KelAtom("User Name"), KelData(KelString(""))));
    fSavePassword = static_cast<bool>(table.getOrDefault(KelAtom("Save Password"), KelData(false)));
    const KelString stored(table.getOrDefault(passwordKey, KelData(KelString(""))));
    const std::string_view text = static_cast<const char*>(stored) ? static_cast<const char*>(stored) : "";
    fPassword = KelString("");
    if (text.empty())
        return;
    if (isSealed(text)) {
        if (std::optional<std::string> clear = unsealPassword(text))
            fPassword = KelString(clear->c_str());
        else
            KEL_DB_DIAGNOSE("the saved password does not open for this user and is ignored");
        return;
    }
    // A clear password of an older table: used this once, and the table
    // keeps it sealed from now on, or not at all when it is not to be saved.
    fPassword = stored;
    std::optional<std::string> sealed = fSavePassword ? sealPassword(stored) : std::nullopt;
    if (sealed)
        table.set(passwordKey, KelData(KelString(sealed->c_str())));
    else
        table.delIfExists(passwordKey);
}

void KelDataSource::addRoot(const KelString&, KelObject*) { }

void KelDataSource::removeRoot(const KelString& name)
{
    executeSQL(KelString("delete from KELRoot where root_name = ?"), { name }, true);
}

void KelDataSource::setRoot(const KelString& name, KelObject* object)
{
    removeRoot(name);
    addRoot(name, object);
}

bool KelDataSource::getRoot(KelObject*, const KelString&)
{
    return false;
}

KelObject* KelDataSource::getRoot(const KelString&)
{
    return nullptr;
}

bool KelDataSource::getObject(long&, const KelAtom&, const KelString&)
{
    return false;
}

bool KelDataSource::getObject(KelObject*, const KelString&)
{
    return false;
}

KelObject* KelDataSource::getObject(const KelAtom&, const KelString&)
{
    return nullptr;
}

bool KelDataSource::getObject(KelObject* into, long id)
{
    KelDBDataMgr* manager = getDataMgr();
    return manager && manager->getObject(into, id);
}

KelObject* KelDataSource::getObject(const KelAtom& className, long id)
{
    KelDBDataMgr* manager = getDataMgr();
    return manager ? manager->getObject(className, id) : nullptr;
}

bool KelDataSource::getResults(KelPrimitiveArray<long>&, const KelAtom&, const KelString&)
{
    return false;
}

bool KelDataSource::getResults(const KelAtom&, KelBaseArray&, const KelString&)
{
    return false;
}

void KelDataSource::getAllDBTypes(KelPrimitiveArray<KelString>&) { }

bool KelDataSource::allowDesignTimeInit()
{
    return true;
}

bool KelDataSource::primArraysCanPersist()
{
    return false;
}

void KelDataSource::getModuleDependencies(KelTable&) { }

KelString KelDataSource::getArrayTypeString()
{
    return KelString("KelDBArray");
}

void KelDataSource::setArrayRecord(KelArrayRecord* record)
{
    if (record == fArrayRecord)
        return;
    delete fArrayRecord;
    fArrayRecord = record;
}

// --- KelDBSchema

KelDBSchema::~KelDBSchema()
{
    disconnect(true, true);
}

KelDBSchema& KelDBSchema::operator=(const KelDBSchema& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelDataSource)
KEL_FNOFT_T(KelDataSource)
KEL_FNOFT_ET(KelDataSource)
KEL_FNOPT_H(KelDataSource, KelObject, 0)
KEL_FNOPT_T(KelDataSource)
KEL_FIOFT_H(KelDataSource)
KEL_FIOFT_V(KelDataSource, KelString, 0)
KEL_FIOFT_V(KelDataSource, KelString, 1)
KEL_FIOFT_V(KelDataSource, KelString, 2)
KEL_FIOFT_V(KelDataSource, KelNum<bool>, 3)
KEL_FIOFT_T(KelDataSource)
KEL_FIOFT_E(KelDataSource, fName)
KEL_FIOFT_E(KelDataSource, fUserName)
KEL_FIOFT_E(KelDataSource, fPassword)
KEL_FIOFT_E(KelDataSource, fSavePassword)
KEL_FIOFT_ET(KelDataSource)
KEL_FIOPT_H(KelDataSource, KelObject, 4)
KEL_FIOPT_E(KelDataSource, 0, 0)
KEL_FIOPT_E(KelDataSource, 1, 0)
KEL_FIOPT_E(KelDataSource, 2, 0)
KEL_FIOPT_E(KelDataSource, 3, 0)
KEL_FIOPT_T(KelDataSource)

KEL_CTC(KelDataSource, 0, KEL_OBJECT)
KEL_CREATE(KelDataSource)
KEL_GET_MO(KelDataSource)

KEL_FNOFT_H(KelDBSchema)
KEL_FNOFT_T(KelDBSchema)
KEL_FNOFT_ET(KelDBSchema)
KEL_FNOPT_H(KelDBSchema, KelObject, 0)
KEL_FNOPT_T(KelDBSchema)
KEL_FIOFT_H(KelDBSchema)
KEL_FIOFT_T(KelDBSchema)
KEL_FIOFT_ET(KelDBSchema)
KEL_FIOPT_H(KelDBSchema, KelObject, 0)
KEL_FIOPT_T(KelDBSchema)

KEL_CTC(KelDBSchema, 0, KEL_OBJECT)
KEL_CREATE(KelDBSchema)
KEL_GET_MO(KelDBSchema)
