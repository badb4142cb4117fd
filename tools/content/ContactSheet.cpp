// Contact sheet pages: every image with all its cels on a checkerboard, the owl and some people
// assembled from their layers, mock screens with real text, and every font's glyphs.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Art.h"
#include "Audio.h"
#include "Fonts.h"
#include "Generator.h"

namespace Content {

namespace {

// Page size and margin in pixels. `Place` keeps every box inside the margin, so the usable area is
// 1360 x 1760.
constexpr int kPageW = 1400, kPageH = 1800, kMargin = 20;

// Lays boxes out left to right in rows over numbered pages. `Cr` creates the page canvas when it
// is first needed, and `Flush` writes it out and drops it. `error` receives `WritePng`'s message,
// and `fonts` is filled once before any section runs.
struct Sheet {
    std::string dir;
    std::unique_ptr<Canvas> page;
    int pageNumber = 0;
    // (x, y) is the next free spot on the page, and `rowH` is the tallest box in the current row,
    // so the next row starts that far down plus a 16 px gap.
    double x = kMargin, y = kMargin, rowH = 0;
    std::string error;
    std::vector<BuiltFont> fonts;

    // Writes the current page as the next numbered PNG in `dir`. With no page open it writes
    // nothing and succeeds. The page is dropped even when the write fails.
    bool Flush()
    {
        if (!page)
            return true;
        char name[64];
        // The counter is bumped before formatting, so the first page is "/page01.png". Past 99 the
        // number simply grows to three digits.
        std::snprintf(name, sizeof name, "/page%02d.png", ++pageNumber);
        const bool ok = WritePng(dir + name, page->Width(), page->Height(), page->Rgba(), error);
        page.reset();
        return ok;
    }
    // Creates a page on demand, paints it light grey and puts the cursor back at the top-left
    // margin. Drawing must go through this call so that a flushed page is replaced rather than
    // used after reset.
    cairo_t* Cr()
    {
        if (!page) {
            page = std::make_unique<Canvas>(kPageW, kPageH);
            cairo_set_source_rgb(page->Cr(), 0.93, 0.93, 0.95);
            cairo_paint(page->Cr());
            x = kMargin;
            y = kMargin;
            rowH = 0;
        }
        return page->Cr();
    }
    // Reserves a w x h box, moving to a new row or page when needed; false on a write error.
    bool Place(double w, double h, double& bx, double& by)
    {
        // Opening the page first means a fresh page has already reset x and y before the fit
        // checks below read them.
        Cr();
        // Wraps when the box's right edge would pass the right margin: with x = 1000 and w = 640,
        // 1640 > 1380, so the box starts a new row. A box wider than the page still goes at the
        // left margin.
        if (x + w > kPageW - kMargin) {
            x = kMargin;
            y += rowH + 16;
            rowH = 0;
        }
        // A box that would cross the bottom margin flushes the page, and the following `Cr` opens
        // a new one with the cursor at the top.
        if (y + h > kPageH - kMargin) {
            if (!Flush())
                return false;
            Cr();
        }
        bx = x;
        by = y;
        x += w + 16;
        rowH = std::max(rowH, h);
        return true;
    }
    void NewRow()
    {
        x = kMargin;
        y += rowH + 16;
        rowH = 0;
    }
};

// `DrawCentredText` centres on the x it is given, so passing x + w/2 leaves the label's left edge
// at x. The new path discards any leftover path so the fill paints only the text.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size = 13)
{
    cairo_new_path(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    const double w = TextWidth(cr, kBookFace, size, text);
    DrawCentredText(cr, kBookFace, size, text, x + w / 2, y);
    cairo_fill(cr);
}

// White box overlaid with 8 px grey squares, each row starting one square later than the last: row
// 0 fills columns 0, 2, 4 and row 1 fills 1, 3, 5. The clip trims squares cut by the box edge, and
// save/restore removes it afterwards.
void Checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.84);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = j % 2; i * 8 < w; i += 2)
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws one cel of a painted image at (x, y), scaled.
void DrawCel(cairo_t* cr, Canvas& image, const ImageDef& def, int cel, double x, double y, double scale)
{
    // Cels run row-major across `def.cols` columns. With cols 4 and 32 x 32 cels, cel 5 is column
    // 1, row 1, so (cx, cy) = (32, 32). Offsetting the source by (-cx, -cy) puts that cel's corner
    // at (x, y), and the clip, set before scaling, shows just one cel.
    const int cx = (cel % def.cols) * def.celWidth, cy = (cel / def.cols) * def.celHeight;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, def.celWidth * scale, def.celHeight * scale);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image.Surface(), -cx, -cy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Renders the whole image, with all its cels, through its own paint function onto a new canvas of
// the image's full size.
std::unique_ptr<Canvas> Paint(const ImageDef& def)
{
    auto c = std::make_unique<Canvas>(def.Width(), def.Height());
    def.paint(*c, def);
    return c;
}

// For every entry of `ImageTable`, draws a title line, then each cel on a checkerboard with its
// index under it.
bool ImagesSection(Sheet& sheet)
{
    for (const ImageDef& def : ImageTable()) {
        auto image = Paint(def);
        // Large cels are shrunk to fit: a 600 px cel is drawn at 0.5 (300 px), a 350 px cel at
        // 0.75, and anything under 300 at full size.
        const double scale = def.celWidth >= 500 ? 0.5 : (def.celWidth >= 300 ? 0.75 : 1.0);
        const double cw = def.celWidth * scale, ch = def.celHeight * scale;
        char title[160];
        std::snprintf(title, sizeof title, "%s  %dx%d  rows %d cols %d  (%s)", def.id, def.Width(), def.Height(),
                      def.rows, def.cols, def.group);
        sheet.NewRow();
        double bx, by;
        // The title gets a row of its own, at least 400 px wide and 18 tall, and `NewRow` then
        // sends the cels below it.
        if (!sheet.Place(std::max(400.0, cw), 18, bx, by))
            return false;
        Label(sheet.Cr(), title, bx, by + 13);
        sheet.NewRow();
        for (int cel = 0; cel < def.Cels(); ++cel) {
            // The extra 16 px in height leaves room for the cel number under the picture.
            if (!sheet.Place(cw, ch + 16, bx, by))
                return false;
            cairo_t* cr = sheet.Cr();
            Checker(cr, bx, by, cw, ch);
            DrawCel(cr, *image, def, cel, bx, by, scale);
            Label(cr, std::to_string(cel), bx, by + ch + 13, 11);
        }
    }
    return true;
}

// Linear search by id. An unknown id falls back to the first built font.
const BuiltFont& FontById(const Sheet& sheet, const char* id)
{
    for (const BuiltFont& f : sheet.fonts)
        if (std::string(f.def->id) == id)
            return f;
    return sheet.fonts.front();
}

// With `centred` set, x is taken as the text's centre and half of the string width is subtracted;
// y is passed through unchanged.
void Text(cairo_t* cr, const Sheet& sheet, const char* font, const std::string& text, double x, double y, Rgb colour,
          bool centred = false)
{
    const BuiltFont& f = FontById(sheet, font);
    DrawFontText(cr, f, text, centred ? x - f.StringWidth(text) / 2 : x, y, colour);
}

// Mock screens drawn with the images and fonts as the game places them, to judge text contrast.
bool MockScreens(Sheet& sheet)
{
    // Screen 6 draws over the title background, and every other screen draws over the start
    // screen.
    auto start = Paint(*FindImage("IMAGE_BKG_START_SCREEN"));
    const char* owlParts[4] = {"IMAGE_HOOTLEFACE", "IMAGE_HOOTLEHALO1", "IMAGE_HOOTLEEYES1", "IMAGE_HOOTLEMOUTH3"};
    const Rgb black{0, 0, 0}, white{1, 1, 1};
    auto title = Paint(*FindImage("IMAGE_BKG_TITLE"));
    // Seven screens. Screen 5 has no branch of its own and takes the final else, the dialog.
    for (int screen = 0; screen < 7; ++screen) {
        Canvas mock(800, 600);
        cairo_t* cr = mock.Cr();
        cairo_set_source_surface(cr, (screen == 6 ? title : start)->Surface(), 0, 0);
        cairo_paint(cr);
        // Repaints the whole image on each call and draws one cel of it at full scale; nothing is
        // cached between calls.
        auto draw = [&](const char* id, double x, double y, int cel = 0) {
            const ImageDef& s = *FindImage(id);
            auto img = Paint(s);
            DrawCel(cr, *img, s, cel, x, y, 1.0);
        };
        if (screen == 0) {
            draw("IMAGE_BALLOON", 8, 8);
            for (const char* part : owlParts)
                draw(part, 8, 8 - 19); // the highest bob
            Text(cr, sheet, "FONT_MENU3", "Good morning, Alex! Ready to give", 168, 8 + 24 + 19, black);
            Text(cr, sheet, "FONT_MENU3", "your brain a little workout today?", 168, 8 + 24 + 44, black);
            Text(cr, sheet, "FONT_MENU4", "MORE", 8 + 500, 8 + 158, Rgb{1, 0, 0});
            Text(cr, sheet, "FONT_MENU3", "Alex", 688, 100, black, true);
            // Where the text table puts the main menu's buttons.
            const char* big[3] = {"DAILY EXAM", "PRACTICE", "REPORT CARD"};
            for (int i = 0; i < 3; ++i) {
                // `i == 1` converts to cel 1 for the middle button and to cel 0 for the others.
                draw("IMAGE_BUTTON1", 272, 236 + i * 76, i == 1);
                Text(cr, sheet, "FONT_MENU2", big[i], 400, 236 + i * 76 + 30 + 8, black, true);
            }
            const char* small[3] = {"OPTIONS", "QUIT", "PLAYERS"};
            const int at[3][2] = {{8, 548}, {632, 548}, {608, 116}};
            for (int i = 0; i < 3; ++i) {
                draw("IMAGE_BUTTON2", at[i][0], at[i][1]);
                Text(cr, sheet, "FONT_MENU3", small[i], at[i][0] + 80, at[i][1] + 24 + 6, black, true);
            }
        } else if (screen == 1) {
            draw("IMAGE_BANNER2", 0, 0);
            Text(cr, sheet, "FONT_MENU2", "MISSING SIGN", 24, 46, white);
            // Subtracting the string width right-aligns the timer so that it ends at x = 785.
            Text(cr, sheet, "FONT_MENU2", "1:30", 785 - FontById(sheet, "FONT_MENU2").StringWidth("1:30"), 50, black);
            Text(cr, sheet, "FONT_MENU0", "42 ? 6 = 7", 400, 370, black, true);
            const char* ops[4] = {"+", "-", "x", "~"};
            const int pos[4][2] = {{205, 417}, {404, 417}, {205, 506}, {404, 506}};
            for (int i = 0; i < 4; ++i) {
                draw("IMAGE_BUTTON4", pos[i][0], pos[i][1], i == 3);
                Text(cr, sheet, "FONT_MENU2", ops[i], pos[i][0] + 95, pos[i][1] + 42 + 8, black, true);
            }
            // Works out to (353, 415).
            draw("IMAGE_TICKS", 205 + 190 - 36 - 6, 417 - 2); // in the first box's top right corner
        } else if (screen == 2) {
            draw("IMAGE_BANNER4", 0, 0);
            Text(cr, sheet, "FONT_MENU2", "EXAM TEST 2 OF 4: FACES AND NAMES", 24, 46, white);
            const char* tests[4] = {"WORD ENDS", "RIGHT SPELLING", "EIGHT LETTERS", "ABC ORDER"};
            for (int i = 0; i < 4; ++i) {
                // Row 1 uses the B variants of both buttons, and row 2 shows cel 1 of the wide
                // button.
                draw(i == 1 ? "IMAGE_BUTTON1B" : "IMAGE_BUTTON1", 152, 130 + i * 80, i == 2);
                Text(cr, sheet, "FONT_MENU2", tests[i], 280, 130 + i * 80 + 38, black, true);
                draw(i == 1 ? "IMAGE_BUTTON3B" : "IMAGE_BUTTON3", 424, 136 + i * 80);
                Text(cr, sheet, "FONT_MENU3", "RULES", 504, 136 + i * 80 + 30, black, true);
            }
            draw("IMAGE_BUTTON5", 144, 472);
            Text(cr, sheet, "FONT_MENU2", "Maria Lindqvist", 400, 472 + 32 + 8, black, true);
        } else if (screen == 3) {
            draw("IMAGE_BANNER5", 0, 0);
            Text(cr, sheet, "FONT_MENU2", "MY STAMPS", 24, 46, white);
            draw("IMAGE_BUTTON7", 200, 548);
            Text(cr, sheet, "FONT_MENU3", "< MONTH", 256, 578, black, true);
            draw("IMAGE_BUTTON7B", 320, 548);
            Text(cr, sheet, "FONT_MENU3", "MONTH >", 376, 578, black, true);
            draw("IMAGE_BUTTON7", 440, 548, 1);
            Text(cr, sheet, "FONT_MENU3", "COMPARE", 496, 578, black, true);
            Text(cr, sheet, "FONT_MENU3", "September, '26",
                 790 - FontById(sheet, "FONT_MENU3").StringWidth("September, '26"), 50, black);
            // Five stamps to a row, 144 px apart. Indices divisible by 3 take cel i + 10 (0→10,
            // 3→13, 6→16, 9→19), and the rest take cel i.
            for (int i = 0; i < 10; ++i)
                draw("IMAGE_STAMPS", 48 + 144 * (i % 5), i < 5 ? 256 : 400, i % 3 == 0 ? i + 10 : i);
        } else if (screen == 4) {
            // Options over the dimmed main menu.
            cairo_set_source_rgba(cr, 0, 0, 0, 132 / 255.0);
            // Black at 132/255 alpha, about 52 %, darkens the whole background before the panel
            // goes on.
            cairo_paint(cr);
            const ImageDef& panel = *FindImage("IMAGE_BKG_OPTIONS");
            // Centres the panel horizontally on the 800 px screen.
            draw("IMAGE_BKG_OPTIONS", 400 - panel.celWidth / 2, 60);
            Text(cr, sheet, "FONT_MENU2", "OPTIONS", 336, 124, black);
            Text(cr, sheet, "FONT_MENU3", "Music", 232, 195, black);
            Text(cr, sheet, "FONT_MENU3", "Sounds", 232, 237, black);
            Text(cr, sheet, "FONT_MENU3", "Owl voice", 232, 286, black);
            Text(cr, sheet, "FONT_MENU3", "Full screen", 232, 325, black);
            draw("IMAGE_OPTIONS_BAR", 392, 171);
            draw("IMAGE_OPTIONS_BAR", 392, 213);
            // The thumb's x is 376 plus the fraction times 128: 0.6 gives 452.8 and 0.875 gives
            // 488.
            draw("IMAGE_SLIDER_THUMB", 376 + 0.6 * 128, 171);
            draw("IMAGE_SLIDER_THUMB", 376 + 0.875 * 128, 213);
            draw("IMAGE_CHECKBOX", 468, 260, 1);
            draw("IMAGE_CHECKBOX", 468, 299, 0);
            draw("IMAGE_BUTTON2", 232, 388);
            Text(cr, sheet, "FONT_MENU3", "CREDITS", 312, 418, black, true);
            draw("IMAGE_BUTTON2", 408, 388, 1);
            Text(cr, sheet, "FONT_MENU3", "BACK", 488, 418, black, true);
        } else if (screen == 6) {
            // The line the game draws under the name, then the title's link, as drawn normally
            // and under the mouse.
            Text(cr, sheet, "FONT_MENU2", "Brain training with a friendly owl", 400, 222, Pal::Ink, true);
            const BuiltFont& f = FontById(sheet, "FONT_MENU3");
            // Puts the top of the text's line box at y, which ends 50 px above the bottom of the
            // screen. The baseline is then y + ascent; with a height of 30, y is 520.
            const int y = 600 - f.height - 50;
            Text(cr, sheet, "FONT_MENU3", "CLICK TO CONTINUE", 400, y + f.ascent, black, true);
            // The hovered colour, beside the strip's real place for comparison.
            RoundedRect(cr, 590, 20, 200, 40, 20);
            cairo_set_source_surface(cr, title->Surface(), 590 - 300, 20 - 513);
            cairo_fill(cr);
            Text(cr, sheet, "FONT_MENU3", "CLICK TO CONTINUE", 690, 46, Rgb{0, 1, 0}, true);
        } else {
            // Dialog and a text field over the dimmed screen.
            cairo_set_source_rgba(cr, 0, 0, 0, 132 / 255.0);
            cairo_paint(cr);
            const ImageDef& box = *FindImage("IMAGE_DIALOG_BOX");
            draw("IMAGE_DIALOG_BOX", 400 - box.celWidth / 2, 132);
            Text(cr, sheet, "FONT_MENU2", "QUIT GAME", 400, 216, black, true);
            Text(cr, sheet, "FONT_MENU3", "Do you really want to stop playing", 400, 268, black, true);
            Text(cr, sheet, "FONT_MENU3", "now? Your progress is saved.", 400, 292, black, true);
            draw("IMAGE_BUTTON2", 232, 364);
            Text(cr, sheet, "FONT_MENU3", "YES", 312, 394, black, true);
            draw("IMAGE_BUTTON2", 408, 364);
            Text(cr, sheet, "FONT_MENU3", "NO", 488, 394, black, true);
            const int fx = 192, fy = 560;
            // Twenty-five 16 px pieces span 400 px from x = 192. The first takes cel 3, the last
            // cel 5 and the ones between cel 4.
            for (int k = 0; k < 25; ++k)
                draw("IMAGE_EDITFIELD", fx + 16 * k, fy - 64, 3 + (k == 0 ? 0 : (k == 24 ? 2 : 1)));
            Text(cr, sheet, "FONT_MENU2", "ALEXANDRA_", fx + 24, fy, black);
        }
        double bx, by;
        // Each 800 x 600 mock takes a 640 x 480 box on the sheet.
        if (!sheet.Place(800 * 0.8, 600 * 0.8, bx, by))
            return false;
        cairo_t* pcr = sheet.Cr();
        // Save/restore undoes the translate and scale, so later drawing on the page uses page
        // coordinates.
        cairo_save(pcr);
        cairo_translate(pcr, bx, by);
        cairo_scale(pcr, 0.8, 0.8);
        cairo_set_source_surface(pcr, mock.Surface(), 0, 0);
        cairo_paint(pcr);
        cairo_restore(pcr);
    }
    return true;
}

// The owl in every frame of each layer, and people as the memory test assembles them.
bool Assemblies(Sheet& sheet)
{
    // Index 0 is the face, 1–3 the halos, 4–6 the eyes and 7–11 the mouths; `put` and the frame
    // arithmetic below rely on this order.
    const char* layers[12] = {"IMAGE_HOOTLEFACE", "IMAGE_HOOTLEHALO1", "IMAGE_HOOTLEHALO2", "IMAGE_HOOTLEHALO3",
                              "IMAGE_HOOTLEEYES1", "IMAGE_HOOTLEEYES2", "IMAGE_HOOTLEEYES3", "IMAGE_HOOTLEMOUTH1",
                              "IMAGE_HOOTLEMOUTH2", "IMAGE_HOOTLEMOUTH3", "IMAGE_HOOTLEMOUTH4", "IMAGE_HOOTLEMOUTH5"};
    std::vector<std::unique_ptr<Canvas>> owl;
    for (const char* id : layers)
        owl.push_back(Paint(*FindImage(id)));
    sheet.NewRow();
    // The halo cycles every 3 frames, the eyes every 4 (the fourth step draws none) and the mouth
    // every 5. Frame 3 gives halo 1 and mouth 10 with no eyes; frame 5 gives halo 3, eyes 5 and
    // mouth 7.
    for (int frame = 0; frame < 6; ++frame) {
        double bx, by;
        // Every frame box is sized from the face layer.
        const ImageDef& layer = *FindImage("IMAGE_HOOTLEFACE");
        if (!sheet.Place(layer.celWidth, layer.celHeight + 16, bx, by))
            return false;
        cairo_t* cr = sheet.Cr();
        Checker(cr, bx, by, layer.celWidth, layer.celHeight);
        auto put = [&](int layer) {
            // Each layer canvas is painted whole at the box corner, so later layers cover earlier
            // ones.
            cairo_set_source_surface(cr, owl[layer]->Surface(), bx, by);
            cairo_paint(cr);
        };
        put(0);
        put(1 + frame % 3);
        if (frame % 4 != 3)
            put(4 + frame % 4);
        put(7 + frame % 5);
        Label(cr, "owl frame " + std::to_string(frame), bx, by + layer.celHeight + 13, 11);
    }
    // People: the memory test's draws for a handful of seeds, large and small.
    const char* skins[3] = {"IMAGE_HEAD_FACES_WHITE", "IMAGE_HEAD_FACES_TAN", "IMAGE_HEAD_FACES_BLACK"};
    const char* hairs[3] = {"IMAGE_HEAD_HAIR_BLOND", "IMAGE_HEAD_HAIR_RED", "IMAGE_HEAD_HAIR_BROWN"};
    // Index lists for the two kinds of person; the B kind, `kind1`, draws from the `*1` lists.
    const int hair0[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16}, hair1[] = {2, 6, 13, 14, 15, 17, 18, 19};
    const int eyes0[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}, eyes1[] = {0, 3, 9, 10, 11, 16, 17, 18};
    const int mouth0[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 18}, mouth1[] = {12, 14, 17};
    // Two passes: full-size people with labels, then 24 of the "_SMALL" variants without labels.
    for (int small = 0; small < 2; ++small) {
        const std::string suffix = small ? "_SMALL" : "";
        std::vector<std::unique_ptr<Canvas>> images;
        std::vector<const ImageDef*> defs;
        // The call order below fixes the indexes: 0–2 are skins, 3–5 hair colours, 6 eyes, 7 noses
        // and 8 mouths.
        auto load = [&](const std::string& id) {
            defs.push_back(FindImage(id + suffix));
            images.push_back(Paint(*defs.back()));
        };
        for (const char* s : skins) load(s);
        for (const char* h : hairs) load(h);
        load("IMAGE_HEAD_EYES");
        load("IMAGE_HEAD_NOSES");
        load("IMAGE_HEAD_MOUTHS");
        sheet.NewRow();
        // Each pass starts a `Random` with seed 77, and the draws per person don't depend on
        // `small`. Given the same sequence from that seed, the first 14 small people repeat the
        // large ones.
        Random rnd(77);
        for (int person = 0; person < (small ? 24 : 14); ++person) {
            // The person is the B kind when the draw mod 3 is 1.
            const bool kind1 = rnd.Next() % 3 == 1;
            const int skin = rnd.Next() % 3, face = rnd.Next() % 10, nose = rnd.Next() % 16;
            const int hair = kind1 ? hair1[rnd.Next() % 8] : hair0[rnd.Next() % 14];
            const int eyes = kind1 ? eyes1[rnd.Next() % 8] : eyes0[rnd.Next() % 18];
            const int mouth = kind1 ? mouth1[rnd.Next() % 3] : mouth0[rnd.Next() % 16];
            // Skin 2 always gets hair colour 2 and makes no draw for it, which shifts the draws of
            // every later person.
            const int hairColour = skin == 2 ? 2 : rnd.Next() % 3;
            // All layers are drawn at the corner of a box sized from the first skin image.
            const ImageDef& s = *defs[0];
            double bx, by;
            if (!sheet.Place(s.celWidth, s.celHeight + 14, bx, by))
                return false;
            cairo_t* cr = sheet.Cr();
            Checker(cr, bx, by, s.celWidth, s.celHeight);
            DrawCel(cr, *images[skin], *defs[skin], face, bx, by, 1);
            DrawCel(cr, *images[3 + hairColour], *defs[3 + hairColour], hair, bx, by, 1);
            DrawCel(cr, *images[6], *defs[6], eyes, bx, by, 1);
            DrawCel(cr, *images[7], *defs[7], nose, bx, by, 1);
            DrawCel(cr, *images[8], *defs[8], mouth, bx, by, 1);
            // Labels read like "A 3/5/7": the kind, then the hair, eyes and mouth cels.
            if (!small)
                Label(cr, (kind1 ? "B " : "A ") + std::to_string(hair) + "/" + std::to_string(eyes) + "/" +
                              std::to_string(mouth), bx, by + s.celHeight + 12, 11);
        }
    }
    return true;
}

// For each built font, a full-width box holds a title, the glyph atlas and three sample lines.
bool FontsSection(Sheet& sheet)
{
    for (const BuiltFont& font : sheet.fonts) {
        sheet.NewRow();
        double bx, by;
        // Atlases wider than 1300 px are halved to fit the 1360 px usable width.
        const double atlasScale = font.atlasWidth > 1300 ? 0.5 : 1.0;
        // The title takes 24 px, then comes the atlas, three lines of (height + 8) and 10 px of
        // padding. With an unscaled atlas 200 tall and a height of 20, that is 24 + 200 + 84 + 10
        // = 318.
        const double h = 24 + font.atlasHeight * atlasScale + 3 * (font.height + 8) + 10;
        if (!sheet.Place(kPageW - 2 * kMargin, h, bx, by))
            return false;
        cairo_t* cr = sheet.Cr();
        char title[128];
        std::snprintf(title, sizeof title, "%s  %s %dpx  ascent %d height %d  %zu kerning pairs", font.def->id,
                      font.def->faceFile, font.def->pixelSize, font.ascent, font.height, font.kerning.size());
        Label(cr, title, bx, by + 14);
        // The atlas itself as black glyphs on the checkerboard.
        Checker(cr, bx, by + 22, font.atlasWidth * atlasScale, font.atlasHeight * atlasScale);
        // Coverage bytes become the alpha of an A8 mask through which black is painted. They are
        // copied row by row because the surface stride can exceed the atlas width, and
        // `cairo_surface_mark_dirty` tells cairo the data was written directly.
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, font.atlasWidth, font.atlasHeight);
        unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        for (int row = 0; row < font.atlasHeight; ++row)
            for (int col = 0; col < font.atlasWidth; ++col)
                data[row * stride + col] = font.coverage[size_t(row) * font.atlasWidth + col];
        cairo_surface_mark_dirty(mask);
        cairo_save(cr);
        cairo_translate(cr, bx, by + 22);
        cairo_scale(cr, atlasScale, atlasScale);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_mask_surface(cr, mask, 0, 0);
        cairo_restore(cr);
        cairo_surface_destroy(mask);
        // The first sample baseline sits the ascent plus 6 px below the atlas, and each later line
        // moves down by height + 8.
        double line = by + 22 + font.atlasHeight * atlasScale + font.ascent + 6;
        const std::string samples[3] = {"The quick brown fox jumps over the lazy dog. AV To Wa",
                                        "12 + 7 = 19   48 ~ 6 = 8   9 x 3   \xBFQu\xE9 tal? \xA1Ma\xF1""ana!",
                                        "PAUSED  CLICK TO CONTINUE  1:30  100%  Sue's Grade: 88%"};
        for (const std::string& s : samples) {
            DrawFontText(cr, font, s, bx + 4, line, {0, 0, 0});
            line += font.height + 8;
        }
    }
    return true;
}

