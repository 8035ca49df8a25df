#pragma once
// Atlas pages for the SDL backend: pictures (and texts) are packed into a few
// large textures as they load, so a frame draws in a few batches instead of
// one per picture. The game still opens every picture by its own file name;
// each keeps its own size and maps its texture coordinates onto its place in
// the page. A place whose picture is gone is reused by the next that fits.

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct ImageData;

class SdlAtlas {
public:
    /// Pages are this large, or as large as the renderer allows if less.
    static constexpr int kPageSize = 4096;
    /// Pictures larger than this on either side keep a texture of their own.
    static constexpr int kMaxSide = 512;

    struct Page;  // one SDL texture; freed when its last picture is gone
    struct Place {
        std::shared_ptr<Page> page;
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;  // the picture's top-left pixel in the page
        int slot = -1;     // the page's slot, for release()
    };
    /// The picture at `place` is gone: its slot may be reused.
    static void release(const Place& place);

    SdlAtlas(SDL_Renderer* renderer, std::shared_ptr<bool> rendererAlive);
    int pageSize() const { return m_pageSize; }

    /// Copies `image` into a page. False when it does not go into one (too
    /// large, or no page can be made); the caller then makes a texture of its own.
    bool add(const ImageData& image, Place& out);
    std::size_t pageCount() const { return m_pages.size(); }

private:
    // Rows of pictures, filled left to right; a new row below when one is full.
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct OpenPage {
        std::weak_ptr<Page> page;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool placeIn(OpenPage& open, int w, int h, int& x, int& y);
    std::shared_ptr<Page> newPage();

    SDL_Renderer* m_renderer;
    int m_pageSize = kPageSize;
    std::shared_ptr<bool> m_rendererAlive;
    std::vector<OpenPage> m_pages;
};

} // namespace eng
