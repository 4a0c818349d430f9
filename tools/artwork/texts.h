// texts.h -- the title picture and the one-line messages
#pragma once
#include "picture.h"
#include "text_layout.h"

#include <string>

namespace artwork {

// The title and, below it, the credit line with the version.
picture title_picture(const std::string& version);

// The three messages and the all-black clearing picture.
picture start_message();
picture win_message();
picture loss_message();
picture blank_message();

} // namespace artwork
