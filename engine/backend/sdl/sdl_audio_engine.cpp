/*
 * Plays music and effects through SDL_mixer, loading each file on first use and keeping it by path
 * until the engine is destroyed. m_open is set only once the device is open, and the calls into
 * the mixer depend on it. Music that is not at hand yet is remembered as pending, and musicArrived
 * starts it later unless another play or a stop has replaced the request.
 */
#include "sdl_audio_engine.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

SdlAudioEngine::SdlAudioEngine(std::string resourceRoot) : m_root(std::move(resourceRoot)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "glacey: no audio (%s); running silent\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "glacey: no audio device (%s); running silent\n", Mix_GetError());
        return;
    }
    // At most 24 effects sound at once; music does not take one of these channels.
    Mix_AllocateChannels(24);
    m_open = true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!m_open) return;
    // Playback stops before the music and chunks are freed, and both are freed before the device
    // closes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, m] : m_music) Mix_FreeMusic(m);
    for (auto& [path, c] : m_chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
}

std::string SdlAudioEngine::resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/' || m_root.empty()) return path;
    return m_root + "/" + path;
}

// A failed load is not cached, so the next call tries again, but m_reported keeps the message to
// one per path. Effects and fetches share that map.
_Mix_Music* SdlAudioEngine::music(const std::string& path) {
    if (!m_open) return nullptr;
    auto it = m_music.find(path);
    if (it != m_music.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(resolve(path).c_str());
    if (!m && !m_reported[path]) {
        m_reported[path] = true;
        std::fprintf(stderr, "glacey: cannot load music %s: %s\n", path.c_str(), Mix_GetError());
    }
    if (m) m_music[path] = m;
    return m;
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
    if (!m_open) return nullptr;
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(resolve(path).c_str());
    if (!c && !m_reported[path]) {
        m_reported[path] = true;
        std::fprintf(stderr, "glacey: cannot load sound %s: %s\n", path.c_str(), Mix_GetError());
    }
    if (c) m_chunks[path] = c;
    return c;
}

// In the browser a preload fetches nothing: tracks come when first played.
void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (musicAtHand(path, false)) music(path);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Forgets an earlier request, so a track still on its way cannot replace this one when it
    // arrives.
    m_pendingMusic.clear();
    m_musicPaused = false;
    if (!musicAtHand(path, true)) {
        // The old track stops at once instead of playing on until the new one arrives.
        if (m_open) Mix_HaltMusic();
        m_pendingMusic = path;
        m_pendingLoop = loop;
        return;
    }
    if (Mix_Music* m = music(path)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudioEngine::musicArrived(const std::string& path, bool ok) {
    m_fetching.erase(path);
    if (!ok && !m_reported[path]) {
        m_reported[path] = true;
        std::fprintf(stderr, "glacey: cannot fetch music %s\n", path.c_str());
    }
    // If A and then B were asked for, A's arrival ends here and B stays pending.
    if (path != m_pendingMusic) return;
    m_pendingMusic.clear();
    if (!ok) return;
    if (Mix_Music* m = music(path)) {
        Mix_PlayMusic(m, m_pendingLoop ? -1 : 1);
        // A pause made during the fetch had no music to act on, so it is applied now; resuming
        // then starts the track.
        if (m_musicPaused) Mix_PauseMusic();
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    m_pendingMusic.clear();
    if (m_open) Mix_HaltMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    m_musicPaused = true;
    if (m_open) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    if (m_open) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // SDL_mixer counts paused music as playing, hence the second test. A pending track does not
    // count as playing.
    return m_open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored even without a device, so the getter returns what was set. A volume of 0.5 becomes 64
    // of the mixer's 128.
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_open) Mix_VolumeMusic(static_cast<int>(std::lround(m_musicVolume * MIX_MAX_VOLUME)));
}

void SdlAudioEngine::preloadEffect(const std::string& path) { chunk(path); }

int SdlAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // The last argument counts repeats, so 0 plays once; for music, 1 does.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0; // every channel busy: the effect is dropped, as on a phone
    const float v = std::clamp(gain, 0.0f, 1.0f) * m_effectsVolume;
    // Volume and panning can only be set once the mixer has picked the channel, and must be, since
    // a channel keeps its earlier settings.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0 gives 255 on both, 0.5 gives left 128 and right 255, and
    // 1 silences the left.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return channel + 1; // ids start at 1: 0 means nothing plays
}

void SdlAudioEngine::stopEffect(int id) {
    // Id 0 must be kept out: it would become channel -1, which halts every effect.
    if (m_open && id > 0) Mix_HaltChannel(id - 1);
}

void SdlAudioEngine::stopAllEffects() {
    if (m_open) Mix_HaltChannel(-1);
}

// Takes effect with the next playEffect; effects already sounding keep their volume.
void SdlAudioEngine::setEffectsVolume(float volume) { m_effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

} // namespace eng
