// Two label components that build their label's text from localized pieces once, when their object first
// runs: CombinedText joins two texts with a space, TextRemover drops the last character of one.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

class CombinedText : public platform::Cloneable<CombinedText, platform::Behaviour> {
public:
    std::string textA;
    std::string textB;

    // Localize(textA) + " " + Localize(textB).
    std::string Text() const;
    void Start() override;
};

class TextRemover : public platform::Cloneable<TextRemover, platform::Behaviour> {
public:
    std::string text;

    // Localize(text) without its last character (a whole character, however many bytes it takes).
    std::string Text() const;
    void Start() override;
};
