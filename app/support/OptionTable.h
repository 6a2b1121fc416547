// A host's command-line options as one table: each option's name, the value it takes, its lines in the help
// and what it sets. The parser and the help text both read the table, so the two cannot drift apart.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace hostsupport {

struct Option {
    // Takes the option's value (empty for a flag); false with `error` set to one line when it cannot.
    using Setter = std::function<bool(const std::string& value, std::string& error)>;

    // "--seed".
    std::string name;
    // What the help calls the value ("S", "level|endless"); empty: a flag, which takes none.
    std::string value;
    // The help's text for it, '\n' between lines; empty: taken, but not listed.
    std::string help;
    Setter set;
    // Another spelling it is taken under ("-h"), never listed.
    std::string alias;
    // Set: the command refuses the option with this line (after its name) rather than ignore it.
    std::string refusal;
};

// A flag that sets `target`.
Option Flag(std::string name, std::string help, bool& target);
// A value kept as it is; an empty one is refused with "NAME " + `emptyError`.
Option Text(std::string name, std::string value, std::string help, std::string& target,
            std::string emptyError);

class OptionTable {
public:
    // Where the help's text starts (after two spaces) when the name and value leave room for it.
    static constexpr std::size_t COLUMN = 26;
    // Where it starts for a longer name and value.
    static constexpr std::size_t WIDE_COLUMN = 38;

    // `usage`: the help's first line. `inlineValues`: "--name=value" is taken as "--name value", and a flag
    // given a value that way is refused.
    OptionTable(std::string usage, bool inlineValues);

    OptionTable& Add(Option option);
    // The options added after it are listed under `heading`, their texts at `column`.
    OptionTable& Section(std::string heading, std::size_t column);

    // False with `error` set to one clear line for the first argument it cannot use.
    bool Parse(const std::vector<std::string>& args, std::string& error) const;
    // The usage line, then every listed option in the order added.
    std::string Help() const;

private:
    const Option* Find(const std::string& name) const;

    struct Heading {
        // Listed before the option at this index.
        std::size_t before = 0;
        std::string text;
        std::size_t column = COLUMN;
    };

    std::string m_usage;
    bool m_inlineValues;
    std::vector<Option> m_options;
    std::vector<Heading> m_headings;
};

} // namespace hostsupport
