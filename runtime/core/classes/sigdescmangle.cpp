// Encoding and decoding of mangled parameter types. The codes are a stored
// format (class tables carry them), so both tables below are fixed.
#include "sigdescmangle.hpp"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// Indexed by KelIndirectionType. Decoding looks the character up in the same
// text, so "." reads back as 7.
constexpr char kIndirectionCodes[] = "NPMOQRS..VW..";
static_assert(sizeof kIndirectionCodes - 1 == kelIndirectionTypeCount, "one code per indirection");

struct TypeCode {
    const char* code;
    // Null for the three forms that spell out a name.
    const char* name;
};

// Encoding takes the first row of a name, decoding the first row whose code
// starts the text; the two-letter codes therefore come first.
constexpr TypeCode kelTypeCodeTable[] = {
    { "S2", "signed short" },
    { "I2", "signed int" },
    { "L2", "signed long" },
    { "V", "void" },
    { "C", "char" },
    { "H", "unsigned char" },
    { "A", "signed char" },
    { "O", "short" },
    { "W", "unsigned short" },
    { "I", "int" },
    { "X", "unsigned int" },
    { "L", "long" },
    { "G", "unsigned long" },
    { "F", "float" },
    { "D", "double" },
    { "Y", "long double" },
    { "B", "bool" },
    { "B", "KelBoolean" },
    { "E", nullptr }, // enumeration: "E" name "@"
    { "K", nullptr }, // class: "K" name "@"
    { "T", nullptr }, // template: "T" name "<" arguments ">"
};

// Templates nest this deep at most in a decoded type: far beyond any real
// parameter, and shallow enough that a damaged text cannot exhaust a small
// thread stack.
constexpr int kMaxTemplateNesting = 32;

struct NamePair {
    const char* oldName;
    const char* newName;
};

constexpr NamePair kOldPrimitiveNames[] = {
    { "KelBoolean", "bool" },
    { "KelBool", "KelNum<bool>" },
    { "KelChar", "KelNum<char>" },
    { "KelUChar", "KelNum<unsigned char>" },
    { "KelShort", "KelNum<short>" },
    { "KelUShort", "KelNum<unsigned short>" },
    { "KelInt", "KelNum<int>" },
    { "KelUInt", "KelNum<unsigned int>" },
    { "KelLong", "KelNum<long>" },
    { "KelULong", "KelNum<unsigned long>" },
    { "KelFloat", "KelNum<float>" },
    { "KelDouble", "KelNum<double>" },
};

const char* codeOfTypeName(std::string_view name)
{
    for (const TypeCode& row : kelTypeCodeTable) {
        if (row.name && name == row.name)
            return row.code;
    }
    return nullptr;
}

std::string_view newPrimitiveName(std::string_view name)
{
    for (const NamePair& pair : kOldPrimitiveNames) {
        if (name == pair.oldName)
            return pair.newName;
    }
    return name;
}

// Reads a type name as tokens: template heads, their arguments and the
// closing brackets are written as they come; separators are dropped.
class TypeNameEncoder {
public:
    TypeNameEncoder(std::string_view name, std::string& out) : fName(name), fOut(out) { }

    void run()
    {
        for (bool first = true;; first = false) {
            std::string token(nextToken(first));
            if (token.empty())
                return;
            if (token == "unsigned" || token == "signed")
                token += ' ' + std::string(nextToken(false));
            else if (isTypeNameWith(token, followingWord()))
                token += ' ' + std::string(nextToken(false));
            if (nextNonBlank() == '<') {
                fOut += 'T';
                fOut += token;
                fOut += '<';
                skipBlanks();
                ++fPos;
            } else if (const char* code = codeOfTypeName(token)) {
                fOut += code;
            } else {
                fOut += 'K';
                fOut += token;
                fOut += '@';
            }
            // Blanks between closing brackets are what decoding writes
            // ("> >"), so they must not hide a bracket here.
            for (char c = nextNonBlank(); c == '>'; c = nextNonBlank()) {
                fOut += '>';
                skipBlanks();
                ++fPos;
            }
        }
    }

private:
    static bool isDelimiter(char c, bool first)
    {
        return c == '<' || c == ',' || c == ' ' || (!first && c == '>');
    }

    static bool isTypeNameWith(const std::string& token, std::string_view word)
    {
        return !word.empty() && codeOfTypeName(token + ' ' + std::string(word));
    }

    // The word after the blanks that end the current token ("double" after
    // "long"); empty when another delimiter comes first.
    std::string_view followingWord() const
    {
        std::size_t at = fPos;
        while (at < fName.size() && fName[at] == ' ')
            ++at;
        if (at == fPos)
            return {};
        std::size_t start = at;
        while (at < fName.size() && !isDelimiter(fName[at], false))
            ++at;
        return fName.substr(start, at - start);
    }

