// GameApp sound: the music channel, effects and their throttle.
#include "app/game_app.hpp"
#include "app/resource_path.hpp"
#include "engine/audio.hpp"

// Plays one music track at a time and throttles effects by id. Until soundInit() sets the player,
// requests to play return at once. m_nCurBGM holds the current track, or -1 for none.
void GameApp::soundInit(eng::AudioEngine& audio) {
  m_pAudio = &audio;
  for (const char* music : g_strPreloadedMusic) m_pAudio->preloadBackgroundMusic(getResPath(music));
  m_pAudio->stopBackgroundMusic();
  m_pAudio->setBackgroundMusicVolume(0.5f);
  m_pAudio->setEffectsVolume(1.0f);
  m_nCurBGM = -1;
}

void GameApp::playBGM(_BGM_ID id, bool loop) {
  // Asking for the current track again must not restart it.
  if (!m_bBGMEnable || !m_pAudio || id == m_nCurBGM) return;
  if (id < 0 || id >= BGM_COUNT) return;
  stopBGM();
  // Set after stopBGM(), which resets it to -1.
  m_nCurBGM = id;
  m_pAudio->playBackgroundMusic(getResPath(g_strBGMFiles[id]), loop);
}

void GameApp::stopBGM() {
  if (m_pAudio && m_pAudio->isBackgroundMusicPlaying()) m_pAudio->stopBackgroundMusic();
  m_nCurBGM = -1;
}

void GameApp::setBGMEnable(bool enable) {
  m_bBGMEnable = enable;
  // Switching on starts nothing; the next playBGM() does.
  if (!enable) stopBGM();
}

void GameApp::setEffEnable(bool enable) { m_bEffEnable = enable; }

void GameApp::playEff(_EFFECT_ID id, float time) {
  if (!m_bEffEnable || !m_pAudio || id < 0 || id >= EFF_COUNT) return;
  // With the 0.2 second gap, an effect played at 5.0 is dropped at 5.1 and plays at 5.3.
  if (time > 0 && time - m_prevSoundTime[id] < m_dtSoundDelayTime[id]) return;
  m_prevSoundTime[id] = time;
  m_pAudio->playEffect(getResPath(g_strEffectFiles[id]), false, 1.0f, 0.0f, 1.0f);
}

void GameApp::initSoundTime() {
  for (int i = 0; i < EFF_COUNT; ++i) {
    m_prevSoundTime[i] = 0;
    m_dtSoundDelayTime[i] = 0.2f;
  }
}
