/*
 * Answers the audio interface from memory alone: file names are ignored, and one three-state music
 * value plus two volumes back the queries. No track ends by itself, so music counts as playing
 * until a pause or stop call.
 */
#pragma once
// An AudioEngine that plays nothing but keeps its state (music playing, volumes).

#include "engine/audio.hpp"

namespace eng {

class SilentAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override { m_music = Music::Playing; }
    void stopBackgroundMusic() override { m_music = Music::Stopped; }
    void pauseBackgroundMusic() override {
        // Pausing stopped music leaves it Stopped, so a later resume, which acts only on Paused,
        // cannot start it.
        if (m_music == Music::Playing) m_music = Music::Paused;
    }
    void resumeBackgroundMusic() override {
        if (m_music == Music::Paused) m_music = Music::Playing;
    }
    bool isBackgroundMusicPlaying() const override { return m_music == Music::Playing; }
    // Stored unclamped, so the getter returns exactly what was set.
    void setBackgroundMusicVolume(float v) override { m_musicVolume = v; }
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string&) override {}
    // Every call returns 0, so the result cannot tell effects apart; stopEffect ignores its
    // argument.
    int playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { m_effectsVolume = v; }
    float getEffectsVolume() const override { return m_effectsVolume; }

private:
    enum class Music { Stopped, Playing, Paused };
    Music m_music = Music::Stopped;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace eng
