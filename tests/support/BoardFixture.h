// A Board without the game's data: a host that records sounds and music, the screen kit's
// stand-ins (UiFixture.h) and a few text keys. The tests reach the Board's data and the screens'
// steps through the probe.
#pragma once

#include "framework/sound/MusicInterface.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Board.h"
#include "game/board/Screens.h"
#include "game/tests/TestSession.h"
#include "tests/support/BoardProbe.h"
#include "tests/support/UiFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QvTest {

// Keeps a log such as "stop fade:1 " and which songs play.
class RecordingMusic : public Vel::MusicInterface {
public:
    // Logs "stop " and empties the playing set, so IsPlaying answers false for every song until
    // the next FadeIn.
    void StopAllMusic() override
    {
        m_log += "stop ";
        m_playing.clear();
    }
    // Appends "fade:ID " to the log and keeps only this call's offset, speed and no-loop flag,
    // overwriting the previous call's values; a song faded in twice stays in the set once.
    void FadeIn(int songId, int offset, double speed, bool noLoop) override
    {
        m_log += "fade:" + std::to_string(songId) + " ";
        m_lastOffset = offset;
        m_lastSpeed = speed;
        m_lastNoLoop = noLoop;
        m_playing.insert(songId);
    }
    // True only for songs faded in since the last StopAllMusic; nothing removes a single song.
    bool IsPlaying(int songId) override { return m_playing.count(songId) != 0; }
    std::string m_log;
    std::set<int> m_playing;
    int m_lastOffset = 0;
    double m_lastSpeed = 0;
    // These defaults hold until the first FadeIn sets them.
    bool m_lastNoLoop = true;
};

// The host: sounds and music recorded, the quit counted.
class RecordingHost : public Vel::BoardHost {
public:
    void PlaySound(int soundId) override { m_played.push_back(soundId); }
    // The same recorder that m_music points at, so a test can read the log through either.
    Vel::MusicInterface* Music() override { return &m_musicPlayer; }
    void SetScreenMode(bool windowed) override { m_windowed = windowed; }
    bool IsWindowed() const override { return m_windowed; }
    // Cursor and volume levels are taken and ignored; nothing records them.
    void SetCustomCursors(bool) override {}
    void SetMusicLevel(double) override {}
    void SetEffectsLevel(double) override {}
    void BoardReady() override { m_ready = true; }
    // Counts every quit request, so a test can tell that a second one came.
    void QuitNow() override { ++m_quits; }

    RecordingMusic m_musicPlayer;
    // Points at the member just above; it stays valid only as long as this host is the object the
    // Board was given.
    RecordingMusic* m_music = &m_musicPlayer;
    std::vector<int> m_played;
    bool m_windowed = false;
    bool m_ready = false;
    int m_quits = 0;
};

