// The server's parts in process: the first message's command line, the
// client connection's receive and failure report, the native connection's
// fabricated message, the records' look-up and the configuration file.
#include "appserver_fixture.hpp"

#include <config.hpp>
#include <connthread.hpp>
#include <servconn.hpp>
#include <service.hpp>

#include <platform/user.hpp>

#include <sys/socket.h>

namespace {

struct Pair {
    Pair()
    {
        int fds[2];
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
        server = fds[0];
        client = fds[1];
    }
    ~Pair()
    {
        if (client >= 0)
            ::close(client);
    }
    int server;
    int client;
};

} // namespace

TEST(CommandLine, SplitsProgramAndArguments)
{
    struct Case {
        const char* line;
        bool force;
        std::string program;
        std::string arguments;
    };
    const Case cases[] = {
        { "\"C:\\Apps\\my app.exe\" -x 5", false, "C:\\Apps\\my app.exe", "-x 5" },
        { "!/opt/app --serve", true, "/opt/app", "--serve" },
        { "/opt/app", false, "/opt/app", "" },
        { "\"/opt/app\"", false, "/opt/app", "" },
        { "\"/opt/unclosed quote", false, "/opt/unclosed quote", "" },
        { "/opt/app    a  b", false, "/opt/app", "a  b" },
        { "", false, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const KelCommandLine parsed = kelParseCommandLine(c.line);
        EXPECT_EQ(parsed.fForceNew, c.force);
        EXPECT_EQ(parsed.fProgram, c.program);
        EXPECT_EQ(parsed.fArguments, c.arguments);
    }
    // At most 1041 characters of the line count.
    EXPECT_EQ(kelParseCommandLine(std::string(1100, 'p').c_str()).fProgram.size(), 1041u);
}

TEST(ClientConnection, ReceivesOneMessageUpToItsCapacity)
{
    kelServer().fSettings.fRequestTimeout = 300;
    struct Case {
        const char* what;
        std::string bytes;
        bool closeAfter;
        int answer;
        bool throws;
    };
    const std::string full = peer::Bytes().i32(2048).raw(std::string(2048, 'm')).str();
    const Case cases[] = {
        { "2048 bytes", full, false, 2048, false },
        { "one byte", peer::Bytes().i32(1).raw("m").str(), false, 1, false },
        { "2049 bytes", peer::Bytes().i32(2049).raw(std::string(2049, 'm')).str(), false, 2049, true },
        { "zero length", peer::Bytes().i32(0).str(), false, 0, false },
        { "closed before a length", "", true, -1, true },
        { "cut short", peer::Bytes().i32(10).raw("abc").str(), true, -1, true },
        { "silent", "", false, WSAETIMEDOUT, true },
        { "half a length, then silent", std::string(2, '\0'), false, WSAETIMEDOUT, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair;
        sockaddr_in peerAddress {};
        KelClientConnection connection(pair.server, peerAddress);
        peer::sendAll(pair.client, c.bytes);
        if (c.closeAfter)
            ::shutdown(pair.client, SHUT_WR);
        char buffer[2048];
        int answer = 0;
        bool threw = false;
        try {
            answer = connection.receive(buffer, sizeof buffer);
        } catch (const KelReceiveFailure& failure) {
            threw = true;
            answer = failure.fCode;
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(answer, c.answer);
        const bool kept = c.answer > 0 && !c.throws;
        EXPECT_EQ(connection.socket() != INVALID_SOCKET, kept) << "a refused message closes the connection";
        if (c.answer == 2048 && !c.throws) {
            EXPECT_EQ(std::string(buffer, 2048), std::string(2048, 'm'));
        }
    }
}

TEST(ClientConnection, FailureReportIsCutTo1015Characters)
{
    const std::pair<std::size_t, std::size_t> cases[] = { { 2000, 1015 }, { 1015, 1015 }, { 3, 3 }, { 0, 0 } };
    for (auto [length, sent] : cases) {
        SCOPED_TRACE(length);
        Pair pair;
        sockaddr_in peerAddress {};
        KelClientConnection connection(pair.server, peerAddress);
        const std::string text(length, 'f');
        EXPECT_EQ(connection.reportFailure(text.c_str()), static_cast<int>(sent + 8));
        const std::string got = fixture::readReply(pair.client, 1000);
        ASSERT_EQ(got.size(), sent + 8);
        EXPECT_EQ(fixture::bigEndian(got), sent + 4);
        EXPECT_EQ(got.substr(4, 4), std::string(4, '\0'));
        EXPECT_EQ(got.substr(8), text.substr(0, sent));
    }
}

TEST(NativeConnection, FabricatesAFirstMessageOfItsName)
{
    KelNativeConnection connection("C:/A/B.EXE");
    char buffer[2048];
    const int n = connection.receive(buffer, sizeof buffer);
    EXPECT_EQ(n, 10 + 6);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), std::string(4, '\0') + "\"C:/A/B.EXE\"");
    EXPECT_EQ(kelParseCommandLine(buffer + 4).fProgram, "C:/A/B.EXE");
    EXPECT_STREQ(connection.launchOption(), "-skelnative");
}

TEST(ServerConnection, LookUpFindsTheNewestRecordOfTheWholePath)
{
    const std::string longPath = "/opt/" + std::string(1000, 'l') + "/app";
    auto* old = new KelServerConnection("C:\\Apps\\App", 1);
    auto* newer = new KelServerConnection("C:/Apps/App", 2);
    auto* longOne = new KelServerConnection(longPath, 3);
    struct Case {
        std::string path;
        KelServerConnection* found;
    };
    const Case cases[] = {
        { "C:\\Apps\\App", newer },
        { "C:/Apps/App", newer },
        { "c:/apps/app", nullptr },
        { "C:/Apps/Ap", nullptr },
        { longPath, longOne },
        { longPath.substr(0, 259), nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        std::string path = c.path;
        KelServerConnection* found = KelServerConnection::find(path);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(path.find('\\'), std::string::npos) << "the buffer is normalised in place";
        if (found) {
            EXPECT_FALSE(found->release()) << "the look-up took one reference";
        }
    }
    newer->fAbandoned = true;
    std::string path = "C:/Apps/App";
    EXPECT_EQ(KelServerConnection::find(path), old) << "an abandoned record is not found";
    EXPECT_FALSE(old->release());
    for (KelServerConnection* record : { old, newer, longOne }) {
        EXPECT_TRUE(record->release());
        delete record;
    }
    EXPECT_EQ(kelRecordCount(), 0u);
}

TEST(Configuration, KeepsOtherLinesAndTakesAutoStartLinesWhole)
{
    fixture::TempDir dir;
    const std::string path = dir.path() + "/TwAppServer.ini";
    fixture::writeFile(path, "; kept\n[Settings]\nport = 4711\n[Applications]\n/opt/a=--x --y\nrelative=--z\n[AutoStart]\n/opt/a=b\n/opt/c\n");
    KelIniFile ini;
    ASSERT_TRUE(ini.load(path));
    ini.set("Settings", "Registered", "direct");
    ASSERT_TRUE(ini.save(path));
    const std::string text = fixture::readFile(path);
    EXPECT_NE(text.find("; kept\n"), std::string::npos);
    EXPECT_NE(text.find("/opt/a=--x --y\n"), std::string::npos);
    KelIniFile again;
    ASSERT_TRUE(again.load(path));
    const KelServerSettings settings = kelReadSettings(again);
    EXPECT_EQ(settings.fPort, 4711);
    EXPECT_EQ(settings.fAddress, "127.0.0.1") << "loopback unless configured";
    ASSERT_EQ(settings.fPrograms.size(), 1u) << "only absolute paths are programs";
    EXPECT_EQ(settings.fPrograms[0].fArguments, (std::vector<std::string> { "--x", "--y" }));
    EXPECT_EQ(settings.fAutoStart, (std::vector<std::string> { "/opt/a=b", "/opt/c" }));
    EXPECT_EQ(again.value("settings", "REGISTERED", ""), "direct");
}

// What the server lists is what it launches for anyone: a configuration
// that another account could have written, or could still replace, is not
// read. Without a home the system's folder is taken, never /tmp.
TEST(Configuration, IsReadOnlyFromAPlaceNoOtherAccountCanWrite)
{
    fixture::TempDir dir;
    struct Case {
        const char* what;
        mode_t folder;
        mode_t file;
        bool fifo;
        bool trusted;
    };
    const Case cases[] = {
        { "own file and folder", 0755, 0644, false, true },
        { "a file others may write", 0755, 0666, false, false },
        { "a folder others may write", 0777, 0644, false, false },
        { "a sticky folder others may write (as /tmp)", 01777, 0644, false, true },
        { "a named pipe", 0755, 0644, true, false },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.path() + "/c" + std::to_string(n++);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        const std::string path = folder + "/TwAppServer.ini";
        if (c.fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), c.file), 0);
        else
            fixture::writeFile(path, "[Settings]\n");
        ::chmod(path.c_str(), c.file);
        ::chmod(folder.c_str(), c.folder);
        std::string why;
        EXPECT_EQ(kelConfigTrusted(path, why), c.trusted) << why;
    }
    std::string why;
    EXPECT_TRUE(kelConfigTrusted(dir.path() + "/missing.ini", why)) << "nothing to read is no risk";
    if (const passwd* other = fixture::serverAccount()) {
        SCOPED_TRACE("another account's file");
        const std::string path = dir.path() + "/theirs.ini";
        fixture::writeFile(path, "[Settings]\n");
        ASSERT_EQ(::chown(path.c_str(), other->pw_uid, other->pw_gid), 0);
        EXPECT_FALSE(kelConfigTrusted(path, why));
    }

    const char* saved[] = { "TW_APPSERVER_CONFIG", "XDG_CONFIG_HOME", "HOME" };
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : saved) {
        if (const char* value = std::getenv(name))
            kept.emplace_back(name, value);
        ::unsetenv(name);
    }
    EXPECT_EQ(kelConfigPath(), "/etc/tarnwick/TwAppServer.ini");
    for (const auto& [name, value] : kept)
        ::setenv(name.c_str(), value.c_str(), 1);
}

