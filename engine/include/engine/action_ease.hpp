#pragma once
// Easing wrappers: run an action with its progress passed through an easing
// curve (see easing.hpp). Null for a null action.

#include "engine/action.hpp"
#include "engine/easing.hpp"

namespace eng {

/// Base of the wrappers: lasts as long as the wrapped action.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    bool isCosmetic() const override;

protected:
    bool initWithAction(Ref<FiniteTimeAction> action);
    /// After a copy: gives the copy its own inner action.
    void cloneInner();
    virtual float ease(float t) const = 0;

    Ref<FiniteTimeAction> m_inner;
};

/// A wrapper for a curve without parameters.
template <float (*Curve)(float)>
class EaseCurve : public ActionEase {
public:
    static Ref<EaseCurve> create(Ref<FiniteTimeAction> action) {
        Ref<EaseCurve> e(new EaseCurve());
        return e->initWithAction(std::move(action)) ? e : nullptr;
    }
    Ref<Action> clone() const override {
        Ref<EaseCurve> e(new EaseCurve(*this));
        e->cloneInner();
        return e;
    }

protected:
    float ease(float t) const override { return Curve(t); }
};

/// Default rate of the in/out curves and period of the elastic ones. Held
/// by reference: float template arguments are not portable across compilers.
inline constexpr float kDefaultEaseRate = 2.0f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

/// A wrapper for a curve with a rate or a period.
template <float (*Curve)(float, float), const float& DefaultParam>
class EaseCurveWithParam : public ActionEase {
public:
    static Ref<EaseCurveWithParam> create(Ref<FiniteTimeAction> action, float param = DefaultParam) {
        Ref<EaseCurveWithParam> e(new EaseCurveWithParam());
        if (!e->initWithAction(std::move(action))) return nullptr;
        e->m_param = param;
        return e;
    }
    float getParam() const { return m_param; }
    Ref<Action> clone() const override {
        Ref<EaseCurveWithParam> e(new EaseCurveWithParam(*this));
        e->cloneInner();
        return e;
    }

protected:
    float ease(float t) const override { return Curve(t, m_param); }
    float m_param = DefaultParam;
};

using EaseIn = EaseCurveWithParam<easing::easeIn, kDefaultEaseRate>;
using EaseOut = EaseCurveWithParam<easing::easeOut, kDefaultEaseRate>;
using EaseInOut = EaseCurveWithParam<easing::easeInOut, kDefaultEaseRate>;
using EaseElasticIn = EaseCurveWithParam<easing::elasticIn, kDefaultElasticPeriod>;
using EaseElasticOut = EaseCurveWithParam<easing::elasticOut, kDefaultElasticPeriod>;
using EaseElasticInOut = EaseCurveWithParam<easing::elasticInOut, kDefaultElasticPeriod>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut>;

}  // namespace eng
