// Helpers for the usage tests: what `./quillfen help COMMAND` prints, and the option names a parser's source
// compares arguments with, so a new option cannot be left out of the help.
#pragma once

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace usage_test {

inline std::string ScriptHelp(const std::string& sourceDir, const std::string& command) {
    const std::string line = "bash '" + sourceDir + "/quillfen' help " + command + " 2>&1";
    std::string out;
    if (std::FILE* pipe = ::popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Every "--name" literal of the file (the parser's comparisons and its messages).
inline std::set<std::string> OptionLiterals(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::set<std::string> names;
    static const std::regex option("\"(--[a-z][a-z-]*)\"");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), option); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[1].str());
    return names;
}

inline std::vector<std::string> LongLines(const std::string& text, std::size_t limit) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.size() > limit) lines.push_back(line);
    return lines;
}

} // namespace usage_test
