// TextScript: the twelve pages framed by the commands that pause, erase and start over, checked
// as a whole against the counts the show's timing is built on.
#include <algorithm>
#include <string>

#include "compilers.h"
#include "script_pages.h"

namespace assetc {

namespace {

constexpr int trailing_pauses = 10;

void check_totals(const SourceFile& source, const std::vector<std::uint8_t>& bytes) {
    const auto count = [&](std::uint8_t command) {
        return static_cast<int>(std::count(bytes.begin(), bytes.end(), command));
    };
    const int characters = static_cast<int>(bytes.size()) - count(intro::PAUSE) -
                           count(intro::ERASE) - count(intro::BACKSPACE) - count(intro::NEWLINE) -
                           count(intro::RESTART);
    struct Total {
        const char* what;
        int found;
        int needed;
    };
    const Total totals[] = {
        {"characters", characters, 1376},
        {"BACKSPACE", count(intro::BACKSPACE), 53},
        {"NEWLINE", count(intro::NEWLINE), 37},
        {"PAUSE", count(intro::PAUSE), 23},
        {"ERASE", count(intro::ERASE), 13},
        {"RESTART", count(intro::RESTART), 2},
        {"bytes", static_cast<int>(bytes.size()), 1504},
    };
    for (const Total& total : totals) {
        if (total.found != total.needed) {
            source.fail(0, "the script holds " + std::to_string(total.found) + " " + total.what +
                               ", needs " + std::to_string(total.needed));
        }
    }
}

}  // namespace

void compile_script(const SourceFile& source, CppWriter& out) {
    const std::vector<script::Page> pages = script::read_pages(source);
    // The first ERASE, on the page that start-up left blank, ends after one pass.
    std::vector<std::uint8_t> bytes = {intro::ERASE, intro::PAUSE};
    for (const script::Page& page : pages) {
        script::check_page(source, page);
        bytes.insert(bytes.end(), page.bytes.begin(), page.bytes.end());
        bytes.push_back(intro::PAUSE);
        bytes.push_back(intro::ERASE);
    }
    if (static_cast<int>(pages.size()) != script::page_count) {
        source.fail(0, std::to_string(pages.size()) + " pages, the script needs " +
                           std::to_string(script::page_count));
    }
    bytes.insert(bytes.end(), trailing_pauses, intro::PAUSE);
    // The first RESTART goes on at index 1; the second is never reached.
    bytes.push_back(intro::RESTART);
    bytes.push_back(intro::RESTART);
    check_totals(source, bytes);
    out.bytes("TextScript", bytes);
}

}  // namespace assetc
