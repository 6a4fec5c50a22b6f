// Fuzz target of query texts. A thin client writes query texts, so the
// parser meets any text: it builds a tree or refuses one nested too deep,
// and the evaluation answers the tree over a small graph of arrays (their
// own members, elements of values and of nested arrays) and writes the
// values back through a set query, without a crash, a hang or a leak.
#include <array.hpp>
#include <oqlparse.hpp>
#include <qryhandler.hpp>
#include <table.hpp>

#include <platform/kernel.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void discard(const char*)
{
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        twSetDebugOutputSink(&discard);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));

    KelRef<KelObjectDataArray> root(new KelObjectDataArray);
    auto* nested = new KelObjectDataArray;
    nested->addData(KelData(5L));
    nested->addData(KelData(KelString("text")));
    root->addData(KelData(1L));
    root->addData(KelData(static_cast<const KelProbeObject*>(nested)));
    root->addData(KelData(3L));

    KelRef<KelOQLTagNode> node(new KelOQLTagNode(KEL_NIL_ATOM));
    const bool parsed = node->parseQuery(KelString(text.c_str()));
    if (!parsed && node->getChildList()->length() != 0)
        std::abort();
    KelTable results(4);
    root->queryData(KelString(text.c_str()), results);
    KelRef<KelSetQueryHandler> writer(new KelSetQueryHandler(&results, false));
    root->evaluateQuery(node, writer);
    return 0;
}
