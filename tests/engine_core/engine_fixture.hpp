#pragma once
// A director on the headless backend with one running scene, stepped by
// exact 1/60 s frames.

#include <gtest/gtest.h>

#include <memory>

#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"

namespace eng::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::create(backend);
        ASSERT_TRUE(director);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        director.reset();
    }
    void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director->mainLoopStep(dt);
    }

    headless::HeadlessBackend backend;
    std::unique_ptr<Director> director;
    Ref<Scene> scene;
};

}  // namespace eng::test
