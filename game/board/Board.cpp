// The Board's widget face: the tick through the screen table, the frame, input, pausing, and
// the start and end of the game.
#include "game/board/Board.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"
#include "game/core/ErrorLog.h"
#include "game/core/Rand.h"
#include "game/players/LocalTime.h"
#include "game/records/DailyExamScreen.h"
#include "game/records/ReportCardScreen.h"
#include "game/records/ResultsScreen.h"
#include "game/tests/LanguageSteps.h"
#include "game/tests/TestSession.h"
#include "game/tests/rules/MemoryData.h"
#include "game/tests/PlanScreen.h"
#include "game/tests/PlayScreen.h"
#include "game/tests/TestTexts.h"
#include "game/text/DataFile.h"
#include "game/text/Languages.h"
#include "platform/Keys.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>

namespace Vel {
namespace {

constexpr int kVoiceGapTicks = 12; // a voice sound needs more ticks than this since the last
constexpr const char* kMusicFiles[] = {"music/music1.ogg", "music/music2.ogg", "music/music3.ogg"};
const int* const kVoices[] = {&SOUND_VOICE1, &SOUND_VOICE2, &SOUND_VOICE3, &SOUND_VOICE4, &SOUND_VOICE5};

// Whether `image`, drawn at the top left, paints every pixel of a `width` x `height` screen
// with an opaque colour.
bool CoversOpaquely(Image* image, int width, int height)
{
    const auto* m = dynamic_cast<const MemoryImage*>(image);
    return m && m->GetWidth() >= width && m->GetHeight() >= height && !m->m_hasTrans && !m->m_hasAlpha;
}

void ResolveFixedTexts(GameTexts& t)
{
    FixedTextIndices& f = t.fixed;
    const auto fix = [&t](const char* key) { return Lookup(t.table, key); };
    f.quitHeader = fix("DLG_H_QUIT");
    f.quitText = fix("DLG_T_QUIT");
    f.mainMenuHeader = fix("DLG_H_MAINMENU");
    f.mainMenuText = fix("DLG_T_MAINMENU");
    f.profileFullHeader = fix("DLG_H_PROFILEFULL");
    f.profileFullText = fix("DLG_T_PROFILEFULL");
    f.profileNoDeleteHeader = fix("DLG_H_PROFILENODELETE");
    f.profileNoDeleteText = fix("DLG_T_PROFILENODELETE");
    f.profileDeleteHeader = fix("DLG_H_PROFILEDELETE");
    f.profileDeleteText = fix("DLG_T_PROFILEDELETE");
    f.quitExamHeader = fix("DLG_H_QUITEXAM");
    f.quitExamText = fix("DLG_T_QUITEXAM");
    f.resultsGrade = fix("RS_T_GRADE");
    f.timesUp = fix("TU_TIMES_UP");
    f.ready = fix("GR_READY");
    f.set = fix("GR_SET");
    f.go = fix("GR_GO");
    f.memory3Select = fix("GB_T_MEMORY3_SELECT");
    f.newStamp = fix("RS_T_NEW_STAMP");
    f.unlocked = fix("RS_T_UNLOCKED");
    f.gradeScale = fix("RS_T_GRADE_SCALE");
    f.gradeNote = fix("RS_T_GRADE_NOTE");
    f.examAverage = fix("DER_T_AVERAGE");
    f.relaxedTag = fix("PLAN_B_RELAXED");
    f.relaxedResults = fix("RS_T_RELAXED");
}

// Every text and word list of `language`, each checked as it loads: the first file that is
// missing a part or broken is named in the result, and `t` is then incomplete.
DataLoadResult LoadGameTexts(GameTexts& t, Language language)
{
    t.language = language;
    const auto path = [language](const char* file) { return DataPath(language, file); };
    DataLoadResult r = LoadTextTable(t.table, path("resource.txt"));
    if (r.ok && !r.opened)
        r = {false, false, path("resource.txt") + ": the file is missing"};
    // The data sets that follow the Spanish set's rules name their famous birthdays by fixed text keys instead of a list.
    if (r.ok && !InfoOf(language).spanishSetRules)
        r = LoadFamousBirthdays(t.birthdays, path("birthdays.txt"));
    if (!r.ok)
        return r;
    ResolveFixedTexts(t);
    RequireTestTexts(t.table);
    for (const auto& step : std::initializer_list<std::function<DataLoadResult()>>{
             [&] { return LoadDictionary(t.dictionary, path("dictionary.txt")); },
             [&] { return LoadDictionary(t.common, path("common.txt")); },
             [&] { return LoadNames(t.names, path("names.txt")); },
             [&] { return LoadShoppingList(t.shopping, path("shopping.txt")); },
             [&] { return LoadAlpha4List(t.alpha4, path("alpha4.txt")); },
             [&] { return LoadSpellingTable(t.spelling, path("spelling.txt")); },
             [&] { return LoadCredits(t.credits, path("credits.txt")); },
             // Lists that load but are too small for the word tests would fail only in the
             // middle of one.
             [&] { return CheckLanguageLists(t); },
             // Lists too short for the memory tests would stall a test or show a name twice.
             [&] { return CheckMemoryLists(t.shopping, path("shopping.txt"), t.names, path("names.txt")); },
         }) {
        r = step();
        if (!r.ok)
            return r;
    }
    return r;
}

// What a run starts from: the main menu's layout, no keys or fields pending, empty stacks, today.
// The start-text pair goes on from where it was; the run's two greeting flags start again.
void StartRun(BoardData& d)
{
    d.updateCount = 0;
    d.ui.currentLayout = LayoutId::MainMenu;
    d.ui.in.enterPressed = false;
    d.ui.in.escapePressed = false;
    ClearTextFields(d.ui);
    d.ui.stateStack.Clear();
    d.ui.layoutStack.Clear();
    d.players.file.currentPlayer = 0;
    d.players.pendingDestination = Destination::DailyExam;
    d.players.selectedSlot = 0;
    d.players.enrolmentPending = false;
    d.owl.greeting.birthdayGreeted = false;
    d.owl.greeting.welcomedThisRun = false;
    d.exam.dailyExamMode = false;
    d.chart = ChartState{};
    const BrokenDownTime now = LocalNow();
    d.players.today = {now.dayOfMonth, now.month, now.yearsSince1900};
}

// The player file, read once; its current player's name given to the owl.
void LoadPlayers(BoardData& d)
{
    PlayerState& p = d.players;
    p.loadOutcome = LoadPreferences(p.file, PlayerFileWordsOf(d.texts.table));
    RefreshPlayedToday(p.file);
    p.loaded = true;
    // A damaged file that could not be moved aside is the only copy of the players' data:
    // nothing this run does may write over it.
    p.savable = !p.file.damagedFileInPlace;
    p.playerName = std::string(NameOf(CurrentPlayer(d)));
    d.owl.owl.SetPlayerName(p.playerName);
}

} // namespace

bool SwitchLanguage(BoardCtx& ctx, Language language)
{
    // Loaded aside first: data that fail to load leave the game in the language it had.
    auto fresh = std::make_unique<GameTexts>();
    const DataLoadResult loaded = LoadGameTexts(*fresh, language);
    if (!loaded.ok) {
        WriteErrorLog(loaded.error);
        OpenDialog(ctx, DialogKind::Notice, DialogStyle::Ok, InfoOf(language).shownName,
                   "The data of this language could not be read: " + loaded.error);
        return false;
    }
    // The players' results are not part of it; only the texts, word lists and lists change.
    ctx.d.texts = std::move(*fresh);
    std::string error;
    if (!WriteLanguageFile(LanguageFilePath(), language, error))
        WriteErrorLog("The language choice could not be saved: " + error);
    return true;
}

SaveResult SavePlayers(BoardCtx& ctx, bool tellOnFailure)
{
    PlayerState& p = ctx.d.players;
    // Never before the player file was read (saving then would replace the players with empty
    // slots), nor over a damaged file that could not be kept aside.
    if (!p.loaded || !p.savable)
        return {};
    SaveResult result = SavePreferences(p.file);
    if (!result.ok) {
        std::fprintf(stderr, "Quorvane: %s\n", result.error.c_str());
        if (tellOnFailure && result.tellPlayer) {
            const PlayerFileWords words = PlayerFileWordsOf(ctx.d.texts.table);
            OpenDialog(ctx, DialogKind::Notice, DialogStyle::Ok, words.header, SaveFailureMessage(result, words));
        }
    }
    return result;
}

Board::Board(BoardHost& host) : m_host(host), m_d(std::make_unique<BoardData>())
{
    m_nav.buildMainMenu = &BuildMainMenu;
    m_nav.openGameMenu = &OpenGameMenu;
    m_nav.showResults = &ShowResults;
    m_nav.buildPracticeSelect = &BuildPracticeSelect;
    m_nav.showPlan = &BuildPlan;
    m_nav.showDailyExam = &ShowDailyExam;
    m_nav.nextExamStep = &FinishExamTest;
    m_nav.showReportCard = &ShowReportCard;
    m_nav.notice = [](BoardCtx& ctx, const std::string& header, const std::string& text) {
        OpenDialog(ctx, DialogKind::Notice, DialogStyle::Ok, header, text);
    };
    m_nav.ask = [](BoardCtx& ctx, DialogKind kind, const std::string& header, const std::string& text) {
        OpenDialog(ctx, kind, DialogStyle::YesNo, header, text);
    };
}

Board::~Board() { EndOfGame(); }

void Board::Initialise()
{
    BoardData& d = *m_d;
    // A start without its data cannot go on: the file at fault is named in the error log. A
    // language whose data are broken gives way to English, the log saying why.
    const Language language = StartLanguage();
    DataLoadResult loaded = LoadGameTexts(d.texts, language);
    if (!loaded.ok && language != Language::English) {
        WriteErrorLog(loaded.error);
        d.texts = GameTexts{};
        loaded = LoadGameTexts(d.texts, Language::English);
    }
    RequireLoaded(loaded);
    if (MusicInterface* music = m_host.Music())
        for (int track = 0; track < 3; ++track)
            music->LoadMusic(track, kMusicFiles[track]);
    StartRun(d);
    LoadPlayers(d);

    const uint8_t savedMode = CurrentPlayer(d).fullscreen;
    ApplyPlayerSettings();
    BoardCtx ctx = Ctx();
    // With no player yet the mode in use stays (a window chosen on the title, or by the mode
    // file): the file just written at load then holds another mode, and the next start would
    // open in that one.
    if (CurrentPlayer(d).fullscreen != savedMode)
        Vel::SavePlayers(ctx, false);
    BuildMainMenu(ctx);
    TellAboutPlayerFile();
    TraceStateChange();
    m_host.BoardReady();
}

void Board::TraceStateChange()
{
    const BoardState state = State();
    if (static_cast<int>(state) == m_tracedState)
        return;
    m_tracedState = static_cast<int>(state);
    m_host.TraceMoment(("state:" + std::string(NameOf(state))).c_str());
}

void Board::ApplyPlayerSettings()
{
    BoardCtx ctx = Ctx();
    Vel::ApplyPlayerSettings(ctx);
}

void Board::TellAboutPlayerFile()
{
    const LoadOutcome& outcome = m_d->players.loadOutcome;
    // What happened to the players' data, in the player's words (the details are in the error
    // log), and a save that failed right after, which would otherwise never be told.
    const PlayerFileWords words = PlayerFileWordsOf(m_d->texts.table);
    std::string text = outcome.notice;
    if (outcome.save.tellPlayer)
        text += (text.empty() ? "" : " ") + SaveFailureMessage(outcome.save, words);
    if (!text.empty()) {
        BoardCtx ctx = Ctx();
        OpenDialog(ctx, DialogKind::Notice, DialogStyle::Ok, words.header, text);
    }
}

void Board::Pause(bool on)
{
    if (on) {
        MarkDirty();
        ++m_d->pauseCount;
    } else if (m_d->pauseCount > 0) {
        --m_d->pauseCount;
    }
}

SaveResult Board::SavePlayers()
{
    BoardCtx ctx = Ctx();
    return Vel::SavePlayers(ctx, false);
}

void Board::EndOfGame()
{
    m_host.SetScreenMode(true);
    m_host.SetCustomCursors(false);
    if (MusicInterface* music = m_host.Music()) {
        music->StopAllMusic();
        music->UnloadAllMusic();
    }
    SavePlayers();
}

void Board::ShowQuitDialog()
{
    BoardCtx ctx = Ctx();
    Vel::ShowQuitDialog(ctx);
}

void Board::CheckQuit()
{
    MenuState& m = m_d->menus;
    if (m.dialogAnswer != 0 || m.answeredKind != DialogKind::Quit)
        return;
    m.dialogAnswer = -1;
    EndOfGame();
    m_host.QuitNow();
}

void Board::Update()
{
    Widget::Update();
    BoardData& d = *m_d;
    Ui& ui = d.ui;
    ++ui.in.inputTicks;
    if (d.pauseCount > 0)
        return;
    ++d.updateCount;
    CheckQuit();
    {
        // Alt+Enter before anyone has enrolled: the empty slot takes the new mode (a player's
        // own choice is theirs, set on the options screen).
        BoardCtx ctx = Ctx();
        FollowModeInUse(ctx);
    }

    // The keys turn into a press before the owl looks for a click on its balloon, which may be
    // what the focus stands on.
    KeyFocusStep(true);
    // A click on the balloon is the owl's; the screen below never sees it.
    // Only where the owl stands in front: under an overlay its balloon is dimmed and must not
    // swallow clicks meant for the overlay's buttons.
    OwlClass& owl = d.owl.owl;
    const BoardState state = State();
    const bool onBalloon = owl.active && InfoOf(state).showsOwl && IMAGE_BALLOON && ui.in.mouseX >= owl.x
                           && ui.in.mouseX <= owl.x + IMAGE_BALLOON->GetCelWidth() && ui.in.mouseY >= owl.y
                           && ui.in.mouseY <= owl.y + IMAGE_BALLOON->GetCelHeight();
    bool clicked = false;
    if (onBalloon && ui.in.clickCount == 1) {
        ui.in.clickCount = 0;
        clicked = true;
    }
    // A key pressed with the pointer on the balloon finishes the text being typed; the key
    // still does what it does on the screen, so it never pages on to a queued text.
    // Under the keyboard's focus the point is the focus's, and only its press is meant for the
    // balloon: the key that moved the focus there must not finish the text.
    const bool keyOnBalloon = onBalloon && d.owl.keyPressed && !ui.focusShown;
    d.owl.keyPressed = false;

    if (!InfoOf(state).freezesBelow) {
        if (keyOnBalloon)
            owl.FinishText();
        owl.Update(d.updateCount, clicked);
        d.session.mark.Update(d.updateCount);
        VoiceStep();
    }
    // For measurements of a screen sitting still: it is not still while the owl types.
    if (owl.IsTalking() != m_tracedTalking) {
        m_tracedTalking = owl.IsTalking();
        m_host.TraceMoment(m_tracedTalking ? "owl_talking" : "owl_quiet");
    }
    RunStateHandler();
    // The option may have changed, or the player (a delete moves the records), this tick; a
    // text just said shows whole before it is drawn when it is to come at once.
    FollowOwlSpeed(d);
    KeyFocusStep(false);
    if (State() != state) {
        // A key belongs to the screen it was pressed on: an Escape or Enter the old screen left
        // unread must not act on the new one (close the options as soon as they open).
        ui.in.escapePressed = false;
        ui.in.enterPressed = false;
        // So does a press: one still pending (held over no button while a test ran out, or
        // through TIME'S UP) was made before this screen was there to be seen, and must not
        // land on whatever button it puts under the pointer.
        DropPendingPress(ui.in);
        // A screen with a text field is for typing: Enter is its submit until a focus key
        // reaches one of its buttons.
        if (ui.textFieldCount > 0)
            HideFocus(ui);
    }
    TraceStateChange();
    BoardCtx ctx = Ctx();
    KeepTestImages(ctx);
    if (ui.in.releasePending) {
        ui.in.releasePending = false;
        if (ui.in.clickCount == 1 || ui.in.clickCount == 2)
            ui.in.clickCount = 0;
    }
    m_changeCheckDue = true;
}

void Board::BeforeDraw()
{
    m_owlOpsLook.reset(); // what the owl's pictures draw may have changed since the last frame
    if (!m_changeCheckDue)
        return;
    m_changeCheckDue = false;
    if (!m_drawnDigestValid) {
        MarkDirtyFull();
        return;
    }
    const std::optional<Rect> owlArea = OwlChangeArea(m_drawnOwl, OwlLookNow());
    if (!owlArea) {
        MarkDirtyFull();
        return;
    }
    const uint64_t digest = FrameDigest();
    const Rect change = ChangeSinceDrawn(digest);
    if (change.IsEmpty() && digest != m_drawnDigest) {
        // Other fields, the same picture (a credit line still faded out): it is what is drawn.
        m_drawnDigest = digest;
        m_drawnOps = m_digestImage->Ops();
    }
    const Rect area = change.Union(*owlArea);
    if (!area.IsEmpty())
        MarkDirtyRect(area);
}

int Board::TicksUntilChange() const
{
    const BoardData& d = *m_d;
    const BoardState state = State();
    if (m_changeCheckDue || !m_drawnDigestValid || d.pauseCount > 0 || !InfoOf(state).stillBetweenInputs
        || d.session.mark.m_phase != TickClass::kHidden)
        return 0;
    if (InfoOf(state).freezesBelow)
        return kNoTimedChange;
    return d.owl.owl.TicksUntilChange(d.updateCount);
}

void Board::VoiceStep()
{
    BoardData& d = *m_d;
    if (!CurrentPlayer(d).voice || !d.owl.owl.IsTalking() || d.updateCount - d.owl.lastVoiceTick <= kVoiceGapTicks)
        return;
    d.owl.lastVoiceTick = d.updateCount;
    m_host.PlaySound(*kVoices[Rand() % 5]);
}

void Board::KeyFocusStep(bool takeKeys)
{
    const Screen& screen = ScreenOf(State());
    FocusStep(m_d->ui, screen.layout.value_or(m_d->ui.currentLayout), OwnKeyTargets(), takeKeys);
}

KeyTargets Board::OwnKeyTargets() const
{
    const Screen& screen = ScreenOf(State());
    KeyTargets own;
    if (screen.keyTargets)
        screen.keyTargets(*m_d, own);
    // The owl's balloon, where it stands in front: a press on it finishes the text or pages on,
    // as a click does. Not among numbered answers, whose numbers would then run on to it.
    const OwlClass& owl = m_d->owl.owl;
    if (owl.active && InfoOf(State()).showsOwl && IMAGE_BALLOON && !own.numbered) {
        // The ring goes round the text, inside the white balloon, where it stands out; the press
        // lands in the balloon, where the owl takes it.
        const Rect text = owl.TextBox();
        const ScreenArea ring{text.x - 6, text.y - 6, text.x + text.width + 6, text.y + text.height + 6};
        own.last = KeyTarget{ring, text.x + text.width / 2, text.y + text.height / 2};
    }
    return own;
}

void Board::RunStateHandler()
{
    BoardCtx ctx = Ctx();
    const BoardState state = State();
    const uint8_t steps = InfoOf(state).steps;
    // A common step that opens another screen (the in-test menu) ends this tick's work for the
    // test below it.
    if (steps & kStepClock) {
        CountDownSecond(ctx);
        if (State() != state)
            return;
    }
    if (steps & kStepMenu) {
        InTestMenuStep(ctx);
        if (State() != state)
            return;
    }
    if (steps & kStepFields)
        UpdateTextFields(ctx);
    const Screen& screen = ScreenOf(state);
    if (screen.tick && (!screen.layout || ctx.d.ui.currentLayout == *screen.layout))
        screen.tick(ctx);
}

void Board::DrawBoard(Graphics& g) const
{
    const BoardData& d = *m_d;
    const Screen& screen = ScreenOf(State());
    // Black under whatever a screen leaves unpainted; under a whole opaque background it would
    // only be painted over, and on a screen the owl animates that fill was a seventh of a frame.
    if (!screen.plainFirst || !CoversOpaquely(IMAGE_BKG_START_SCREEN, m_width, m_height)) {
        g.SetColor(Color(0, 0, 0));
        g.FillRect(0, 0, m_width, m_height);
    }
    if (screen.draw)
        screen.draw(d, g);
    DrawFocusRing(g, d.ui);
    if (d.pauseCount > 0)
        DrawPaused(g);
}

void Board::Draw(Graphics* g)
{
    DrawBoard(*g);
    // What this frame shows, so the next tick repaints only when something of it changed; a
    // frame drawn while paused shows "PAUSED" and is replaced once the pause ends.
    const uint64_t digest = FrameDigest();
    OwlLook owl = OwlLookNow();
    const Rect& clip = g->GetClipRect();
    const Rect drawnPart(clip.x - int(g->GetTransX()), clip.y - int(g->GetTransY()), clip.width, clip.height);
    Rect shown(0, 0, m_width, m_height);
    if (g->m_destImage)
        shown = shown.Intersection(Rect(-int(g->GetTransX()), -int(g->GetTransY()), g->m_destImage->GetWidth(),
                                        g->m_destImage->GetHeight()));
    // Drawn in part, it shows the present picture only if the part held all that changed since
    // the last frame; otherwise the next tick repaints everything.
    const bool sameAsDrawn = m_drawnDigestValid && digest == m_drawnDigest;
    bool current = drawnPart.ContainsRect(shown);
    if (!current && m_drawnDigestValid) {
        const std::optional<Rect> owlArea = OwlChangeArea(m_drawnOwl, owl);
        current = owlArea && drawnPart.ContainsRect(*owlArea) && drawnPart.ContainsRect(ChangeSinceDrawn(digest));
    }
    m_drawnDigestValid = current;
    if (!current) {
        m_owlOpsLook.reset();
        return;
    }
    if (!sameAsDrawn) {
        // The primitives of the frame now shown, for the next change's area (a screen drawn
        // from the fields is not on the digest image yet).
        if (PictureFromFields())
            DrawingDigest();
        m_drawnOps = m_digestImage->Ops();
        m_drawnDigest = digest;
    }
    if (owl != m_drawnOwl || m_drawnOwlOps.empty())
        m_drawnOwlOps = OwlOpsNow();
    m_drawnOwl = std::move(owl);
    m_owlOpsLook.reset();
}

void Board::DrawPaused(Graphics& g) const
{
    const BoardData& d = *m_d;
    // The screen is covered, so nothing of a test can be studied while its clock stands; a
    // test keeps its title above the panel.
    const BoardState state = State();
    if (state == BoardState::ReadySetGo || state == BoardState::TimesUp || IsPlayState(state))
        DrawTestHeader(d, g);
    else if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    // A dialog's panel: the word in its coloured head, how to go on in its body.
    int top = m_height / 2 - 150;
    int height = 300;
    if (Image* box = IMAGE_DIALOG_BOX) {
        height = box->GetCelHeight();
        top = m_height / 2 - height / 2;
        g.DrawImage(box, m_width / 2 - box->GetCelWidth() / 2, top);
    }
    // Drawn whatever the text table holds: a pause may come at any moment, even before a
    // screen has needed a text.
    const auto text = [&d](std::string_view key, const char* otherwise) {
        const int index = FindText(d.texts.table, key);
        return index >= 0 ? TextAt(d.texts, index) : std::string(otherwise);
    };
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, TextFont::Menu1, text("PAUSE_H_PAUSED", "PAUSED"), m_width / 2, top + 66);
    DrawCentred(g, TextFont::Menu3, text("PAUSE_T_HOWTO", ""), m_width / 2, top + height / 2 + 30);
}

