/*
 * Appends each audio request to a call log and updates a little music and volume state, without
 * producing any sound itself. Requests are logged even when they change nothing, so the log shows
 * what was asked for and the state shows the outcome. callsNamed() filters that log.
 */
#include "engine/recording_audio_engine.hpp"

#include <algorithm>

namespace eng {

static float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Fields a request does not use keep these neutral defaults.
static RecordingAudioEngine::Call call(std::string name, std::string path = {}, bool loop = false, float value = 0,
                                       int id = 0) {
    RecordingAudioEngine::Call c;
    c.name = std::move(name);
    c.path = std::move(path);
    c.loop = loop;
    c.value = value;
    c.id = id;
    return c;
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    m_calls.push_back(call("preloadBackgroundMusic", path));
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_calls.push_back(call("playBackgroundMusic", path, loop));
    m_music = path;
    m_musicPlaying = true;
    m_musicPaused = false;
}

// m_music is left alone, so it still names the last track played.
void RecordingAudioEngine::stopBackgroundMusic() {
    m_calls.push_back(call("stopBackgroundMusic"));
    m_musicPlaying = false;
    m_musicPaused = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    m_calls.push_back(call("pauseBackgroundMusic"));
    // Pausing has an effect only while music plays; the request is logged either way.
    if (m_musicPlaying) m_musicPaused = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    m_calls.push_back(call("resumeBackgroundMusic"));
    m_musicPaused = false;
}

// Clamps before logging, so a request for 1.5 is recorded as 1.
void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clamp01(volume);
    m_calls.push_back({"setBackgroundMusicVolume", {}, false, m_musicVolume});
}

void RecordingAudioEngine::preloadEffect(const std::string& path) { m_calls.push_back(call("preloadEffect", path)); }

// Ids count upwards and are not reused by this method. The pitch goes into the call's value field,
// and the last two parameters are ignored.
int RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float, float) {
    int id = m_nextEffectId++;
    m_calls.push_back(call("playEffect", path, loop, pitch, id));
    return id;
}

void RecordingAudioEngine::stopEffect(int id) { m_calls.push_back({"stopEffect", {}, false, 0, id}); }

void RecordingAudioEngine::stopAllEffects() { m_calls.push_back(call("stopAllEffects")); }

void RecordingAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clamp01(volume);
    m_calls.push_back({"setEffectsVolume", {}, false, m_effectsVolume});
}

// Returns copies in the order the calls were made; an unknown name gives an empty list.
std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::callsNamed(const std::string& name) const {
    std::vector<Call> out;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out), [&](const Call& c) { return c.name == name; });
    return out;
}

} // namespace eng
