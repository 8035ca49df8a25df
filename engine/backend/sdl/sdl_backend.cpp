#include "sdl_backend.hpp"

#include "engine/director.hpp"
#include "engine/silent_audio_engine.hpp"
#include "engine/thread_cpu_clock.hpp"
#include "sdl_atlas.hpp"
#include "sdl_audio_engine.hpp"
#include "sdl_text_rasterizer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// Our textures remember their SDL texture and free it with themselves.
// Textures held by long-lived handles can outlive the renderer (which frees
// its textures itself), so each one checks the renderer's alive flag first.
// A picture packed into an atlas page draws from the page: its texture
// coordinates (0..1 over the picture) are mapped onto its place there.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, std::string path, std::shared_ptr<bool> rendererAlive)
        : Texture(w, h, std::move(path), reinterpret_cast<std::uintptr_t>(t)),
          m_rendererAlive(std::move(rendererAlive)) {}
    SdlTexture(const SdlAtlas::Place& place, int pageSize, int w, int h, std::string path)
        : Texture(w, h, std::move(path), reinterpret_cast<std::uintptr_t>(place.texture)), m_place(place),
          m_u0(float(place.x) / pageSize), m_v0(float(place.y) / pageSize), m_du(float(w) / pageSize),
          m_dv(float(h) / pageSize) {}
    SDL_Texture* sdl() const { return reinterpret_cast<SDL_Texture*>(getHandle()); }
    /// A picture with a texture of its own moves to its place in a page.
    void moveTo(const SdlAtlas::Place& place, int pageSize) {
        if (SDL_Texture* t = sdl(); t && *m_rendererAlive) SDL_DestroyTexture(t);
        setHandle(reinterpret_cast<std::uintptr_t>(place.texture));
        m_place = place;
        m_u0 = float(place.x) / pageSize;
        m_v0 = float(place.y) / pageSize;
        m_du = float(getWidth()) / pageSize;
        m_dv = float(getHeight()) / pageSize;
    }
    float u(float picture) const { return m_u0 + picture * m_du; }
    float v(float picture) const { return m_v0 + picture * m_dv; }

protected:
    ~SdlTexture() override {
        if (m_place.page) SdlAtlas::release(m_place);
        else if (SDL_Texture* t = sdl(); t && *m_rendererAlive) SDL_DestroyTexture(t);
    }

private:
    std::shared_ptr<bool> m_rendererAlive;
    SdlAtlas::Place m_place;  // set when packed; the page frees the texture
    float m_u0 = 0, m_v0 = 0, m_du = 1, m_dv = 1;
};

SDL_BlendFactor toSdl(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The standard SDL modes work on every renderer; anything else is a custom
// mode, which the software renderer refuses (then we blend as usual).
SDL_BlendMode toSdl(const BlendFunc& b) {
    if (b == BlendFunc::ALPHA_NON_PREMULTIPLIED) return SDL_BLENDMODE_BLEND;
    if (b == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
    if (b == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
    return SDL_ComposeCustomBlendMode(toSdl(b.src), toSdl(b.dst), SDL_BLENDOPERATION_ADD, toSdl(b.src),
                                      toSdl(b.dst), SDL_BLENDOPERATION_ADD);
}

} // namespace

struct SdlBackend::Batch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    PixelClip clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend(options));
    if (!b->open(error)) return nullptr;
    return b;
}

SdlBackend::SdlBackend(const SdlBackendOptions& options) : m_options(options), m_batch(std::make_unique<Batch>()) {
    setResourceRoot(options.resourceRoot);
    setDesignResolution(options.designSize);
}

