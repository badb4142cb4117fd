// Every string drawn while one of these lives: its text, where (left edge, baseline) and in what
// colour, for tests that read a screen by its words.
#pragma once

#include "framework/graphics/Graphics.h"

#include <string>
#include <vector>

namespace QvTest {

class DrawnTexts : public Vel::TextDrawObserver {
public:
    struct Text {
        std::string text;
        int x, y;
        Vel::Color colour;
    };
    std::vector<Text> drawn;
    DrawnTexts() { Vel::Graphics::SetTextObserver(this); }
    ~DrawnTexts() override { Vel::Graphics::SetTextObserver(nullptr); }
    void BeforeText(Vel::Graphics&, const std::string& text, int x, int y, const Vel::Color& colour) override
    {
        drawn.push_back({text, x, y, colour});
    }
    void AfterText(Vel::Graphics&, const std::string&, int, int, const Vel::Color&) override {}
    // The first string drawn that is exactly `text`, or null.
    const Text* Find(const std::string& text) const
    {
        for (const Text& t : drawn)
            if (t.text == text)
                return &t;
        return nullptr;
    }
};

} // namespace QvTest
