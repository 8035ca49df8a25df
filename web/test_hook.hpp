#pragma once
// A read-only window into the running game for the browser tests: the page's
// glaceyState() returns the screen shown, what a player can press there (in
// design units, origin bottom-left) and, on the board, its candies, the moves
// left, one swap the board would take and the Skip of a lesson on show.
namespace eng {
class Director;
}

void installTestHook(eng::Director& director);
