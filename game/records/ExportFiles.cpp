// Writing the chart and the history out of the game.
#include "game/records/ExportFiles.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageWriter.h"
#include "framework/graphics/MemoryImage.h"
#include "game/core/ErrorLog.h"
#include "game/records/ChartViewScreen.h"
#include "game/records/rules/ExportData.h"
#include "game/text/SafeFormat.h"
#include "platform/UserFolders.h"

#include <memory>

namespace Vel {
namespace {

// Paths and the system's reasons come as UTF-8; the game's fonts draw Latin-1.
std::string Utf8ToLatin1(const std::string& utf8)
{
    // Only lead bytes 0xC2 and 0xC3 start the two-byte sequences for U+0080..U+00FF, the range
    // Latin-1 holds. Every other non-ASCII character becomes one '?'. A lead byte at the very end
    // of the string also becomes '?'.
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            // The lead byte's low two bits are the top bits of the code point. For example, C3 A9
            // gives (0x03 << 6) | 0x29 = 0xE9.
            out += char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            out += '?';
            // Skips the continuation bytes of the dropped character, so a three-byte character
            // yields one '?', not three.
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

} // namespace

std::vector<uint8_t> ChartPicturePng(const BoardData& d)
{
    // A copy to draw from, so that the picture shows no pointer's traces: no lit button, no
    // hover label. Drawing never changes the game.
    auto copy = std::make_unique<BoardData>(d);
    // Putting the pointer far off the screen keeps the drawn copy free of hover effects. The
    // caller's data stays untouched.
    copy->ui.in.mouseX = -10000;
    copy->ui.in.mouseY = -10000;
    copy->ui.hoveredButton.fill(-1);
    // Away from the chart screen, the copy is set up with the daily exam's chart, so a picture is
    // still made.
    if (StateOf(d) != BoardState::ChartView)
        SetUpChartPicture(*copy, kDailyExamId);
    MemoryImage image;
    // An empty result means failure. ExportProgress reports it as the picture error.
    if (!image.Create(800, 600))
        return {};
    Graphics g(&image);
    DrawChartView(*copy, g);
    return EncodePng(image.GetBits(), 800, 600);
}

ExportOutcome ExportProgress(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    // Refreshes the date first, so the file stem uses today's date.
    RefreshToday(d.players.file);
    const PlayerProfile& p = CurrentPlayer(d);
    const std::string stem = ExportStem(NameOf(p), d.players.file.today);
    ExportOutcome out;

    const std::vector<uint8_t> png = ChartPicturePng(d);
    if (png.empty()) {
        out.pictureError = "the picture could not be made";
    } else {
        const Plat::NewFile file = Plat::WriteNewFile(
            Plat::PicturesDir(), stem, ".png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        (file.result.ok ? out.picturePath : out.pictureError) = file.result.ok ? file.path : file.result.error;
    }
    // The CSV is written whatever happened to the picture, so one failure never costs the other
    // file.
    const Plat::NewFile csv = Plat::WriteNewFile(Plat::DocumentsDir(), stem, ".csv", HistoryCsv(p, d.texts.table));
    (csv.result.ok ? out.csvPath : out.csvError) = csv.result.ok ? csv.path : csv.result.error;

    // Failures are logged here and also shown to the player by the notice below.
    if (!out.pictureError.empty())
        WriteErrorLog("Export: chart picture: " + out.pictureError);
    if (!out.csvError.empty())
        WriteErrorLog("Export: history: " + out.csvError);
    // The notice is shown here, so callers such as the report card can ignore the returned
    // outcome.
    ctx.nav.notice(ctx, TextOf(d.texts, "EXPORT_H_TITLE"), ExportMessage(d.texts, out));
    return out;
}

std::string ExportMessage(const GameTexts& texts, const ExportOutcome& o)
{
    // Paths and errors are turned from UTF-8 into Latin-1 before they fill the text, because the
    // fonts draw Latin-1.
    const std::string picture = o.pictureError.empty()
                                  ? FillNumbered(TextOf(texts, "EXPORT_T_PICTURE"), {Utf8ToLatin1(Plat::HomeRelative(o.picturePath))})
                                  : FillNumbered(TextOf(texts, "EXPORT_T_PICTUREFAILED"), {Utf8ToLatin1(o.pictureError)});
    const std::string csv = o.csvError.empty()
                              ? FillNumbered(TextOf(texts, "EXPORT_T_CSV"), {Utf8ToLatin1(Plat::HomeRelative(o.csvPath))})
                              : FillNumbered(TextOf(texts, "EXPORT_T_CSVFAILED"), {Utf8ToLatin1(o.csvError)});
    std::string text = picture + " " + csv;
    // The reassurance is added once when either file failed, and never when both succeeded.
    if (!o.pictureError.empty() || !o.csvError.empty())
        text += " " + TextOf(texts, "EXPORT_T_NOTHINGLOST");
    return text;
}

} // namespace Vel
