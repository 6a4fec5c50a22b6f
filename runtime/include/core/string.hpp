// KelString, the framework's text value: an observable object whose characters
// live in a separately allocated, counted node that copies share until one of
// them is edited. It also loads messages by number from the libraries'
// KEL_STRING message tables and fills their "%1!s!" inserts, and it is the
// object framework code throws with a message.
#pragma once

#include "atom.hpp"
#include "kelfwd.hpp"
#include "probeobj.hpp"

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <type_traits>

class KelString : public KelProbeObject {
    KEL_DECLARE_CLASS_GLUE()

    // One allocation per distinct text: this header, the characters and a 0
    // byte, length + 5 bytes in all.
    struct Node {
        // Number of holders; negative for a borrowed node, whose storage
        // belongs to someone else (a table read from the binary format).
        std::int16_t refCount;
        std::uint16_t length;
        char* text() { return reinterpret_cast<char*>(this + 1); }
    };

    // Texts are limited to the range of the length field; longer ones are
    // refused with a thrown KelString.
    static constexpr std::size_t kMaxLength = 65535;

    // A side for pad and strip.
    enum Sides { kelLeft = 0, kelRight = 1, kelBoth = 2 };

    // One argument of a message: a 32-bit word, and whether it is a text.
    // Only what a message can show is taken: texts, numbers of at most 32
    // bits, and other pointers, which show as numbers. Knowing each argument
    // lets the inserts be checked against the arguments actually passed.
    class MessageArgument {
    public:
        MessageArgument(const char* text) : fWord(wordOf(text)), fText(true) { }
        MessageArgument(std::nullptr_t) : fText(true) { }
        template <class T>
            requires((std::is_integral_v<T> || std::is_enum_v<T>) && sizeof(T) <= sizeof(std::uint32_t))
        MessageArgument(T number) : fWord(static_cast<std::uint32_t>(number))
        {
        }
        template <class T>
            requires(!std::is_same_v<std::remove_cv_t<T>, char>)
        MessageArgument(T* pointer) : fWord(wordOf(pointer))
        {
        }

        std::uint32_t word() const { return fWord; }
        bool isText() const { return fText; }

    private:
        template <class T>
        static std::uint32_t wordOf(T* pointer)
        {
            return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
        }

        std::uint32_t fWord { 0 };
        bool fText { false };
    };

    // One character of a string, read through get and written through set.
    class Char {
    public:
        Char(KelString& string, int index) : fString(string), fIndex(index) { }
        Char(const Char&) = delete;
        Char& operator=(const Char&) = delete;

        operator char() const { return fString.get(fIndex); }
        Char& operator=(char c)
        {
            fString.set(fIndex, c, 1);
            return *this;
        }
        Char& operator=(int c) { return *this = static_cast<char>(c & 0xff); }

    private:
        KelString& fString;
        int fIndex;
    };

    KelString() = default;
    KelString(const KelString& other);
    KelString(const KelAtom& atom);
    KelString(const KelAtomString& atom);
    // n < 1: the whole C string; n >= 1: exactly n characters of s.
    KelString(const char* s, int n = 0);
    // n copies of c (a node with empty text for n = 0).
    KelString(char c, int n);
    // The value's text: numbers printed, atoms and resource names by their
    // text, a string value's own node shared; empty for kinds without text.
    explicit KelString(const KelData& value);
    ~KelString() override;

    KelString& operator=(const KelString& other);
    KelString& operator=(const char* s);
    KelString& operator=(const KelAtom& atom);
    KelString& operator=(const KelAtomString& atom);
    KelString& operator=(const KelData& value);

    // --- the probe-object protocol
    // Another class's object is ignored.
    void setEqualTo(const KelProbeObject& other) override;
    KelData& getKelData(KelData& value) const override;
    void setKelData(const KelData& value) override;
    // The string whose node every operation works on: this one for a plain
    // string, the current client's or the pointed-to one for the per-client
    // and indirect variants.
    virtual const KelString& getValue(KelClient* client = nullptr) const;
    virtual void setValue(const KelString& value, KelClient* client = nullptr);

    // The create function of the class's meta-object: a new string, a copy of
    // the source or empty without one.
    static KelString* _kelCreateObject(const KelString* source);

    // --- reading
    operator const char*() const;
    std::uint16_t length() const;
    bool isNull() const { return getData() == nullptr; }
    bool isEmpty() const;
    bool operator!() const { return getValue(nullptr).isEmpty(); }

    // 0 at or past the length.
    char get(int i) const;
    Char operator[](int i);
    // n characters from i; a negative n takes the rest of the text. The range
    // is cut to the text.
    KelString get(int i, int n) const;
    KelString left(int n) const { return get(0, n); }
    KelString mid(int i, int n) const { return get(i, n); }
    KelString right(int n) const;

    // -1 when not found.
    int findChar(char c, int from = 0) const;
    int findStr(const char* pattern, int from = 0) const;

    // -1, 0 or 1; a string with empty text counts as the empty text.
    int compare(const char* s) const;
    int iCompare(const char* s) const;
    int nCompare(const char* s, int n) const;
    int niCompare(const char* s, int n) const;

    // The width of a label in which c marks a mnemonic (a doubled c shows
    // once).
    int displayableLength(char c) const;
    // The text from the bracket or quote at i to its partner, empty when there
    // is none.
    KelString getToMatchingChar(int i, bool include) const;

    // --- editing
    void concat(const char* s);
    void set(int i, char c, int n);
    void del(int i, int n);
    void insert(int i, char c);
    void insert(int i, const char* s);
    void truncate(int n);
    void null();
    void toLower();
    void toUpper();
    void reverse();
    void replaceChar(char from, char to);
    bool searchAndReplace(const char* pattern, const char* text);
    void pad(int width, Sides side, char fill = ' ');
    void strip(Sides side = kelBoth, const char* chars = " ");
    void stripSlash();

