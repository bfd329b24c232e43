// Order of the component hooks, activation cascades, deferred destroy and weak handles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sk {
namespace {

// Steps a real Engine frame by frame and compares what happens with exact expectations. Probe
// components write the hooks they receive into one shared vector, which the fixture publishes
// through gLog while a test runs; tests clear it after their set-up, so a comparison covers only
// the calls since then. Weak references, path lookup, scene loading and world transforms are read
// back directly instead. The pointer is null outside a fixture test, and Probe then records
// nothing.
std::vector<std::string>* gLog = nullptr;

// Logs each hook as tag and hook name, such as "a.Awake", so one vector shows the order across
// objects as well as within one.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (gLog) gLog->push_back(tag_ + "." + hook);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // Runs before the members are destroyed, so a hook fired while the engine shuts down finds
    // null and is not recorded.
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    // Declared after log and therefore destroyed before it; hooks never outlive the vector they
    // write to.
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject& a = engine.CreateObject("a");
    a.AddComponent<Probe>("a");
    // On an active object both hooks run inside AddComponent, before any frame. Start waits for
    // the first Step.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    engine.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    log.clear();
    engine.Step(1 / 60.f);
    // Start is missing here because it runs once, just ahead of the component's first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateComponentsAwakeOnlyWhenBuilt) {
    engine.resources.RegisterTemplate("Thing", [&](Engine& e, GameObject* parent) -> GameObject& {
        GameObject& root = e.CreateObject("Thing", parent);
        root.AddComponent<Probe>("root");
        GameObject& child = e.CreateObject("Child", &root);
        child.AddComponent<Probe>("child");
        // Marks in the log where the builder ends, so hooks that ran during building would show up
        // before it.
        log.push_back("built");
        return root;
    });
    GameObject* made = engine.Instantiate("Thing");
    ASSERT_NE(made, nullptr);
    // The hooks are held back until the builder returns. They then go parent first, with Awake and
    // OnEnable paired for each object rather than every Awake coming first.
    EXPECT_EQ(log, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                             "child.OnEnable"}));
    EXPECT_EQ(engine.Instantiate("NoSuchThing"), nullptr);
}

TEST_F(LifecycleTest, SetActiveCascadesAndInactiveObjectsWaitForAwake) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent);
    parent.AddComponent<Probe>("p");
    // Must come before AddComponent: on an active child the hooks would run at once and the test
    // would have nothing left to wait for.
    child.SetActive(false);
    child.AddComponent<Probe>("c");
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    log.clear();

    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable"}));  // the child was already off
    log.clear();
    child.SetActive(true);  // parent still off: nothing wakes
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // Only the parent's OnEnable runs, since it was awake before. The child gets its delayed Awake
    // now, the first time that it and everything above it are on.
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& a = engine.CreateObject("a");
    GameObject& kid = engine.CreateObject("kid", &a);
    // The child's component is added before the parent's, and the updates below follow that order,
    // not parent before child.
    kid.AddComponent<Probe>("kid");
    Probe& p = a.AddComponent<Probe>("a");
    Ref<GameObject> ra(&a);
    Ref<Probe> rp(&p);
    Ref<GameObject> rk(&kid);
    // Uses up both Start calls, so the log of the next frame holds only what the destroy leads to.
    engine.Step(1 / 60.f);
    log.clear();

    class Killer : public Component {
    public:
        // Stays set after the destroy, so the test steps just one frame once it is assigned.
        GameObject* target = nullptr;
        void Update() override { engine().Destroy(target); }
    };
    GameObject& k = engine.CreateObject("killer");
    // Killer is added last, so both probes have had their Update when it runs. Their LateUpdate is
    // then left out, although the objects go only at the end of the frame.
    k.AddComponent<Killer>().target = &a;
    engine.Step(1 / 60.f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rk);
    EXPECT_EQ(rp.get(), nullptr);
    // Updated up to the destroy, no hooks but the last ones after it, children first.
    EXPECT_EQ(log, (std::vector<std::string>{"kid.Update", "a.Update", "kid.OnDisable",
                                             "kid.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.Find("a"), nullptr);
}

// The frame keeps its list of components to call while nothing changes; a hook that switches
// others mid-pass must see the same order a walk of every component would give.
TEST_F(LifecycleTest, SwitchingMidPassKeepsTheOrderOfAFullWalk) {
    // Acts in one pass only: both pointers are cleared after use, so a later frame does nothing
    // until the test sets one again.
    class Switcher : public Component {
    public:
        Component* off = nullptr;
        GameObject* on = nullptr;
        void Update() override {
            if (off) off->SetEnabled(false);
            if (on) on->SetActive(true);
            off = nullptr;
            on = nullptr;
        }
    };
    class Quiet : public Component {};  // no hooks of its own: never called, never in the way
    // The order of creation fixes the order of the walk: early, switcher, late, sleeper. The
    // switcher stands in the middle so that it has a component on either side to affect.
    GameObject& early = engine.CreateObject("early");
    early.AddComponent<Probe>("early");
    engine.CreateObject("quiet").AddComponent<Quiet>();
    Switcher& sw = engine.CreateObject("switcher").AddComponent<Switcher>();
    Probe& late = engine.CreateObject("late").AddComponent<Probe>("late");
    GameObject& sleeper = engine.CreateObject("sleeper");
    sleeper.AddComponent<Probe>("sleeper");
    // Gives sleeper its Start now; otherwise that call would appear in the last expectation.
    engine.Step(1 / 60.f);
    sleeper.SetActive(false);
    // A frame without sleeper, so that switching it on later has to change a list that had settled
    // without it.
    engine.Step(1 / 60.f);
    log.clear();

    // Switched off by an earlier component: skipped in this very pass.
    sw.off = &late;
    engine.Step(1 / 60.f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"early.Update", "late.OnDisable", "early.LateUpdate"}));
    log.clear();
    // Called between frames, so OnEnable is logged before early.Update. The component returns to
    // its old place after early and gets no second Start.
    late.SetEnabled(true);
    engine.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.OnEnable", "early.Update", "late.Update",
                                             "early.LateUpdate", "late.LateUpdate"}));
    log.clear();
    // Switched on mid-pass after its first Start: updated from the same pass on; switched on
    // earlier in the order: from the next frame.
    sw.on = &sleeper;
    engine.Step(1 / 60.f);
    // sleeper.OnEnable stands where the switcher ran, between early and late, while its Update
    // comes at its own place at the end of the same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"early.Update", "sleeper.OnEnable", "late.Update",
                                             "sleeper.Update", "early.LateUpdate",
                                             "late.LateUpdate", "sleeper.LateUpdate"}));
}

