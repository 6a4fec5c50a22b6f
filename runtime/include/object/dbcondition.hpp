// The where clauses that applications supply (binds, the data source's
// queries): read as a small condition language (names, plain or quoted;
// number and text literals; = <> != < <= > >=, LIKE, IS [NOT] NULL, AND,
// OR, NOT, parentheses), never pasted into a statement.
#pragma once

#include <string.hpp>

#include <optional>
#include <string>
#include <vector>

// A where clause made safe: its text with quoted names and "?" for each
// literal, and the literals in order.
struct KelDBCondition {
    std::string text;
    std::vector<KelString> parameters;
};

// None when the clause is outside the condition language.
std::optional<KelDBCondition> kelDBParseCondition(const char* clause);
