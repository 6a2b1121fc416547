// Parsing arguments against a host's option table, and the help text laid out from it.
#include "app/support/OptionTable.h"

#include <algorithm>
#include <utility>

namespace hostsupport {

// `value` stays empty, which is what tells Parse() not to take the next argument. The setter can
// only turn the target on, so repeating a flag changes nothing.
Option Flag(std::string name, std::string help, bool& target) {
    Option o;
    o.name = std::move(name);
    o.help = std::move(help);
    o.set = [&target](const std::string&, std::string&) {
        target = true;
        return true;
    };
    return o;
}

Option Text(std::string name, std::string value, std::string help, std::string& target,
            std::string emptyError) {
    Option o;
    o.name = std::move(name);
    o.value = std::move(value);
    o.help = std::move(help);
    // The name is copied from o.name because the parameter was moved from above. The lambda needs
    // its own copy, since the option itself is moved on into a table.
    o.set = [&target, name = o.name, emptyError = std::move(emptyError)](const std::string& v,
                                                                         std::string& error) {
        if (v.empty()) {
            error = name + " " + emptyError;
            return false;
        }
        target = v;
        return true;
    };
    return o;
}

OptionTable::OptionTable(std::string usage, bool inlineValues)
    : m_usage(std::move(usage)), m_inlineValues(inlineValues) {}

OptionTable& OptionTable::Add(Option option) {
    m_options.push_back(std::move(option));
    return *this;
}

OptionTable& OptionTable::Section(std::string heading, std::size_t column) {
    // The current size is the index the next option will get: after three options the heading is
    // stored with 3 and is printed before the fourth.
    m_headings.push_back({m_options.size(), std::move(heading), column});
    return *this;
}

// The pointer leads into m_options, so a later Add() may invalidate it. The test for an empty
// alias keeps an empty argument from matching options that have none.
const Option* OptionTable::Find(const std::string& name) const {
    for (const Option& o : m_options)
        if (o.name == name || (!o.alias.empty() && o.alias == name)) return &o;
    return nullptr;
}

// Setters run as the arguments are read, so when a later one fails, the targets of the earlier
// ones have already changed.
bool OptionTable::Parse(const std::vector<std::string>& args, std::string& error) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Splits at the first '=' only, so a value may contain more of them: "--a=b=c" gives "--a"
        // and "b=c". Short names such as "-h" are not split.
        if (const std::size_t eq = name.find('=');
            m_inlineValues && name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        const Option* option = Find(name);
        if (!option) {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        // Comes before the value is looked at, so a refused option gets its own message even when
        // its value is missing.
        if (!option->refusal.empty()) {
            error = name + option->refusal;
            return false;
        }
        if (option->value.empty()) {
            if (hasValue) {
                error = name + " takes no value";
                return false;
            }
        } else if (!hasValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, and skipped as an option: in
            // "--level -5" the setter gets "-5" and can explain the range.
            value = args[++i];
        }
        if (!option->set(value, error)) return false;
    }
    return true;
}

std::string OptionTable::Help() const {
    std::string out = m_usage + "\n";
    std::size_t column = COLUMN;
    auto heading = m_headings.begin();
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        // A loop, because several headings may stand before the same option. The column of the
        // last one applies from here on.
        for (; heading != m_headings.end() && heading->before == i; ++heading) {
            out += heading->text + "\n";
            column = heading->column;
        }
        const Option& o = m_options[i];
        if (o.help.empty() || !o.refusal.empty()) continue;
        const std::string left = o.value.empty() ? o.name : o.name + " " + o.value;
        // "--seed S" has 8 characters, so its text starts at 26 by default; "--continue
        // none|coins|video|skip-ad" has 35 and moves to 38. Anything of 38 or more gets a single
        // space.
        const std::size_t at = left.size() < column        ? column
                               : left.size() < WIDE_COLUMN ? WIDE_COLUMN
                                                           : left.size() + 1;
        std::size_t start = 0;
        for (bool first = true; start <= o.help.size(); first = false) {
            // On the last line find() returns npos, which min() cuts to the text's size; `start`
            // then passes the size and ends the loop.
            const std::size_t end = std::min(o.help.find('\n', start), o.help.size());
            out += "  " + (first ? left + std::string(at - left.size(), ' ') : std::string(at, ' ')) +
                   o.help.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    // Headings added after the last option have no index to meet in the loop above.
    for (; heading != m_headings.end(); ++heading)
        out += heading->text + "\n";
    return out;
}

} // namespace hostsupport
