// loader.h -- the page in the loader's place
#pragma once

namespace loader {
// Point the game's loader return entry at the page's ending; done once the
// game's main runs, after every initialiser.
void install_entry();
} // namespace loader