TEST_F(LifecycleTest, RefSurvivesItsTargetAndComparesByTarget) {
    Ref<GameObject> r;
    EXPECT_FALSE(r);
    {
        // The reference is confined to this block because the object is gone after the Step below;
        // only the weak handle is used from there on.
        GameObject& g = engine.CreateObject("g");
        r = &g;
        Ref<GameObject> copy = r;
        EXPECT_TRUE(copy == r);
        EXPECT_EQ(r->name, "g");
        engine.Destroy(&g);
        EXPECT_TRUE(r);  // gone only at the end of the frame
    }
    engine.Step(1 / 60.f);
    EXPECT_FALSE(r);
    // Called by name to get the bare pointer. Written as r->name it would go on to read through
    // null.
    EXPECT_EQ(r.operator->(), nullptr);
}

TEST_F(LifecycleTest, FindByPathAndReparenting) {
    GameObject& court = engine.CreateObject("court");
    GameObject& lines = engine.CreateObject("lines", &court);
    GameObject& base = engine.CreateObject("BaseLine1", &lines);
    // A second object of the same name under another parent, so the lookups below can only succeed
    // by following the whole path.
    engine.CreateObject("BaseLine1", &court);
    EXPECT_EQ(engine.Find("court/lines/BaseLine1"), &base);
    EXPECT_EQ(court.Find("lines/BaseLine1"), &base);
    EXPECT_EQ(court.Find("lines/Nope"), nullptr);
    EXPECT_EQ(engine.Find("nope/lines"), nullptr);
    EXPECT_EQ(base.Path(), "court/lines/BaseLine1");

    court.transform().localPosition = glm::vec3(10, 0, 0);
    base.transform().localPosition = glm::vec3(1, 2, 3);
    // The world x is 10 + 0 + 1 = 11, and with no parent that becomes the local x too.
    base.SetParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(base.transform().position().x, 11.0f, 1e-5f);
    // Now a root, it is found by its name alone, even though court still has a child with that
    // name.
    EXPECT_EQ(engine.Find("BaseLine1"), &base);
    // With false the local values are kept instead: local x 11 under court at 10 gives 21.
    base.SetParent(&court, false);
    EXPECT_NEAR(base.transform().position().x, 21.0f, 1e-5f);
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButKeptRoots) {
    engine.RegisterScene(0,
                         [](Engine& e) { e.CreateObject("first").AddComponent<Probe>("first"); });
    engine.RegisterScene(1,
                         [](Engine& e) { e.CreateObject("second").AddComponent<Probe>("second"); });
    engine.LoadScene(0);
    GameObject& kept = engine.CreateObject("kept");
    engine.DontDestroyOnLoad(&kept);
    log.clear();
    // Only requests the load. The swap happens within the next Step, which is also when done turns
    // true.
    auto load = engine.LoadSceneAsync(1);
    EXPECT_FALSE(load->done);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(engine.Find("first"), nullptr);
    EXPECT_NE(engine.Find("second"), nullptr);
    EXPECT_NE(engine.Find("kept"), nullptr);
    EXPECT_EQ(engine.activeScene(), 1);
}

