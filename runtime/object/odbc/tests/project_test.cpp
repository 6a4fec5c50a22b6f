// An application whose project's "Database" table names a PostgreSQL
// server: the start-up test program is started on such a project, with a
// server of the test's own on loopback, and what it stores is then looked
// for with psql, the server's own client. Nothing may be written beside the
// program, where the default SQLite file would go.
#include "odbc/odbcsource.hpp"
#include "odbc/tests/pgserver.hpp"

#include <filepath.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ProgramRun {
    int code { -1 };
    std::string output;
};

// Runs a program with the arguments; its exit code (-1 when it did not exit
// by itself) and what it wrote to standard output.
ProgramRun runProgram(std::vector<std::string> words)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return { -1, "no pipe" };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ProgramRun run;
    char buffer[512];
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (failed)
        return { -1, "not started" };
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    return run;
}

bool exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

class ProjectDatabase : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fServer.running())
            GTEST_SKIP() << "PostgreSQL: " << fServer.reason();
        std::string pattern = testing::TempDir() + "tw-project-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern.data()));
        fFolder = pattern;
        // Its own runtime folder: other runs of the program own the IPC
        // window of the same title.
        mkdir((fFolder + "/runtime").c_str(), 0700);
        setenv("TW_RUNTIME_DIR", (fFolder + "/runtime").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TW_RUNTIME_DIR");
        if (!fFolder.empty()) {
            const std::string command = "rm -rf '" + fFolder + "'";
            if (std::system(command.c_str()) != 0) { }
        }
    }

    // The project's table file: the framework that stores a note, and a
    // "Database" table as the builder writes it.
    std::string writeProject(const std::string& name, const char* user)
    {
        KelTable written;
        auto* project = new KelTable;
        project->set(KelAtom("KelFramework"), KelData(KelAtom("NoteFramework")));
        auto* database = new KelTable;
        database->set(KelAtom("Class Name"), KelData(KelAtom("KelODBCDataSource")));
        database->set(KelAtom("Name"), KelData(KelString(name.c_str())));
        database->set(KelAtom("User Name"), KelData(KelString(user)));
        database->set(KelAtom("Save Password"), KelData(false));
        project->set(KelAtom("Database"), KelData(database));
        written.set(KelAtom("Project"), KelData(project));
        const std::string path = fFolder + "/project.tab";
        written.write(KelFilePath(path.c_str()), kelBinaryTableFormat, false, ' ', 0);
        return path;
    }

    // What psql answers to a query on the server's database.
    std::string psql(const std::string& query)
    {
        const std::string command = "psql -X -q -At -h 127.0.0.1 -p " + std::to_string(fServer.port())
            + " -U tw -d postgres -c '" + query + "' 2>&1";
        std::string answer;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                answer += buffer;
            pclose(pipe);
        }
        return answer;
    }

    pgtesting::Server fServer;
    std::string fFolder;
};

// Where the source would keep its SQLite file: beside the program, named
// after it.
std::string besideTheProgram()
{
    std::string path = OBJECT_STARTEXIT_PATH;
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path + ".db";
}

} // namespace

TEST_F(ProjectDatabase, TheObjectsOfAProjectNamingAServerAreKeptThere)
{
    const std::string beside = besideTheProgram();
    std::remove(beside.c_str());
    const std::string connection = "DRIVER=" + kelodbc::quoteConnectionValue(KelODBCDataSource::postgresDriver())
        + ";SERVER=127.0.0.1;PORT=" + std::to_string(fServer.port()) + ";DATABASE=postgres";
    const std::string table = writeProject(connection, "tw");
    // A server that has just started may still refuse logins a moment.
    ProgramRun run;
    for (int attempt = 0; attempt < 20; ++attempt) {
        run = runProgram({ OBJECT_STARTEXIT_PATH, "-rkel", table, "kept on the server" });
        if (run.output.find("data source refused") == std::string::npos)
            break;
        usleep(200000);
    }
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("data source opened"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stored note 1"), std::string::npos) << run.output;
    EXPECT_EQ(psql("select id, ftext from servednote"), "1|kept on the server\n");
    EXPECT_EQ(psql("select name from kelclass where id = 90"), "ServedNote\n");
    EXPECT_FALSE(exists(beside)) << "a SQLite file was written beside the program";
}

TEST_F(ProjectDatabase, AServerThatRefusesTheLogonEndsTheStartAndWritesNothingBeside)
{
    const std::string beside = besideTheProgram();
    std::remove(beside.c_str());
    // The cluster knows no such user: the logon is refused.
    const std::string connection = "DRIVER=" + kelodbc::quoteConnectionValue(KelODBCDataSource::postgresDriver())
        + ";SERVER=127.0.0.1;PORT=" + std::to_string(fServer.port()) + ";DATABASE=postgres";
    const ProgramRun run = runProgram({ OBJECT_STARTEXIT_PATH, "-rkel", writeProject(connection, "nobody_here"), "lost" });
    EXPECT_NE(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("data source refused"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("stored note"), std::string::npos) << run.output;
    EXPECT_FALSE(exists(beside));
}
