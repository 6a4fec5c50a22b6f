// Message boxes the library would show, caught through the message's native
// hook as "title: message" lines.
#pragma once

#include <dialog.hpp>
#include <message.hpp>

#include <string>
#include <vector>

namespace objecttesting {

inline std::string str(const KelString& text)
{
    const char* chars = text;
    return chars ? chars : "";
}

struct ShownMessages {
    static KelDialog* show(KelObject* object, KelDialogArg&)
    {
        auto* message = static_cast<KelMessage*>(object);
        fShown.push_back(str(message->titleName) + ": " + str(message->message));
        return nullptr;
    }
    static inline std::vector<std::string> fShown;
};

} // namespace objecttesting
