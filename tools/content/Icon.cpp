// The program's icon for the desktop: the owl on a round teal tile, drawn once as vectors into
// an SVG for the scalable size and into PNGs at every fixed size of the icon theme.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Art.h"
#include "Generator.h"

namespace Content {
namespace {

// The fixed sizes desktops ask the icon theme for.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// Below this many pixels the whole owl is a brown smudge; its face alone still reads.
constexpr int kFaceOnlyBelow = 40;

// Draws the icon into a `size` x `size` area at the origin.
void DrawIcon(cairo_t* cr, double size, bool faceOnly)
{
    // The tile: a rounded square with a light rim, inset so the rim is not cut at small sizes.
    const double inset = size * 0.04;
    RoundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2);
    SetVertical(cr, inset, size - inset, Hex(0x4FB3AE), Pal::Teal);
    cairo_fill_preserve(cr);
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, std::max(1.0, size * 0.03));
    cairo_stroke(cr);

    // The owl's drawing spans about x 20..130 and y 0..200 in its own units (the halo on top);
    // the face alone about x 22..128 and y 38..150.
    const double left = faceOnly ? 22 : 18, top = faceOnly ? 38 : 2;
    const double width = faceOnly ? 106 : 114, height = faceOnly ? 112 : 196;
    const double room = size * (faceOnly ? 0.82 : 0.84);
    const double scale = room / std::max(width, height);
    cairo_save(cr);
    RoundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2);
    cairo_clip(cr);
    cairo_translate(cr, (size - width * scale) / 2 - left * scale, (size - height * scale) / 2 - top * scale);
    cairo_scale(cr, scale, scale);
    DrawOwlFigure(cr, 0, 0, 1);
    cairo_restore(cr);
}

} // namespace

bool WriteIcons(const std::string& root, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int size : kIconSizes) {
        const std::string dir = root + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        fs::create_directories(dir, ec);
        Canvas canvas(size, size);
        DrawIcon(canvas.Cr(), size, size < kFaceOnlyBelow);
        if (!WritePng(dir + "/quorvane.png", size, size, canvas.Rgba(), error))
            return false;
    }
    const std::string dir = root + "/scalable/apps";
    fs::create_directories(dir, ec);
    const std::string svg = dir + "/quorvane.svg";
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), 256, 256);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, 256, false);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + svg + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace Content