    // --- formatting and messages
    // The caller's own printf format.
    void format(const char* fmt, ...);
    // Message id of the standard string tables as a printf format. The text
    // comes from a resource module, so it is never handed to printf as it
    // stands: each conversion must be one a message may use (no %n, no *,
    // word-sized numbers and texts) and must have its argument, a text for
    // %s. Otherwise the string becomes the error's text, as for inserts.
    template <class... Args>
    void format(unsigned int id, Args... args)
    {
        const std::array<MessageArgument, sizeof...(Args)> list { MessageArgument(args)... };
        formatNumbered(id, list.data(), static_cast<int>(list.size()));
    }
    // Inserts ("%1!s!") filled from the arguments; an insert beyond them, or
    // a %s insert whose argument is no text, fails the filling.
    template <class... Args>
    void formatMessage(const char* source, Args... args)
    {
        const std::array<MessageArgument, sizeof...(Args)> list { MessageArgument(args)... };
        fillInserts(source, list.data(), static_cast<int>(list.size()));
    }
    template <class... Args>
    void formatMessage(unsigned int id, Args... args)
    {
        loadString(id);
        formatMessage(static_cast<const char*>(*this), args...);
    }
    // From the standard string tables of the resource-module chain.
    bool loadString(unsigned int id);
    // From the KEL_STRING message tables of the resource-module chain.
    bool loadKpjString(unsigned int id);
    template <class... Args>
    void formatKpjMessage(unsigned int id, Args... args)
    {
        loadKpjString(id);
        formatMessage(static_cast<const char*>(*this), args...);
    }

    // --- streams
    std::ostream& streamOut(std::ostream& os) const;
    // Reads one whitespace-delimited word of at most 2051 characters (the
    // rest of a longer word stays in the stream).
    std::istream& streamIn(std::istream& is);
    // The text and its terminator as quoted \xNN escapes, a new literal
    // started whenever a line reaches `width` characters.
    void writeStringInHex(std::ostream& os, int width) const;

    // --- node counts, used by the value variant and the binary table reader
    // on the nodes they hold. A count that reaches its limit stays there for
    // good, so that wrap-around can neither free a node that still has
    // holders nor make a borrowed node look owned.
    static void staticIncrement(Node* node);
    static void staticDecrementAndFree(Node* node);

protected:
    // The node pointer of the string that getValue answers.
    Node*& getData() const;

private:
    void kelAssignNode(Node* node) { fData = node; }
    void increment() { staticIncrement(getData()); }
    void decrementAndFree() { staticDecrementAndFree(getData()); }

    // Makes the node this string's own, copying a shared or borrowed one.
    Node* makeOwn();
    // Rewrites the characters in place (on an own copy) and notifies once.
    void editCharacters(void (*edit)(char* first, char* last));
    // Replaces the text wholesale, without notifying.
    void replaceText(const char* s, std::size_t n);
    // Notifying forms of the whole-text edits.
    void assignText(const char* s, std::size_t n);
    void insertBytes(int i, const char* s, std::size_t n);
    void appendBytes(const char* s, std::size_t n);
    void vformat(const char* fmt, va_list args);
    void formatNumbered(unsigned int id, const MessageArgument* arguments, int count);
    void fillInserts(const char* source, const MessageArgument* arguments, int count);
    void setErrorText(unsigned long error);
    void setMissingMessage(unsigned int id);

    Node* fData { nullptr };
};

// Library-wide empty strings; both hold no node.
extern const KelString KEL_EMPTY_STRING;
extern const KelString KEL_NULL_STRING;

// Appending: a char appends itself as a one-character C string, so the
// character 0 appends nothing.
KelString& operator+=(KelString& s, const KelString& x);
KelString& operator+=(KelString& s, const KelAtom& x);
KelString& operator+=(KelString& s, const char* x);
KelString& operator+=(KelString& s, char x);
KelString& operator+=(KelString& s, const KelData& x);

KelString operator+(const KelString& a, const KelString& b);
KelString operator+(const KelString& a, const char* b);
KelString operator+(const char* a, const KelString& b);
KelString operator+(const KelAtom& a, const KelString& b);
KelString operator+(const KelString& a, const KelAtom& b);
KelString operator+(char a, const KelString& b);
KelString operator+(const KelString& a, char b);

// Byte-wise, case-sensitive comparison of the texts; a string without node
// is the empty text.
int kelStringCompareText(const char* a, const char* b);

#define KEL_STRING_COMPARISONS(A, B, TA, TB)                                                      \
    inline bool operator==(A a, B b) { return kelStringCompareText(TA, TB) == 0; }                \
    inline bool operator!=(A a, B b) { return kelStringCompareText(TA, TB) != 0; }                \
    inline bool operator<(A a, B b) { return kelStringCompareText(TA, TB) < 0; }                  \
    inline bool operator<=(A a, B b) { return kelStringCompareText(TA, TB) <= 0; }                \
    inline bool operator>(A a, B b) { return kelStringCompareText(TA, TB) > 0; }                  \
    inline bool operator>=(A a, B b) { return kelStringCompareText(TA, TB) >= 0; }

KEL_STRING_COMPARISONS(const KelString&, const KelString&, a, b)
KEL_STRING_COMPARISONS(const KelString&, const char*, a, b)
KEL_STRING_COMPARISONS(const char*, const KelString&, a, b)
KEL_STRING_COMPARISONS(const KelString&, const KelAtom&, a, b.str())
KEL_STRING_COMPARISONS(const KelAtom&, const KelString&, a.str(), b)

#undef KEL_STRING_COMPARISONS
