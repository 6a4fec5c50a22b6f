// Fuzz target of the where-clause language. Applications pass clauses that
// may hold a user's text, so the reader meets any text: it refuses it, or
// answers a statement text made only of quoted names, "?" markers,
// keywords, operators and parentheses, with one literal apart per marker.
// Written back as a clause (each literal as a text), that answer reads to
// the same statement and literals: nothing of the clause reached the
// statement unread.
#include <dbcondition.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The markers of a statement text, or -1 when it holds anything but quoted
// names, markers, the language's words, operators, parentheses and blanks,
// or parentheses that do not pair.
long markersOf(std::string_view text)
{
    static constexpr std::string_view kWords[] = { "AND", "OR", "NOT", "IS", "NULL", "LIKE",
                                                   "<=", ">=", "<>", "=", "<", ">", "(", ")", "?" };
    long markers = 0;
    long open = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        if (text[at] == '"') {
            // A quoted name: its quotes doubled inside.
            for (++at;; ++at) {
                if (at >= text.size())
                    return -1;
                if (text[at] != '"')
                    continue;
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        bool known = false;
        for (std::string_view w : kWords)
            known = known || word == w;
        if (!known)
            return -1;
        markers += word == "?";
        open += word == "(" ? 1 : word == ")" ? -1 : 0;
        if (open < 0)
            return -1;
        at = end;
    }
    return open == 0 ? markers : -1;
}

// The statement text as a clause again, each marker its literal as a text.
std::string asClause(const KelDBCondition& condition)
{
    std::string clause;
    std::size_t next = 0;
    bool quoted = false;
    for (char c : condition.text) {
        if (c == '"')
            quoted = !quoted;
        if (c != '?' || quoted) {
            clause += c;
            continue;
        }
        clause += '\'';
        for (const char* p = static_cast<const char*>(condition.parameters[next++]); p && *p; ++p) {
            if (*p == '\'')
                clause += '\'';
            clause += *p;
        }
        clause += '\'';
    }
    return clause;
}

bool sameLiterals(const KelDBCondition& a, const KelDBCondition& b)
{
    if (a.parameters.size() != b.parameters.size())
        return false;
    for (std::size_t i = 0; i < a.parameters.size(); ++i) {
        const char* x = static_cast<const char*>(a.parameters[i]);
        const char* y = static_cast<const char*>(b.parameters[i]);
        if (std::string(x ? x : "") != std::string(y ? y : ""))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string clause(reinterpret_cast<const char*>(data), size);
    const std::optional<KelDBCondition> condition = kelDBParseCondition(clause.c_str());
    if (!condition)
        return 0;
    if (markersOf(condition->text) != static_cast<long>(condition->parameters.size()))
        std::abort();
    const std::optional<KelDBCondition> again = kelDBParseCondition(asClause(*condition).c_str());
    if (!again || again->text != condition->text || !sameLiterals(*again, *condition))
        std::abort();
    return 0;
}
