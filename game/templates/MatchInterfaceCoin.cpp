// The coin of the toss: a gold disc with a crown on heads and a ball on tails, held in front
// of the match camera over the toss panel's slot. The interface draws over the 3D view, so
// the panel leaves the slot open and the coin's own veil darkens the court behind it.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/match/CoinToss.h"
#include "game/templates/MatchInterfaceParts.h"

namespace sk::match_ui {

namespace {

constexpr float kPi = 3.14159265f;

// The pictures are decoded once per game, however many matches it plays.
struct MatchTextures {
    std::map<std::string, std::shared_ptr<Texture>> loaded;
    std::shared_ptr<Texture> Get(Engine& e, const std::string& path) {
        auto it = loaded.find(path);
        if (it == loaded.end()) {
            it = loaded.emplace(path, Texture::Load(e.resources, path)).first;
            if (it->second) it->second->keepPixels = false;
        }
        return it->second;
    }
};

std::shared_ptr<Material> Surface(const std::string& name, glm::vec4 colour, bool transparent,
                                  bool unlit) {
    auto m = std::make_shared<Material>(name, colour);
    m->transparent = transparent;
    m->unlit = unlit;
    return m;
}

// The coin's turn while it waits for the call: heads up, read upright.
const glm::vec3 kHeadsTurn{0.0f, 0.0f, 180.0f};

}  // namespace

std::shared_ptr<Texture> MatchTexture(Engine& e, const std::string& path) {
    return e.Service<MatchTextures>().Get(e, path);
}

std::shared_ptr<Mesh> CoinView::CoinMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "Coin";
    constexpr int kSegments = 64;
    constexpr float r = 0.5f, h = 0.036f;
    // Heads looks towards -z and is read turned half about z; tails towards +z, read turned
    // half about x. Each face's picture is one half of the coin texture.
    auto face = [&](bool heads) {
        const float z = heads ? -h : h;
        const glm::vec3 n(0.0f, 0.0f, heads ? -1.0f : 1.0f);
        auto uv = [heads](float x, float y) {
            return heads ? glm::vec2(0.25f - 0.5f * x, 0.5f - y)
                         : glm::vec2(0.75f + 0.5f * x, 0.5f - y);
        };
        const auto centre = static_cast<std::uint32_t>(m->positions.size());
        m->positions.push_back({0.0f, 0.0f, z});
        m->normals.push_back(n);
        m->uvs.push_back(uv(0.0f, 0.0f));
        for (int s = 0; s <= kSegments; ++s) {
            const float a = static_cast<float>(s) / kSegments * 2.0f * kPi;
            const float x = std::cos(a) * r, y = std::sin(a) * r;
            m->positions.push_back({x, y, z});
            m->normals.push_back(n);
            m->uvs.push_back(uv(x, y));
        }
        for (int s = 0; s < kSegments; ++s) {
            const auto a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
            if (heads)
                m->indices.insert(m->indices.end(), {centre, b, a});
            else
                m->indices.insert(m->indices.end(), {centre, a, b});
        }
    };
    face(true);
    face(false);
    const auto faceIndices = static_cast<std::uint32_t>(m->indices.size());
    // The milled edge: normals tilt a little up and down so it catches the light in bands.
    const auto rim = static_cast<std::uint32_t>(m->positions.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float a = static_cast<float>(s) / kSegments * 2.0f * kPi;
        const glm::vec3 out(std::cos(a), std::sin(a), 0.0f);
        const float ridge = (s % 2 == 0) ? 0.25f : -0.25f;
        const glm::vec3 n = glm::normalize(out + glm::vec3(-out.y, out.x, 0.0f) * ridge);
        for (float z : {-h, h}) {
            m->positions.push_back(out * r + glm::vec3(0.0f, 0.0f, z));
            m->normals.push_back(n);
            m->uvs.push_back({static_cast<float>(s) / kSegments, z < 0.0f ? 0.0f : 1.0f});
        }
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = rim + 2 * static_cast<std::uint32_t>(s);  // near edge at this angle
        const auto b = a + 2, c = a + 3, d = a + 1;
        m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
    }
    m->submeshes = {{0, faceIndices},
                    {faceIndices, static_cast<std::uint32_t>(m->indices.size()) - faceIndices}};
    m->RecalculateBounds();
    return m;
}

