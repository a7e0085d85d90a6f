// Test support: whole runs of `eggcatch --headless` in a scratch folder, a script in and the state JSON back, with
// the few readers of that JSON the tests need.
#pragma once

#include "tests/support/game_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace testsupport {

// From power-on to the menu (the intro skipped) and on to the clock (the start line chosen).
const char kToMenu[] = "1 RETURN\n60\n";
const char kToClock[] = "1 RETURN\n60\n1 RETURN\n100\n";

class HeadlessRun : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string errors;
        std::string state;
    };

    // Runs the program in the scratch folder with the script and options, and with the environment's settings
    // (`NAME=VALUE ...`) added; the state JSON is read back.
    Result Run(const std::string &script, const std::string &options = "", const std::string &environment = "")
    {
        Write("script.txt", script);
        const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                    std::string(EGGCATCH_BINARY_DIR) + "/eggcatch --headless --workdir " +
                                    folder.path.string() + " --script script.txt --state-out state.json " + options +
                                    " 2> " + (folder.path / "errors.txt").string();
        const int raw = std::system(command.c_str());
        Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read("errors.txt"), Read("state.json")};
        return result;
    }

    void Write(const std::string &name, const std::string &text)
    {
        std::ofstream(folder.path / name, std::ios::binary) << text;
    }
    std::string Read(const std::string &name) const
    {
        std::ifstream in(folder.path / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string &name) const { return std::filesystem::exists(folder.path / name); }

    // A number, true/false or array text of a top-level member of the state JSON.
    static std::string Member(const std::string &json, const std::string &name)
    {
        const std::string key = "\"" + name + "\": ";
        const size_t start = json.find(key);
        if (start == std::string::npos)
            return "(missing " + name + ")";
        const size_t from = start + key.size();
        size_t end;
        if (json[from] == '[')
            end = json.find(']', from) + 1;
        else if (json[from] == '"')
            end = json.find('"', from + 1) + 1;
        else
            end = json.find_first_of(",\n", from);
        return json.substr(from, end - from);
    }
    static long Number(const std::string &json, const std::string &name)
    {
        return std::strtol(Member(json, name).c_str(), nullptr, 10);
    }
    static bool IsLit(const std::string &json, const std::string &sprite)
    {
        return Member(json, "lit").find("\"" + sprite + "\"") != std::string::npos;
    }

    // Presses of a key: held one tick, released one tick.
    static std::string Presses(const char *key, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::string("1 ") + key + "\n1\n";
        return text;
    }

    CScratchFolder folder;
};

} // namespace testsupport
