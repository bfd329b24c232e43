#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace sk {

namespace {

bool Alive(const GameObject* g) {
    return g && !g->destroying() && g->activeInHierarchy();
}

bool Listens(const Component* c) {
    return c && c->isActiveAndEnabled();
}

template <class Handler>
bool HasHandler(const GameObject& g) {
    for (auto& c : g.components())
        if (Listens(c.get()) && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The hit object or its nearest ancestor with a switched-on Handler.
template <class Handler>
GameObject* FindHandlerObject(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent())
        if (HasHandler<Handler>(*g)) return g;
    return nullptr;
}

// Calls fn on every Handler of the object. A handler may destroy or switch off anything,
// its own object included; every later handler is checked again before it hears the event.
template <class Handler, class Fn>
void Deliver(GameObject* target, Fn fn) {
    if (!Alive(target)) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!Listens(c)) continue;
        fn(*dynamic_cast<Handler*>(c));
    }
}

bool HitTest(const Graphic& g, glm::vec2 screen) {
    if (!g.raycastTarget || !g.isActiveAndEnabled()) return false;
    const RectTransform* rt = g.rectTransform();
    if (!rt || !rt->ScreenRect().Contains(screen)) return false;
    if (!Canvas::Shows(g.gameObject())) return false;  // a switched-off inner canvas
    // Only what the player can see and use catches the pointer: a group faded out to
    // nothing or made non-interactable lets it through to whatever lies below.
    const GameObject& obj = g.gameObject();
    if (!CanvasGroup::EffectiveBlocksRaycasts(obj) || !CanvasGroup::EffectiveInteractable(obj) ||
        CanvasGroup::EffectiveAlpha(obj) <= 0.0f)
        return false;
    return Mask::Passes(obj, screen);
}

// Topmost first: canvases from the top of the draw order, and within a canvas the element
// drawn last (latest in depth-first order) first.
std::vector<Graphic*> Hits(const Engine& engine, glm::vec2 screen, bool firstOnly) {
    std::vector<Graphic*> hits;
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(engine);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!CanvasRaycaster::Receives(**it)) continue;
        std::vector<Graphic*> graphics = (*it)->gameObject().GetComponentsInChildren<Graphic>();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!HitTest(**g, screen)) continue;
            hits.push_back(*g);
            if (firstOnly) return hits;
        }
    }
    return hits;
}

