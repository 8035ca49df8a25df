#pragma once
// The desktop host has no exit window of its own: asking to exit (the back
// key on the title screen) opens the game's exit question over the running scene.
class GameApp;

void installExitQuestion(GameApp& app);