bool SdlBackend::open(std::string& error) {
    if (m_options.offscreen && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Queue draws until the frame is shown, on every renderer: SDL turns this
    // off when a renderer is named (SDL_RENDER_DRIVER), and then rasterises
    // inside each call, which would hide where the frame's time goes.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches arrive as real touch events; mouse events made from them are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!video && !m_options.offscreen) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    const int designW = static_cast<int>(m_options.designSize.width);
    const int designH = static_cast<int>(m_options.designSize.height);
    if (m_options.offscreen) {
        // A software target of the design size: the same pixels on every machine,
        // with or without a GPU or a display.
        m_target = SDL_CreateRGBSurfaceWithFormat(0, designW, designH, 32, SDL_PIXELFORMAT_RGBA32);
        if (m_target) m_renderer = SDL_CreateSoftwareRenderer(m_target);
        if (!m_renderer) {
            error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
            return false;
        }
    } else {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // Open at the design aspect ratio, as large as fits the usable screen.
        SDL_Rect usable{0, 0, designW, designH};
        SDL_GetDisplayUsableBounds(0, &usable);
        const float scale = std::min({1.0f, usable.w * 0.95f / designW, usable.h * 0.92f / designH});
        const int w = std::max(64, static_cast<int>(designW * scale));
        const int h = std::max(64, static_cast<int>(std::lround(w * float(designH) / designW)));
        m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(m_window, designW / 6, designH / 6);
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    updateViewport();
    if (m_options.atlas) m_atlas = std::make_unique<SdlAtlas>(m_renderer, m_rendererAlive);

    m_text = std::make_unique<SdlTextRasterizer>(getResourceRoot());
    if (m_options.audio) {
        m_audio = std::make_unique<SdlAudioEngine>(getResourceRoot());
    } else {
        m_audio = std::make_unique<SilentAudioEngine>();
    }
    return true;
}

SdlBackend::~SdlBackend() {
    *m_rendererAlive = false;
    m_toPages.clear();
    m_atlas.reset();
    m_audio.reset();
    m_text.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_target) SDL_FreeSurface(m_target);
    if (m_window) SDL_DestroyWindow(m_window);
    IMG_Quit();
    SDL_Quit();
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) return info.name;
    return "none";
}

AudioEngine& SdlBackend::audio() { return *m_audio; }
TextRasterizer* SdlBackend::textRasterizer() { return m_text.get(); }

Size SdlBackend::getWindowSizeInPixels() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return Size(float(w), float(h));
}

// The design area keeps its aspect in every window shape and state; the bars
// around it are the scene's backdrop (drawn by the director).
void SdlBackend::updateViewport() {
    m_view = letterbox();
}

// A window manager carries out the window system's full-screen state; without
// one (no frame around the window) the window would keep its size while SDL
// draws for the screen's, so it is moved over the whole screen by hand and
// put back where and how large it was afterwards.
void SdlBackend::toggleFullscreen() {
    if (!m_window) return;
    if (!m_fullscreen) {
        int top = 0, left = 0, bottom = 0, right = 0;
        const bool managed = SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0 &&
                             top + left + bottom + right > 0;
        m_fullscreenByHand = !managed;
        m_wasMaximised = SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED;
        if (managed) {
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_Rect screen{};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &screen) != 0) return;
            SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
            SDL_GetWindowSize(m_window, &m_windowedW, &m_windowedH);
            SDL_SetWindowBordered(m_window, SDL_FALSE);
            SDL_SetWindowPosition(m_window, screen.x, screen.y);
            SDL_SetWindowSize(m_window, screen.w, screen.h);
        }
        m_fullscreen = true;
    } else {
        if (m_fullscreenByHand) {
            SDL_SetWindowBordered(m_window, SDL_TRUE);
            SDL_SetWindowSize(m_window, m_windowedW, m_windowedH);
            SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
        } else {
            SDL_SetWindowFullscreen(m_window, 0);
            if (m_wasMaximised) SDL_MaximizeWindow(m_window);
        }
        m_fullscreen = false;
    }
    updateViewport();
}

Vec2 SdlBackend::windowToDesign(float x, float y) const {
    // Mouse coordinates are in window points; the output may have more pixels (high DPI).
    int winW = 1, winH = 1;
    if (m_window) SDL_GetWindowSize(m_window, &winW, &winH);
    const Size out = getWindowSizeInPixels();
    const float px = x * (winW > 0 ? out.width / winW : 1.0f);
    const float py = y * (winH > 0 ? out.height / winH : 1.0f);
    return viewToDesign(Vec2(px, py));
}

void SdlBackend::setInBackground(bool background) {
    if (background == m_inBackground) return;
    m_inBackground = background;
    if (background) {
        if (m_onBackground) m_onBackground();
    } else {
        if (m_onForeground) m_onForeground();
    }
}

void SdlBackend::deliverInput(Director& director, const InputEvent& event) {
    if (m_inputObserver) m_inputObserver(event);
    switch (event.kind) {
    case InputEvent::Kind::Touch: director.handleTouches(event.phase, {event.touchId}, {event.point}); break;
    case InputEvent::Kind::Key: director.handleKeyReleased(event.key); break;
    case InputEvent::Kind::Focus: setInBackground(!event.focused); break;
    }
}

void SdlBackend::liveInput(Director& director, const InputEvent& event) {
    if (m_liveInput) deliverInput(director, event);
}

