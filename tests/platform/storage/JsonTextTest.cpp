// The one JSON reader: nesting beyond the limit is refused before anything is built, whatever the brackets
// sit in, with a message the callers put in their one error line.
#include "platform/storage/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The depth equals the argument: Arrays(2) is "[[]]".
std::string Arrays(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// Objects(2) is {"k":{"k":0}}. The innermost member needs some value, and a plain 0 adds no level.
std::string Objects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"k":)";
    text += "0";
    for (int i = 0; i < levels; ++i)
        text += "}";
    return text;
}

// Counts what it is handed; a refused text hands over nothing.
struct Events : nlohmann::json_sax<OrderedJson> {
    // Returning true tells the parser to carry on, so an accepted text is walked to its end.
    bool null() override { return Count(); }
    bool boolean(bool) override { return Count(); }
    bool number_integer(number_integer_t) override { return Count(); }
    bool number_unsigned(number_unsigned_t) override { return Count(); }
    bool number_float(number_float_t, const string_t&) override { return Count(); }
    bool string(string_t&) override { return Count(); }
    bool binary(binary_t&) override { return Count(); }
    bool start_object(std::size_t) override { return Count(); }
    bool key(string_t&) override { return Count(); }
    bool end_object() override { return Count(); }
    bool start_array(std::size_t) override { return Count(); }
    bool end_array() override { return Count(); }
    // Stops the parse without counting, so a count of 0 means that no part of the text was
    // delivered.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
    bool Count() {
        ++count;
        return true;
    }
    int count = 0;
};

TEST(JsonDepth, OnlyBracketsOutsideStringsCount) {
    struct Case {
        const char* name;
        std::string text;
        int limit;
        bool within;
    };
    // In the escaped backslash case the quote after the two backslashes ends the string, so the
    // next bracket is level 2 and exceeds the limit of 1. In "]]]][[" the depth stays at 0 through
    // the closers and then reaches 2; letting it go negative would hide that. The last case passes
    // because only depth is judged here, not whether the text is valid JSON.
    const Case cases[] = {
        {"flat", "[]", 1, true},
        {"one too deep", "[[]]", 1, false},
        {"objects and arrays alike", R"({"a":[{"b":1}]})", 3, true},
        {"objects and arrays alike, one too deep", R"({"a":[{"b":1}]})", 2, false},
        {"brackets in a string", R"(["[[[{{{"])", 1, true},
        {"an escaped quote keeps the string open", R"(["\"[[[["])", 1, true},
        {"an escaped backslash closes it", R"(["\\"[]])", 1, false},
        {"closers beyond the top lower nothing", "]]]][[", 1, false},
        {"siblings do not add up", "[[],[],[]]", 2, true},
        {"not JSON at all", "[[[ oops", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonDepthWithin(c.text, c.limit), c.within);
    }
}

TEST(JsonDepth, EveryReadingRefusesTooDeepAndTakesTheLimitItself) {
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"arrays at the limit", Arrays(MAX_JSON_DEPTH), true},
        {"objects at the limit", Objects(MAX_JSON_DEPTH), true},
        {"arrays one beyond", Arrays(MAX_JSON_DEPTH + 1), false},
        {"objects one beyond", Objects(MAX_JSON_DEPTH + 1), false},
        {"100,000 deep", Arrays(100000), false},
        {"deep inside a member", R"({"a":1,"b":)" + Arrays(100000) + "}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker value: if it is still there after a refusal, the output argument was not
        // written to.
        OrderedJson ordered = "untouched";
        nlohmann::json plain = "untouched";
        std::string orderedError, plainError, saxError;
        Events sax;
        EXPECT_EQ(ParseJsonText(c.text, ordered, &orderedError), c.read);
        EXPECT_EQ(ParseJsonText(c.text, plain, &plainError), c.read);
        EXPECT_EQ(ParseJsonSax(c.text, sax, &saxError), c.read);
        if (c.read) {
            // The builders produce compact text, so dumping the value must give back exactly the
            // input, which shows that no level was lost at the limit.
            EXPECT_EQ(DumpJsonText(ordered), c.text);
            continue;
        }
        // The depth is checked before the first event. A reader that refused on reaching the limit
        // would already have handed over the outer levels.
        EXPECT_EQ(sax.count, 0);
        EXPECT_EQ(ordered, "untouched");
        EXPECT_EQ(plain, "untouched");
        // The limit is written out in this text, so a change to MAX_JSON_DEPTH means looking at
        // this line too.
        for (const std::string* error : {&orderedError, &plainError, &saxError})
            EXPECT_EQ(*error, "arrays or objects nested deeper than 64 levels");
    }
}

TEST(JsonDepth, OtherFaultsKeepTheParsersOwnMessage) {
    OrderedJson value;
    std::string error;
    // Only one level deep, so it passes the depth check and fails in the parser on "tru". Just
    // "syntax error" is matched, as the rest is the library's wording.
    EXPECT_FALSE(ParseJsonText(R"({"a": tru})", value, &error));
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
}

} // namespace
} // namespace platform
