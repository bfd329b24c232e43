// Racket parts on the 3D racket: frame and string materials, the grip and dampener models.
#include "game/actors/Racket.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {
// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

template <class T>
bool InRange(const std::vector<T>& v, int id) {
    // The size is cast to int so that a negative id is not compared as a huge unsigned number.
    return id >= 0 && id < static_cast<int>(v.size());
}
}  // namespace

void Racket::OnEnable() {
    if (CommonScript* cmn = CommonScript::i())
        SetStats(cmn->gripSelected, cmn->frameSelected, cmn->stringsSelected,
                 cmn->dampenerSelected);
}

void Racket::CollectParts() {
    // SetStats collects again on each call, so without clearing, the lists would fill with
    // duplicates.
    rendFrame.clear();
    rendStrings.clear();
    rendStrings2.clear();
    grips.clear();
    for (const auto& child : gameObject().children()) {
        // The test ignores case and matches anywhere in the name: "racket_frame" passes,
        // "dampener_0" does not.
        if (Lower(child->name).find("racket") == std::string::npos) continue;
        if (auto* r = child->GetComponent<MeshRenderer>()) rendFrame.emplace_back(r);
        if (GameObject* s = child->Find("Strings"))
            if (auto* r = s->GetComponent<MeshRenderer>()) rendStrings.emplace_back(r);
        if (GameObject* s2 = child->Find("Strings/Strings"))
            if (auto* r = s2->GetComponent<MeshRenderer>()) rendStrings2.emplace_back(r);
        if (GameObject* holder = child->Find("uchiti"))
            for (const auto& g : holder->children()) grips.emplace_back(g.get());
    }
}

void Racket::SetStats(int _grip, int _frame, int _strings, int _dampener) {
    // Has to come first: the grip, frame and strings setters work on the lists it fills.
    CollectParts();
    SetGrip(_grip);
    SetFrame(_frame);
    SetStrings(_strings);
    SetDampener(_dampener);
}

void Racket::SetGrip(int id) {
    // An id without a grip hides them all, whereas SetFrame and SetStrings ignore such an id and
    // keep the current material.
    for (int i = 0; i < static_cast<int>(grips.size()); ++i)
        if (GameObject* g = grips[static_cast<std::size_t>(i)].get()) g->SetActive(i == id);
}

void Racket::SetFrame(int id) {
    if (!InRange(matRacket, id)) return;
    for (auto& ref : rendFrame) {
        MeshRenderer* r = ref.get();
        if (!r) continue;
        // The shared material goes on before the shop highlight, because the highlight is set on
        // whatever material the renderer then holds.
        r->SetSharedMaterial(matRacket[static_cast<std::size_t>(id)]);
        // The shop lights its racket from the front; a grey highlight keeps the frame readable.
        if (inShop)
            if (Material* m = r->material()) m->SetColor("_SpecColor", {0.5f, 0.5f, 0.5f, 1.0f});
    }
}

void Racket::SetStrings(int id) {
    if (!InRange(matStrings, id)) return;
    for (auto* list : {&rendStrings, &rendStrings2})
        for (auto& ref : *list)
            if (MeshRenderer* r = ref.get())
                r->SetSharedMaterial(matStrings[static_cast<std::size_t>(id)]);
}

// CollectParts does not gather dampeners; whoever builds the racket fills the list, and its order
// defines the ids.
void Racket::SetDampener(int id) {
    for (int i = 0; i < static_cast<int>(dampeners.size()); ++i)
        if (GameObject* d = dampeners[static_cast<std::size_t>(i)].get()) d->SetActive(i == id);
}

}  // namespace sk