void SdlBackend::pollEvents(Director& director) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: updateViewport(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: liveInput(director, InputEvent::focus(false)); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: liveInput(director, InputEvent::focus(true)); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = true;
            liveInput(director, InputEvent::touch(TouchPhase::Began, 0, windowToDesign(float(e.button.x), float(e.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            liveInput(director, InputEvent::touch(TouchPhase::Moved, 0, windowToDesign(float(e.motion.x), float(e.motion.y))));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
            m_mouseDown = false;
            liveInput(director, InputEvent::touch(TouchPhase::Ended, 0, windowToDesign(float(e.button.x), float(e.button.y))));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const long long key = static_cast<long long>(e.tfinger.fingerId);
            auto it = m_fingerIds.find(key);
            if (e.type == SDL_FINGERDOWN) {
                it = m_fingerIds.emplace(key, m_nextFingerId++).first;
            } else if (it == m_fingerIds.end()) {
                break;
            }
            int winW = 1, winH = 1;
            if (m_window) SDL_GetWindowSize(m_window, &winW, &winH);
            const Vec2 p = windowToDesign(e.tfinger.x * winW, e.tfinger.y * winH);
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            liveInput(director, InputEvent::touch(phase, it->second, p));
            if (e.type == SDL_FINGERUP) m_fingerIds.erase(it);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                e.key.keysym.sym == SDLK_BACKSPACE)
                liveInput(director, InputEvent::keyReleased(KeyCode::Back));
            break;
        case SDL_APP_WILLENTERBACKGROUND: liveInput(director, InputEvent::focus(false)); break;
        case SDL_APP_DIDENTERFOREGROUND: liveInput(director, InputEvent::focus(true)); break;
        default: break;
        }
    }
}

bool SdlBackend::decodeImage(const std::string& fullPath, ImageData& out) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

Ref<Texture> SdlBackend::createTexture(const ImageData& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return nullptr;
    // A picture made during the draw pass (a text changed) draws from a
    // texture of its own in this frame and moves into a page when the next
    // one begins: changing a page the frame's queued draws already use makes
    // the renderer carry them out first, and a GL driver may copy the page.
    SdlAtlas::Place place;
    if (m_atlas && !m_inFrame && m_atlas->add(image, place))
        return Ref<Texture>(new SdlTexture(place, m_atlas->pageSize(), image.width, image.height, path));
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        std::fprintf(stderr, "glacey: cannot make a texture for %s: %s\n", path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Ref<Texture> own(new SdlTexture(t, image.width, image.height, path, m_rendererAlive));
    if (m_atlas && m_inFrame && image.width <= SdlAtlas::kMaxSide && image.height <= SdlAtlas::kMaxSide)
        m_toPages.emplace_back(own, image);
    return own;
}

void SdlBackend::beginFrame(const Color4B& c) {
    m_frameStartCpu = threadCpuSeconds();
    m_frameStartBatches = m_batchesDrawn;
    movePicturesToPages();
    m_inFrame = true;
    updateViewport();
    m_clips.clear();
    m_clipRects.clear();
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_outputWidth = w;
    m_outputHeight = h;
    if (!m_options.rasterise) return;
    m_appliedClip = PixelClip();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    // The design area gets the clear colour; letterbox bars stay black.
    SDL_FRect area{m_view.x, m_view.y, m_view.width, m_view.height};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(m_renderer, &area);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::movePicturesToPages() {
    for (auto& [texture, image] : m_toPages) {
        // Gone already when only this list holds it.
        if (texture->getReferenceCount() == 1) continue;
        SdlAtlas::Place place;
        if (m_atlas->add(image, place)) static_cast<SdlTexture*>(texture.get())->moveTo(place, m_atlas->pageSize());
    }
    m_toPages.clear();
}

// Draws join the open batch while texture and blend match and the clip makes
// no difference: the same clip, or a draw lying wholly inside both its own
// clip and the batch's (pieces each under a clip of their own then share one
// batch). A draw with no pixel inside its clip and the window is dropped.
void SdlBackend::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                               const uint16_t* indices, std::size_t indexCount, const BlendFunc& blend) {
    if (!vertices || vertexCount == 0) return;
    const auto* own = dynamic_cast<const SdlTexture*>(texture);
    SDL_Texture* t = own ? own->sdl() : nullptr;
    if (texture && !t) return; // a texture of another backend (or none made): nothing to draw
    const SDL_BlendMode mode = toSdl(blend);

    const Size d = getDesignResolution();
    std::vector<SDL_Vertex>& mapped = m_mapped;
    mapped.resize(vertexCount);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = mapped[i];
        const Vec2 p = designToWindow(m_view, d, Vec2(v.x, v.y));
        s.position.x = p.x;
        s.position.y = p.y;
        s.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        s.tex_coord.x = own ? own->u(v.u) : v.u;
        s.tex_coord.y = own ? own->v(v.v) : v.v;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const PixelClip clip = m_clips.empty() ? PixelClip() : m_clips.back();
    const int cx0 = clip.whole ? 0 : std::max(0, clip.x0), cy0 = clip.whole ? 0 : std::max(0, clip.y0);
    const int cx1 = clip.whole ? m_outputWidth : std::min(m_outputWidth, clip.x1);
    const int cy1 = clip.whole ? m_outputHeight : std::min(m_outputHeight, clip.y1);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    if (!(maxX > float(cx0) && minX < float(cx1) && maxY > float(cy0) && minY < float(cy1))) return;

    Batch& b = *m_batch;
    if (!b.vertices.empty()) {
        const bool sameClip = b.clip == clip || (b.clip.contains(minX, minY, maxX, maxY) &&
                                                  clip.contains(minX, minY, maxX, maxY));
        if (b.texture != t || b.blend != mode || !sameClip) flush();
    }
    if (b.vertices.empty()) {
        b.texture = t;
        b.blend = mode;
        b.clip = clip;
    }
    const int base = static_cast<int>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), mapped.begin(), mapped.end());
    if (indices && indexCount > 0) {
        for (std::size_t i = 0; i < indexCount; ++i)
            if (indices[i] < vertexCount) b.indices.push_back(base + indices[i]);
    } else {
        for (std::size_t i = 0; i < vertexCount; ++i) b.indices.push_back(base + static_cast<int>(i));
    }
}

