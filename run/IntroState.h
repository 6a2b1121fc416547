// The start menu's demonstration run and the first levels' tutorial: whether either shows, and the words
// laid on the path for them.
#pragma once

namespace platform {
class Node;
}

struct IntroState {
    bool isShowingTutorial = false;
    bool isShowingIntro = false;
    platform::Node* title = nullptr;
    platform::Node* howToPlayText = nullptr;
    platform::Node* hintText = nullptr;
};
