#pragma once
// AnimationSprite: a cut-out animation built from a sheet file (part images
// and pivots) and an animation file (per-frame part transforms). Created and
// loaded once, replayed any number of times; each play restarts at frame 0.

#include <functional>
#include <string>
#include <unordered_map>

#include "effects/xml_dict.hpp"
#include "engine/sprite.hpp"

class AnimationSprite : public eng::Sprite {
public:
    // Called with the sprite when a play ends, before it is hidden.
    using DoneCallback = std::function<void(eng::Node* sprite)>;

    static eng::Ref<AnimationSprite> create();
    bool init() override;

    // Builds one child sprite per sheet part and loads the animation file.
    // `folder` is given without the trailing "/".
    void setInitInfo(const std::string& folder, const std::string& sheetFile, const std::string& animFile);

    // Plays the file's (only) animation: frame 0 at once, then one frame every
    // `secondsPerFrame`. Not looping, it runs `repeats` rounds, then calls
    // `callback` and, with `hideOnEnd`, hides. `name` does not choose an
    // animation (each file holds one).
    void runCustomAction(const std::string& name, bool loop, DoneCallback callback, float secondsPerFrame,
                         bool hideOnEnd, int repeats);

    // While nothing is drawn a tick moves the frame on without touching the
    // parts (they only show); reading a part or drawing brings them up to date.
    void onTick(float dt);
    void onEnd();
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld,
               const eng::Color4B& inherited) override;

    // The part sprite of a sheet part, or null.
    eng::Sprite* getPart(const std::string& name) const;
    int getFrame() const { return m_nFrame; }
    bool isPlaying() const { return m_bPlaying; }

    std::string m_strFolder;
    std::string m_strSheet;
    std::string m_strAnim;
    std::unordered_map<std::string, eng::Ref<eng::Sprite>> m_dicParts;
    eng::Ref<XmlDict> m_dicAnims;
    XmlDict* m_dicCurAnim = nullptr;  // owned by m_dicAnims
    bool m_bLoop = false;
    int m_nFrameCount = 0;
    DoneCallback m_pfnDone;
    bool m_bHideOnEnd = false;
    int m_nFrame = 0;
    int m_nRepeat = 0;

private:
    static void applyFrame(eng::Sprite* sprite, eng::Vec2 baseScale, const XmlDict* frame);
    // Every part as frame `frame` sets it.
    void applyLooks(int frame) const;
    // The frames ticked while nothing was drawn, applied in turn (one round at most).
    void catchUpLooks() const;
    void finishPlay();

    mutable int m_nUnappliedTicks = 0;

    // Each part's scale from the sheet (width and height over the image size).
    std::unordered_map<std::string, eng::Vec2> m_baseScales;
    bool m_bPlaying = false;
};
