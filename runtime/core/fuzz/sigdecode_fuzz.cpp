// Fuzz target of the signature decoder. Class tables carry mangled
// signatures, so the decoder meets damaged ones: it answers false (never
// throws, never runs off the stack of a thread with a small one), a failed
// decoding leaves its outputs as they were, a successful one moves past what
// it read, and encoding never fails.
#include "classes/sigdescmangle.hpp"

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A worker thread's stack, far smaller than the program's own.
constexpr std::size_t kSmallStack = 128 * 1024;

void decode(const std::string& text)
{
    std::vector<KelAtom> types;
    kelDemangleSignatureTypes(text.c_str(), types);

    static const KelAtom untouched("untouched");
    for (const char* at = text.c_str(); *at;) {
        const char* before = at;
        KelAtom type = untouched;
        KelIndirectionType indirection = kelPointer;
        if (kelDemangleParameterType(at, type, indirection)) {
            if (at <= before)
                std::abort();
            continue;
        }
        if (at != before || type != untouched || indirection != kelPointer)
            std::abort();
        ++at;
    }

    KelString encoded;
    kelMangleParameterType(kelByValue, text.c_str(), encoded);
}

void* decodeText(void* text)
{
    decode(*static_cast<const std::string*>(text));
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kSmallStack);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, decodeText, &text) != 0)
        std::abort();
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return 0;
}
