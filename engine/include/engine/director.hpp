#pragma once
// Runs one scene at a time and drives frames:
//   mainLoopStep(dt): input events -> finished texture loads -> scheduler
//   (updates, timers) -> actions -> scene changes -> drawing.
// One director per program, reachable as Director::current() while it lives.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/key_code.hpp"
#include "engine/ref.hpp"
#include "engine/touch.hpp"
#include "engine/types.hpp"

namespace eng {

class ActionManager;
class Backend;
class Node;
class Scene;
class Scheduler;
class Renderer;
class Texture;
class TextureCache;

enum class ResolutionPolicy { ShowAll };

class Director {
public:
    /// Null when a director already exists.
    [[nodiscard]] static std::unique_ptr<Director> create(Backend& backend);
    static Director* current();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// Starts `scene` at once (entering it) when none runs; otherwise replaceScene(scene).
    void runWithScene(Ref<Scene> scene);
    /// The new scene enters at the end of the current frame's updates (or the
    /// next frame's when called outside one). With a fade, the screen fades
    /// to black over the first half while the old scene still shows, then from
    /// black to the new one; the old scene leaves (and is cleaned up) when the
    /// new one is fully shown. Touches are ignored during a fade.
    void replaceScene(Ref<Scene> scene, float fadeSeconds = 0.0f);
    /// The scene being shown or fading in (the newest one asked for once it entered).
    Scene* getRunningScene() const;
    bool isInTransition() const;

    void setDesignResolution(const Size& size, ResolutionPolicy policy = ResolutionPolicy::ShowAll);
    Size getWinSize() const { return m_designSize; }
    /// The whole design area is always shown (letterboxed in other window shapes).
    Size getVisibleSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    /// Window pixels (y down) to design units (y up), and back.
    Vec2 convertToDesign(const Vec2& viewPixels) const;
    Vec2 convertToView(const Vec2& designPoint) const;

    /// Seconds per frame the main loop aims for (default 1/60).
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return m_animationInterval; }
    /// Stops frame updates and drawing (input is still polled), e.g. while in the background.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    /// Drawing on (default) or off, for runs nobody watches (the simulator):
    /// frames then update without a draw pass, and idle loops (endless
    /// cosmetic actions) pause their stepping while still counting as running.
    void setDrawing(bool on);
    bool isDrawing() const { return m_drawing; }
    /// Asks the program to end: the backend is told and later frames do nothing.
    void end();
    bool isEnded() const { return m_ended; }

    /// One frame of `dt` seconds. `draw` false runs it without drawing (the
    /// fixed-step loop runs several steps for one displayed frame after a stall).
    void mainLoopStep(float dt, bool draw = true);
    /// Updates per mainLoopStep (default 1, at least 1). With n > 1 a step
    /// runs its updates (textures, scheduler, actions, scene changes) n times
    /// with the same dt and then draws once: a screen can hurry a sequence on
    /// with exactly the result of watching it. Read before every update, so a
    /// change made during one takes effect at once.
    void setUpdatesPerStep(int n) { m_updatesPerStep = n < 1 ? 1 : n; }
    int getUpdatesPerStep() const { return m_updatesPerStep; }
    /// The dt of the last frame that ran updates.
    float getDeltaTime() const { return m_lastDt; }
    /// Frames run so far and their summed time.
    unsigned long long getTotalFrames() const { return m_frames; }
    double getTotalTime() const { return m_totalTime; }

    /// Touch input in design units, dispatched at once (the backend calls these from pollEvents).
    void handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleKeyReleased(KeyCode key);

    Scheduler& getScheduler() const { return *m_scheduler; }
    ActionManager& getActionManager() const { return *m_actionManager; }
    /// Shared handles for nodes (they keep these alive past the director).
    Ref<Scheduler> getSchedulerRef() const;
    Ref<ActionManager> getActionManagerRef() const;
    TextureCache& getTextureCache() const { return *m_textureCache; }
    Backend& getBackend() const { return m_backend; }

    void setClearColor(const Color4B& c) { m_clearColor = c; }

private:
    explicit Director(Backend& backend);
    void applyPendingScene();
    void advanceTransition(float dt);
    void drawFrame();
    void drawBackdrop(Renderer& r, const Texture& texture, const Rect& window);
    void cancelAllTouches();

    /// Touch or key receivers of the running scene, topmost first.
    std::vector<Ref<Node>> collectReceivers(bool keys) const;

    Backend& m_backend;
    Ref<Scheduler> m_scheduler;
    Ref<ActionManager> m_actionManager;
    std::unique_ptr<TextureCache> m_textureCache;

    Ref<Scene> m_running;
    Ref<Scene> m_outgoing;   // shown during the first half of a fade, leaves at its end
    Ref<Scene> m_pending;    // asked for, enters at the end of the frame's updates
    float m_pendingFade = 0.0f;
    double m_fadeDuration = 0.0;
    double m_fadeElapsed = 0.0;  // double: 60 float frame times must sum to 1 s

    Size m_designSize{648.0f, 1151.0f};
    float m_animationInterval = 1.0f / 60.0f;
    bool m_animating = true;
    bool m_drawing = true;
    bool m_ended = false;
    unsigned long long m_frames = 0;
    double m_totalTime = 0.0;
    float m_lastDt = 0.0f;
    int m_updatesPerStep = 1;
    Color4B m_clearColor{0, 0, 0, 255};

    // Touches down, by id; each remembers which node claimed it (if any).
    struct ActiveTouch;
    std::unordered_map<int, std::unique_ptr<ActiveTouch>> m_touches;
};

}  // namespace eng
