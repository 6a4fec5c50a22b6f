// The smallest real program on the core library: a table of values under
// atom keys, written to a file in the text table format and read back, and
// an observable number whose every store reaches its listener. The core
// needs no start-up call: it is ready when main runs.
#include <atom.hpp>
#include <filepath.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <probeobj.hpp>
#include <string.hpp>
#include <table.hpp>
#include <ttab.hpp>

#include <cstdio>

namespace {

// A listener is a probe object; the callback is one of its members.
class Listener : public KelProbeObject {
public:
    void heard(KelProbeObject* changed)
    {
        KelData value;
        changed->getKelData(value);
        std::printf("the listener heard %ld\n", static_cast<long>(value));
    }
};

} // namespace

int main()
{
    // Keys are atoms: one record per text in the process, compared by
    // identity. A nested table belongs to the table that holds it.
    KelTable project;
    project.set(KelAtom("Name"), KelData(KelString("first")));
    project.set(KelAtom("Version"), KelData(2L));
    KelTable* window = project.getOrCreate(KelAtom("Window"));
    window->set(KelAtom("Width"), KelData(640L));
    window->set(KelAtom("Height"), KelData(480L));

    const KelFilePath path("first.tab");
    project.write(path, kelTextTableFormat, true, ' ', 2);
    KelTable back;
    back.read(path);
    const KelTable* readWindow = back.get(KelAtom("Window"));
    std::printf("read back %s, version %ld, window %ld x %ld\n",
                static_cast<const char*>(KelString(back.get(KelAtom("Name")))),
                static_cast<long>(back.get(KelAtom("Version"))),
                static_cast<long>(readWindow->get(KelAtom("Width"))),
                static_cast<long>(readWindow->get(KelAtom("Height"))));

    // Every store of a number fires its probes, whoever makes it.
    KelNum<long> count;
    Listener listener;
    const long probe = count.addProbe(static_cast<KelProbeCallback>(&Listener::heard), &listener, 1024);
    count = 1;
    count = count + 41;
    count.removeProbe(probe);
    count = 7;
    std::printf("count is %ld; the listener left before the last store\n", static_cast<long>(count));
    return 0;
}
