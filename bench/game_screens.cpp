// The game's busiest work headless: loading each resource group, a paragraph of wrapped text in
// one of its image fonts, and drawing its screens (the title while it fades, the main menu, the
// math tests in play), beside a memcpy of the 800 x 600 frame.
#include "bench/BenchData.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/sound/SoundManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Screens.h"
#include "game/players/LocalTime.h"
#include "game/records/ChartViewScreen.h"
#include "game/shell/GameApp.h"
#include "game/shell/TitleScreen.h"
#include "game/tests/TestSession.h"
#include "tests/support/BoardProbe.h"
#include "tests/support/HeadlessGame.h"
#include "platform/Scaling.h"
#include "platform/null/NullBackend.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using QvBench::EnterGameData;

// The headless game with the steps the benchmarks take.
class HeadlessGame : public QvTest::HeadlessGame {
public:
    void LoadEverything()
    {
        LoadingThreadBody();
        BeginRunning();
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            TryUpdateTick();
    }
    // Through the title, a click on its link, onto the main menu.
    bool ReachMainMenu()
    {
        LoadEverything();
        for (int i = 0; i < 2000 && !(m_titleScreen && m_titleScreen->m_continueLink
                                      && m_titleScreen->m_continueLink->m_visible); ++i)
            Ticks(1);
        if (!m_titleScreen || !m_titleScreen->m_continueLink)
            return false;
        const Vel::Rect r = m_titleScreen->m_continueLink->GetRect();
        Vel::WidgetManager* wm = GetWidgetManager();
        wm->MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        wm->MouseDown(r.x + r.width / 2, r.y + r.height / 2, 1);
        wm->MouseUp(r.x + r.width / 2, r.y + r.height / 2, 1);
        Ticks(2);
        return m_board && m_boardReady;
    }
};

// One application for the whole program: the framework allows one, and Init is the cost of a
// start, not of what is measured here.
HeadlessGame* Game()
{
    static HeadlessGame* game = [] {
        if (!EnterGameData())
            return static_cast<HeadlessGame*>(nullptr);
        auto* app = new HeadlessGame;
        app->Init();
        return app;
    }();
    return game;
}

// A resource manager of its own with its own image registry, so every load decodes afresh
// instead of finding the game's shared copies; sounds go to the game's sound manager.
class GroupHost : public Vel::ResourceHost {
public:
    explicit GroupHost(Vel::SoundManager* sound) : m_sound(sound) {}
    Vel::ImageRegistry* GetImageRegistry() override { return &m_registry; }
    void Popup(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    Vel::SoundManager* GetSoundManager() override { return m_sound; }
    Vel::ImageRegistry m_registry;
    Vel::SoundManager* m_sound;
};

void BM_LoadGroup(benchmark::State& state, const char* group)
{
    HeadlessGame* game = Game();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    GroupHost host(game->GetSoundManager());
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto resources = std::make_unique<Vel::ResourceManager>(&host, host.m_sound);
            if (!resources->ParseManifest("properties\\resources.xml")) {
                state.SkipWithError("cannot read the manifest");
                return;
            }
            count = resources->CountGroupResources(group);
            state.ResumeTiming();
            if (!resources->LoadGroup(group)) {
                state.SkipWithError((std::string("cannot load group ") + group + ": " + resources->GetErrorText()).c_str());
                return;
            }
            state.PauseTiming();
        }
        host.m_registry.PurgeUnreferenced();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(count) + " resources");
}
BENCHMARK_CAPTURE(BM_LoadGroup, Init, "Init")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGroup, TitleScreen, "TitleScreen")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGroup, Game, "Game")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGroup, Quorvane, "Quorvane")->Unit(benchmark::kMillisecond);