GameObject* HitObject(const Engine& engine, glm::vec2 screen) {
    auto hits = Hits(engine, screen, true);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

// One pointer's gesture from press to release.
struct PointerState {
    int id = -1;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    Ref<GameObject> pressed;     // where the press went; cleared when a drag takes over
    Ref<GameObject> dragTarget;  // nearest drag handler above the hit
    bool dragging = false;
    bool seen = false;  // reported by the input this frame
};

// What the input says about one pointer this frame.
struct Sample {
    int id;
    glm::vec2 position;
    bool down;  // pressed this frame
    bool up;    // released this frame
    bool canceled;
};

class Router {
public:
    void Route(Engine& engine) {
        std::vector<Sample> samples;
        const Input& in = engine.input;
        if (in.touchCount() > 0) {
            for (const Touch& t : in.touches()) {
                bool ended = t.phase == Touch::Ended || t.phase == Touch::Canceled;
                // A finger that went down and up within one frame reads as ended only.
                bool down = t.phase == Touch::Began || (ended && !Find(t.fingerId));
                samples.push_back(
                    {t.fingerId, t.position, down, ended, t.phase == Touch::Canceled});
            }
        } else {
            samples.push_back({-1, in.mousePosition(), in.GetMouseButtonDown(0),
                               in.GetMouseButtonUp(0) || (!in.GetMouseButton(0) && Find(-1)),
                               false});
        }
        for (auto& p : pointers_) p.seen = false;
        for (const Sample& s : samples) {
            PointerState* p = Find(s.id);
            if (s.down) {
                if (p) End(engine, *p, p->lastPosition, true);
                pointers_.push_back({});
                p = &pointers_.back();
                Press(engine, *p, s);
            }
            if (!p) continue;
            p->seen = true;
            Move(*p, s.position);
            if (s.up) End(engine, *p, s.position, s.canceled);
        }
        // A pointer the input no longer reports (the mouse while fingers are down, a
        // finger lost to the app going away) ends without a click.
        for (auto& p : pointers_)
            if (!p.seen && p.id != kGone) End(engine, p, p.lastPosition, true);
        std::erase_if(pointers_, [](const PointerState& p) { return p.id == kGone; });
    }

private:
    static constexpr int kGone = -1000000;

    PointerState* Find(int id) {
        for (auto& p : pointers_)
            if (p.id == id) return &p;
        return nullptr;
    }

    PointerEvent MakeEvent(const PointerState& p, glm::vec2 position) const {
        PointerEvent e;
        e.pointerId = p.id;
        e.position = position;
        e.pressPosition = p.pressPosition;
        e.delta = position - p.lastPosition;
        e.pressed = p.pressed.get();
        return e;
    }

    void Press(Engine& engine, PointerState& p, const Sample& s) {
        p.id = s.id;
        p.seen = true;
        p.pressPosition = p.lastPosition = s.position;
        GameObject* hit = HitObject(engine, s.position);
        GameObject* target = FindHandlerObject<IPointerDownHandler>(hit);
        if (!target) target = FindHandlerObject<IPointerClickHandler>(hit);
        p.pressed = target;
        p.dragTarget = FindHandlerObject<IDragHandler>(hit);
        PointerEvent e = MakeEvent(p, s.position);
        Deliver<IDragHandler>(p.dragTarget.get(), [&](IDragHandler& h) { h.OnPotentialDrag(e); });
        Deliver<IPointerDownHandler>(p.pressed.get(),
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }

    void Move(PointerState& p, glm::vec2 position) {
        if (position == p.lastPosition) return;
        if (!p.dragging && glm::length(position - p.pressPosition) > EventSystem::kDragThreshold &&
            Alive(p.dragTarget.get())) {
            p.dragging = true;
            // The drag takes the gesture over: the pressed element hears its release now
            // and no click follows.
            GameObject* pressed = p.pressed.get();
            if (pressed && pressed != p.dragTarget.get()) {
                PointerEvent up = MakeEvent(p, position);
                p.pressed.reset();
                Deliver<IPointerUpHandler>(pressed,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            }
            PointerEvent e = MakeEvent(p, position);
            Deliver<IDragHandler>(p.dragTarget.get(), [&](IDragHandler& h) { h.OnBeginDrag(e); });
        }
        if (p.dragging) {
            PointerEvent e = MakeEvent(p, position);
            Deliver<IDragHandler>(p.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(e); });
        }
        p.lastPosition = position;
    }

    // Called with the state still in pointers_; handlers may press other buttons but never
    // add pointers, so the reference stays valid.
    void End(Engine& engine, PointerState& p, glm::vec2 position, bool canceled) {
        PointerEvent e = MakeEvent(p, position);
        GameObject* pressed = p.pressed.get();
        Ref<GameObject> dragTarget = p.dragging ? p.dragTarget : Ref<GameObject>();
        p.id = kGone;
        if (pressed) {
            Ref<GameObject> keep(pressed);
            Deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            // The up handler may have destroyed or hidden the element: no click then.
            if (!canceled && Alive(keep.get()) &&
                FindHandlerObject<IPointerClickHandler>(HitObject(engine, position)) == keep.get())
                Deliver<IPointerClickHandler>(
                    keep.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
        Deliver<IDragHandler>(dragTarget.get(), [&](IDragHandler& h) { h.OnEndDrag(e); });
    }

    std::vector<PointerState> pointers_;
};

// Set as the automation hooks; its type marks an engine that is already wired.
struct Locator {
    std::optional<glm::vec2> operator()(Engine& engine, const std::string& target) const {
        return EventSystem::Locate(engine, target);
    }
};

std::string Folded(const std::string& s, bool foldCase) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (foldCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    auto a = out.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return out.substr(a, out.find_last_not_of(' ') - a + 1);
}

// The centre to tap for a label: the button or click handler it sits on, else the label.
std::optional<glm::vec2> TapPointFor(Label& label) {
    if (!label.Visible() || !CanvasGroup::EffectiveInteractable(label.gameObject()))
        return std::nullopt;
    GameObject* handler = FindHandlerObject<IPointerClickHandler>(&label.gameObject());
    if (handler) {
        if (auto* button = handler->GetComponent<Button>(); button && !button->IsInteractable())
            return std::nullopt;
        if (auto* rt = handler->GetComponent<RectTransform>()) return rt->ScreenRect().center();
    }
    if (auto* rt = label.rectTransform()) return rt->ScreenRect().center();
    return std::nullopt;
}

}  // namespace

void EventSystem::Install(Engine& engine) {
    if (engine.automation.locate.target<Locator>()) return;
    auto router = std::make_shared<Router>();
    engine.AddLateInputHook([router](Engine& e) { router->Route(e); });
    engine.automation.locate = Locator{};
    engine.automation.readText = [](Engine&, GameObject& object) { return ReadText(object); };
}

Graphic* EventSystem::Raycast(Engine& engine, glm::vec2 screen) {
    auto hits = Hits(engine, screen, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Graphic*> EventSystem::RaycastAll(Engine& engine, glm::vec2 screen) {
    return Hits(engine, screen, false);
}

bool EventSystem::IsPointerOverUI(Engine& engine, int pointerId) {
    auto over = [&](glm::vec2 p) {
        Graphic* g = Raycast(engine, p);
        return g && CanvasGroup::EffectiveInteractable(g->gameObject());
    };
    // The same sources the routing uses: fingers when any is down, else the mouse.
    const Input& in = engine.input;
    if (in.touchCount() == 0) return pointerId == -1 && over(in.mousePosition());
    for (const Touch& t : in.touches())
        if ((pointerId == -1 || t.fingerId == pointerId) && over(t.position)) return true;
    return false;
}

std::optional<glm::vec2> EventSystem::Locate(Engine& engine, const std::string& target) {
    if (GameObject* g = engine.Find(target); Alive(g)) {
        auto* rt = g->GetComponent<RectTransform>();
        if (rt && rt->canvas()) return rt->ScreenRect().center();
    }
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(engine);
    for (bool loose : {false, true}) {
        std::string want = loose ? Folded(target, true) : target;
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            for (Label* label : (*it)->gameObject().GetComponentsInChildren<Label>()) {
                const std::string& text = label->plainText();
                if ((loose ? Folded(text, true) : text) != want) continue;
                if (auto p = TapPointFor(*label)) return p;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> EventSystem::ReadText(GameObject& object) {
    Label* label = object.GetComponent<Label>();
    if (!label) label = object.GetComponentInChildren<Label>(false);
    if (!label) label = object.GetComponentInChildren<Label>(true);
    if (!label) return std::nullopt;
    return label->plainText();
}

}  // namespace sk
