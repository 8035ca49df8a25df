// The level file's session properties, read with the list rules of level files.

#include "game/game_level_info.hpp"

#include "app/text_list.hpp"
#include "engine/tmx_map.hpp"
#include "level/candy_catalogue.hpp"

// Splits comma lists out of the map's properties and repairs bad entries as it goes, so the caller
// still gets a filled GameLevelInfo. The goal loop reads by `i` but writes by `goalCount`, which
// keeps the accepted goals packed from slot 0.
GameLevelInfo readGameLevelInfo(const eng::TmxMap& map, bool bossLevel, const std::string& fileName) {
    GameLevelInfo info;
    auto problem = [&](const std::string& text) { info.problems.push_back(fileName + ": " + text); };

    info.moves = toInt(map.property("moves"));
    if (info.moves < 0) {
        problem("\"moves\" is negative (" + std::to_string(info.moves) + "), read as 0");
        info.moves = 0;
    }

    const auto scores = componentsSeparatedByString(map.property("scores"), ",");
    // Thresholds the list does not reach keep their defaults: "4000,6000" gives 4000, 6000 and
    // 8000.
    for (size_t i = 0; i < scores.size() && i < 3; ++i) info.starScores[i] = toInt(scores[i]);

    const auto types = componentsSeparatedByString(map.property("target_index"), ",");
    const auto counts = componentsSeparatedByString(map.property("target_count"), ",");
    if (types.size() > MAX_GOALS)
        problem("\"target_index\" lists " + std::to_string(types.size()) + " goals; only the first " +
                std::to_string(MAX_GOALS) + " are used");
    for (size_t i = 0; i < types.size() && info.goalCount < MAX_GOALS; ++i) {
        const int type = toInt(types[i]);
        if (type < 1 || type >= CANDY_TYPE_COUNT) {
            problem("goal \"" + types[i] + "\" in \"target_index\" is not a piece type (1..103); dropped");
            continue;
        }
        // Counts are matched by position in the file, not by kept slot: types "3,200,5" with
        // counts "10,20,30" drop 200 and still pair 5 with 30. A missing count gives 0, which the
        // session treats as met.
        const size_t countIndex = bossLevel ? 0 : i;
        int required = countIndex < counts.size() ? toInt(counts[countIndex]) : 0;
        if (required < 0) {
            problem("\"target_count\" entry " + std::to_string(countIndex + 1) + " is negative; read as 0");
            required = 0;
        }
        info.goalTypes[info.goalCount] = type;
        info.goalRequired[info.goalCount] = required;
        ++info.goalCount;
    }
    return info;
}
