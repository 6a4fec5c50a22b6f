// The served example application (examples/board) with many thin clients
// through the server: each opens the board, edits its own draft and sees the
// headline the others edit and the count of edits the application keeps;
// the draft each sees again is its own. A thousand clients on one
// application, with its threads and address space measured. And a served
// application's message box, answered from a thin client.
#include "appserver_fixture.hpp"

#include <map>
#include <sys/resource.h>

using namespace fixture;

namespace {

std::string boardCommandLine()
{
    return "\"" + Stage::instance().board() + "\"";
}

// One thin client of the board, read as the applet reads: the server's
// reply, then frames of one sub-message each.
struct BoardClient {
    int fd { -1 };
    std::string in;
    bool replied { false };
    long dialog { 0 };
    bool attaching { false };
    int attaches { 0 };
    // The controls' proxy ids and texts of the last attach, in the dialog's
    // order: headline, draft, edits.
    std::vector<std::pair<long, std::string>> attached;
    std::map<long, long> serverCount;
    std::map<long, std::string> values;
    std::vector<std::string> headlines;
    long clientMessages { 0 };
    bool closedDialog { false };
    bool ended { false };
    bool garbled { false };

    long id(int control) const { return attached.size() > static_cast<std::size_t>(control) ? attached[control].first : -1; }

    void edit(int control, const std::string& text)
    {
        const long proxy = id(control);
        peer::Bytes body;
        // No other proxies' versions; the addressed one is at its first.
        body.u8(0).i32(1).i32(++clientMessages).i32(serverCount[proxy]);
        body.i16(4).raw("text").i16(23).i16(static_cast<long>(text.size()));
        for (char c : text)
            body.i16(static_cast<unsigned char>(c));
        peer::sendAll(fd, peer::frame(201, proxy, body.str()));
    }
    void attach(const std::string& view = "Java Board")
    {
        peer::sendAll(fd, peer::frame(102, dialog, peer::Bytes().i16(static_cast<long>(view.size())).raw(view).str()));
    }

