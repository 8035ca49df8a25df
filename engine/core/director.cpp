// Director: the running scene, scene changes with a fade, and the frame.
#include <algorithm>
#include <cmath>

#include "engine/action.hpp"
#include "engine/action_manager.hpp"
#include "engine/backend.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/scheduler.hpp"
#include "engine/texture_cache.hpp"
#include "director_touch.hpp"
#include "quad.hpp"

namespace eng {

namespace {
// Set by the constructor and cleared at the end of the destructor; create() returns null while it
// is set, so two directors never exist at once.
Director* g_current = nullptr;
}

std::unique_ptr<Director> Director::create(Backend& backend) {
    if (g_current) return nullptr;
    return std::unique_ptr<Director>(new Director(backend));
}

Director* Director::current() { return g_current; }

Director::Director(Backend& backend)
    : m_backend(backend),
      m_scheduler(makeRef<Scheduler>()),
      m_actionManager(makeRef<ActionManager>()),
      m_textureCache(std::make_unique<TextureCache>(backend)) {
    g_current = this;
    m_backend.setDesignResolution(m_designSize);
}

Director::~Director() {
    m_touches.clear();
    // A pending scene has not been entered, so it is dropped without onExit() or cleanup().
    m_pending.reset();
    for (Ref<Scene>* s : {&m_outgoing, &m_running}) {
        if (!*s) continue;
        // Moving the scene to a local releases it at the end of this pass, while the scheduler,
        // action manager and texture cache still exist.
        Ref<Scene> scene = std::move(*s);
        scene->onExit();
        scene->cleanup();
    }
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
    m_textureCache.reset();
    // Cleared last, so code run by the leaving scenes can still reach the director through
    // current().
    g_current = nullptr;
}

Ref<Scheduler> Director::getSchedulerRef() const { return m_scheduler; }
Ref<ActionManager> Director::getActionManagerRef() const { return m_actionManager; }

void Director::runWithScene(Ref<Scene> scene) {
    if (!scene) return;
    // Once a scene is running or waiting, the change is queued; only the very first scene is
    // entered directly from this call.
    if (m_running || m_pending) {
        replaceScene(std::move(scene));
        return;
    }
    m_running = std::move(scene);
    m_running->onEnter();
}

void Director::replaceScene(Ref<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    if (!m_running && !m_pending) {
        runWithScene(std::move(scene));
        return;
    }
    // A later request before the next applyPendingScene() replaces this one, and the replaced
    // scene is never entered. A fade that is zero, negative or not finite means a direct cut.
    m_pending = std::move(scene);
    m_pendingFade = std::isfinite(fadeSeconds) && fadeSeconds > 0.0f ? fadeSeconds : 0.0f;
}

Scene* Director::getRunningScene() const { return m_running.get(); }

bool Director::isInTransition() const { return bool(m_outgoing); }

void Director::applyPendingScene() {
    if (!m_pending) return;
    Ref<Scene> next = std::move(m_pending);
    // Asking for the scene that already runs changes nothing; the request has been taken out of
    // m_pending by now.
    if (next == m_running) return;
    // Must come before any scene exits: handleTouches() skips nodes that are not running, so later
    // they would miss their cancel callbacks.
    cancelAllTouches();
    if (m_outgoing) {
        // A new change cuts the running fade short.
        Ref<Scene> old = std::move(m_outgoing);
        old->onExit();
        old->cleanup();
    }
    if (m_pendingFade > 0.0f && m_running) {
        // During a fade both scenes are entered. The old one gets onExit() and cleanup() only when
        // advanceTransition() finds the fade over, or when another change cuts it short.
        m_outgoing = std::move(m_running);
        m_running = std::move(next);
        m_fadeDuration = m_pendingFade;
        m_fadeElapsed = 0.0;
        m_running->onEnter();
        return;
    }
    // Without a fade the old scene exits and is cleaned up before the new one enters, so the two
    // never run side by side.
    Ref<Scene> old = std::move(m_running);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    m_running = std::move(next);
    m_running->onEnter();
}

void Director::advanceTransition(float dt) {
    if (!m_outgoing) return;
    m_fadeElapsed += dt;
    // The epsilon ends the fade on the expected step when the summed steps fall a rounding error
    // short of the duration.
    if (m_fadeElapsed + kActionTimeEpsilon < m_fadeDuration) return;
    Ref<Scene> old = std::move(m_outgoing);
    old->onExit();
    old->cleanup();
}

void Director::setDesignResolution(const Size& size, ResolutionPolicy) {
    if (size.width <= 0 || size.height <= 0) return;
    m_designSize = size;
    m_backend.setDesignResolution(size);
}

Vec2 Director::convertToDesign(const Vec2& viewPixels) const { return m_backend.viewToDesign(viewPixels); }
Vec2 Director::convertToView(const Vec2& designPoint) const { return m_backend.designToView(designPoint); }

void Director::setAnimationInterval(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) m_animationInterval = seconds;
}

