/*
 * Feeds the script to type_byte one byte per call, moving script_pos on only after the byte has
 * run.
 */
#include "intro/text/script.h"

#include "intro/assets/assets.h"

namespace intro {

TextPage text_page = {};
ScriptState script_state = {};

void fill_page_with_blanks() {
    for (std::uint8_t& cell : text_page.cells) {
        cell = blank;
    }
}

void step_script() {
    type_byte(text_page, script_state, TextScript[script_state.script_pos]);
    ++script_state.script_pos;
}

}  // namespace intro
