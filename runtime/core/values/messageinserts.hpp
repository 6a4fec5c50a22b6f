// The checks that stand between a message text from a resource module and the
// formatter: inserts are counted against the arguments actually passed, and a
// printf format of the standard string tables is rewritten into inserts, so
// that no such text is ever handed to printf as it stands.
#pragma once

#include "string.hpp"

#include <string>

// Whether every insert of the message ("%1" to "%99", with or without a
// conversion between exclamation marks) has its argument, and every insert
// shown as a text ("%1", "%1!s!") has a text for it. The conversions
// themselves are the formatter's to judge.
bool kelInsertsFitArguments(const char* message, const KelString::MessageArgument* arguments, int count);

// The printf format as a message with numbered inserts: each conversion
// becomes the next insert with that conversion ("%5d" "%1!5d!"), "%%" stays.
// False for a text that ends inside a conversion, has a conversion without
// its letter ("%*d" included), or more than 99 of them.
bool kelInsertsFromPrintfFormat(const char* format, std::string& message);
