// texts.cpp -- lettering of the title picture (240 x 49) and the messages (240 x 28)
#include "texts.h"

#include "fonts.h"
#include "lettering.h"

namespace artwork {

namespace {

constexpr colour message_ink{66, 114, 176}; // medium blue

// Capitals from row 4 down to the baseline under row 24.
picture message(const char* name, const char* text, double left, double right)
{
    cairo_surface_t* canvas = new_canvas(240, 28);
    cairo_t* cr = cairo_create(canvas);
    draw_lettering(cr, {message_face(), text, left, 4, right, 25, true}, message_ink);
    cairo_destroy(cr);
    picture p = to_picture(name, canvas);
    cairo_surface_destroy(canvas);
    return p;
}

} // namespace

picture title_picture(const std::string& version)
{
    cairo_surface_t* canvas = new_canvas(240, 49);
    cairo_t* cr = cairo_create(canvas);
    draw_lettering(cr, {title_face(), "tavlo", 44, 2, 206, 35, false, 1.5}, title_ink);
    const std::string credit = "v" + version + " by the tavlo developers";
    draw_lettering(cr, {message_face(), credit.c_str(), 60, 36, 192, 47, false, 1.0}, title_ink);
    cairo_destroy(cr);
    picture p = to_picture("tavlotext", canvas);
    cairo_surface_destroy(canvas);
    return p;
}

picture start_message() { return message("starttext", "Press A to Start", 4, 238); }
picture win_message() { return message("youwin", "You Win!", 58, 180); }
picture loss_message() { return message("youlost", "You Lost!", 58, 186); }

picture blank_message()
{
    cairo_surface_t* canvas = new_canvas(240, 28);
    picture p = to_picture("blanktext", canvas);
    cairo_surface_destroy(canvas);
    return p;
}

} // namespace artwork
