/*
 * Packs small pictures into shared page textures and reports where each one landed. add() tries a
 * freed slot first, then room on a shelf, then a new page, and uploads the picture with its border
 * there. The atlas holds pages by weak pointer only; the Place given back carries the owning
 * pointer, so a page lives exactly as long as somebody holds a place in it. release() has to be
 * called while the place still holds its page.
 */
#include "sdl_atlas.hpp"

#include "engine/image_data.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
// Each picture gets a border of its own edge pixels, so filtering at its edge
// reads what it would read from a texture of its own (clamped to the edge).
constexpr int kBorder = 1;
} // namespace

// Slots are appended and never erased, so the index kept in a Place stays valid for the page's
// whole life.
struct SdlAtlas::Page {
    struct Slot {
        int x, y, w, h;  // border included
        bool used;
    };
    SDL_Texture* texture = nullptr;
    std::shared_ptr<bool> rendererAlive;
    std::vector<Slot> slots;
    ~Page() {
        if (texture && *rendererAlive) SDL_DestroyTexture(texture);
    }
};

SdlAtlas::SdlAtlas(SDL_Renderer* renderer, std::shared_ptr<bool> rendererAlive)
    : m_renderer(renderer), m_rendererAlive(std::move(rendererAlive)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // A limit of 0 tells nothing and is skipped; if the query itself fails, the default size
        // stands.
        if (info.max_texture_width > 0) m_pageSize = std::min(m_pageSize, info.max_texture_width);
        if (info.max_texture_height > 0) m_pageSize = std::min(m_pageSize, info.max_texture_height);
    }
}

std::shared_ptr<SdlAtlas::Page> SdlAtlas::newPage() {
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_pageSize, m_pageSize);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A fresh texture's pixels are undefined; the gaps between pictures stay clear.
    std::vector<uint8_t> clear(static_cast<size_t>(m_pageSize) * 4 * 64, 0);
    // Cleared in bands of 64 rows: at 4096 pixels wide the buffer takes 1 MiB, where a whole page
    // would need 64 MiB.
    for (int y = 0; y < m_pageSize; y += 64) {
        SDL_Rect band{0, y, m_pageSize, 64};
        SDL_UpdateTexture(t, &band, clear.data(), m_pageSize * 4);
    }
    auto page = std::make_shared<Page>();
    page->texture = t;
    page->rendererAlive = m_rendererAlive;
    return page;
}

// Only marks the slot as free. Its rectangle does not go back to the shelf; add() finds it again
// by its size.
void SdlAtlas::release(const Place& place) {
    if (place.page && place.slot >= 0 && place.slot < static_cast<int>(place.page->slots.size()))
        place.page->slots[static_cast<size_t>(place.slot)].used = false;
}

// Takes the first shelf that is tall enough and has width left. A shelf's height is fixed by the
// picture that opens it: after a 100x30 one at (0, 0), a 50x20 one goes to (100, 0), while a 60x40
// one opens a new shelf at y 30. On false the page is unchanged.
bool SdlAtlas::placeIn(OpenPage& open, int w, int h, int& x, int& y) {
    for (Shelf& s : open.shelves) {
        if (h <= s.height && s.x + w <= m_pageSize) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    if (open.nextY + h > m_pageSize) return false;
    open.shelves.push_back(Shelf{open.nextY, h, w});
    x = 0;
    y = open.nextY;
    open.nextY += h;
    return true;
}

bool SdlAtlas::add(const ImageData& image, Place& out) {
    // The limit applies to the picture without its border, so a side of 512 takes up 514 pixels in
    // the page.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide) return false;
    const int w = image.width + 2 * kBorder, h = image.height + 2 * kBorder;
    std::shared_ptr<Page> page;
    int x = 0, y = 0, slot = -1;
    // A free slot that fits (the smallest), else room on a shelf.
    for (OpenPage& open : m_pages) {
        std::shared_ptr<Page> p = open.page.lock();
        if (!p) continue;
        for (std::size_t i = 0; i < p->slots.size(); ++i) {
            const Page::Slot& s = p->slots[i];
            if (s.used || s.w < w || s.h < h) continue;
            // `page` is null until a first slot is found, so slot < 0 must be tested first. From
            // then on `slot` is an index into `page`, which may be a different page from `p`.
            if (slot < 0 || s.w * s.h < page->slots[size_t(slot)].w * page->slots[size_t(slot)].h) {
                page = p;
                slot = static_cast<int>(i);
            }
        }
    }
    if (page) {
        // The slot keeps its full size even when the new picture is smaller, so a larger one can
        // still use it later.
        Page::Slot& s = page->slots[size_t(slot)];
        s.used = true;
        x = s.x;
        y = s.y;
    } else {
        for (OpenPage& open : m_pages) {
            page = open.page.lock();
            if (page && placeIn(open, w, h, x, y)) break;
            page = nullptr;
        }
    }
    // Pages whose pictures are all gone have freed their texture.
    std::erase_if(m_pages, [](const OpenPage& p) { return p.page.expired(); });
    if (!page) {
        page = newPage();
        if (!page) return false;
        m_pages.push_back(OpenPage{page, {}, 0});
        if (!placeIn(m_pages.back(), w, h, x, y)) return false;
    }
    if (slot < 0) {
        slot = static_cast<int>(page->slots.size());
        page->slots.push_back(Page::Slot{x, y, w, h, true});
    }

    // The picture with its border of repeated edge pixels.
    std::vector<uint8_t> framed(static_cast<size_t>(w) * h * 4);
    const auto* src = image.pixels.data();
    for (int fy = 0; fy < h; ++fy) {
        // Clamping repeats the edges: for a picture 3 pixels wide, columns 0 to 4 of the frame
        // read source columns 0, 0, 1, 2, 2.
        const int sy = std::clamp(fy - kBorder, 0, image.height - 1);
        for (int fx = 0; fx < w; ++fx) {
            const int sx = std::clamp(fx - kBorder, 0, image.width - 1);
            std::memcpy(&framed[(static_cast<size_t>(fy) * w + fx) * 4],
                        src + (static_cast<size_t>(sy) * image.width + sx) * 4, 4);
        }
    }
    SDL_Rect area{x, y, w, h};
    if (SDL_UpdateTexture(page->texture, &area, framed.data(), w * 4) != 0) return false;
    out.page = page;
    out.texture = page->texture;
    // The caller gets the picture's own corner, inside the border, while the slot covers both.
    out.x = x + kBorder;
    out.y = y + kBorder;
    out.slot = slot;
    return true;
}

} // namespace eng
