// The database tests' data source: the ODBC source on a SQLite file through
// unixODBC and the SQLite driver, started.
#pragma once

#include <datasource.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>

#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace dbtesting {

// Null when the driver is not installed or the source does not start.
inline KelRef<KelDataSource> sqliteSource(const std::string& file)
{
    const std::string driver = "/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so";
    if (!std::filesystem::exists(driver))
        return nullptr;
    // The driver's installer library keeps what it read in its statics.
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    KelRef<KelDataSource> source(
        dynamic_cast<KelDataSource*>(KelProbeObject::createFromName(KelAtom("KelODBCDataSource"), nullptr)));
    if (!source)
        return nullptr;
    source->fName = KelString(("DRIVER=" + driver + ";DATABASE=" + file).c_str());
    if (!source->initDataSrc(2))
        return nullptr;
    return source;
}

} // namespace dbtesting