void Board::MouseMove(int x, int y)
{
    PointerInput& in = m_d->ui.in;
    in.mouseX = in.pointerX = x;
    in.mouseY = in.pointerY = y;
    in.dragging = false;
    HideFocus(m_d->ui);
}

void Board::MouseDrag(int x, int y)
{
    PointerInput& in = m_d->ui.in;
    in.mouseX = in.pointerX = x;
    in.mouseY = in.pointerY = y;
    in.dragging = true;
    HideFocus(m_d->ui);
}

void Board::MouseDown(int x, int y, int clickCount)
{
    (void)x;
    (void)y; // the position is the last one MouseMove or MouseDrag gave
    // Where the pointer is, not where the keyboard focus put the hit-test point.
    HideFocus(m_d->ui);
    PointerInput& in = m_d->ui.in;
    in.clickCount = clickCount;
    in.pressTicks = in.inputTicks;
    in.releasePending = false;
}

void Board::MouseUp(int x, int y, int clickCount)
{
    (void)x;
    (void)y;
    (void)clickCount;
    PointerInput& in = m_d->ui.in;
    // A drag ends with the button, not with the next move: the options' sample sound plays on
    // release.
    in.dragging = false;
    if ((in.clickCount == 1 || in.clickCount == 2) && in.pressTicks == in.inputTicks && m_d->pauseCount == 0) {
        in.releasePending = true; // no tick has seen this click (or double click) yet
        return;
    }
    in.clickCount = 0;
}

