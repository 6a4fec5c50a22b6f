// What the common dialogs share: the answers scripted for each kind, the
// records of what each was asked, the thread's dialog error, and the hidden
// window a hook procedure is given.
#pragma once

#include <platform/types.hpp>

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace tw::dialogs {

template <class Answer, class Record>
class Script {
public:
    void assign(const std::vector<Answer>& answers)
    {
        std::lock_guard lock(fMutex);
        fAnswers.assign(answers.begin(), answers.end());
    }
    std::optional<Answer> next()
    {
        std::lock_guard lock(fMutex);
        if (fAnswers.empty())
            return std::nullopt;
        Answer answer = std::move(fAnswers.front());
        fAnswers.pop_front();
        return answer;
    }
    void record(Record record)
    {
        std::lock_guard lock(fMutex);
        fRecords.push_back(std::move(record));
        if (fRecords.size() > kRecordsKept)
            fRecords.pop_front();
    }
    std::vector<Record> records() const
    {
        std::lock_guard lock(fMutex);
        return { fRecords.begin(), fRecords.end() };
    }
    void reset()
    {
        std::lock_guard lock(fMutex);
        fAnswers.clear();
        fRecords.clear();
    }

private:
    static constexpr std::size_t kRecordsKept = 100;
    mutable std::mutex fMutex;
    std::deque<Answer> fAnswers;
    std::deque<Record> fRecords;
};

// The calling thread's CommDlgExtendedError.
void setDialogError(DWORD error);

// Registers, once, a system class of that name whose windows do what
// DefWindowProc does; system classes survive the window system's resets.
void registerPlainClass(LPCSTR name);

// A hidden pop-up owned by `owner`, for a hook procedure to be given; the
// caller destroys it.
HWND makeHookWindow(HWND owner, LPCSTR title);

// Each kind's answers and records are forgotten by twResetCommonDialogs.
void forgetFileAnswers();
void forgetColorAnswers();
void forgetFontAnswers();

} // namespace tw::dialogs
