// Rotation of the session recordings.
#include "replay/recording_rotation.hpp"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Chooses where the next session is recorded and deletes older recordings to make room.
// newSessionRecordingPath makes the folder, lists the matching files through sessionRecordings,
// removes from the front of that list and returns a name without creating the file. The date and
// time in the names have a fixed width, so sorting the text sorts by starting time.
bool isSessionRecordingName(const std::string& name) {
    // session-YYYYMMDD-HHMMSS[-N].txt
    if (name.rfind("session-", 0) != 0 || name.size() < 27) return false;
    if (name.compare(name.size() - 4, 4, ".txt") != 0) return false;
    // The shortest name is 8 + 15 + 4 = 27 characters; a suffix such as "-2" makes it longer.
    for (std::size_t i = 8; i < name.size() - 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])) && name[i] != '-') return false;
    return true;
}

fs::path recordingsFolder(const std::string& dataDir) { return fs::path(dataDir) / "recordings"; }

}  // namespace

std::vector<std::string> sessionRecordings(const std::string& dataDir) {
    std::vector<std::string> found;
    std::error_code ec;
    // A missing or unreadable folder sets ec and gives an empty list instead of throwing.
    for (fs::directory_iterator it(recordingsFolder(dataDir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        // symlink_status does not follow links, so a link is not listed and therefore not removed.
        if (it->symlink_status(sec).type() != fs::file_type::regular || sec) continue;
        const std::string name = it->path().filename().string();
        if (isSessionRecordingName(name)) found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string newSessionRecordingPath(const std::string& dataDir, long long nowSeconds, std::string& error, int keep) {
    const fs::path folder = recordingsFolder(dataDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(fs::symlink_status(folder, ec))) {
        error = folder.string() + ": cannot make the folder for session recordings";
        return "";
    }
    std::vector<std::string> old = sessionRecordings(dataDir);
    // Leaves a place for the new file: with keep 5 and 7 old files, room is 4 and the first 3 go.
    // A keep of 1 or less removes all the old ones.
    const std::size_t room = keep > 1 ? std::size_t(keep - 1) : 0;
    for (std::size_t i = 0; i + room < old.size(); ++i) fs::remove(old[i], ec);

    std::time_t t = static_cast<std::time_t>(nowSeconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string name = std::string("session-") + stamp;
    fs::path path = folder / (name + ".txt");
    // Two sessions started in the same second get their own files.
    for (int n = 2; fs::exists(fs::symlink_status(path, ec)) && n < 100; ++n)
        path = folder / (name + "-" + std::to_string(n) + ".txt");
    return path.string();
}
