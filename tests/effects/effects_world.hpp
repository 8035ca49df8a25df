#pragma once
// A headless director with a manual clock and a resource root holding tiny
// generated stand-ins for the effect images, for the effects tests.

#include <map>
#include <memory>
#include <string>

#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/headless/headless_backend.hpp"

class EffectsWorld {
public:
    EffectsWorld();
    ~EffectsWorld();

    eng::Scene* scene() const { return m_scene.get(); }
    eng::Director& director() const { return *m_director; }
    // Runs whole frames of 1/60 s covering `seconds`.
    void run(float seconds);
    void frame(float dt = 1.0f / 60.0f);
    // Folder of the animation sheet fixture (absolute).
    static std::string animFolder();
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
    std::unique_ptr<eng::headless::HeadlessBackend> m_backend;
    std::unique_ptr<eng::Director> m_director;
    eng::Ref<eng::Scene> m_scene;
};

// Writes a valid RGBA PNG of one colour.
void writeTestPng(const std::string& path, int width, int height);
