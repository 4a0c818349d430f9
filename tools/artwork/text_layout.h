// text_layout.h -- where the title's and the messages' lettering goes, in which ink
#pragma once
#include "colour.h"

namespace artwork {

inline constexpr colour title_ink{109, 126, 142};  // bluish grey
inline constexpr colour message_ink{66, 114, 176}; // medium blue

// Pixel edges of one line's ink in its picture (see lettering.h); the
// messages' top and bottom are a capital's top and the baseline.
struct text_box {
    const char* picture;
    double left, top, right, bottom;
};

inline constexpr text_box title_box{"tavlotext", 44, 2, 206, 35};
inline constexpr text_box credit_box{"tavlotext", 60, 36, 192, 47};
inline constexpr text_box start_box{"starttext", 4, 4, 238, 25};
inline constexpr text_box win_box{"youwin", 58, 4, 180, 25};
inline constexpr text_box loss_box{"youlost", 58, 4, 186, 25};

} // namespace artwork