void BM_WrappedParagraph(benchmark::State& state)
{
    HeadlessGame* game = Game();
    Vel::Font* font = game ? game->GetResourceManager()->GetFont("FONT_MENU2") : nullptr;
    if (!font) {
        state.SkipWithError("no FONT_MENU2");
        return;
    }
    const std::string paragraph =
        "Every morning the owl counts the words it has learned, the faces it has met and the sums it "
        "has done. Some days the list is long and some days it is short, but it keeps coming back, "
        "because a little practice every day goes further than a lot of practice once a month. "
        "Today, try to beat yesterday's grade by a single point.";
    Vel::MemoryImage screen;
    std::vector<uint32_t> black(800 * 600, 0xFF000000u);
    screen.SetBits(black.data(), 800, 600);
    Vel::Graphics g(&screen);
    g.SetFont(font);
    g.SetColor(Vel::Color(255, 255, 255));
    int height = 0;
    for (auto _ : state) {
        height = g.DrawWrappedText(Vel::Rect(50, 100, 500, 400), paragraph);
        benchmark::DoNotOptimize(screen.GetBits());
    }
    state.SetLabel(std::to_string(paragraph.size()) + " characters, " + std::to_string(height) + " px high");
}
BENCHMARK(BM_WrappedParagraph)->Unit(benchmark::kMicrosecond);

// The whole screen as the loop draws it: every widget dirty, drawn into the screen image.
void DrawWholeScreen(benchmark::State& state, HeadlessGame* game)
{
    Vel::WidgetManager* wm = game->GetWidgetManager();
    for (auto _ : state) {
        wm->MarkAllDirty();
        benchmark::DoNotOptimize(wm->DrawScreen());
        benchmark::DoNotOptimize(game->GetScreenImage()->GetBits());
    }
}

void BM_DrawTitleFading(benchmark::State& state)
{
    HeadlessGame* game = Game();
    if (!game || !game->m_titleScreen) {
        state.SkipWithError("no title screen");
        return;
    }
    // Half-way through the title's fade-in: the tinted full-screen image, the costliest phase.
    game->m_titleScreen->m_phase = Vel::TitlePhase::FadeInTitle;
    game->m_titleScreen->m_alpha = 128;
    DrawWholeScreen(state, game);
}
BENCHMARK(BM_DrawTitleFading)->Unit(benchmark::kMillisecond);

void BM_DrawMainMenu(benchmark::State& state)
{
    HeadlessGame* game = Game();
    if (!game || !(game->m_board || game->ReachMainMenu())) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    DrawWholeScreen(state, game);
}
BENCHMARK(BM_DrawMainMenu)->Unit(benchmark::kMillisecond);

// One second of the main menu sitting still with the owl bobbing, as the real loop runs it on a
// virtual clock: it sleeps until the owl's next step, runs the ticks it owes, draws what changed,
// compares it with the last frame and presents the change, here also scaled smoothly to a
// 1024 x 768 full screen as the window does.
void BM_MainMenuOwlSecond(benchmark::State& state)
{
    HeadlessGame* game = Game();
    if (!game || !(game->m_board || game->ReachMainMenu())) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    auto* window = dynamic_cast<Plat::NullWindow*>(game->GetWindow());
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    Plat::VirtualClock& clock = static_cast<Plat::NullBackend&>(game->GetBackend()).Virtual();
    clock.SetReadCostUs(5); // the loop's own work between two readings, roughly
    const auto nowMs = [&clock] { return double(clock.Counter()) / 1000.0; };
    std::vector<uint32_t> shown(1024 * 768);
    int presents = window->m_areaPresents;
    const auto runFor = [&](double ms) {
        const double end = nowMs() + ms;
        while (nowMs() < end) {
            game->UpdateApp();
            if (window->m_areaPresents == presents)
                continue;
            presents = window->m_areaPresents;
            int x = window->m_lastArea.x, y = window->m_lastArea.y;
            int w = window->m_lastArea.width, h = window->m_lastArea.height;
            Plat::LinearAreaOf(800, 600, 1024, 768, x, y, w, h);
            Plat::ScaleLinearArea(game->GetScreenImage()->GetBits(), 800, 800, 600, shown.data(), 1024, 1024, 768, x,
                                  y, w, h);
        }
    };
    game->Ticks(1500); // the greeting typed out; MORE blinks
    runFor(2000);      // the loop finds the screen calm
    const int firstPresent = presents, firstSleep = game->m_sleepCount;
    for (auto _ : state)
        runFor(1000);
    benchmark::DoNotOptimize(shown.data());
    const int64_t seconds = std::max<int64_t>(1, state.iterations());
    state.SetLabel(std::to_string((presents - firstPresent) / seconds) + " frames, "
                   + std::to_string((game->m_sleepCount - firstSleep) / seconds) + " wakes a second");
}
BENCHMARK(BM_MainMenuOwlSecond)->Unit(benchmark::kMillisecond);

