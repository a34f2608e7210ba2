/*
 * Answers with both paths empty, the header's sign for none.
 */
#include "system/known_folders.h"

namespace sys {

KnownFolders known_folders() {
    return {};
}

}  // namespace sys
