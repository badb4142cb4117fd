// Tests reach the Board's private data through this friend: to set up a screen's starting point
// or to read a field no screen shows. Game code never does.
#pragma once

#include "game/board/Board.h"

#include <string>

namespace Vel {

// A friend of Board; Data dereferences the Board's m_d, so the Board must hold its data.
struct BoardProbe {
    static BoardData& Data(Board& board) { return *board.m_d; }
    // Returns the Board's own context by value, built from its private Ctx().
    static BoardCtx Ctx(Board& board) { return board.Ctx(); }
};

} // namespace Vel

#include "game/board/Screens.h"

namespace QvTest {

// Layout numbers as the tests index the Board's arrays.
constexpr int kLayoutMainMenu = 0;
// These must equal the Vel::LayoutId values, since BoardView turns them back with
// LayoutId(layout).
constexpr int kLayoutGameMenu = 17;
constexpr int kLayoutDialog = 20;
constexpr int kLayoutGameBoard = 21;

// A Board's data named as the tests read and set it, and its screens' operations by name.
class BoardView {
public:
    // A view must not outlive its Board: every member below is a reference into it.
    explicit BoardView(Vel::Board& board) : m_boardRef(board) {}

    Vel::Board& m_boardRef;
    // Members are bound in declaration order, and each one below reads the one before: d needs
    // m_boardRef, and every alias needs d. Moving one above what it uses would bind it to data
    // that is not yet set.
    Vel::BoardData& d = Vel::BoardProbe::Data(m_boardRef);
    Vel::TextTable& m_texts = d.texts.table;
    // decltype keeps each alias the same array or count type as the field it names.
    decltype(d.ui.buttons)& m_buttons = d.ui.buttons;
    decltype(d.ui.buttonCount)& m_buttonCount = d.ui.buttonCount;
    decltype(d.ui.labelCount)& m_labelCount = d.ui.labelCount;
    decltype(d.ui.hoveredButton)& m_hoveredButton = d.ui.hoveredButton;
    decltype(d.ui.textFields)& m_textFields = d.ui.textFields;
    int& m_currentTextField = d.ui.currentTextField;
    Vel::LayoutId& m_currentLayout = d.ui.currentLayout;
    // Bound to the input's click count, not to a button number.
    int& m_mouseButton = d.ui.in.clickCount;
    bool& m_escapePressed = d.ui.in.escapePressed;
    bool& m_enterPressed = d.ui.in.enterPressed;
    int& m_stateStackCount = d.ui.stateStack.count;
    int& m_layoutStackCount = d.ui.layoutStack.count;
    int& m_updateCount = d.updateCount;
    int& m_pauseCount = d.pauseCount;
    Vel::TimerClass& m_timer = d.session.timer;
    Vel::TickClass& m_tick = d.session.mark;
    // Aliases into the running session, so a test can change the timer, the tick mark and the last
    // second in place.
    int& m_lastSecondTick = d.session.lastSecondTick;
    Vel::OwlClass& m_owl = d.owl.owl;
    int& m_lastVoiceTick = d.owl.lastVoiceTick;
    Vel::DialogKind& m_dialogKind = d.menus.dialog.kind;
    std::string& m_dialogText = d.menus.dialog.text;
    std::string& m_dialogHeader = d.menus.dialog.header;

    Vel::BoardCtx Ctx() { return Vel::BoardProbe::Ctx(m_boardRef); }
    void ShowQuitDialog() { m_boardRef.ShowQuitDialog(); }
    Vel::PlayerProfile& Profile() { return Vel::CurrentPlayer(d); }
    void SetState(Vel::BoardState state) { Vel::SetState(d, state); }
    // Each wrapper makes a named context first, because the screen functions take BoardCtx by
    // non-const reference and a temporary cannot bind to it.
    void PlayStateMusic() { auto c = Ctx(); Vel::PlayStateMusic(c); }
    void BuildMainMenu() { auto c = Ctx(); Vel::BuildMainMenu(c); }
    void OpenGameMenu() { auto c = Ctx(); Vel::OpenGameMenu(c); }
    void OpenDialog(Vel::DialogKind kind, Vel::DialogStyle style, const std::string& h, const std::string& t)
    {
        auto c = Ctx();
        Vel::OpenDialog(c, kind, style, h, t);
    }
    void ReturnFromOverlay() { auto c = Ctx(); Vel::ReturnFromOverlay(c); }
    void UpdateTextFields() { auto c = Ctx(); Vel::UpdateTextFields(c); }
    int TakeButtonClick() { auto c = Ctx(); return Vel::TakeButtonClick(c); }
    // The int layout is cast to LayoutId, so kLayoutGameBoard and the other constants must match
    // the enum.
    void ClearButtons(int layout) { Vel::ClearButtons(d.ui, Vel::LayoutId(layout)); }
    void ClearLabels(int layout) { Vel::ClearLabels(d.ui, Vel::LayoutId(layout)); }
    int AddButton(int layout, int font, const std::string& key, Vel::ButtonStyle style)
    {
        return Vel::AddButton(d.ui, d.texts.table, Vel::LayoutId(layout), Vel::TextFont(font), key, style);
    }
    int AddLabel(int layout, int font, const std::string& key, const std::string& text, int r, int g, int b)
    {
        return Vel::AddLabel(d.ui, d.texts.table, Vel::LayoutId(layout), Vel::TextFont(font), key, text,
                             Vel::Color(r, g, b));
    }
    int AddTextField(const std::string& text, Vel::TextFilter filter, int x, int y, int width, int font,
                     int maxChars = 0)
    {
        return Vel::AddTextField(d.ui, text, filter, x, y, width, Vel::TextFont(font), maxChars);
    }
    void ClearTextFields() { Vel::ClearTextFields(d.ui); }
    void HitTestButtons() { Vel::HitTestButtons(d.ui); }
    // Dereferences g, so callers must pass a graphics object, never null.
    void DrawButton(Vel::Graphics* g, int layout, int index, bool lit) { Vel::DrawButton(*g, d.ui, Vel::LayoutId(layout), index, lit); }
    void DrawTextFields(Vel::Graphics* g) { Vel::DrawTextFields(*g, d.ui); }
    // The state and layout stacks are driven directly with raw ints, without going through a
    // screen.
    void PushBoardState(int v) { d.ui.stateStack.Push(v); }
    int PopBoardState() { return d.ui.stateStack.Pop(); }
    int PeekBoardState() const { return d.ui.stateStack.Peek(); }
    void ClearBoardStateStack() { d.ui.stateStack.Clear(); }
    void PushLayout(int v) { d.ui.layoutStack.Push(v); }
    int PopLayout() { return d.ui.layoutStack.Pop(); }
    void ClearLayoutStack() { d.ui.layoutStack.Clear(); }
};

} // namespace QvTest