// A header the server cannot name ("[]") stays in the file with its lines
// under it: they join no section, so a program listed there is no program.
TEST(Configuration, ARewriteKeepsEverySectionHeaderAndWhatIsUnderIt)
{
    fixture::TempDir dir;
    const std::string path = dir.path() + "/TwAppServer.ini";
    const std::string text = "[Settings]\nPort=0\n[Applications]\n/opt/a=--x\n[]\n/bin/sh=-c\n[ AutoStart ]\n/opt/b\n";
    fixture::writeFile(path, text);
    KelIniFile ini;
    ASSERT_TRUE(ini.load(path));
    ini.set("Settings", "Registered", "direct");
    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(fixture::readFile(path), "[Settings]\nPort=0\nRegistered=direct\n[Applications]\n/opt/a=--x\n[]\n/bin/sh=-c\n[ AutoStart ]\n/opt/b\n");
    KelIniFile again;
    ASSERT_TRUE(again.load(path));
    const KelServerSettings settings = kelReadSettings(again);
    ASSERT_EQ(settings.fPrograms.size(), 1u);
    EXPECT_EQ(settings.fPrograms[0].fPath, "/opt/a");
    EXPECT_EQ(settings.fAutoStart, std::vector<std::string> { "/opt/b" });
}

TEST(Configuration, AValueTheServerCannotTakeIsNamedWithItsLine)
{
    struct Case {
        const char* line;
        const char* problem;  // empty: taken
    };
    const Case cases[] = {
        { "Port=99999", "not a port from 0 to 65535" },
        { "Port=70000", "not a port from 0 to 65535" },
        { "Port=65536", "not a port from 0 to 65535" },
        { "Port=-1", "not a port from 0 to 65535" },
        { "Port=seven", "not a port from 0 to 65535" },
        { "Port=80x", "not a port from 0 to 65535" },
        { "Port=4294967376", "not a port from 0 to 65535" },
        { "Port=65535", "" },
        { "Port=", "" },
        { "Address=localhost", "not an IPv4 address" },
        { "Address=256.0.0.1", "not an IPv4 address" },
        { "Address=0.0.0.0", "" },
        { "RequestTimeout=0", "not milliseconds from 1" },
        { "LaunchTimeout=soon", "not milliseconds from 1" },
        { "WaitingConnections=0", "not a count from 1 to 65536" },
        { "InstancesPerProgram=-3", "not a count from 1 to 4096" },
    };
    fixture::TempDir dir;
    const std::string path = dir.path() + "/TwAppServer.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fixture::writeFile(path, std::string("; first\n[Settings]\nRegistered=direct\n") + c.line + "\n");
        KelIniFile ini;
        ASSERT_TRUE(ini.load(path));
        std::string error;
        const KelServerSettings settings = kelReadSettings(ini, &error);
        if (*c.problem)
            EXPECT_EQ(error, path + ":4: \"" + c.line + "\": " + c.problem);
        else
            EXPECT_EQ(error, "");
        EXPECT_LE(settings.fPort, 65535);
        EXPECT_GE(settings.fPort, 0);
    }
}