void Director::setDrawing(bool on) {
    m_drawing = on;
    m_actionManager->setStepsIdleLoops(on);
}

void Director::end() {
    if (m_ended) return;
    // Set before the request, so a repeated or nested call does not ask the backend to quit twice.
    m_ended = true;
    m_backend.requestQuit();
}

void Director::mainLoopStep(float dt, bool draw) {
    if (m_ended) return;
    // A bad time step becomes 0 rather than skipping the step, so events are still polled and
    // updates still run.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    // Events are polled even when m_animating is off. A handler may call end(), which is why
    // m_ended is tested again afterwards.
    m_backend.pollEvents(*this);
    if (m_animating && !m_ended) {
        // Each pass gets the full dt: two updates per step at dt = 0.02 advance the game by 0.04
        // seconds.
        for (int i = 0; i < m_updatesPerStep && !m_ended; ++i) {
            m_textureCache->processCompletions();
            m_scheduler->update(dt);
            m_actionManager->update(dt);
            // Runs before applyPendingScene(), so a fade that starts in this pass is first
            // advanced in the next one. Scenes are swapped only after the scheduler and the
            // actions have finished their update.
            advanceTransition(dt);
            applyPendingScene();
            ++m_frames;
            m_totalTime += dt;
        }
        if (draw && m_drawing) drawFrame();
        m_lastDt = dt;
    }
}

void Director::drawFrame() {
    Renderer& r = m_backend.renderer();
    r.beginFrame(m_clearColor);
    float veil = 0.0f;  // black over the scene during a fade, 0..1
    Scene* shown = m_running.get();
    if (m_outgoing && m_fadeDuration > 0.0) {
        // In a fade of 1 second, 0.25 s shows the old scene under a half black veil, 0.5 s shows
        // the new one under full black, and 0.75 s the new one under half black. The swap is thus
        // hidden at the darkest point.
        float t = std::clamp(float(m_fadeElapsed / m_fadeDuration), 0.0f, 1.0f);
        if (t < 0.5f) {
            shown = m_outgoing.get();
            veil = t * 2.0f;
        } else {
            veil = (1.0f - t) * 2.0f;
        }
    }
    const Rect design(0, 0, m_designSize.width, m_designSize.height);
    const Rect window = m_backend.visibleDesignRect();
    // Bars of at least half a design unit: the scene is clipped to its area and its backdrop fills them.
    const bool bars = window.size.width > design.size.width + 0.5f || window.size.height > design.size.height + 0.5f;
    if (bars && shown && shown->getBackdrop()) drawBackdrop(r, *shown->getBackdrop(), window);
    if (bars) r.pushClip(design);
    if (shown) shown->visit(r, AffineTransform::IDENTITY, Color4B::WHITE);
    // The clip is removed before the veil is drawn, because with bars the veil covers the whole
    // window and not just the design area.
    if (bars) r.popClip();
    if (veil > 0.0f) {
        Color4B black(0, 0, 0, uint8_t(std::lround(veil * 255.0f)));
        core_draw::drawQuad(r, AffineTransform::IDENTITY, bars ? window : design, core_draw::QuadUV{}, black, nullptr,
                            BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    r.endFrame();
}

// Scaled to cover the whole window around the design area's centre, a little
// darker so that the game itself stands out from the bars.
void Director::drawBackdrop(Renderer& r, const Texture& texture, const Rect& window) {
    // At least 1, so a texture that reports a zero size does not lead to a division by zero.
    const float tw = float(std::max(1, texture.getWidth())), th = float(std::max(1, texture.getHeight()));
    // The larger ratio leaves no gap: a 100 x 200 texture in a 400 x 400 window has ratios 4 and
    // 2, is scaled by 4 to 400 x 800, and overhangs above and below.
    const float s = std::max(window.size.width / tw, window.size.height / th);
    const Vec2 centre(m_designSize.width * 0.5f, m_designSize.height * 0.5f);
    const Rect cover(centre.x - tw * s * 0.5f, centre.y - th * s * 0.5f, tw * s, th * s);
    core_draw::drawQuad(r, AffineTransform::IDENTITY, cover, core_draw::QuadUV{}, Color4B(190, 190, 200, 255), &texture,
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace eng