void Board::KeyChar(char c)
{
    Ui& ui = m_d->ui;
    // Typing goes back to the field from a button the arrows had focused.
    if (ui.textFieldCount > 0 && c != 0)
        HideFocus(ui);
    TypeChar(ui, c);
}

namespace {

// The focus key a key down is on a screen without a text field, if any: Tab (Shift+Tab), the
// arrows, Enter and Space, the number keys (main row and keypad).
std::optional<NavKey> NavKeyOf(int key, bool shift)
{
    switch (key) {
    case Plat::kKeyTab: return shift ? NavKey::Previous : NavKey::Next;
    case Plat::kKeyUp: return NavKey::Up;
    case Plat::kKeyDown: return NavKey::Down;
    case Plat::kKeyLeft: return NavKey::Left;
    case Plat::kKeyRight: return NavKey::Right;
    case Plat::kKeyReturn:
    case Plat::kKeySpace: return NavKey::Press;
    default: break;
    }
    for (int base : {Plat::kKey0, Plat::kKeyNumpad0})
        if (key >= base + 1 && key <= base + 9)
            return NavKey(static_cast<int>(NavKey::Choice1) + key - base - 1);
    return std::nullopt;
}

} // namespace

void Board::KeyDown(int key)
{
    m_d->owl.keyPressed = true;
    Ui& ui = m_d->ui;
    const bool shift = m_widgetManager && m_widgetManager->IsKeyDown(Plat::kKeyShift);
    const StateInfo& info = InfoOf(State());
    // Enter acts on the focused item only while the focus shows; otherwise it is what it was
    // (a typed answer's submit, the choice of a player's accept).
    const bool pressFocused = key == Plat::kKeyReturn && ui.focusShown && ui.focusPlaced;
    // A focus key is no Escape nor Enter command, as any other key is not.
    const auto takeForFocus = [&](NavKey nav) {
        QueueNavKey(ui, nav);
        if (info.escapeIsCommand)
            ui.in.escapePressed = false;
        if (info.enterIsCommand)
            ui.in.enterPressed = false;
    };
    if (ui.textFieldCount > 0) {
        // The fields keep Tab, the left and right arrows and the characters; up and down reach
        // the screen's buttons, and Enter presses the one they focused.
        ui.in.enterPressed = false;
        if (key == Plat::kKeyUp || key == Plat::kKeyDown) {
            const NavKey nav = key == Plat::kKeyUp ? NavKey::Up : NavKey::Down;
            // From typing, the focus appears on the nearest button that way from the field.
            if (!ui.focusShown)
                FocusFromTextField(ui, ScreenOf(State()).layout.value_or(ui.currentLayout), OwnKeyTargets(), nav);
            takeForFocus(nav);
            return;
        }
        if (pressFocused) {
            takeForFocus(NavKey::Press);
            return;
        }
        if (key != Plat::kKeyEscape && key != Plat::kKeyShift && key != Plat::kKeyControl)
            HideFocus(ui);
    } else if (const std::optional<NavKey> nav = NavKeyOf(key, shift);
               nav && !(key == Plat::kKeyReturn && info.enterIsCommand && !pressFocused)) {
        takeForFocus(*nav);
        return;
    }
    if (ui.textFieldCount > 0) {
        const bool ctrl = m_widgetManager && m_widgetManager->IsKeyDown(Plat::kKeyControl);
        switch (key) {
        case Plat::kKeyReturn: ui.in.enterPressed = true; break;
        case Plat::kKeyTab: TabToTextField(ui, shift); break;
        case Plat::kKeyBackspace: EditTextField(ui, FieldKey::Backspace, false); break;
        case Plat::kKeyDelete: EditTextField(ui, FieldKey::Delete, false); break;
        case Plat::kKeyLeft: EditTextField(ui, FieldKey::Left, shift); break;
        case Plat::kKeyRight: EditTextField(ui, FieldKey::Right, shift); break;
        case Plat::kKeyHome: EditTextField(ui, FieldKey::Home, shift); break;
        case Plat::kKeyEnd: EditTextField(ui, FieldKey::End, shift); break;
        case Plat::kKeyA:
            if (ctrl)
                EditTextField(ui, FieldKey::SelectAll, false);
            break;
        default: break;
        }
    }
    if (info.escapeIsCommand)
        ui.in.escapePressed = key == Plat::kKeyEscape;
    if (info.enterIsCommand)
        ui.in.enterPressed = key == Plat::kKeyReturn;
}

} // namespace Vel
