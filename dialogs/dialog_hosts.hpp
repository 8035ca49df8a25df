#pragma once
// What the dialogs ask of the screens that open them. The screens live in
// other folders and may not exist in a given build (tests, tools), so each
// screen fills its slots while it is alive and clears them when it goes:
//
//   GameLayer():   g_DialogHosts.game.add5Moves = [this] { add5Moves(); }; ...
//   ~GameLayer():  g_DialogHosts.game = {};
//
// An empty slot makes the dialog skip that call (a missing object makes the
// operation do nothing).
#include <functional>
#include <string>

#include "engine/ref.hpp"

namespace eng {
class Scene;
}

// The outcome of a won level as the level complete dialog records it.
struct LevelResult {
  int score = 0;         // g_nScore of the level just won
  int stars = 0;         // stars the session earned, 0..3
  bool newGame = false;  // first win of this level (g_NewGame)
};

struct DialogHosts {
  struct GameScreen {
    std::function<void()> add5Moves;             // GameLayer::add5Moves
    std::function<void(int)> showFailed;         // GameLayer::ShowFailed(final)
    std::function<void()> updateBooster;         // GameLayer::updateBooster(null)
    std::function<void()> onResumeClicked;       // GameLayer::OnResumeClicked
    std::function<LevelResult()> levelResult;    // read by CompleteLayer::create()
    // What the level still asks for ("3 more cakes"), for the continue and failed dialogs.
    std::function<std::string()> missingGoals;
  } game;

  struct LevelMap {
    std::function<void()> startUpdate;           // LevelLayer::startUpdate (coin counter)
    // The map's pending action after a star box: nextplay() for PENDING_NEXT,
    // then replay() for PENDING_REPLAY.
    std::function<void()> runPendingAction;
    // Opens the out-of-lives dialog on the map (one at a time).
    std::function<void()> openOutOfLives;
  } map;

  // LoadingLayer::scene(destination) (a dialog_dest value); the dialogs fade
  // to it in 0.8 s. Empty: the dialog stays where it is.
  std::function<eng::Ref<eng::Scene>(int destination)> loadingScene;
  // Ends the program after the exit question (default: Director::end()).
  std::function<void()> endProgram;
};

extern DialogHosts g_DialogHosts;

// True when the level map is alive (its slots are set).
inline bool dialogMapIsOpen() { return static_cast<bool>(g_DialogHosts.map.startUpdate); }
