// Child programs with collected output, documents opened by the shell, and
// the text holder.
#include "frame/textval.hpp"

#include "glue/builderregister.hpp"

#include <message.hpp>

#include <platform/kernel.hpp>
#include <platform/shell.hpp>
#include <platform/window.hpp>

namespace {

// The most bytes taken from the pipe in one read. The two drain loops ask for no more than this,
// and their buffers are one byte larger, so a full read of 4095 still fits. Raising it grows the
// stack use of both functions.
constexpr DWORD kChunk = 4095;
// Milliseconds between two drains of the pipe while the child runs. The wait returns at once when
// the child ends, so a short child is not held up by this value; a larger value only lets output
// sit in the pipe longer.
constexpr DWORD kPoll = 500;

// Turns a system error number into its text. When the system has no text for it, FormatMessage
// answers 0 and the result is an empty string, so the caller's message then ends after the
// program's name.
std::string systemText(DWORD error)
{
    char buffer[512] = {};
    // IGNORE_INSERTS is needed because some system texts hold placeholders such as %1 and no
    // values are passed for them here.
    const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  buffer, sizeof buffer, nullptr);
    // Built from the returned length, so a failed lookup gives "" and nothing rests on a
    // terminator in the buffer.
    return std::string(buffer, n);
}

// Appends what the pipe holds now, without waiting for more.
void drainAvailable(HANDLE pipe, std::string& output)
{
    char buffer[kChunk + 1];
    for (;;) {
        DWORD available = 0;
        // A peek never blocks, while ReadFile on an empty pipe would wait for the child to write.
        // A failed peek is treated like an empty pipe: the final drain in execute still follows.
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0)
            return;
        DWORD read = 0;
        // Asks for no more than the peek reported, so this read has its bytes ready. With 10000
        // bytes waiting the loop reads 4095, 4095 and 1810, and then the next peek finds 0 unless
        // the child has written more.
        if (!ReadFile(pipe, buffer, available < kChunk ? available : kChunk, &read, nullptr) || read == 0)
            return;
        // Appended by count rather than as a C string, since ReadFile puts no terminator after the
        // bytes.
        output.append(buffer, read);
    }
}

// Everything left, once no child holds the write end.
void drainRest(HANDLE pipe, std::string& output)
{
    char buffer[kChunk + 1];
    DWORD read = 0;
    // These reads block. The loop ends when ReadFile fails because the last write handle is
    // closed, so the builder must have closed its own handle first. A process started by the child
    // that still holds the write end keeps the loop waiting even after the child itself has ended.
    while (ReadFile(pipe, buffer, kChunk, &read, nullptr) && read > 0)
        output.append(buffer, read);
}

