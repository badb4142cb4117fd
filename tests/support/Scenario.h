// The harness that plays the game: the real application on the null back end, in virtual time,
// with a fixed seed and date. Every input goes through the platform's event queue and the main
// loop, as a player's would, and after every step the frame on screen is checked against a full
// repaint: a picture left stale by the redraw digest fails the step that left it.
#pragma once

#include "tests/support/GameTestApp.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QvTest {

class Scenario : public GameFixture {
protected:
    void TearDown() override;

    // Init, the title until it waits, its continue link: the main menu (or a notice over it).
    void StartGame();
    // Init and loading only: the title screen waiting for its click.
    void StartToTitle();
    void ClickContinue();

    // Input is delivered as a player's would be: the loop takes it, and the tick after that acts.
    void Tick(int ticks = 1);
    void Seconds(double seconds) { Tick(int(seconds * 100)); }
    // A click on the button whose text key is `key` in the layout the Board hit-tests now.
    void ClickKey(std::string_view key);
    void ClickAt(int x, int y);
    void Type(std::string_view text);
    void Press(int key);
    // The key pressed while Shift is held (Shift+Tab).
    void PressShifted(int key);
    // Keys alone: Tab until the focus stands on the button whose text key is `key` in the layout
    // the Board hit-tests now, then Enter.
    void PressButton(std::string_view key);
    // The arrow keys, the nearer way first, until the focus ring stands on the box whose top-left
    // corner this is.
    void ArrowTo(int left, int top);
    // Whether the focus ring stands on the box with this top-left corner.
    bool FocusAt(int left, int top) const;
    // The left button pressed at (fromX, y), the pointer moved to (toX, y) and let go there, as a
    // slider is dragged.
    void Drag(int fromX, int toX, int y);
    // The window's close box.
    void Close();
    // A player added through the screens (from the main menu or the choice of a player); ends on
    // the choice of a player, where Enter makes the new one current.
    void Enrol(const std::string& name);
    // The quit question answered YES (asked from the window's close box unless it already
    // shows): the game's end-of-game save; the test app counts the quit the real one would end on.
    void Quit();
    // The program started again on the same home after Quit: the old run is dropped as the real
    // exit drops it, with no save beyond the one its quit made, then the title and its link.
    void Restart();
    // The same, up to the title waiting for its click.
    void RestartToTitle();
    // Runs an update the loop still owes from its last cycle, so the next step starts a cycle:
    // input injected now is then taken before the next tick (see StepWithInput).
    void SettleLoop();

    Vel::BoardState State() const;
    const Vel::BoardData& Data() const;
    const Vel::Players& Players() const { return Data().players.file; }
    std::string OwlText() const { return std::string(Data().owl.owl.Text()); }
    // The text of `key` as the owl says it, with the current player's name in it.
    std::string Said(std::string_view key) const;
    // The owl's texts still to come, as stored.
    std::vector<std::string> Queued() const
    {
        const Vel::OwlClass& owl = Data().owl.owl;
        return {owl.queue.begin() + owl.queueNext, owl.queue.begin() + owl.queueCount};
    }
    // The player file as the game left it on disk, read with the file's own codec (which must
    // find it sound).
    std::unique_ptr<Vel::Players> PlayersOnDisk() const;
    // Whether a button with this key is on the current layout.
    bool HasButton(std::string_view key) const;

    // The screen as a PNG in `dir` (default: build/shots) named name.png; returns its path.
    std::string Shot(const std::string& name, const std::string& dir = "");
    // The frame on screen equals a full repaint of every widget.
    void ExpectFullRepaint();

    std::unique_ptr<GameTestApp> m_app;
    // The seed of the game's draws at every start; none keeps the seed the application chose
    // itself (from "-seed=N" on m_commandLine, or the clock).
    std::optional<uint32_t> m_gameSeed = 20261213;
    std::string m_commandLine = "quorvane";
    // Off only where the many steps of a long play matter more than the repaint, which the
    // scenario tests check.
    bool m_checkRepaint = true;
    // On where a player must not see the keyboard focus (one who never pressed a focus key):
    // every step fails that shows it.
    bool m_expectNoFocus = false;

    // Step for input injected into m_app->m_null: locked to the refresh, the loop runs 1.67
    // updates a cycle and takes input only at a cycle's start, so an update owed from the last
    // cycle runs first.
    void StepWithInput();

private:
    void Inject(const Plat::Event& event);
    void Step(); // one pass of the main loop with an update tick, then the repaint check
};

} // namespace QvTest
