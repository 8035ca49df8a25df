#pragma once
// Music and effects through SDL_mixer. Without an audio device every call is
// a no-op, so the game runs silent instead of failing.
// Supported: MP3/OGG music with loop, pause/resume, volume; effects with pan
// and gain. Not supported: pitch (SDL_mixer has no resampling per channel;
// effects play at their recorded pitch).
// In the browser the page packages no music: a track is fetched from the
// server the first time it is asked for and starts when it has arrived, if it
// is still the one wanted (sdl_music_fetch.cpp).
#include "engine/audio.hpp"

#include <map>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class SdlAudioEngine final : public AudioEngine {
public:
    // resourceRoot is prepended to every relative path.
    explicit SdlAudioEngine(std::string resourceRoot);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    bool isAvailable() const { return m_open; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }

private:
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    std::string resolve(const std::string& path) const;
    // Whether the music file is there to play; if not and `fetch`, it is
    // fetched and musicArrived runs when it is (always true outside the browser).
    bool musicAtHand(const std::string& path, bool fetch);
    void musicArrived(const std::string& path, bool ok);

    std::string m_root;
    bool m_open = false;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    std::map<std::string, _Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, bool> m_reported; // files whose failure was already reported
    // The track asked for while it was still on its way, and how.
    std::string m_pendingMusic;
    bool m_pendingLoop = false;
    bool m_musicPaused = false;
    std::map<std::string, bool> m_fetching; // tracks on their way
};

} // namespace eng