TEST(Configuration, OnlyARegularFileIsRead)
{
    fixture::TempDir dir;
    const std::string fifo = dir.path() + "/fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const long long started = fixture::nowMs();
    KelIniFile ini;
    EXPECT_FALSE(ini.load(fifo)) << "a FIFO without a writer would hold the read";
    EXPECT_FALSE(ini.missing());
    EXPECT_EQ(ini.error(), fifo + ": not a regular file");
    EXPECT_FALSE(ini.load(dir.path()));
    EXPECT_EQ(ini.error(), dir.path() + ": not a regular file");
    EXPECT_LT(fixture::nowMs() - started, 1000);
    EXPECT_FALSE(ini.load(dir.path() + "/none.ini"));
    EXPECT_TRUE(ini.missing());
}

namespace {

// A connection thread's steps run on the test's thread, with a record the
// test makes.
class StepThread : public KelConnectionThread {
public:
    StepThread() : KelConnectionThread(new KelNativeConnection("steps")) { }
    void useRecord(KelServerConnection* record) { fRecord = record; }
};

} // namespace

// Only the application's own process announces its thread: a 3024 from any
// other process (here, this one) is ignored, the application's is taken.
TEST(ConnectionThread, TakesTheAnnouncementOnlyFromTheApplicationsProcess)
{
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), kelRemoteThreadMessage, 0, 999));
    const pid_t app = fixture::spawn({ TW_SERVED_APP_PATH, "-skel" + std::to_string(GetCurrentThreadId()), "--serve" }, {}, "/dev/null");
    ASSERT_GT(app, 0);
    StepThread steps;
    auto* record = new KelServerConnection(TW_SERVED_APP_PATH, GetCurrentThreadId());
    record->fProcessId = app;
    record->fChild = true;
    steps.useRecord(record);
    EXPECT_FALSE(steps.awaitApplication());
    EXPECT_NE(record->fApplicationThread.load(), 0u);
    EXPECT_NE(record->fApplicationThread.load(), 999u) << "the announcement of another process was taken";
    EXPECT_EQ(WaitForSingleObject(record->fReady, 0), WAIT_OBJECT_0);
    fixture::endProcess(app);
}

TEST(ServiceModule, ControlCodesStopOrAreLogged)
{
    struct Case {
        unsigned long code;
        bool stops;
        bool logged;
    };
    const Case cases[] = { { 1, true, false }, { 5, true, false }, { 2, false, false }, { 3, false, false }, { 4, false, false }, { 200, false, true } };
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CServiceModule module;
        module.fServiceThread = GetCurrentThreadId();
        module.setServiceState(CServiceModule::kRunning);
        testing::internal::CaptureStdout();
        module.controlHandler(c.code);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_EQ(module.fState, c.stops ? CServiceModule::kStopPending : CServiceModule::kRunning);
        EXPECT_EQ(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.stops) << "WM_QUIT to the server's thread";
        EXPECT_EQ(console, c.logged ? "Bad service request\n" : "");
    }
}
