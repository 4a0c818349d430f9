// texts.h -- the title picture and the one-line messages
#pragma once
#include "colour.h"
#include "picture.h"

#include <string>

namespace artwork {

inline constexpr colour title_ink{109, 126, 142}; // bluish grey

// The title and, below it, the credit line with the version.
picture title_picture(const std::string& version);

// The three messages and the all-black clearing picture.
picture start_message();
picture win_message();
picture loss_message();
picture blank_message();

} // namespace artwork