void SdlBackend::flush() {
    Batch& b = *m_batch;
    if (b.vertices.empty()) return;
    if (m_options.rasterise) {
        applyClip(b.clip);
        if (b.texture) {
            if (SDL_SetTextureBlendMode(b.texture, b.blend) != 0)
                SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        } else if (SDL_SetRenderDrawBlendMode(m_renderer, b.blend) != 0) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(m_renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size()));
    }
    ++m_batchesDrawn;
    b.vertices.clear();
    b.indices.clear();
}

// Clips take effect with the batches drawn under them (flush).
void SdlBackend::pushClip(const Rect& rect) {
    const Size d = getDesignResolution();
    const float k = m_view.scale;
    Rect px(m_view.x + rect.origin.x * k, m_view.y + (d.height - rect.origin.y - rect.size.height) * k,
            rect.size.width * k, rect.size.height * k);
    if (!m_clipRects.empty()) {
        const Rect& outer = m_clipRects.back();
        const float x0 = std::max(px.origin.x, outer.origin.x), y0 = std::max(px.origin.y, outer.origin.y);
        const float x1 = std::min(px.origin.x + px.size.width, outer.origin.x + outer.size.width);
        const float y1 = std::min(px.origin.y + px.size.height, outer.origin.y + outer.size.height);
        px = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_clipRects.push_back(px);
    PixelClip c;
    c.whole = false;
    c.x0 = static_cast<int>(std::floor(px.origin.x));
    c.y0 = static_cast<int>(std::floor(px.origin.y));
    c.x1 = c.x0 + std::max(0, static_cast<int>(std::ceil(px.size.width)));
    c.y1 = c.y0 + std::max(0, static_cast<int>(std::ceil(px.size.height)));
    m_clips.push_back(c);
}

void SdlBackend::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    if (!m_clipRects.empty()) m_clipRects.pop_back();
}

void SdlBackend::applyClip(const PixelClip& c) {
    if (c == m_appliedClip) return;
    m_appliedClip = c;
    if (c.whole) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Empty clips never get here: their draws are dropped.
    const SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlBackend::endFrame() {
    flush();
    if (m_options.rasterise) applyClip(PixelClip());
    const double submitted = threadCpuSeconds();
    // Offscreen there is nothing to show, but the queue is still carried out
    // every frame rather than piling up until the screenshot reads it.
    if (m_options.rasterise) {
        if (m_target) SDL_RenderFlush(m_renderer);
        else SDL_RenderPresent(m_renderer);
    }
    const double shown = threadCpuSeconds();
    m_inFrame = false;
    m_lastFrameCost = {submitted - m_frameStartCpu, shown - submitted,
                       static_cast<unsigned>(m_batchesDrawn - m_frameStartBatches)};
}

bool SdlBackend::saveScreenshot(const std::string& path, std::string& error) {
    flush();
    const Size out = getWindowSizeInPixels();
    const int w = static_cast<int>(out.width), h = static_cast<int>(out.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The picture is opaque whatever alpha the last draws left behind.
        auto* p = static_cast<uint8_t*>(shot->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p[y * shot->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace eng