    std::string_view nextToken(bool first)
    {
        while (fPos < fName.size() && isDelimiter(fName[fPos], first))
            ++fPos;
        std::size_t start = fPos;
        while (fPos < fName.size() && !isDelimiter(fName[fPos], first))
            ++fPos;
        return fName.substr(start, fPos - start);
    }

    void skipBlanks()
    {
        while (fPos < fName.size() && fName[fPos] == ' ')
            ++fPos;
    }

    char nextNonBlank() const
    {
        std::size_t at = fPos;
        while (at < fName.size() && fName[at] == ' ')
            ++at;
        return at < fName.size() ? fName[at] : '\0';
    }

    std::string_view fName;
    std::string& fOut;
    std::size_t fPos { 0 };
};

bool decodeType(const char*& text, std::string& out, int nesting);

// The name of an "E", "K" or "T" form: up to one of the end characters, which
// is passed over. Fails on an empty name or a missing end.
bool readName(const char*& text, const char* ends, std::string& name, char& end)
{
    std::size_t n = std::strcspn(text, ends);
    if (n == 0 || text[n] == '\0')
        return false;
    name.assign(text, n);
    end = text[n];
    text += n + 1;
    return true;
}

// A template's arguments run to their ">"; a list that ends first, or an
// argument that does not decode, fails the whole type. "<>" (what encoding
// writes for an empty list) reads back as it was written.
bool decodeTemplate(const char*& text, std::string& out, int nesting)
{
    if (nesting >= kMaxTemplateNesting)
        return false;
    std::string name;
    char end;
    if (!readName(text, "'<", name, end))
        return false;
    out += newPrimitiveName(name);
    out += '<';
    if (end == '\'') {
        if (!decodeType(text, out, nesting + 1))
            return false;
    } else if (*text == '>') {
        ++text;
    } else {
        for (bool first = true;; first = false) {
            std::string argument;
            if (!decodeType(text, argument, nesting + 1))
                return false;
            if (!first)
                out += ',';
            out += argument;
            if (*text == '>') {
                ++text;
                break;
            }
        }
    }
    out += '>';
    return true;
}

// One type into out; on failure text and out may have moved, the caller
// restores them.
bool decodeType(const char*& text, std::string& out, int nesting)
{
    for (const TypeCode& row : kelTypeCodeTable) {
        std::size_t n = std::strlen(row.code);
        if (std::strncmp(text, row.code, n) != 0)
            continue;
        if (row.name) {
            out += row.name;
            text += n;
            return true;
        }
        const char form = row.code[0];
        text += n;
        if (form == 'T')
            return decodeTemplate(text, out, nesting);
        std::string name;
        char end;
        if (!readName(text, "@", name, end))
            return false;
        if (form == 'E')
            out += name == "KelBoolean" ? name : "KelEnumT<" + name + ">";
        else
            out += newPrimitiveName(name);
        return true;
    }
    return false;
}

} // namespace

void kelMangleParameterType(KelIndirectionType indirection, const char* typeName, KelString& out)
{
    std::string code;
    bool known = indirection >= 0 && indirection < kelIndirectionTypeCount;
    code += known ? kIndirectionCodes[indirection] : '.';
    std::string_view name(typeName ? typeName : "");
    if (const char* whole = codeOfTypeName(name))
        code += whole;
    else
        TypeNameEncoder(name, code).run();
    out += code.c_str();
}

bool kelDemangleParameterType(const char*& text, KelAtom& typeName, KelIndirectionType& indirection)
{
    const char* at = text;
    if (*at == 'C')
        ++at;
    if (*at == '\0')
        return false;
    const char* code = std::strchr(kIndirectionCodes, *at);
    if (!code)
        return false;
    ++at;
    std::string decoded;
    if (!decodeType(at, decoded, 0))
        return false;
    for (std::size_t i = decoded.find(">>"); i != std::string::npos; i = decoded.find(">>", i))
        decoded.insert(i + 1, 1, ' ');
    // A name no atom can hold is as undecodable as a damaged one.
    if (decoded.size() > KelString::kMaxLength)
        return false;
    typeName = KelAtom(decoded.c_str());
    indirection = static_cast<KelIndirectionType>(code - kIndirectionCodes);
    text = at;
    return true;
}

bool kelDemangleSignatureTypes(const char* signature, std::vector<KelAtom>& types)
{
    const char* at = signature ? signature : "";
    while (*at != '\0') {
        KelAtom type;
        KelIndirectionType indirection = kelByValue;
        // A text that does not decode would never advance: it ends the walk
        // as a failure instead.
        if (!kelDemangleParameterType(at, type, indirection))
            return false;
        types.push_back(type);
    }
    return true;
}

void kelTransformNewPrimitiveToOldPrimitive(KelString& name)
{
    for (const NamePair& pair : kOldPrimitiveNames) {
        if (name == pair.newName) {
            name = pair.oldName;
            return;
        }
    }
}
