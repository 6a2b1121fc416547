// The device's language as the host reports it: a locale text read into a language and a region or script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The languages a device can report, as the engine lists them; Other is a language outside this list.
enum class SystemLanguage {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Other,
};

struct SystemLocale {
    SystemLanguage language = SystemLanguage::Unknown;
    // The script ("Hans", "Hant") when the text names one, else the region ("CA", "PT", "HK"), else empty.
    std::string code;

    // POSIX ("fr_CA.UTF-8", "sr_RS@latin") and BCP 47 ("zh-Hant-TW", "pt-BR") texts. Chinese with the region
    // TW or MO reads as ChineseTraditional and with CN or SG as ChineseSimplified, as phones report them.
    // Empty, "C" and "POSIX" give Unknown.
    static SystemLocale Parse(std::string_view text);
    // LC_ALL, else LC_MESSAGES, else LANG: the first one set and not empty; empty when none is.
    static std::string FromEnvironment();
    // The ISO 639 codes Parse knows, in its table's order.
    static std::vector<std::string_view> IsoCodes();
};
