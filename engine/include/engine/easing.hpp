#pragma once
// Penner easing curves: progress t in 0..1 to eased progress. Every curve
// returns exactly 0 at t = 0 and exactly 1 at t = 1; elastic and back curves
// overshoot in between.
//
//   easeIn(t, r)      = t^r                     easeOut(t, r) = t^(1/r)
//   easeInOut(t, r)   = (2t)^r / 2, mirrored for the second half
//   sineIn(t)         = 1 - cos(t·π/2)           sineOut(t)    = sin(t·π/2)
//   sineInOut(t)      = (1 - cos(t·π)) / 2
//   exponentialIn(t)  = 2^(10(t-1))              exponentialOut(t) = 1 - 2^(-10t)
//   backIn(t)         = t²((s+1)t - s), s = 1.70158; backOut mirrors it;
//   backInOut         uses s·1.525 on each half
//   elasticIn(t, p)   = -2^(10(t-1)) · sin((t-1-p/4)·2π/p); elasticOut mirrors it;
//   elasticInOut      joins the two halves (a period of 0 uses 0.45)

namespace eng::easing {

float linear(float t);

float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float elasticIn(float t, float period = 0.3f);
float elasticOut(float t, float period = 0.3f);
float elasticInOut(float t, float period = 0.3f);

}  // namespace eng::easing
