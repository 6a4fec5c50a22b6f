// The filter the HTML help viewer asks before it shows a topic: a topic the
// builder's help file does not hold shows the file's contents instead.
#pragma once

#include <string.hpp>

// "/" counts as "\", and letter case does not count.
bool kelBuilderHelpTopicKnown(const KelString& topic);
