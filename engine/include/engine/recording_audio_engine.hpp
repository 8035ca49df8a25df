#pragma once
// An AudioEngine that plays nothing and records every call, for tests.
#include "engine/audio.hpp"

#include <string>
#include <vector>

namespace eng {

class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string name; // the method's name, e.g. "playEffect"
        std::string path; // "" for calls without one
        bool loop = false;
        float value = 0;  // volume, or pitch for playEffect
        int id = 0;       // effect id returned or passed
    };

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }

    const std::vector<Call>& calls() const { return m_calls; }
    // Calls with this method name, in order.
    std::vector<Call> callsNamed(const std::string& name) const;
    const std::string& currentMusic() const { return m_music; }
    void clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    int m_nextEffectId = 1;
};

} // namespace eng
