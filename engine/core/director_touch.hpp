#pragma once
// The director's record of one touch that is down (shared by director.cpp and director_input.cpp).

#include <vector>

#include "engine/director.hpp"
#include "engine/node.hpp"

namespace eng {

struct Director::ActiveTouch {
    Touch touch;
    /// One-by-one receivers that claimed it: they alone get its later phases.
    std::vector<Ref<Node>> claimers;
    /// All-at-once receivers that got its Began (those above a swallowing claimer).
    std::vector<Ref<Node>> groupReceivers;
};

}  // namespace eng
