// The typed message: the page and the script's state that the show shares, and the interpreter
// that executes one script byte per tick.
#pragma once

#include <cstdint>

#include "intro/text/typist.h"

namespace intro {

// Shared by the tick (typing) and the frame loop (erase, drawing); `erasing` hands the page
// from one writer to the other.
extern TextPage text_page;
extern ScriptState script_state;

// Executes the script byte at script_pos and moves script_pos on. Tick context only.
void step_script();
// All 200 cells blank, as start-up leaves the page.
void fill_page_with_blanks();

}  // namespace intro