GameObject& BuildCoin(Engine& e, GameObject& cameraObject, CoinView& view) {
    GameObject& veil = e.CreateObject("coinVeil", &cameraObject);
    veil.AddComponent<MeshRenderer>(Mesh::Quad(1.0f, 1.0f),
                                    Surface("CoinVeil", {0.0f, 0.01f, 0.04f, 0.55f}, true, true));
    veil.SetActive(false);

    GameObject& mount = e.CreateObject("coinMount", &cameraObject);
    // A warm glow just behind the coin.
    GameObject& halo = e.CreateObject("halo", &mount);
    halo.transform().localPosition = {0.0f, 0.0f, 0.3f};
    halo.transform().localScale = glm::vec3(2.3f);
    auto haloMat = Surface("CoinHalo", {1.0f, 0.82f, 0.35f, 0.55f}, true, true);
    haloMat->mainTexture = MatchTexture(e, kGlowTexture);
    halo.AddComponent<MeshRenderer>(Mesh::Quad(1.0f, 1.0f), haloMat);

    GameObject& coin = e.CreateObject("coin", &mount);
    coin.transform().SetLocalEulerAngles(kHeadsTurn);
    auto faces = Surface("CoinFaces", {1.0f, 1.0f, 1.0f, 1.0f}, false, false);
    faces->mainTexture = MatchTexture(e, kCoinTexture);
    faces->specColor = {0.55f, 0.48f, 0.3f, 1.0f};
    faces->shininess = 36.0f;
    auto edge = Surface("CoinEdge", {0.86f, 0.6f, 0.16f, 1.0f}, false, false);
    edge->specColor = {0.7f, 0.6f, 0.35f, 1.0f};
    edge->shininess = 48.0f;
    auto& r = coin.AddComponent<MeshRenderer>(CoinView::CoinMesh(), faces);
    r.materials.push_back(edge);

    mount.SetActive(false);
    view.mount = &mount;
    view.coin = &coin;
    view.veil = &veil;
    return coin;
}

void CoinView::OnEnable() {
    if (RectTransform* cap = caption.get()) cap->anchoredPosition = captionRest;
    idle_ = 0.0f;
    if (GameObject* m = mount.get()) m->SetActive(true);
    if (GameObject* v = veil.get()) v->SetActive(true);
    LateUpdate();
}

void CoinView::OnDisable() {
    if (GameObject* m = mount.get()) m->SetActive(false);
    if (GameObject* v = veil.get()) v->SetActive(false);
}

void CoinView::LateUpdate() {
    GameObject* m = mount.get();
    GameObject* c = coin.get();
    RectTransform* s = slot.get();
    Camera* cam = m && m->parent() ? m->parent()->GetComponent<Camera>() : nullptr;
    if (!m || !c || !s || !cam) return;

    // The slot's centre and height on screen, carried to `distance` in front of the camera.
    const Device& d = engine().device;
    const float sw = static_cast<float>(std::max(1, d.screenWidth));
    const float sh = static_cast<float>(std::max(1, d.screenHeight));
    const Rect box = s->ScreenRect();
    const float tanHalf = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float aspect = sw / sh;
    const float halfH = distance * tanHalf;
    const glm::vec2 ndc = box.center() / glm::vec2(sw, sh) * 2.0f - 1.0f;
    m->transform().localPosition = {ndc.x * halfH * aspect, ndc.y * halfH, distance};
    m->transform().localScale = glm::vec3(std::max(1e-3f, box.height / sh * 2.0f * halfH));
    if (GameObject* v = veil.get()) {
        const float far = distance + 1.0f;
        v->transform().localPosition = {0.0f, 0.0f, far};
        v->transform().localScale = {2.4f * far * tanHalf * aspect, 2.4f * far * tanHalf, 1.0f};
    }

    Transform& t = c->transform();
    const float dt = time().unscaledDeltaTime;
    CoinToss* tt = toss.get();
    if (RectTransform* cap = caption.get()) {
        const glm::vec2 to = tt && tt->tossing ? captionToss : captionRest;
        cap->anchoredPosition += (to - cap->anchoredPosition) * (1.0f - std::exp(-dt * 12.0f));
    }
    // Waiting for the call the coin rocks a little, so it reads as a coin and not a badge.
    // The rocking turns the mount, not the coin, so the toss starts from the flat face and
    // lands flat on the tossed one; once tossed the mount eases back square.
    Transform& mt = m->transform();
    if (!tt || !tt->tossing) {
        idle_ += dt;
        mt.localRotation = glm::angleAxis(glm::radians(22.0f * std::sin(idle_ * 1.7f)),
                                          glm::vec3(0.0f, 1.0f, 0.0f));
        t.SetLocalEulerAngles(kHeadsTurn);
        t.localScale = glm::vec3(1.0f);
        return;
    }
    mt.localRotation = glm::slerp(mt.localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                  1.0f - std::exp(-dt * 6.0f));
}

}  // namespace sk::match_ui
