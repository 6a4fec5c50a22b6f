// The HTML test pages of a Java thin client and the web root's index page
// that lists them. Pages are written whole through a checked stream, and the
// index is rewritten into a temporary beside it that replaces it by rename,
// so a failed write never leaves a cut or half-written index.
#include "codegen/javagen.hpp"
#include "codegen/objcodegen.hpp"

#include <filepath.hpp>
#include <string.hpp>

#include <platform/afx_except.hpp>

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const kComment = "<!-- DO NOT EDIT COMMENT: ";
const char* const kFileNameWord = "FileName: ";
const char* const kNextEntryWord = "Next Entry Goes Here:";
constexpr const char* kIcons[] = { "square", "circle", "triangle", "diamond" };

const char* const kHomePage = "https://tarnwick.example/";
const char* const kJavaHomePage = "https://dev.java/";

std::string orEmpty(const char* text)
{
    return text ? text : "";
}

// Writes the lines, each ended by CR LF; raises the file exception (with
// the name as the caller knows it) when a byte could not be written.
void writeLines(const std::string& diskPath, const std::vector<std::string>& lines, const char* shownName)
{
    errno = 0;
    std::ofstream out(diskPath, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\r\n";
    out.close();
    if (!out)
        CFileException::ThrowErrno(errno ? errno : EIO, shownName);
}

std::string size(int pixels)
{
    return pixels <= 0 ? "\"100%\"" : std::to_string(pixels);
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Every occurrence of `part` removed.
std::string without(std::string text, const std::string& part)
{
    if (part.empty())
        return text;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

std::string kelEscapeHTML(const char* text)
{
    std::string escaped;
    for (const char* c = text ? text : ""; *c; ++c) {
        switch (*c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += *c; break;
        }
    }
    return escaped;
}

void kelWriteAppletHTML(const char* fileName, const char* appletClassPath, const char* title, const char* heading,
                        int width, int height, const std::vector<KelPageParameter>& parameters)
{
    std::vector<std::string> lines { "<HTML>", "<HEAD>", "<TITLE> " + kelEscapeHTML(title) + " </TITLE>", "</HEAD>",
                                     "<BODY>" };
    if (heading) {
        lines.push_back("<H2> " + kelEscapeHTML(heading) + " </H2>");
        lines.push_back("<HR>");
    }
    lines.push_back("");
    lines.push_back("<OBJECT CLASSID=\"clsid:94d41ba0-4e5b-11d2-bdfe-00aa00acddf2\"");
    lines.push_back("        CODEBASE=\"tarnwick32.cab#Version=1516,3,2,1000\">");
    lines.push_back("</OBJECT>");
    lines.push_back("");
    lines.push_back("<APPLET code=\"" + kelEscapeHTML(appletClassPath) + ".class\" width=" + size(width)
                    + " height=" + size(height) + "> ");
    for (const KelPageParameter& parameter : parameters) {
        if (!parameter.first || !parameter.second)
            break;
        lines.push_back("<PARAM NAME=\"" + kelEscapeHTML(parameter.first) + "\" VALUE=\""
                        + kelEscapeHTML(parameter.second) + "\">");
    }
    for (const char* last : { "</APPLET><P>", "<HR>", "</BODY>", "</HTML>" })
        lines.push_back(last);
    writeLines(kelDiskPath(fileName), lines, fileName);
}

void kelWriteMainHtml(const char* fileName)
{
    writeLines(kelDiskPath(fileName),
               { "<HTML>", "<HEAD>", "<TITLE>Tarnwick Application Testing</TITLE>", "</HEAD>",
                 "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\">",
                 std::string("<A HREF=\"") + kHomePage
                     + "\"><IMG SRC=\"tarnwick6.jpg\" BORDER=0 HEIGHT=99 WIDTH=336></A>",
                 "<HR>", std::string(kComment) + kNextEntryWord + " (Next Icon: 0) -->", "<CENTER><P><HR>",
                 std::string("<A HREF=\"") + kHomePage + "\">Tarnwick Home Page</A> | <A HREF=\"" + kJavaHomePage
                     + "\">JAVA Home Page</A></P></CENTER>",
                 "</BODY>", "</HTML>" },
               fileName);
}

void KelObjectCodeGenAdp::addProjectToMainHtml(const KelString& webRoot, const KelString& page, const KelString& label)
{
    const std::string root = orEmpty(webRoot);
    const std::string pagePath = orEmpty(page);
    const std::string index = root + "index.html";
    const std::string indexDisk = kelDiskPath(index.c_str());
    const std::string href = without(pagePath, root);

    std::ifstream in(indexDisk, std::ios::binary);
    if (!in) {
        kelWriteMainHtml(index.c_str());
        in.open(indexDisk, std::ios::binary);
        if (!in)
            CFileException::ThrowErrno(errno ? errno : ENOENT, index.c_str());
    }

    // Lines are read whole, at any length: a cut line would be written back
    // cut. The page's path is compared as it stands in the index, escaped.
    const std::string listedPath = kelEscapeHTML(pagePath.c_str());
    std::vector<std::string> lines;
    bool written = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!startsWith(line, kComment)) {
            lines.push_back(line);
            continue;
        }
        const std::string rest = line.substr(std::char_traits<char>::length(kComment));
        if (startsWith(rest, kFileNameWord)) {
            std::string listed = rest.substr(std::char_traits<char>::length(kFileNameWord));
            listed = listed.substr(0, listed.find(" -->"));
            if (listedPath.size() >= listed.size()
                && strncasecmp(listedPath.c_str(), listed.c_str(), listed.size()) == 0)
                return;
            lines.push_back(line);
            continue;
        }
        if (!startsWith(rest, kNextEntryWord)) {
            lines.push_back(line);
            continue;
        }
        const std::size_t numberAt = std::char_traits<char>::length(kNextEntryWord) + 13;
        long icon = numberAt < rest.size() ? std::strtol(rest.c_str() + numberAt, nullptr, 10) : 0;
        if (icon < 0 || icon > 3)
            icon = 0;
        const std::string link = kelEscapeHTML(href.c_str());
        lines.push_back(std::string(kComment) + kFileNameWord + listedPath + " -->");
        lines.push_back("<P><a HREF=\"" + link + "\"><IMG SRC=\"" + kIcons[icon]
                        + ".gif\" BORDER=0 HEIGHT=15 WIDTH=15 ALIGN=BOTTOM></A><font COLOR=\"#0000A0\"><font "
                          "SIZE=+2>&nbsp;&nbsp;<a href=\""
                        + link + "\">" + kelEscapeHTML(label) + " project</A></FONT></FONT></P>");
        lines.push_back("");
        lines.push_back(std::string(kComment) + kNextEntryWord + " (Next Icon: " + std::to_string(icon + 1) + ") -->");
        written = true;
    }
    const bool readWhole = in.eof() && !in.bad();
    in.close();
    if (!readWhole)
        CFileException::ThrowErrno(errno ? errno : EIO, index.c_str());
    if (!written)
        return;

    // The new index is made beside the old one, which is kept as
    // "index.html.old"; the rename is the one step that changes the index.
    std::string temporary = (fs::path(indexDisk).parent_path() / "TMPXXXXXX").string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        CFileException::ThrowErrno(errno, temporary.c_str());
    close(descriptor);
    struct Remove {
        std::string path;
        ~Remove()
        {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } removeTemporary { temporary };
    writeLines(temporary, lines, temporary.c_str());
    std::error_code error;
    // The temporary is made private; the index keeps what it allowed.
    fs::permissions(temporary, fs::status(indexDisk).permissions(), error);
    if (!error)
        fs::copy_file(indexDisk, indexDisk + ".old", fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(temporary, indexDisk, error);
    if (error)
        CFileException::ThrowErrno(error.value(), index.c_str());
}