    void take(const std::string& bytes)
    {
        in += bytes;
        if (!replied) {
            if (in.size() < 8)
                return;
            replied = bigEndian(in) == 4;
            garbled = !replied;
            in.erase(0, 8);
        }
        while (in.size() >= 4 && in.size() >= 4 + bigEndian(in)) {
            const std::size_t length = bigEndian(in);
            read(in.substr(4, length));
            in.erase(0, 4 + length);
        }
    }

private:
    void read(const std::string& frame)
    {
        std::size_t at = 0;
        auto i16 = [&] {
            if (at + 2 > frame.size()) {
                garbled = true;
                return 0L;
            }
            const long v = static_cast<short>((static_cast<unsigned char>(frame[at]) << 8) | static_cast<unsigned char>(frame[at + 1]));
            at += 2;
            return v;
        };
        auto i32 = [&] {
            const long high = i16() & 0xFFFF;
            return static_cast<long>(static_cast<std::int32_t>((high << 16) | (i16() & 0xFFFF)));
        };
        auto wide = [&] {
            std::string text;
            for (long n = i16(); n > 0 && !garbled; --n)
                text += static_cast<char>(i16());
            return text;
        };
        i16();
        const long code = i16();
        const long proxy = i32();
        switch (code) {
        case 100:
        case 101:
            dialog = proxy;
            return;
        case 103:
        case 113:
            closedDialog = proxy == dialog;
            return;
        case 115:
            attaching = true;
            attached.clear();
            return;
        case 111:
            attaching = false;
            ++attaches;
            return;
        case 201: {
            serverCount[proxy] = i32();
            i32();
            wide();
            const long tag = i16();
            std::string text = "?";
            if (tag == 23)
                text = wide();
            else if (tag == 1 && at < frame.size())
                text = frame[at++] ? "true" : "false";
            if (attaching) {
                attached.emplace_back(proxy, text);
                return;
            }
            values[proxy] = text;
            if (proxy == id(0))
                headlines.push_back(text);
            return;
        }
        default:
            return;
        }
    }
};

// Reads what comes for the clients until each is done, or the time is up;
// false then.
bool pump(BoardClient* first, BoardClient* last, const auto& done, int milliseconds = 60000)
{
    const long long end = nowMs() + milliseconds;
    for (;;) {
        std::vector<pollfd> waiting;
        std::vector<BoardClient*> whose;
        for (BoardClient* c = first; c != last; ++c) {
            if (!done(*c) && !c->ended && !c->garbled) {
                waiting.push_back({ c->fd, POLLIN, 0 });
                whose.push_back(c);
            }
        }
        if (waiting.empty())
            return std::all_of(first, last, done);
        const long long left = end - nowMs();
        if (left <= 0)
            return false;
        if (::poll(waiting.data(), waiting.size(), static_cast<int>(std::min<long long>(left, 200))) <= 0)
            continue;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (!(waiting[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[16384];
            const ssize_t n = ::recv(waiting[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                whose[i]->ended = true;
            else
                whose[i]->take(std::string(buffer, static_cast<std::size_t>(n)));
        }
    }
}

bool pump(std::vector<BoardClient>& clients, const auto& done, int milliseconds = 60000)
{
    return pump(clients.data(), clients.data() + clients.size(), done, milliseconds);
}

long statusField(pid_t pid, const char* field)
{
    std::istringstream lines(readFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return -1;
}

struct Measured {
    long threads { 0 };
    long addressKb { 0 };
    long residentKb { 0 };
};

Measured measure(pid_t pid)
{
    return { statusField(pid, "Threads:"), statusField(pid, "VmSize:"), statusField(pid, "VmRSS:") };
}

int count(const std::vector<BoardClient>& clients, const auto& predicate)
{
    return static_cast<int>(std::count_if(clients.begin(), clients.end(), predicate));
}

// Brings n clients to the board, in waves as a page's visitors come, has
// each edit its draft, five of them the headline, and checks from every
// client what it saw and, attached again, what it holds.
void runBoard(int n, const char* label)
{
    // A descriptor for each client, here, in the server and in the
    // application, which inherit the limit.
    rlimit files {};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    ASSERT_GT(files.rlim_cur, static_cast<rlim_t>(n + 64)) << "too few descriptors for " << n << " clients";

    Server server("", Stage::instance().board() + "=\n");
    ASSERT_TRUE(server.start()) << server.console();
    const long long started = nowMs();
    std::vector<BoardClient> clients(static_cast<std::size_t>(n));
    constexpr int kWave = 100;
    Measured one;
    // The first client alone, so that the application is measured with one.
    for (int from = 0, to = 1; from < n; from = to, to = std::min(n, to + kWave)) {
        for (int i = from; i < to; ++i) {
            BoardClient& c = clients[static_cast<std::size_t>(i)];
            c.fd = connectTo(server.fPort);
            ASSERT_GE(c.fd, 0) << "client " << i;
            peer::sendAll(c.fd, firstMessage(boardCommandLine()));
        }
        auto part = [&](auto done) { return pump(clients.data() + from, clients.data() + to, done); };
        ASSERT_TRUE(part([](const BoardClient& c) { return c.replied; })) << "wave at " << from << " got no reply\n" << server.console().substr(0, 3000);
        for (int i = from; i < to; ++i)
            peer::sendAll(clients[static_cast<std::size_t>(i)].fd, peer::greeting("visitor " + std::to_string(i)));
        ASSERT_TRUE(part([](const BoardClient& c) { return c.dialog != 0; })) << "wave at " << from << " got no dialog";
        for (int i = from; i < to; ++i)
            clients[static_cast<std::size_t>(i)].attach();
        ASSERT_TRUE(part([](const BoardClient& c) { return c.attaches == 1; })) << "wave at " << from << " was not attached";
        if (from == 0 && !server.applications().empty())
            one = measure(server.applications().front());
    }
    const long long attached = nowMs();
    ASSERT_EQ(server.applications().size(), 1u) << "one application serves them all";
    const pid_t app = server.applications().front();
    const Measured all = measure(app);
    for (BoardClient& c : clients) {
        ASSERT_EQ(c.attached.size(), 3u);
        EXPECT_EQ(c.attached[0].second, "");
        EXPECT_EQ(c.attached[2].second, "0 edits");
    }

    // Each its own draft; then five clients, one after another, the
    // headline, which every other client sees, and with each the count of
    // edits, which the application itself changes.
    for (int i = 0; i < n; ++i)
        clients[static_cast<std::size_t>(i)].edit(1, "draft " + std::to_string(i));
    constexpr int kWriters = 5;
    std::vector<int> writers;
    for (int k = 0; k < kWriters; ++k)
        writers.push_back(k * n / kWriters);
    // A client edits what it has seen: each writer edits once every client
    // has the edit before, or the application would take its edit for one
    // made on an older value and drop it.
    auto sawEdits = [](int edits) {
        const std::string text = std::to_string(edits) + " edits";
        return [text](const BoardClient& c) { return c.values.count(c.id(2)) && c.values.at(c.id(2)) == text; };
    };
    for (int k = 0; k < kWriters; ++k) {
        clients[static_cast<std::size_t>(writers[k])].edit(0, "headline " + std::to_string(k));
        EXPECT_TRUE(pump(clients, sawEdits(k + 1)))
            << count(clients, sawEdits(k + 1)) << " of " << n << " clients saw the application's count after edit " << k;
    }
    for (int i = 0; i < n; ++i) {
        const BoardClient& c = clients[static_cast<std::size_t>(i)];
        std::vector<std::string> expected;
        for (int k = 0; k < kWriters; ++k) {
            if (writers[k] != i)
                expected.push_back("headline " + std::to_string(k));
        }
        EXPECT_EQ(c.headlines, expected) << "client " << i << " saw the others' headlines in order";
    }

    // Attached again, each client holds its own draft and the shared rest.
    for (BoardClient& c : clients)
        c.attach();
    ASSERT_TRUE(pump(clients, [](const BoardClient& c) { return c.attaches == 2; })) << "not attached again";
    int ownDrafts = 0;
    for (int i = 0; i < n; ++i) {
        const BoardClient& c = clients[static_cast<std::size_t>(i)];
        ASSERT_EQ(c.attached.size(), 3u);
        EXPECT_EQ(c.attached[0].second, "headline " + std::to_string(kWriters - 1));
        ownDrafts += c.attached[1].second == "draft " + std::to_string(i);
        EXPECT_EQ(c.attached[2].second, std::to_string(kWriters) + " edits");
    }
    EXPECT_EQ(ownDrafts, n) << "clients whose draft is their own";
    const long long checked = nowMs();

    std::printf("%s: %d clients attached in %lld ms, checked in %lld ms; the application: %ld threads, "
                "%ld KiB address space (%ld KiB resident); with one client %ld threads, %ld KiB: %ld KiB per client\n",
                label, n, attached - started, checked - attached, all.threads, all.addressKb, all.residentKb, one.threads,
                one.addressKb, n > 1 ? (all.addressKb - one.addressKb) / (n - 1) : 0L);
    ::testing::Test::RecordProperty("threads", static_cast<int>(all.threads));
    ::testing::Test::RecordProperty("address_kib", static_cast<int>(all.addressKb));
    EXPECT_GE(all.threads, n) << "a dispatch thread per client";

    for (BoardClient& c : clients)
        ::close(c.fd);
    EXPECT_TRUE(waitFor([&] { return ::kill(app, 0) != 0 || readFile("/proc/" + std::to_string(app) + "/stat").find(") Z") != std::string::npos; }, 60000))
        << "the application ends with its last client";
}

} // namespace

TEST(Board, ClientsShareTheHeadlineKeepTheirDraftsAndSeeTheApplicationsChanges)
{
    runBoard(6, "board");
}

// Under the sanitizers each client costs some six times the time and three
// times the memory: that build runs the same steps with a quarter of the
// clients, to stay within the test's time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kManyClients = 250;
#else
constexpr int kManyClients = 1000;
#endif

TEST(Board, AThousandClientsOnOneApplication)
{
    runBoard(kManyClients, "board of a thousand");
}

// A served application's message box is a dialog of the thin client: the
// box's message and icon come with its attach, and the client's press of a
// button answers the box, which closes its dialog.
TEST(MessageBox, AThinClientAnswersTheBox)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    // The served program's framework has no thin-client view: its client
    // is shown the box that says so.
    std::vector<BoardClient> clients(1);
    BoardClient& c = clients[0];
    c.fd = connectTo(server.fPort);
    ASSERT_GE(c.fd, 0);
    peer::sendAll(c.fd, firstMessage(servedCommandLine()));
    ASSERT_TRUE(pump(clients, [](const BoardClient& b) { return b.replied; })) << server.console();
    peer::sendAll(c.fd, peer::greeting("thin client"));
    ASSERT_TRUE(pump(clients, [](const BoardClient& b) { return b.dialog != 0; }));
    c.attach("Java Dialog");
    ASSERT_TRUE(pump(clients, [](const BoardClient& b) { return b.attaches == 1; })) << "115 ... 111";
    // The message, the icon, then (after the buttons, which send nothing)
    // the seven show flags and the seven focus flags.
    ASSERT_EQ(c.attached.size(), 16u) << "the message, the icon and the flags";
    EXPECT_EQ(c.attached[0].second, "Requested dialog not found: Use Default Dialog.  Server executable may be out of date.");
    EXPECT_EQ(c.attached[1].second, "tarnwick32\\exclaim.gif");
    std::string shown;
    std::string focused;
    for (int i = 0; i < 7; ++i) {
        shown += c.attached[2 + i].second == "true" ? '1' : '0';
        focused += c.attached[9 + i].second == "true" ? '1' : '0';
    }
    EXPECT_EQ(shown, "1000000") << "only OK is shown";
    EXPECT_EQ(focused, "1000000") << "OK has the focus";
    // The buttons follow the texts, OK first.
    const long ok = c.attached[1].first + 1;
    peer::Bytes press;
    press.u8(0).i32(1).i32(1).i32(0).i16(7).raw("pressed").i16(1).u8(1);
    peer::sendAll(c.fd, peer::frame(201, ok, press.str()));
    EXPECT_TRUE(pump(clients, [](const BoardClient& b) { return b.closedDialog; }, 5000)) << "the answer closed the box";
    ::close(c.fd);
}