TEST(TransformTest, EulerRoundTripAndLookAt) {
    Engine engine;
    GameObject& g = engine.CreateObject("g");
    for (glm::vec3 e : {glm::vec3(0, 90, 0), glm::vec3(30, 45, 10), glm::vec3(0, 180, 0),
                        glm::vec3(350, 10, 5)}) {
        g.transform().SetEulerAngles(e);
        // Compares rotations, not angles, since different angles can mean the same turn, such as
        // 350 and -10 degrees. A quaternion and its negative are also the same rotation, hence the
        // absolute value of the dot product.
        glm::quat back = EulerToQuat(g.transform().eulerAngles());
        EXPECT_NEAR(std::abs(glm::dot(back, g.transform().rotation())), 1.0f, 1e-4f)
            << e.x << "," << e.y;
    }
    g.transform().SetEulerAngles(glm::vec3(0, 90, 0));
    glm::vec3 f = g.transform().forward();  // yaw 90 faces +x
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    g.transform().localPosition = glm::vec3(0);
    // The target is a point, so the object is put at the origin first. Facing -z must turn it
    // about y: right becomes -x, where tipping it over would leave right at +x.
    g.transform().LookAt(glm::vec3(0, 0, -5));
    EXPECT_NEAR(g.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(g.transform().right().x, -1.0f, 1e-5f);
}

// World values are kept between reads: every change of an own value or of anything above, by
// field or by setter, and a new parent, must show at the next read, bit for bit as worked out
// afresh.
TEST(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b", &a);
    GameObject& c = engine.CreateObject("c", &b);
    GameObject& other = engine.CreateObject("other");
    // Worked out from the root down, as a read with nothing kept does.
    auto fresh = [](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
        glm::mat4 m = chain.back()->localMatrix();
        // Multiplies from the root towards t, grouped from the left; another grouping could round
        // differently and fail the bitwise comparison. With three links i runs 1, 0, and with one
        // the loop is skipped.
        for (std::size_t i = chain.size() - 1; i-- > 0;) m = m * chain[i]->localMatrix();
        return m;
    };
    c.transform().localPosition = {0.0f, 0.0f, 1.0f};
    // This read fills the kept values, so the checks that follow would catch an outdated one.
    const glm::vec3 before = c.transform().position();
    // Writes one component of a plain field with no setter involved, so the next read has to
    // notice the change by itself.
    a.transform().localPosition.x = 5.0f;
    EXPECT_FLOAT_EQ(c.transform().position().x, before.x + 5.0f);
    b.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(c.transform().position().x, 6.0f, 1e-5f);  // +z turned to +x
    EXPECT_NEAR(glm::dot(c.transform().rotation(), b.transform().localRotation), 1.0f, 1e-6f);
    a.transform().localScale = glm::vec3(2.0f);
    // The scale of a stretches the offset below it but not its own position: 5 + 2 * 1 = 7.
    EXPECT_NEAR(c.transform().position().x, 7.0f, 1e-5f);
    auto same = [&](const Transform& t) {
        const glm::mat4 kept = t.localToWorldMatrix(), now = fresh(t);
        // Compares bytes because == treats 0.0 and -0.0 as equal and would hide the difference
        // tested below.
        return std::memcmp(&kept, &now, sizeof now) == 0;
    };
    // Only the sign of a zero differs: worked out again, not taken from before.
    a.transform().localPosition = {0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(same(c.transform()));
    a.transform().localPosition = {-0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(same(c.transform()));
    other.transform().localPosition = {0.0f, 10.0f, 0.0f};
    c.SetParent(&other, false);
    EXPECT_NEAR(c.transform().position().y, 10.0f, 1e-5f);
    // Sets a world position: under other at y 10 the local y has to become -8.
    c.transform().SetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_TRUE(same(c.transform()));
}

}  // namespace
}  // namespace sk
