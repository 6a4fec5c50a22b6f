// The ODBC data source beside plain ODBC calls on the same rows: 100 000
// shapes (a text, a double, a date and time, a reference with its class
// id, an amount) written in one transaction and read back one by one by id,
// through the framework (the data source made by class name as an
// application makes it, its objects' update, and its data manager's
// getObject on a fresh source) and through the driver manager alone, each
// on a new SQLite file. The shapes are the object tests' persistent class
// SampleShape (its glue and its fork are linked in), reached as generated
// code of another module reaches a class: by name, its members by index.
#include "odbc/plainodbc.hpp"

#include <currency.hpp>
#include <datasource.hpp>
#include <dbdatamgr.hpp>
#include <kelref.hpp>
#include <keltime.hpp>
#include <metaobj.hpp>
#include <object.hpp>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A new SQLite file for one run, removed with its folder.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = "/tmp/tw-odbc-bench-XXXXXX";
        if (mkdtemp(pattern.data()))
            fFolder = pattern;
    }
    ~Scratch()
    {
        const std::string command = "rm -rf '" + fFolder + "'";
        if (std::system(command.c_str()) != 0) { }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string connection(const char* file) const
    {
        return "DRIVER=" + driver() + ";DATABASE=" + fFolder + "/" + file;
    }

private:
    static std::string driver()
    {
        for (const char* path : { "/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so" }) {
            if (access(path, R_OK) == 0)
                return path;
        }
        return "libsqlite3odbc.so";
    }

    std::string fFolder;
};

// The members of a shape, by their indexes in its class.
struct ShapeMembers {
    ShapeMembers()
    {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("SampleShape"), true);
        label = meta->getFieldIndex(KelAtom("fLabel"));
        area = meta->getFieldIndex(KelAtom("fArea"));
        made = meta->getFieldIndex(KelAtom("fMade"));
        cost = meta->getFieldIndex(KelAtom("fCost"));
    }
    long label, area, made, cost;
};

KelRef<KelDataSource> openSource(const std::string& connection)
{
    KelRef<KelDataSource> source(
        dynamic_cast<KelDataSource*>(KelMetaObject::createFromName(KelAtom("KelODBCDataSource"), nullptr)));
    if (!source.isNull()) {
        source->fName = KelString(connection.c_str());
        if (!source->initDataSrc(2))
            source = static_cast<KelDataSource*>(nullptr);
    }
    return source;
}

void BM_FrameworkInsertAndLoad(benchmark::State& state)
{
    const long count = static_cast<long>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scratch scratch;
        const std::string connection = scratch.connection("framework.db");
        state.ResumeTiming();
        double sum = 0;
        {
            KelRef<KelDataSource> source = openSource(connection);
            if (source.isNull()) {
                state.SkipWithError("the ODBC data source did not open");
                return;
            }
            source->executeSQL(KelString("begin"), true);
            const ShapeMembers members;
            std::vector<KelRef<KelObject>> shapes;
            shapes.reserve(static_cast<std::size_t>(count));
            for (long i = 1; i <= count; ++i) {
                auto* shape = dynamic_cast<KelObject*>(KelMetaObject::createFromName(KelAtom("SampleShape"), nullptr));
                shapes.emplace_back(shape);
                char label[21];
                std::snprintf(label, sizeof label, "s%ld", i);
                shape->getMemberFromIndex(members.label)->setKelData(KelData(KelString(label)));
                shape->getMemberFromIndex(members.area)->setKelData(KelData(plainodbc::area(i)));
                dynamic_cast<KelDateTime*>(shape->getMemberFromIndex(members.made))->setDateTime(2024, 2, 29, 12, 0, 0);
                dynamic_cast<KelCurrency*>(shape->getMemberFromIndex(members.cost))->setCurrency(i, 0);
                shape->update();
            }
            source->executeSQL(KelString("commit"), true);
            shapes.clear();
            source->shutdownDataSrc();
        }
        {
            KelRef<KelDataSource> source = openSource(connection);
            // One transaction, as on the plain side.
            source->executeSQL(KelString("begin"), true);
            const ShapeMembers members;
            std::vector<KelRef<KelObject>> loaded;
            loaded.reserve(static_cast<std::size_t>(count));
            KelDBDataMgr* manager = source->getDataMgr();
            for (long i = 1; i <= count; ++i) {
                KelObject* shape = manager->getObject(KelAtom("SampleShape"), i);
                if (!shape) {
                    state.SkipWithError("a shape did not load");
                    return;
                }
                loaded.emplace_back(shape);
                KelData area;
                shape->getMemberFromIndex(members.area)->getKelData(area);
                if (static_cast<double>(area) != plainodbc::area(i)) {
                    state.SkipWithError("a double came back changed");
                    return;
                }
                sum += static_cast<double>(area);
            }
            benchmark::DoNotOptimize(sum);
            source->executeSQL(KelString("commit"), true);
            loaded.clear();
            source->shutdownDataSrc();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PlainOdbcInsertAndLoad(benchmark::State& state)
{
    const long count = static_cast<long>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scratch scratch;
        const std::string connection = scratch.connection("plain.db");
        state.ResumeTiming();
        std::string error;
        const double sum = plainodbc::insertAndLoad(connection, count, error);
        if (sum < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FrameworkInsertAndLoad)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOdbcInsertAndLoad)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