// Piano rolls of the three tracks and the waveform of every sound effect.
bool AudioSection(Sheet& sheet)
{
    // Indexed by `ScoreNote::instrument`.
    const Rgb colours[10] = {Pal::Red, Pal::Blue, Pal::Green, Pal::Plum, Pal::Aqua,
                             Pal::Orange, Hex(0x555555), Hex(0x888888), Hex(0xAAAAAA), Hex(0xBBBBBB)};
    // One full-width, 300 px piano roll for each music track.
    for (size_t track = 0; track < MusicTable().size(); ++track) {
        const Score score = MusicScore(track);
        const double w = kPageW - 2 * kMargin, h = 300;
        sheet.NewRow();
        double bx, by;
        if (!sheet.Place(w, h + 24, bx, by))
            return false;
        cairo_t* cr = sheet.Cr();
        char title[128];
        // Duration assumes 4 beats to a bar: 32 bars at 120 BPM gives 32 × 4 × 60 / 120 = 64 s.
        std::snprintf(title, sizeof title, "%s  %.0f BPM, %d bars, %.1f s, %zu notes (red lead, grey drums at the bottom)",
                      MusicTable()[track].file, score.bpm, score.bars, score.bars * 4 * 60.0 / score.bpm,
                      score.notes.size());
        Label(cr, title, bx, by + 14);
        const double top = by + 22, beats = score.bars * 4.0;
        cairo_rectangle(cr, bx, top, w, h);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // Draws bars + 1 lines, so both ends of the roll are marked.
        for (int bar = 0; bar <= score.bars; ++bar) {
            const double x = bx + w * bar * 4 / beats;
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x, top + h);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Pitches 30..100 span the roll; percussion sits in the bottom strip.
        for (const ScoreNote& n : score.notes) {
            // Notes are at least 1.5 px long so that short notes stay visible.
            const double x = bx + w * n.start / beats, len = std::max(1.5, w * n.length / beats);
            // Pitch 100 maps to the top of the roll and pitch 30 to 270 px down; pitch 65 lands
            // 135 px down. Notes with pitch ≤ 0 go to the bottom strip at 6 px per instrument from
            // 6: instrument 6 sits 276 px down and 9 sits 294 px down.
            const double y = n.pitch > 0 ? top + (100 - n.pitch) * (h - 30) / 70.0 : top + h - 24 + (n.instrument - 6) * 6;
            cairo_rectangle(cr, x, y, len, n.pitch > 0 ? 3 : 4);
            SetColor(cr, colours[n.instrument], 0.85);
            cairo_fill(cr);
        }
    }
    sheet.NewRow();
    // Each sound effect gets a 300 x 70 waveform box, and the boxes flow across rows.
    for (const SoundDef& def : SoundTable()) {
        const Audio audio = def.make();
        const double w = 300, h = 70;
        double bx, by;
        if (!sheet.Place(w, h + 20, bx, by))
            return false;
        cairo_t* cr = sheet.Cr();
        char title[128];
        std::snprintf(title, sizeof title, "%s (%s)  %.2f s  peak %.2f", def.id, def.vorbis ? "ogg" : "wav",
                      audio.Seconds(), audio.Peak());
        Label(cr, title, bx, by + 12, 11);
        const double mid = by + 18 + h / 2;
        cairo_rectangle(cr, bx, by + 18, w, h);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        const size_t frames = audio.Frames();
        // Each pixel column shows the minimum and maximum of the first channel over its share of
        // frames, frames × px / 300 up to frames × (px + 1) / 300; 6000 frames give 20 a column.
        // `lo` and `hi` start at 0, so every stroke reaches the centre line, and a column with no
        // frames draws a short tick there.
        for (int px = 0; px < int(w); ++px) {
            float lo = 0, hi = 0;
            for (size_t i = frames * px / size_t(w); i < frames * (px + 1) / size_t(w); ++i) {
                lo = std::min(lo, audio.samples[i * audio.channels]);
                hi = std::max(hi, audio.samples[i * audio.channels]);
            }
            // A sample of 1.0 reaches the top of the box and −1.0 the bottom. The extra 0.5 keeps
            // a silent column's stroke from having zero length.
            cairo_move_to(cr, bx + px + 0.5, mid - hi * h / 2);
            cairo_line_to(cr, bx + px + 0.5, mid - lo * h / 2 + 0.5);
        }
        // One stroke draws every column at once.
        SetColor(cr, Pal::Indigo);
        cairo_stroke(cr);
    }
    return true;
}

} // namespace

// Builds every font, then draws the sections onto pages in `dir`. Returns false with a message on
// the first failure.
bool DrawContactSheet(const std::string& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Sheet sheet;
    sheet.dir = dir;
    // All fonts are built before any drawing, because `Text`, `FontById` and `FontsSection` read
    // `sheet.fonts`. A build failure writes straight into `error`.
    for (const FontDef& def : FontTable()) {
        sheet.fonts.emplace_back();
        if (!BuildFont(def, sheet.fonts.back(), error))
            return false;
    }
    // Sections run in this order and stop at the first failure. The final `Flush` writes the last,
    // partly filled page.
    const bool ok = MockScreens(sheet) && Assemblies(sheet) && FontsSection(sheet) && ImagesSection(sheet) &&
                    AudioSection(sheet) && sheet.Flush();
    if (!ok)
        error = sheet.error;
    return ok;
}

} // namespace Content