// Runs one child from start to end on the calling thread. It makes the pipe, starts the child with
// both outputs on it, alternates between waiting and draining until the child ends, then closes
// the write end and reads the remainder. The text is appended to what output already holds, except
// where the pipe or the status query fails, which replace it. The argument "shown" serves the
// messages only; what is started comes from "arguments".
int execute(const std::vector<std::string>& arguments, const std::string& shown, std::string& output,
            const char* directory)
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) {
        // Nothing has been started and no handle is open yet, so this path has nothing to close.
        output = "Stdout pipe creation failed\n";
        return -1;
    }
    STARTUPINFO startup {};
    startup.cb = sizeof startup;
    // Without these two flags the system ignores the handles and the show state set below, and the
    // child's output would not reach the pipe. The standard input handle is left null here.
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = writeEnd;
    // Both streams share one write end, so errors and normal output arrive as a single text in the
    // order the child's writes reach the pipe.
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION child {};
    if (!twCreateProcessFromArguments(arguments, directory, &startup, &child)) {
        // Read before anything else is called, because building the message and closing the
        // handles may change the thread's last error.
        const DWORD error = GetLastError();
        output += "Error: executing: " + shown + "\n\r" + systemText(error);
        CloseHandle(writeEnd);
        CloseHandle(readEnd);
        // The system's error takes the place of an exit code. The number alone does not tell them
        // apart: 2 may be the child's own code or the system's "file not found", and the text
        // added above marks the second case.
        return static_cast<int>(error);
    }
    // This value stays only if the status read after a late end fails; the other ways out of the
    // loop set it themselves.
    DWORD exitCode = 1;
    // The wait ends when the child ends, whatever its exit code says.
    for (;;) {
        // Each round waits up to 500 ms and then drains. Waiting without a limit could hang: a
        // child that fills the pipe stops in its write until someone reads, and so would never
        // end.
        const DWORD waited = WaitForSingleObject(child.hProcess, kPoll);
        DWORD status = 0;
        // Only "ended" and "timed out" are usable answers. The status is fetched on each round,
        // but whether the child has ended is judged by the wait: a child that exits with 259 has
        // the same status as one still running.
        if ((waited != WAIT_OBJECT_0 && waited != WAIT_TIMEOUT) || !GetExitCodeProcess(child.hProcess, &status)) {
            // Replaces the text collected so far. The last drain below still runs and adds what is
            // left in the pipe after this warning.
            output = "warning: Can't child process status while executing: " + shown;
            exitCode = 1;
            break;
        }
        if (waited == WAIT_OBJECT_0) {
            exitCode = status;
            break;
        }
        // A wait of 0 ms only asks whether the child has ended since the timeout above. If it has,
        // the status read before may still be the "running" value 259, so it is fetched again.
        if (WaitForSingleObject(child.hProcess, 0) == WAIT_OBJECT_0) {
            // It ended between the wait and the status read: its output and
            // code are kept.
            GetExitCodeProcess(child.hProcess, &exitCode);
            break;
        }
        // Reached only while the child still runs. It makes room in the pipe so that a child
        // stopped in a write can go on.
        drainAvailable(readEnd, output);
    }
    // Must come before the last drain. While the builder holds a write handle the pipe never
    // reports its end, and drainRest would wait forever.
    CloseHandle(writeEnd);
    // Picks up what the child wrote after the last poll. For a child that ends within the first
    // 500 ms this is the whole output.
    drainRest(readEnd, output);
    CloseHandle(readEnd);
    CloseHandle(child.hProcess);
    // Exit codes above the int range come out negative: 0xC0000005 becomes -1073741819, and
    // 0xFFFFFFFF becomes -1, the same number as a failed pipe.
    return static_cast<int>(exitCode);
}

// Either character ends a line, and a line is added only if it holds something, so a CR LF pair
// does not make an extra entry: "a\r\n\r\nb" gives "a" and "b". Lines are added after those
// already in the array; emptying it is left to the callers.
void splitLines(const std::string& text, KelPrimitiveArray<KelString>& lines)
{
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty())
                lines.add(KelString(line.c_str()));
            line.clear();
            continue;
        }
        line += c;
    }
    // Text that does not end with a line break still has its last line in hand here.
    if (!line.empty())
        lines.add(KelString(line.c_str()));
}

// Loads a string by its id and returns it by value, so it can be used directly as an argument.
KelString messageText(unsigned int id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

} // namespace

// ==== the text holder

KelTextValue::~KelTextValue() = default;

// Assigns the base part and then the text, and leaves both alone when an object is assigned to
// itself. A field added to the class must be added here and in the copy constructor, since both
// are written by hand.
KelTextValue& KelTextValue::operator=(const KelTextValue& other)
{
    // Declared before the self-assignment test, so it is made on both paths and lives until the
    // function returns, around every change made here.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this == &other)
        return *this;
    KelObject::operator=(other);
    fText = other.fText;
    return *this;
}

// ==== child programs

int kelExecuteProgram(const std::vector<std::string>& arguments, CString& output, const char* directory)
{
    // Joins the arguments with single spaces for the messages. No quotes are added, so an argument
    // that contains a space looks like two in the text, while the child still gets it as one.
    std::string shown;
    for (const std::string& argument : arguments)
        shown += (shown.empty() ? "" : " ") + argument;
    // Starts from the caller's text, so successive runs with the same CString build up one log. A
    // caller that wants only this run's output must pass an empty string.
    std::string collected = static_cast<const char*>(output);
    const int result = execute(arguments, shown, collected, directory);
    // Handed back as a C string, so the caller's text ends at the first zero byte in the output.
    output = collected.c_str();
    return result;
}

// Splits the command line and runs it as the vector form does, but its messages quote the command
// line as it was given instead of rejoining the arguments.
int kelExecuteProgram(const char* commandLine, CString& output, const char* directory)
{
    // A std::string must not be built from a null pointer, so null is shown as empty text.
    const std::string shown = commandLine ? commandLine : "";
    std::string collected = static_cast<const char*>(output);
    const int result = execute(twSplitCommandLine(commandLine), shown, collected, directory);
    output = collected.c_str();
    return result;
}

