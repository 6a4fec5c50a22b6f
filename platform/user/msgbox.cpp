// Message boxes and beeps. A box takes the next scripted answer; else, when
// boxes are drawn (a display), the user's answer in a window the dialogs
// area draws; else it writes its caption and text to standard error and
// answers its default button. It is modal meanwhile. Boxes and beeps are recorded so that tests
// can see what the framework asked the platform to show.
#include "drawnboxes.hpp"
#include "modal.hpp"

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string_view>

using tw::user::kDrawnBoxes;

namespace {

constexpr std::size_t kRecordsKept = 100;

struct ButtonSet {
    UINT type;
    std::array<int, 3> buttons;
    std::size_t count;
};

constexpr std::array<ButtonSet, 6> kButtonSets = { {
    { MB_OK, { IDOK }, 1 },
    { MB_OKCANCEL, { IDOK, IDCANCEL }, 2 },
    { MB_ABORTRETRYIGNORE, { IDABORT, IDRETRY, IDIGNORE }, 3 },
    { MB_YESNOCANCEL, { IDYES, IDNO, IDCANCEL }, 3 },
    { MB_YESNO, { IDYES, IDNO }, 2 },
    { MB_RETRYCANCEL, { IDRETRY, IDCANCEL }, 2 },
} };

constexpr std::array<const char*, 8> kAnswerNames = {
    "", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No",
};

const ButtonSet* buttonSetOf(UINT style)
{
    for (const ButtonSet& set : kButtonSets) {
        if (set.type == (style & MB_TYPEMASK))
            return &set;
    }
    return nullptr;
}

// A default beyond the set's last button falls back to the first.
int defaultAnswer(const ButtonSet& set, UINT style)
{
    std::size_t index = (style & MB_DEFMASK) >> 8;
    return set.buttons[index < set.count ? index : 0];
}

bool offers(const ButtonSet& set, int answer)
{
    for (std::size_t i = 0; i < set.count; ++i) {
        if (set.buttons[i] == answer)
            return true;
    }
    return false;
}

std::deque<int> answersFromEnvironment()
{
    std::deque<int> answers;
    const char* list = std::getenv("TW_MESSAGEBOX_ANSWERS");
    if (!list)
        return answers;
    std::string_view rest(list);
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string item(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        char* end = nullptr;
        long answer = std::strtol(item.c_str(), &end, 10);
        while (end && *end == ' ')
            ++end;
        if (item.empty() || *end != '\0' || answer < IDOK || answer > IDNO) {
            std::fprintf(stderr, "twplatform: TW_MESSAGEBOX_ANSWERS: '%s' is not an answer (1-7)\n",
                         item.c_str());
            continue;
        }
        answers.push_back(static_cast<int>(answer));
    }
    return answers;
}

struct State {
    std::mutex mutex;
    std::deque<int> script { answersFromEnvironment() };
    std::deque<TwMessageBoxRecord> boxes;
    std::deque<UINT> beeps;
};

// Never destroyed: a box may be shown while the process exits.
State& state()
{
    static State* theState = new State;
    return *theState;
}

template <typename T>
void keep(std::deque<T>& records, T record)
{
    records.push_back(std::move(record));
    if (records.size() > kRecordsKept)
        records.pop_front();
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    const ButtonSet* set = buttonSetOf(style);
    if (!set) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The answer is taken, and the box recorded, as it opens: boxes opened
    // while it is up take the answers after it.
    State& s = state();
    int answer = defaultAnswer(*set, style);
    bool scripted = false;
    {
        std::lock_guard lock(s.mutex);
        scripted = !s.script.empty();
    }
    if (!scripted && kDrawnBoxes.drawn()) {
        answer = kDrawnBoxes.messageBox(owner, text ? text : "", caption ? caption : "Error", set->buttons.data(),
                                        static_cast<int>(set->count), answer);
        std::lock_guard lock(s.mutex);
        keep(s.boxes, TwMessageBoxRecord { owner, caption ? caption : "Error", text ? text : "", style, answer });
        return answer;
    }
    {
        std::lock_guard lock(s.mutex);
        if (!s.script.empty()) {
            int scripted = s.script.front();
            s.script.pop_front();
            if (offers(*set, scripted))
                answer = scripted;
            else
                std::fprintf(stderr, "twplatform: scripted answer %d is not a button of this box\n", scripted);
        }
        TwMessageBoxRecord record { owner, caption ? caption : "Error", text ? text : "", style, answer };
        std::fprintf(stderr, "[%s] %s -> %s\n", record.caption.c_str(), record.text.c_str(),
                     kAnswerNames[answer]);
        keep(s.boxes, std::move(record));
    }
    // The user takes a moment: what is posted meanwhile is handled, the
    // windows the box blocks are disabled.
    tw::user::ModalScope modal(owner, (style & MB_TASKMODAL) != 0);
    modal.pumpWaiting();
    return answer;
}

BOOL MessageBeep(UINT type)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    keep(s.beeps, type);
    return TRUE;
}

std::vector<TwMessageBoxRecord> twLastMessageBoxes()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return { s.boxes.begin(), s.boxes.end() };
}

std::vector<UINT> twLastBeeps()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return { s.beeps.begin(), s.beeps.end() };
}

void twScriptMessageBoxAnswers(const std::vector<int>& answers)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.script.assign(answers.begin(), answers.end());
}

void twResetMessageBoxes()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.script.clear();
    s.boxes.clear();
    s.beeps.clear();
}
