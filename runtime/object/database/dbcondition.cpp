// The condition language of where clauses: a clause an application
// supplies is read into a statement text whose names are quoted and whose
// literals are "?" markers, with the literals apart, so that no text of the
// clause reaches a statement unread.
#include <dbcondition.hpp>

#include <schemamr.hpp>

#include <cctype>
#include <string>
#include <string_view>

namespace {

// --- the condition language of where clauses

enum class Token { End, Name, Number, Text, Compare, Open, Close, And, Or, Not, Is, Null, Like, Bad };

// Recursive-descent reader with one token of lookahead: advance() leaves the next unread token in
// fToken and its text in fValue, and condition(), term(), comparison() and operand() consume
// tokens while emitting the rewritten statement into fOut. The clause "age >= 18 and name like
// 'A%'" becomes the quoted name, ">= ? AND", the second quoted name and "LIKE ?", with the
// parameters 18 and A%. A reader serves one clause, and the text it views must outlive it.
class ConditionReader {
public:
    explicit ConditionReader(std::string_view text) : fText(text) { advance(); }

    std::optional<KelDBCondition> read()
    {
        // A blank clause is a success with an empty condition, which a caller can tell from the
        // nullopt of a malformed one.
        if (fToken == Token::End)
            return KelDBCondition {};
        // The End test rejects leftovers: "a = 1 b" reads one full condition and then stops at b.
        // What fOut holds by then is dropped.
        if (!condition() || fToken != Token::End)
            return std::nullopt;
        return fOut;
    }

private:
    static bool keyword(std::string_view word, const char* name)
    {
        // The name must be given in upper case. Both strings have to end together, so ORDER does
        // not match OR and AN does not match AND.
        std::size_t i = 0;
        for (; name[i] && i < word.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(word[i])) != name[i])
                return false;
        }
        return !name[i] && i == word.size();
    }

    void advance()
    {
        while (fAt < fText.size() && std::isspace(static_cast<unsigned char>(fText[fAt])))
            ++fAt;
        // Cleared first because the quoted branch appends to fValue.
        fValue.clear();
        if (fAt >= fText.size()) {
            fToken = Token::End;
            return;
        }
        const char c = fText[fAt];
        auto isNameChar = [](char k) { return std::isalnum(static_cast<unsigned char>(k)) || k == '_'; };
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const std::size_t start = fAt;
            while (fAt < fText.size() && isNameChar(fText[fAt]))
                ++fAt;
            const std::string_view word = fText.substr(start, fAt - start);
            fValue = std::string(word);
            // Keywords are recognised only in unquoted words, so a column called like one can
            // still be named in double quotes.
            fToken = keyword(word, "AND") ? Token::And
                : keyword(word, "OR")     ? Token::Or
                : keyword(word, "NOT")    ? Token::Not
                : keyword(word, "IS")     ? Token::Is
                : keyword(word, "NULL")   ? Token::Null
                : keyword(word, "LIKE")   ? Token::Like
                                          : Token::Name;
            return;
        }
        if (c == '"' || c == '\'') {
            // A quoted name or a text literal; the quote doubled inside.
            ++fAt;
            for (;;) {
                if (fAt >= fText.size()) {
                    fToken = Token::Bad;
                    return;
                }
                // A quote followed by its twin is one character of the value: 'it''s' gives it's.
                // A single one ends the token, and reaching the end of the text first makes it
                // Bad.
                if (fText[fAt] == c) {
                    if (fAt + 1 < fText.size() && fText[fAt + 1] == c) {
                        fValue += c;
                        fAt += 2;
                        continue;
                    }
                    ++fAt;
                    break;
                }
                fValue += fText[fAt++];
            }
            // An empty text literal is a valid value, but an empty quoted name is not a name.
            fToken = c == '"' ? (fValue.empty() ? Token::Bad : Token::Name) : Token::Text;
            return;
        }
        if (std::isdigit(static_cast<unsigned char>(c))
            || ((c == '-' || c == '.') && fAt + 1 < fText.size()
                && std::isdigit(static_cast<unsigned char>(fText[fAt + 1])))) {
            const std::size_t start = fAt++;
            bool dot = c == '.';
            while (fAt < fText.size()
                   && (std::isdigit(static_cast<unsigned char>(fText[fAt])) || (fText[fAt] == '.' && !dot))) {
                // Only one dot belongs to a number: "1.2.3" gives 1.2 and then .3, which the
                // grammar rejects as a second operand without an operator.
                dot = dot || fText[fAt] == '.';
                ++fAt;
            }
            fValue = std::string(fText.substr(start, fAt - start));
            // A letter or underscore directly behind the digits spoils the number, so "12abc" and
            // "1e5" are Bad.
            fToken = fAt < fText.size() && isNameChar(fText[fAt]) ? Token::Bad : Token::Number;
            return;
        }
        // Two-character operators come first, or "<=" would be taken as "<" with a stray "="
        // behind it.
        for (const char* op : { "<=", ">=", "<>", "!=", "=", "<", ">" }) {
            const std::string_view symbol(op);
            if (fText.substr(fAt, symbol.size()) == symbol) {
                fAt += symbol.size();
                fValue = symbol == "!=" ? "<>" : std::string(symbol);
                fToken = Token::Compare;
                return;
            }
        }
        ++fAt;
        // Whatever no branch knows, such as a semicolon or a "-" without a digit after it, becomes
        // Bad, which no grammar method accepts.
        fToken = c == '(' ? Token::Open : c == ')' ? Token::Close : Token::Bad;
    }

    void emit(const std::string& text)
    {
        if (!fOut.text.empty())
            fOut.text += ' ';
        fOut.text += text;
    }

    bool operand()
    {
        switch (fToken) {
        case Token::Name:
            emit(kelDBQuoteName(fValue.c_str()));
            break;
        case Token::Number:
        case Token::Text:
            // Marker and parameter are added together, which keeps the parameters in the order of
            // the "?" marks. Numbers are handed on as text too.
            emit("?");
            fOut.parameters.emplace_back(fValue.c_str());
            break;
        default:
            return false;
        }
        advance();
        return true;
    }

    bool comparison()
    {
        if (!operand())
            return false;
        if (fToken == Token::Compare) {
            emit(fValue);
            advance();
            return operand();
        }
        // NULL is accepted only here. As an operand it is refused, so "a = NULL" fails to parse.
        if (fToken == Token::Is) {
            emit("IS");
            advance();
            if (fToken == Token::Not) {
                emit("NOT");
                advance();
            }
            if (fToken != Token::Null)
                return false;
            emit("NULL");
            advance();
            return true;
        }
        // This is the infix NOT of "a NOT LIKE b"; a leading NOT is handled by term().
        if (fToken == Token::Not) {
            emit("NOT");
            advance();
            if (fToken != Token::Like)
                return false;
        }
        if (fToken == Token::Like) {
            emit("LIKE");
            advance();
            return operand();
        }
        return false;
    }

    bool term()
    {
        // Bounds the recursion on nested input: 63 parentheses around a comparison still pass, a
        // 64th fails.
        if (++fDepth > kMaxDepth)
            return false;
        bool ok;
        if (fToken == Token::Not) {
            emit("NOT");
            advance();
            ok = term();
        } else if (fToken == Token::Open) {
            emit("(");
            advance();
            ok = condition() && fToken == Token::Close;
            if (ok) {
                emit(")");
                advance();
            }
        } else {
            ok = comparison();
        }
        // Giving the level back makes the limit count nesting, not the number of terms joined by
        // AND and OR.
        --fDepth;
        return ok;
    }

    bool condition()
    {
        if (!term())
            return false;
        // AND and OR are copied in their given order without grouping, so their precedence is left
        // to the database; parentheses of the clause are kept by term().
        while (fToken == Token::And || fToken == Token::Or) {
            emit(fToken == Token::And ? "AND" : "OR");
            advance();
            if (!term())
                return false;
        }
        return true;
    }

    static constexpr int kMaxDepth = 64;
    std::string_view fText;
    std::size_t fAt { 0 };
    Token fToken { Token::End };
    std::string fValue;
    KelDBCondition fOut;
    int fDepth { 0 };
};

} // namespace

std::optional<KelDBCondition> kelDBParseCondition(const char* clause)
{
    // A null clause reads as an empty one, thus as no condition.
    return ConditionReader(clause ? clause : "").read();
}