int kelExecuteProgram(const char* commandLine, KelPrimitiveArray<KelString>& lines, const char* directory)
{
    lines.removeAll(false);
    // A fresh string for each call, so the lines come from this run alone. A failure message lands
    // in it as well and is split into lines like normal output.
    CString output;
    const int result = kelExecuteProgram(commandLine, output, directory);
    splitLines(static_cast<const char*>(output), lines);
    return result;
}

// The same steps as the command line form above, but the arguments go through unsplit, so a path
// with spaces needs no quoting.
int kelExecuteProgram(const std::vector<std::string>& arguments, KelPrimitiveArray<KelString>& lines,
                      const char* directory)
{
    lines.removeAll(false);
    CString output;
    const int result = kelExecuteProgram(arguments, output, directory);
    splitLines(static_cast<const char*>(output), lines);
    return result;
}

// ==== documents

KelString kelDisplayHTMLFileError(int code, const char* file)
{
    KelString message;
    switch (code) {
    // A missing folder is a missing file to whoever asked for the file.
    case 2:
    // Codes 2 and 3 share one message, which names the file.
    case 3:
        message.formatKpjMessage(10000, file);
        break;
    // For ShellExecute, 27 means that the file's association is incomplete or invalid, and 31 that
    // no program is associated with it.
    case 27:
        message.formatKpjMessage(10149, file);
        break;
    case 31:
        message.formatKpjMessage(10150, file);
        break;
    default:
        // This message gets the number instead of the file name, so its text must have a place for
        // an integer where the other three have one for a string.
        message.formatKpjMessage(10151, code);
        break;
    }
    return message;
}

// Hands the document to ShellExecute and returns once the system has answered, without waiting for
// the viewer to close. On failure it shows the message and returns the code after the box has been
// displayed.
int kelDisplayHTMLFile(const char* file)
{
    // Null is treated like an empty name. A leading "-" gets a relative path put before it, so
    // "-notes.html" is opened as "./-notes.html".
    std::string document = file ? file : "";
    // A name that begins with "-" stays a name for whatever opens it.
    if (!document.empty() && document.front() == '-')
        document = "./" + document;
    // ShellExecute answers through a handle type that is really a number, hence the cast to an
    // integer of pointer size before comparing.
    const auto result = reinterpret_cast<std::uintptr_t>(
        ShellExecute(nullptr, "open", document.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean success by ShellExecute's contract and carry no other meaning, so they
    // are all reduced to 0.
    if (result > 32)
        return 0;
    // At most 32 here, so narrowing to int loses nothing.
    const int code = static_cast<int>(result);
    KelMessage box;
    // The message uses the name as the caller gave it, without the "./" that may have been added
    // for the system.
    box.display(kelDisplayHTMLFileError(code, file ? file : ""), messageText(10025), kelOkButtons, 0);
    return code;
}

// The function tables are empty, with a count of 0, and the field tables hold fText as their
// single entry: type KelString under index 0. The count given to KEL_FIOPT_H matches the number of
// KEL_FIOPT_E lines, so registering another field means a new index, its lines in both field
// tables and a higher count.
KEL_FNOFT_H(KelTextValue)
KEL_FNOFT_T(KelTextValue)
KEL_FNOFT_ET(KelTextValue)
KEL_FNOPT_H(KelTextValue, KelObject, 0)
KEL_FNOPT_T(KelTextValue)
KEL_FIOFT_H(KelTextValue)
KEL_FIOFT_V(KelTextValue, KelString, 0)
KEL_FIOFT_T(KelTextValue)
KEL_FIOFT_E(KelTextValue, fText)
KEL_FIOFT_ET(KelTextValue)
KEL_FIOPT_H(KelTextValue, KelObject, 1)
KEL_FIOPT_E(KelTextValue, 0, 0)
KEL_FIOPT_T(KelTextValue)
KEL_CTC(KelTextValue, 0, KEL_BUILDER)
KEL_CREATE(KelTextValue)
KEL_GET_MO(KelTextValue)
KEL_BUILDER_FORCE_INSTANTIATE(KelTextValue)
