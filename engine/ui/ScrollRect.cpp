/*
 * Moves a content box behind a view box from pointer drags, glide and edge springs, and works out
 * which screen area masks leave visible. Drag handlers set anchoredPosition directly, while
 * LateUpdate takes over between drags and derives the glide speed during them. Both ask
 * CalculateOffset how far the content has left its edges and write through SetContentPosition,
 * which raises onValueChanged. Bounds and offsets are in canvas units, but anchoredPosition and
 * velocity are in the content parent's units, so values are divided by parentCanvasScale on the
 * way in.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace sk {

namespace {

// Keeps the divisions by scale finite: an axis scaled to 0 would otherwise turn a zero offset into
// NaN and store it in the content's position.
glm::vec2 SafeScale(glm::vec2 s) {
    for (int a = 0; a < 2; ++a)
        if (std::fabs(s[a]) < 1e-6f) s[a] = 1e-6f;
    return s;
}

// How far content pulled past an edge by `overStretch` goes: less and less the further it
// is pulled, never more than the view's own size.
float RubberDelta(float overStretch, float viewSize) {
    // With a view of 400, a pull of 100 gives 1 - 1 / 1.1375 = 0.121, so the content goes about
    // 48. The sign of the pull is kept.
    if (viewSize <= 0.0f) return 0.0f;
    float pulled = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return pulled * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target that never overshoots.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the target from either side, or when current was above and landed
    // on it; the value then rests there with no speed left to carry it on.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}

}  // namespace

// Walks up from the parent and intersects the box of each enabled mask that also has a
// RectTransform.
std::optional<Rect> Mask::ScreenClip(const GameObject& element) {
    std::optional<Rect> clip;
    for (const GameObject* g = element.parent(); g; g = g->parent()) {
        const auto* mask = g->GetComponent<Mask>();
        const auto* rt = g->GetComponent<RectTransform>();
        if (!mask || !mask->isActiveAndEnabled() || !rt) continue;
        Rect r = rt->ScreenRect();
        if (clip) {
            glm::vec2 lo = glm::max(clip->min(), r.min());
            // Raising hi to at least lo turns disjoint masks into an empty box instead of a
            // negative size: 0..100 and 150..300 give 150..150.
            glm::vec2 hi = glm::max(lo, glm::min(clip->max(), r.max()));
            r = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        clip = r;
    }
    return clip;
}

bool Mask::Passes(const GameObject& element, glm::vec2 screen) {
    std::optional<Rect> clip = ScreenClip(element);
    return !clip || clip->Contains(screen);
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = ViewRect();
    return v ? v->CanvasRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    if (!c) return {};
    Rect view = ViewBounds();
    Rect r = c->CanvasRect();
    // Content smaller than the view counts as view-sized, placed by its pivot, so a short
    // list rests at its pivot side (the top for a top-pivoted list).
    for (int a = 0; a < 2; ++a) {
        // The padding changes only the returned copy, not the transform. Content 300 high in a
        // view of 500 with pivot.y 1 has an excess of 200: y drops by 200 and the top edge stays
        // put.
        float size = a == 0 ? r.width : r.height;
        float viewSize = a == 0 ? view.width : view.height;
        float excess = viewSize - size;
        if (excess <= 0.0f) continue;
        if (a == 0) {
            r.x -= excess * c->pivot.x;
            r.width = viewSize;
        } else {
            r.y -= excess * c->pivot.y;
            r.height = viewSize;
        }
    }
    return r;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view = ViewBounds();
    Rect c = ContentBounds();
    glm::vec2 lo = c.min() + delta, hi = c.max() + delta;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // ContentBounds is at least as large as the view, so only one edge of an axis can be
        // inside it, barring rounding. For a view 0..500, content at 20..820 gives -20 and content
        // at -350..450 gives +50.
        if (lo[a] > view.min()[a])
            offset[a] = view.min()[a] - lo[a];
        else if (hi[a] < view.max()[a])
            offset[a] = view.max()[a] - hi[a];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    glm::vec2 next = c->anchoredPosition;
    if (horizontal) next.x = position.x;
    if (vertical) next.y = position.y;
    // An unchanged position raises no event, so listeners hear real moves only. The new position
    // is stored before the event, because normalizedPosition reads it back.
    if (next == c->anchoredPosition) return;
    c->anchoredPosition = next;
    onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 out(0.0f);
    if (!content) return out;
    Rect view = ViewBounds();
    Rect c = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        float hidden = (a == 0 ? c.width - view.width : c.height - view.height);
        float gap = view.min()[a] - c.min()[a];
        // Without hidden content the division would blow up, so the result snaps to 0 or 1.
        // Otherwise the value may leave 0..1 while elastic content is pulled past an edge.
        if (hidden <= 0.001f)
            out[a] = gap > 0.0f ? 1.0f : 0.0f;
        else
            out[a] = gap / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = ViewBounds();
    Rect cb = ContentBounds();
    glm::vec2 scale = SafeScale(c->parentCanvasScale());
    glm::vec2 position = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float hidden = (a == 0 ? cb.width - view.width : cb.height - view.height);
        // Inverse of normalizedPosition: with 300 hidden and the view's minimum at 0, p = 1 wants
        // the content's minimum at -300. The remaining distance is then converted to the parent's
        // units.
        float wantedMin = view.min()[a] - p[a] * hidden;
        position[a] += (wantedMin - cb.min()[a]) / scale[a];
    }
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    float dt = time().unscaledDeltaTime;
    // dt divides the drag velocity below, so a frame without time is skipped whole.
    if (!c || dt <= 0.0f) return;
    glm::vec2 scale = SafeScale(c->parentCanvasScale());
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f)) / scale;
    glm::vec2 position = c->anchoredPosition;
    const bool axes[2] = {horizontal, vertical};
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        for (int a = 0; a < 2; ++a) {
            if (!axes[a]) {
                velocity[a] = 0.0f;
            } else if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity[a];
                // The target is the nearest edge, recomputed each frame from the current offset.
                // The glide speed feeds the spring, so content that runs past an edge slows down
                // and returns in one motion.
                position[a] =
                    SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity[a] = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: with 0.135,
                // 0.1 s leaves about 82% of the speed. Below 1 unit per second it stops, so the
                // glide ends.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0.0f;
            }
        }
        // Checks the position about to be set, not the current one, so a fast glide is cut back to
        // the edge within the same frame.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset((position - c->anchoredPosition) * scale) / scale;
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        glm::vec2 dragVelocity = (c->anchoredPosition - prevPosition_) / dt;
        // Blends towards the measured speed, by a fifth at dt 0.02, so one jerky frame does not
        // decide the throw and holding the pointer still drains it.
        velocity = glm::mix(velocity, dragVelocity, std::min(1.0f, dt * 10.0f));
    }
    prevPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnPointerDown(const PointerEvent&) {
    velocity = glm::vec2(0.0f);
}

// Stops a running glide, so content caught by a press does not slide on before the drag starts.
void ScrollRect::OnPotentialDrag(const PointerEvent&) {
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    dragging_ = true;
    lastPointer_ = e.position;
    contentStart_ = c->anchoredPosition;
    // Without this the first LateUpdate of the drag could measure movement from before it.
    prevPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    const Canvas* canvas = c->canvas();
    float sf = canvas ? canvas->scaleFactor() : 1.0f;
    glm::vec2 scale = SafeScale(c->parentCanvasScale());
    // Measured from the start of the drag rather than from the last event, so the rubber damping
    // below is not applied on top of itself. Pixels become canvas units through sf, then the
    // parent's units through scale.
    glm::vec2 position = contentStart_ + (e.position - lastPointer_) / sf / scale;
    glm::vec2 offset = CalculateOffset((position - c->anchoredPosition) * scale) / scale;
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        glm::vec2 viewSize = glm::vec2(view.width, view.height) / glm::abs(scale);
        // The position now sits at the edge; part of the pull is given back. An offset of -100 in
        // a view of 400 leaves the content about 48 past it.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], viewSize[a]);
    }
    SetContentPosition(position);
}

// Velocity is kept on purpose: the next LateUpdate turns it into the glide or the spring back.
void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

}  // namespace sk