constexpr int kClickSound = 1;
constexpr int kTimerLowSound = 2;
// Each test reads these fixed numbers back through Count().
constexpr int kFirstVoiceSound = 11; // SOUND_VOICE1..5 are 11..15

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sound ids are globals, so every SetUp assigns them again, before the Board exists.
        Vel::SOUND_BUTTONCLICK = kClickSound;
        Vel::SOUND_TIMERLOW = kTimerLowSound;
        // Voice i gets 11 + i: SOUND_VOICE1 is 11 and SOUND_VOICE5 is 15.
        int* voices[] = {&Vel::SOUND_VOICE1, &Vel::SOUND_VOICE2, &Vel::SOUND_VOICE3, &Vel::SOUND_VOICE4,
                         &Vel::SOUND_VOICE5};
        for (int i = 0; i < 5; ++i)
            *voices[i] = kFirstVoiceSound + i;

        // The Board gets m_app as its host, so every sound, song and quit it makes lands in the
        // recorders.
        m_board = std::make_unique<Vel::Board>(m_app);
        // The 800 x 600 game area, so the button positions in the text lines below are in game
        // coordinates.
        m_board->Resize(0, 0, 800, 600);
        // Each string holds a key, two numbers and a text, separated by commas, and is handed
        // whole to AddTextLine; screens built later find their buttons by these keys.
        for (const char* line : {"MM_B_DAILYEXAM,272,236,DAILY EXAM", "MM_B_PRACTICE,272,312,PRACTICE",
                                 "MM_B_REPORTCARD,272,388,REPORT CARD", "MM_B_OPTIONS,56,528,OPTIONS",
                                 "MM_B_QUIT,584,528,QUIT", "MM_B_ENROL,608,116,PLAYERS", "DLG_B_YES,232,364,YES",
                                 "DLG_B_NO,408,364,NO", "DLG_B_OK,320,364,OK", "GM_H_TITLE,336,132,MENU",
                                 "GM_B_MAINMENU,320,190,MAIN MENU", "GM_B_OPTIONS,320,250,OPTIONS",
                                 "GM_B_CONTINUE,320,310,CONTINUE", "GB_B_MENU,650,20,MENU",
                                 "PS_H_TITLE,24,46,PRACTICE", "PS_B_LANGUAGE,272,150,LANGUAGE",
                                 "PS_B_MEMORY,272,226,MEMORY", "PS_B_MATH,272,302,MATH",
                                 "PS_B_ANALYSIS,272,378,ANALYSIS", "PS_B_BACK,320,528,BACK",
                                 "OP_H_TITLE,334,124,OPTIONS", "OP_T_MUSIC,232,195,Music", "OP_T_SOUND,232,237,Sounds",
                                 "OP_T_VOICE,232,286,Voice", "OP_T_FULLSCREEN,232,325,Full screen",
                                 "OP_B_CREDITS,232,388,CREDITS", "OP_B_BACK,408,388,BACK", "CS_B_DONE,632,548,DONE",
                                 "PR_T_SELECTPLAYER,282,150,Choose", "PR_B_NEW,232,392,NEW", "PR_B_ACCEPT,408,444,OK",
                                 "PR_B_DELETE,232,444,DELETE", "PR_B_EDIT,408,392,EDIT", "PRNEW_H_TITLE,192,110,Name",
                                 "PRNEW_T_BIRTHDATE,192,290,Birthday", "PRNEW_T_MM,173,430,MONTH",
                                 "PRNEW_T_DD,315,430,DAY", "PRNEW_T_YYYY,462,430,YEAR", "PRNEW_B_ACCEPT,320,460,OK",
                                 // What the owl says on the main menu to an empty slot.
                                 "OWL_WELCOME1A,0,0,Hello", "OWL_WELCOME1B,0,0,Welcome", "OWL_WELCOME1C,0,0,Tests",
                                 "OWL_WELCOME1D,0,0,Players", "OWL_START1,0,0,Ready", "OWL_START2,0,0,Go"})
            AddText(line);
    }
    // Destroys the Board in TearDown, while the host and kit it was built on are still alive.
    void TearDown() override { m_board.reset(); }

    Vel::BoardData& Data() { return Vel::BoardProbe::Data(*m_board); }
    Vel::Ui& Ui() { return Data().ui; }
    // The screens' context, for calling their steps directly.
    Vel::BoardCtx Ctx() { return Vel::BoardProbe::Ctx(*m_board); }
    // One of the screens' steps run on the Board, as a tick or a button would run it.
    void Step(void (*step)(Vel::BoardCtx&))
    {
        // A fresh context for every step, since the step takes it by non-const reference.
        Vel::BoardCtx ctx = Ctx();
        step(ctx);
    }
    const Vel::LayoutItem& Button(Vel::LayoutId layout, int index) { return Ui().Button(layout, index); }
    void AddText(const std::string& line) { AddTextLine(Data().texts.table, line); }
    // The test screen with its menu button, as every play screen has it.
    void BuildTestScreen(Vel::BoardState state)
    {
        // Sets the state, then empties the GameBoard layout's buttons, labels and text fields
        // before giving it the menu button, so nothing from an earlier screen is left on it.
        Vel::SetState(Data(), state);
        Vel::ClearButtons(Ui(), Vel::LayoutId::GameBoard);
        Vel::AddButton(Ui(), Data().texts.table, Vel::LayoutId::GameBoard, Vel::TextFont::Menu3, "GB_B_MENU",
                       Vel::ButtonStyle::Button2);
        Vel::ClearLabels(Ui(), Vel::LayoutId::GameBoard);
        Vel::ClearTextFields(Ui());
    }
    void PressAt(int x, int y)
    {
        // The move comes before the press, so the Board has the pointer at (x, y) when the button
        // goes down.
        m_board->MouseMove(x, y);
        m_board->MouseDown(x, y, 1);
    }
    // Counts every play of one sound id over the whole test so far: two button clicks give
    // Count(kClickSound) == 2.
    int Count(int sound) const
    {
        int n = 0;
        for (int id : m_app.m_played)
            n += id == sound;
        return n;
    }

    KitStandIns m_kit;
    // A reference into m_kit, valid only because m_kit is declared above it and so is built first.
    const std::filesystem::path& m_home = m_kit.m_home;
    RecordingHost m_app;
    std::unique_ptr<Vel::Board> m_board;
};

} // namespace QvTest
