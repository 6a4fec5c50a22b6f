// Writes the resource fork of the ODBC data source's module
// ("KEL_KEL_ODBC_RESOURCE_FORK"), which the object library carries beside
// its own: the class tables of the data source, its record, data manager
// and schema manager. They publish no members of their own. Run at build
// time; its argument is the script's path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: object_odbc_fork_gen <script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_KEL_ODBC_RESOURCE_FORK", false, {} };
    script.classes = {
        { "KelODBCDataSource", "KelDataSource", {}, {} },
        { "KelODBCRecord", "KelDBRecord", {}, {} },
        { "KelODBCDataMgr", "KelDBDataMgr", {}, {} },
        { "KelODBCSchemaMgr", "KelObject", {}, {} },
    };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
