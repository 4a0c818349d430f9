// texts.cpp -- lettering of the title picture (240 x 49) and the messages (240 x 28)
#include "texts.h"

#include "fonts.h"
#include "lettering.h"
#include "text_layout.h"

namespace artwork {

namespace {

// Capitals from row 4 down to the baseline under row 24.
picture message(const text_box& box, const char* text)
{
    cairo_surface_t* canvas = new_canvas(240, 28);
    cairo_t* cr = cairo_create(canvas);
    // The final true selects by_capitals: the message boxes all run from 4 to 25, so capitals
    // stand 21 pixels high in each message.
    draw_lettering(cr, {message_face(), text, box.left, box.top, box.right, box.bottom, true}, message_ink);
    cairo_destroy(cr);
    picture p = to_picture(box.picture, canvas);
    cairo_surface_destroy(canvas);
    return p;
}

} // namespace

picture title_picture(const std::string& version)
{
    cairo_surface_t* canvas = new_canvas(240, 49);
    cairo_t* cr = cairo_create(canvas);
    const text_box& t = title_box;
    // Here the box bounds the whole ink, and the glyphs are drawn half as wide again as the face
    // has them.
    draw_lettering(cr, {title_face(), "tavlo", t.left, t.top, t.right, t.bottom, false, 1.5}, title_ink);
    // The lettering holds only a pointer, so this string must outlive the draw call. Version 1.2
    // gives "v1.2 by the tavlo developers"; a longer one is squeezed into the same 132 pixels.
    const std::string credit = "v" + version + " by the tavlo developers";
    const text_box& c = credit_box;
    draw_lettering(cr, {message_face(), credit.c_str(), c.left, c.top, c.right, c.bottom, false, 1.0}, title_ink);
    cairo_destroy(cr);
    picture p = to_picture(t.picture, canvas);
    cairo_surface_destroy(canvas);
    return p;
}

picture start_message() { return message(start_box, "Press A to Start"); }
picture win_message() { return message(win_box, "You Win!"); }
picture loss_message() { return message(loss_box, "You Lost!"); }

picture blank_message()
{
    // The canvas starts black, so nothing is drawn; its size matches the messages'.
    cairo_surface_t* canvas = new_canvas(240, 28);
    picture p = to_picture("blanktext", canvas);
    cairo_surface_destroy(canvas);
    return p;
}

} // namespace artwork
