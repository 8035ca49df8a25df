#pragma once
// Makes the latest changes in a folder (a file renamed into or out of it)
// survive a crash: an fsync of the folder; in the browser, where files live in
// memory, the page's copy of them into IndexedDB.
#include <string>

namespace eng {

void syncFolder(const std::string& dir);

}  // namespace eng
