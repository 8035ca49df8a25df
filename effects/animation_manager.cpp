// AnimationManager: pools and the sheet, creation and pinata effects. The
// code-built children and break effects are in animation_manager_breaks.cpp,
// the beams and snowfall in animation_manager_rows.cpp.
#include "effects/animation_manager.hpp"

#include "effects/animation_sprite.hpp"
#include "effects/effects_links.hpp"
#include "engine/actions.hpp"
#include "engine/particle_system.hpp"
#include "engine/sprite.hpp"

using eng::Vec2;

// Keeps ready-made effect sprites in one pool per type and plays them on request. init() fills the
// pools as hidden children and then publishes the manager through g_AnimManager. To play,
// takeInstance() picks a sprite in turn, and the caller shows, places and runs it; hideAfter()
// hides the code-built ones again. The creation flash and the pinata burst bypass the pools: they
// are built per call and remove themselves.
AnimationManager* g_AnimManager = nullptr;

eng::Ref<AnimationManager> AnimationManager::create() { return eng::createInit<AnimationManager>(); }

AnimationManager::~AnimationManager() {
    // A newer manager may already have registered itself when the old one is destroyed; its
    // pointer must survive.
    if (g_AnimManager == this) g_AnimManager = nullptr;
}

bool AnimationManager::init() {
    if (!eng::Layer::init()) return false;
    m_dicPools.clear();
    // Counts down, so among children of equal z the lower types are added last.
    for (int type = ANIMATION_TYPE_COUNT - 1; type >= 0; --type) {
        const AnimInfo& info = m_animInfos[type];
        Pool pool;
        pool.reserve(info.nPoolSize);
        for (int i = 0; i < info.nPoolSize; ++i) {
            auto instance = AnimationSprite::create();
            // One failed instance fails the whole manager, and g_AnimManager is left as it was.
            if (!instance) return false;
            instance->setVisible(false);
            // Beams cover every other effect.
            addChild(instance, type == ANIM_ROW_COL ? 1000 : 0);
            if (info.bFromFiles) instance->setInitInfo(info.strFolder, info.strSheet, info.strAnim);
            else initAnimationByCode(instance.get(), static_cast<ANIMATION_TYPE>(type));
            pool.push_back(instance);
        }
        m_dicPools[type] = std::move(pool);
    }
    // Set last, so that this manager is never reachable with half-filled pools.
    g_AnimManager = this;
    return true;
}

const AnimationManager::Pool* AnimationManager::getPool(ANIMATION_TYPE type) const {
    auto it = m_dicPools.find(type);
    return it == m_dicPools.end() ? nullptr : &it->second;
}

AnimationSprite* AnimationManager::takeInstance(ANIMATION_TYPE type) {
    auto it = m_dicPools.find(type);
    if (it == m_dicPools.end() || it->second.empty()) return nullptr;
    Pool& pool = it->second;
    // Round robin: the front is the longest idle (or the oldest still playing).
    eng::Ref<AnimationSprite> instance = pool.front();
    // The local handle holds the sprite while it is out of the pool. From A, B, C this returns A
    // and leaves B, C, A; a fourth request gets A again, even if it is still playing.
    pool.erase(pool.begin());
    pool.push_back(instance);
    return instance.get();
}

void AnimationManager::runCustAnimation(ANIMATION_TYPE type, Vec2 position) {
    AnimationSprite* instance = takeInstance(type);
    // A type without a pool plays nothing and makes no sound.
    if (!instance) return;
    float secondsPerFrame = 0.05f;
    switch (type) {
        case ANIM_HAMMER:
            effects_link::playEffect(EFF_HAMMER, -1);
            // Shifts from the piece's centre to the point where the animation is placed: a hammer
            // blow at (200, 200) is put at (160, 160).
            position -= Vec2(40, 40);
            break;
        case ANIM_BOMB:
            effects_link::playEffect(EFF_BOMB_EXPLOSION, -1);
            position -= Vec2(40, 55);
            // Five times the default frame rate.
            secondsPerFrame = 0.01f;
            break;
        case ANIM_WEAPON_ON_MONSTER:
            position -= Vec2(50, 50);
            break;
        default:
            break;
    }
    instance->setVisible(true);
    instance->setPosition(position);
    instance->runCustomAction(
        "anim", false, [this](eng::Node* sender) { animationEned(sender); }, secondsPerFrame, true, 1);
}

void AnimationManager::animationEned(eng::Node*) {}

void AnimationManager::animationByCodeEnded(eng::Node* instance) {
    if (instance) instance->setVisible(false);
}

// Returns at once; the hiding happens later, in an action on the instance itself, so the captured
// pointer is valid when the callback runs.
void AnimationManager::hideAfter(AnimationSprite* instance, float seconds) {
    instance->runAction(eng::sequence(eng::DelayTime::create(seconds),
                                      eng::CallFunc::create([this, instance]() { animationByCodeEnded(instance); })));
}

void AnimationManager::runCandyCreateAnim(Vec2 position) {
    auto flash = eng::Sprite::create(effects_link::resPath("Glacey_res/pic/effect/explo_eff_circle.png"),
                                     eng::Rect(0, 170, 85, 85));
    if (!flash) return;
    flash->setScale(0);
    flash->setOpacity(180);
    flash->setPosition(position);
    // Runs together with the fade below, which removes the sprite after 0.2 + 0.2 = 0.4 s. The
    // growth is therefore cut off at about 4.8 of the 6.0 asked for.
    flash->runAction(eng::ScaleTo::create(0.5f, 6.0f));
    flash->runAction(eng::sequence(eng::DelayTime::create(0.2f), eng::FadeTo::create(0.2f, 0),
                                   eng::RemoveSelf::create()));
    addChild(flash, 0);
}

void AnimationManager::runPinataDestroyAnim(int candyType, Vec2 position) {
    auto particles = eng::ParticleSystem::create(effects_link::resPath("Glacey_res/pic/effect/pinata_explode.plist"));
    if (!particles) return;
    // Seeded from the game's generator so that seeded runs repeat.
    particles->setSeed(static_cast<uint32_t>(effects_link::rnd(0x7fffffff)));
    particles->setStartColor(effects_link::candyColor(candyType));
    particles->setTexture(effects_link::resPath("Glacey_res/pic_particle/explode_effect.png"));
    // Our definition files carry no removal flag: a burst of finite duration
    // removes itself when its last particle is gone.
    particles->setAutoRemoveOnFinish(particles->getConfig().duration >= 0);
    particles->setPosition(position);
    // Above the pooled effects at z 0, below the beams at z 1000.
    addChild(particles, 10);
}
