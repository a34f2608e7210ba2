// What an asset compiler says of a source: its error ("file:line: reason"), or "" when it
// accepts the source.
#pragma once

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

}  // namespace testing_support
