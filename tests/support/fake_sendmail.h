// Test support: a stand-in for the system's mail submission program that keeps its arguments and the message it
// was given, and helpers to take the submitted message apart.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

class CFakeSendmail {
public:
    // The program exits with `status`; with `readInput` false it exits without reading the message.
    explicit CFakeSendmail(const std::filesystem::path &folder, int status = 0, bool readInput = true)
        : program(folder / "fake-sendmail"), argsFile(folder / "sendmail.args"), messageFile(folder / "sendmail.msg")
    {
        std::ofstream script(program);
        script << "#!/bin/sh\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argsFile.string() << "'\n";
        if (readInput)
            script << "cat > '" << messageFile.string() << "'\n";
        script << "exit " << status << "\n";
        script.close();
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        setenv("EGGCATCH_SENDMAIL", program.c_str(), 1);
    }
    ~CFakeSendmail() { unsetenv("EGGCATCH_SENDMAIL"); }
    CFakeSendmail(const CFakeSendmail &) = delete;
    CFakeSendmail &operator=(const CFakeSendmail &) = delete;

    bool Ran() const { return std::filesystem::exists(argsFile); }
    std::string Args() const { return Read(argsFile); }
    std::string Message() const { return Read(messageFile); }

    static std::string Read(const std::filesystem::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path program, argsFile, messageFile;
};

// The value of a header of a submitted message ("" when absent).
inline std::string HeaderOf(const std::string &message, const std::string &name)
{
    const size_t end = message.find("\n\n");
    std::istringstream headers(message.substr(0, end));
    std::string line;
    while (std::getline(headers, line))
        if (line.compare(0, name.size() + 2, name + ": ") == 0)
            return line.substr(name.size() + 2);
    return std::string();
}

// The body of a submitted message with its quoted-printable encoding undone.
inline std::string DecodedBody(const std::string &message)
{
    const size_t start = message.find("\n\n");
    if (start == std::string::npos)
        return std::string();
    const std::string body = message.substr(start + 2);
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '=') {
            out += body[i];
            continue;
        }
        if (i + 1 < body.size() && body[i + 1] == '\n') {
            ++i; // soft line break
            continue;
        }
        out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    // The submitted text ends with one line end after the encoded body.
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace testsupport
