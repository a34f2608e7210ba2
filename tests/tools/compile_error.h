// What an asset compiler says of a source: its error ("file:line: reason"), or "" when it
// accepts the source.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "assetc/compilers.h"

namespace testing_support {

using AssetCompiler = void (*)(const assetc::SourceFile&, assetc::CppWriter&);

inline std::string compile_error(AssetCompiler compile, const std::string& file_name,
                                 std::vector<std::string> lines) {
    const assetc::SourceFile source(file_name, std::move(lines));
    assetc::CppWriter out("h", "n");
    try {
        compile(source, out);
    } catch (const assetc::SourceError& error) {
        return error.what();
    }
    return "";
}

// The `line` of an error that names the file alone.
inline constexpr std::size_t whole_file = static_cast<std::size_t>(-1);

// One edit of a good source and the error it must give: at the line with index `line` of the
// edited source (or `whole_file`), starting with `reason`.
struct SourceEdit {
    const char* what;
    std::function<void(std::vector<std::string>&)> change;
    std::size_t line;
    std::string reason;
};

inline void expect_rejections(AssetCompiler compile, const std::string& file_name,
                              const std::vector<std::string>& good,
                              std::span<const SourceEdit> edits) {
    for (const SourceEdit& edit : edits) {
        std::vector<std::string> lines = good;
        edit.change(lines);
        const std::string error = compile_error(compile, file_name, lines);
        const std::string where =
            file_name + (edit.line == whole_file ? "" : ":" + std::to_string(edit.line + 1)) + ": ";
        EXPECT_TRUE(!error.empty() && error.rfind(where + edit.reason, 0) == 0)
            << edit.what << ": got \"" << error << "\", expected \"" << where << edit.reason
            << "\"";
    }
}

}  // namespace testing_support
