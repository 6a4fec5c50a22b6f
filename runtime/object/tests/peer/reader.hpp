// Reads what the application sent as the thin client would (peer tests).
#pragma once

#include <poll.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

namespace peer {

// Reads what the application sent as the thin client would, one line per
// sub-message: the code, the id, and the fields of its code.
class Reader {
public:
    explicit Reader(std::string bytes) : fBytes(std::move(bytes)) { }

    // Consumes the bytes from fAt on, so a second call after a complete read returns no lines.
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        while (fOk && fAt < fBytes.size()) {
            const long end = static_cast<long>(fAt) + 4 + i32();
            for (long n = i16(); fOk && n > 0; --n)
                out.push_back(message());
            // A mismatch is only noted: the next frame is read from where this one's sub-messages
            // ended, not from the end its length gave.
            if (static_cast<long>(fAt) != end)
                out.push_back("frame length mismatch");
        }
        // Comes after whatever was read before the failure, including the line of the sub-message
        // that failed, so a test still sees how far reading got.
        if (!fOk)
            out.push_back("unreadable");
        return out;
    }

private:
    std::string message()
    {
        const long code = i16();
        std::string line = std::to_string(code) + " #" + std::to_string(i32());
        switch (code) {
        case 100:
        case 101:
            // These 38 bytes (six 32-bit and seven 16-bit fields) are read only to reach the two
            // strings behind them; the line doesn't show them.
            for (int i = 0; i < 6; ++i)
                i32();
            for (int i = 0; i < 7; ++i)
                i16();
            line += " " + wide();
            return line + " \"" + wide() + "\"";
        case 103:
        case 104:
        case 112:
            return line + " " + std::to_string(i16());
        case 106: {
            // Each field is read in its own statement, because the operands of + have no fixed
            // order of evaluation and both reads move fAt.
            line += " " + std::to_string(i16());
            return line + " " + std::to_string(i16());
        }
        case 107:
            return line + " \"" + wide() + "\"";
        case 108:
            return line + " " + value();
        case 109:
            for (int i = 0; i < 4; ++i)
                line += " " + std::to_string(i32());
            return line + " " + std::to_string(i16());
        case 201: {
            line += " " + counters();
            line += " " + wide();
            return line + "=" + value();
        }
        case 301: {
            line += " " + counters();
            line += " " + wide() + "(";
            // With values of tag 1 (byte 1) and tag 3 (text 5) the line ends in "(true,5)". The
            // count here has 16 bits, that of code 302 has 32.
            for (long n = i16(), i = 0; fOk && i < n; ++i)
                line += (i ? "," : "") + value();
            return line + ")";
        }
        case 2:
            // The id is also the number of bytes that follow, so it is taken back out of the line:
            // "2 #5" reads five.
            return line + " " + raw(static_cast<std::size_t>(std::stol(line.substr(line.find('#') + 1))));
        case 110:
            line += " echo " + std::to_string(i32());
            return line + " answer " + std::to_string(i16());
        case 302: {
            line += " " + counters();
            line += " call " + std::to_string(i32());
            line += " [";
            for (long n = i32(), i = 0; fOk && i < n; ++i)
                line += (i ? "," : "") + value();
            return line + "]";
        }
        case 305:
        case 306:
        case 307:
            return line + " call " + std::to_string(i32());
        case 401:
            return line + " v" + std::to_string(i32());
        case 105:
        case 111:
        case 113:
        case 115:
            return line;
        default:
            // A sub-message carries no length of its own, so behind an unknown code the next one
            // can't be found and reading stops.
            fOk = false;
            return line + " ?";
        }
    }
    std::string counters()
    {
        const long sent = i32();
        return std::to_string(sent) + "/" + std::to_string(i32());
    }
    std::string value()
    {
        const long tag = i16();
        if (tag == 0)
            return "void";
        if (tag == 1)
            return byte() ? "true" : "false";
        if (tag >= 2 && tag <= 11)
            return narrow();
        if (tag == 13 || tag == 23)
            return "\"" + wide() + "\"";
        // The size of an unknown value can't be told either, so this ends the reading too.
        fOk = false;
        return "?" + std::to_string(tag);
    }
    std::string raw(std::size_t n)
    {
        std::string text;
        while (fOk && n-- > 0)
            text += static_cast<char>(byte());
        return text;
    }
    int byte()
    {
        // Past the end every read yields 0 and clears fOk. The number readers therefore need no
        // check, while loops driven by a count test fOk to stop early.
        if (fAt + 1 > fBytes.size()) {
            fOk = false;
            return 0;
        }
        // Without the cast a byte from 0x80 up could turn negative and overwrite the high byte in
        // i16.
        return static_cast<unsigned char>(fBytes[fAt++]);
    }
    long i16()
    {
        const int high = byte();
        // The narrowing gives the sign: FF FE is 65534 before it and -2 after.
        return static_cast<short>((high << 8) | byte());
    }
    long i32()
    {
        unsigned long v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned long>(byte());
        return static_cast<long>(static_cast<std::int32_t>(v));
    }
    std::string narrow()
    {
        std::string text;
        for (long n = i16(); fOk && n > 0; --n)
            text += static_cast<char>(byte());
        return text;
    }
    std::string wide()
    {
        std::string text;
        // The count is in characters of two bytes, and only the low byte of each is kept: 00 02 00
        // 48 00 69 gives "Hi".
        for (long n = i16(); fOk && n > 0; --n)
            text += static_cast<char>(i16());
        return text;
    }

    std::string fBytes;
    std::size_t fAt { 0 };
    // Once false it stays false for the life of the reader.
    bool fOk { true };
};

// What arrived on the socket until nothing came for `quiet` milliseconds.
inline std::string drain(int fd, int quiet)
{
    std::string bytes;
    for (;;) {
        pollfd p { fd, POLLIN, 0 };
        // The wait starts anew after each chunk, so the whole call can last longer than quiet. A
        // closed connection ends it at once, through recv returning 0.
        if (poll(&p, 1, quiet) <= 0)
            break;
        char buffer[8192];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace peer