// A test in play, mid-question with its mark showing: the owl and the sum (MATH1) or the grid of
// nine cells, the question and the four boxes (MATH3, the busiest).
void BM_DrawMathTest(benchmark::State& state, Vel::TestId test)
{
    HeadlessGame* game = Game();
    if (!game || !(game->m_board || game->ReachMainMenu())) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*game->m_board);
    Vel::StartTest(ctx, test);
    for (int i = 0; i < 400 && game->m_board->State() != Vel::DefOf(test).firstState; ++i)
        game->Ticks(1);
    game->Ticks(200); // the owl has said its line
    Vel::TestSession& s = ctx.d.session;
    const Vel::AnswerZone& z = s.zones[size_t(s.correctZone)];
    s.mark.ShowMark(0, z.left + 40, z.top, ctx.d.updateCount);
    s.mark.m_alpha = 128;
    s.mark.m_phase = Vel::TickClass::kHolding;
    s.hoveredZone = (s.correctZone + 1) % 4;
    DrawWholeScreen(state, game);
    Vel::BuildMainMenu(ctx);
}
BENCHMARK_CAPTURE(BM_DrawMathTest, Math1, Vel::TestId::Math1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawMathTest, Math3, Vel::TestId::Math3)->Unit(benchmark::kMillisecond);

// The busiest chart: six players compared, each with a grade on every day of the month and the
// nearest grades on both sides, and a hover label showing.
void BM_DrawChartOfSixPlayers(benchmark::State& state)
{
    HeadlessGame* game = Game();
    if (!game || !(game->m_board || game->ReachMainMenu())) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*game->m_board);
    Vel::Players& players = ctx.d.players.file;
    const Vel::BrokenDownTime now = Vel::LocalNow();
    const Vel::ChartMonth before = Vel::StepMonth({now.month, now.yearsSince1900}, -1);
    const Vel::ChartMonth after = Vel::StepMonth({now.month, now.yearsSince1900}, 1);
    const char* names[] = {"Ada", "Benedikt", "Chiara", "Dmitri", "Eleanor", "Farouk"};
    for (int k = 0; k < Vel::kPlayerSlots; ++k) {
        Vel::ResetProfile(players, k, names[k]);
        Vel::PlayerProfile& p = players.players[size_t(k)];
        p.empty = 0;
        const auto add = [&p](int day, Vel::ChartMonth m, int grade) {
            p.history[size_t(p.historyCount++)] = {Vel::kDailyExamId, day, m.month, m.year, 0, 0, grade};
        };
        add(28, before, 40 + k);
        for (int day = 1; day <= Vel::DaysInMonth(now.month, now.yearsSince1900); ++day)
            add(day, {now.month, now.yearsSince1900}, 20 + 10 * k + (day * 7) % 13);
        add(1, after, 60 - k);
    }
    players.currentPlayer = 0;
    Vel::ShowChart(ctx, Vel::kDailyExamId, Vel::ChartMode::Browsing);
    ctx.d.chart.compare = true;
    const Vel::ChartPoint p = Vel::ChartPointOf(20, ctx.d.chart.lines.days[0][20]);
    ctx.d.ui.in.mouseX = p.x;
    ctx.d.ui.in.mouseY = p.y;
    game->Ticks(1);
    if (game->m_board->State() != Vel::BoardState::ChartView) {
        state.SkipWithError("the chart was not shown");
        return;
    }
    DrawWholeScreen(state, game);
    ctx.d.chart.compare = false;
    Vel::BuildMainMenu(ctx);
}
BENCHMARK(BM_DrawChartOfSixPlayers)->Unit(benchmark::kMillisecond);

// What a present of the frame costs at the least.
void BM_MemcpyFrame(benchmark::State& state)
{
    std::vector<uint32_t> from(800 * 600, 0xFF204080u), to(800 * 600);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

} // namespace
