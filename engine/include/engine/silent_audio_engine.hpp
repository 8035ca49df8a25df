#pragma once
// An AudioEngine that plays nothing but keeps its state (music playing, volumes).

#include "engine/audio.hpp"

namespace eng {

class SilentAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override { m_musicPlaying = true; }
    void stopBackgroundMusic() override { m_musicPlaying = false; }
    void pauseBackgroundMusic() override { m_musicPlaying = false; }
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying; }
    void setBackgroundMusicVolume(float v) override { m_musicVolume = v; }
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string&) override {}
    int playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { m_effectsVolume = v; }
    float getEffectsVolume() const override { return m_effectsVolume; }

private:
    bool m_musicPlaying = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace eng
