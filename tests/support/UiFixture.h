// The screen kit without the game's data: a font whose widths are known, plain images of known
// sizes in the resource handles, a text table the test fills line by line, and a fatal error
// that throws instead of ending the program. UiFixture is the bare kit; BoardFixture puts a
// Board on the same stand-ins.
#pragma once

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/assets/ResourceIds.h"
#include "game/core/ErrorLog.h"
#include "game/text/TextTable.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/Ui.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace QvTest {

// Every character 10 pixels wide except 'W' (30), 20 high; drawing fills the text's box.
class BoxFont : public Vel::Font {
public:
    BoxFont()
    {
        m_height = 20;
        m_ascent = 16;
    }
    int CharWidth(char c) override { return c == 'W' ? 30 : 10; }
    int StringWidth(const std::string& text) override
    {
        int w = 0;
        for (char c : text)
            w += CharWidth(c);
        return w;
    }
    void DrawString(Vel::Graphics* g, int x, int y, const std::string& text, const Vel::Color& color,
                    const Vel::Rect& clipRect) override
    {
        (void)clipRect;
        const Vel::Color saved = g->GetColor();
        g->SetColor(color);
        g->FillRect(x, y - m_ascent, StringWidth(text), m_height);
        g->SetColor(saved);
    }
    Vel::Font* Duplicate() override { return new BoxFont(*this); }
};

[[noreturn]] inline void ThrowOnFatal(int) { throw std::runtime_error("fatal error"); }

inline void AddTextLine(Vel::TextTable& table, const std::string& line)
{
    table.entries[size_t(table.count++)] = Vel::ParseTextLine(line);
}

// The stand-ins, installed for the life of the object: the menu fonts, buttons of two cels of
// 100 x 50, an 800 x 600 blue start screen, a 520 x 180 balloon, field cels of 16 x 80, and the
// error log and player files in a private folder.
class KitStandIns {
public:
    KitStandIns()
    {
        m_home = std::filesystem::temp_directory_path() / ("qv-board-" + std::to_string(::getpid()));
        ::setenv("QUORVANE_HOME", m_home.c_str(), 1);
        m_oldFatal = Vel::SetFatalExitHandler(&ThrowOnFatal);
        for (Vel::Font** f : {&Vel::FONT_MENU1, &Vel::FONT_MENU2, &Vel::FONT_MENU3, &Vel::FONT_MENU4})
            *f = &m_font;
        for (Vel::Image** i : {&Vel::IMAGE_BUTTON1, &Vel::IMAGE_BUTTON1B, &Vel::IMAGE_BUTTON2, &Vel::IMAGE_BUTTON2B,
                               &Vel::IMAGE_BUTTON3, &Vel::IMAGE_BUTTON3B, &Vel::IMAGE_BUTTON6, &Vel::IMAGE_BUTTON7,
                               &Vel::IMAGE_BUTTON7B})
            *i = &m_button;
        MakeImage(m_button, 200, 50, 2, Vel::Color(200, 200, 0));
        MakeImage(m_background, 800, 600, 1, Vel::Color(0, 0, 255));
        MakeImage(m_balloon, 520, 180, 1, Vel::Color(255, 255, 255));
        MakeImage(m_editField, 96, 80, 6, Vel::Color(255, 255, 255));
        MakeImage(m_small, 160, 120, 1, Vel::Color(255, 255, 255));
        Vel::IMAGE_BKG_START_SCREEN = &m_background;
        Vel::IMAGE_BKG_CREDITS_SCREEN = &m_background;
        Vel::IMAGE_BALLOON = &m_balloon;
        Vel::IMAGE_EDITFIELD = &m_editField;
        Vel::IMAGE_BKG_DIM = &m_small;
        Vel::IMAGE_DIALOG_BOX = &m_small;
        Vel::IMAGE_BKG_OPTIONS = &m_small;
    }
    ~KitStandIns()
    {
        for (Vel::ResourceGroup g : {Vel::ResourceGroup::Init, Vel::ResourceGroup::TitleScreen, Vel::ResourceGroup::Game,
                                     Vel::ResourceGroup::Program})
            Vel::UnbindGroupIds(g);
        Vel::SetFatalExitHandler(m_oldFatal);
        std::filesystem::remove_all(m_home);
    }
    KitStandIns(const KitStandIns&) = delete;
    KitStandIns& operator=(const KitStandIns&) = delete;

    static void MakeImage(Vel::MemoryImage& image, int w, int h, int cols, Vel::Color color)
    {
        ASSERT_TRUE(image.Create(w, h));
        image.SetCelGrid(1, cols);
        Vel::Graphics g(&image);
        g.SetColor(color);
        g.FillRect(0, 0, w, h);
    }

    BoxFont m_font;
    Vel::MemoryImage m_button, m_background, m_balloon, m_editField, m_small;
    Vel::FatalExitHandler m_oldFatal = nullptr;
    std::filesystem::path m_home;
};

// A bare Ui on the stand-ins, with a text table of the test's own lines.
class UiFixture : public ::testing::Test {
protected:
    void AddText(const std::string& line) { AddTextLine(*m_texts, line); }

    KitStandIns m_kit;
    std::unique_ptr<Vel::TextTable> m_texts = std::make_unique<Vel::TextTable>();
    Vel::Ui m_ui;
};

} // namespace QvTest
