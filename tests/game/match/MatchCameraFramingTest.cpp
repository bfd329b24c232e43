// The match cameras on windows of every shape: the play view holds the court, the net, the
// far baseline and the human wherever he runs; the side shot of the intro finds both
// players at the umpire's chair on either side of the court.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "game/match/MatchCameraFraming.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

using GC = GameController;
using Framing = MatchCameraFraming;

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{2560, 1080}, {1920, 1080}, {1280, 800}, {1024, 768},
                           {1000, 1000}, {768, 1024},  {720, 1280}, {1080, 2340}};

std::string Name(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The court corners (doubles lines), the net posts' tops and the far baseline.
const std::vector<glm::vec3> kCourt = {
    {-5.49f, 0, -11.89f}, {5.49f, 0, -11.89f}, {-5.49f, 0, 11.89f}, {5.49f, 0, 11.89f},
    {-6.4f, 1.07f, 0},    {6.4f, 1.07f, 0},    {0, 0, 11.89f}};

// Feet and head of someone standing at (x, z).
std::vector<glm::vec3> Body(float x, float z) {
    return {{x, 0.0f, z}, {x, 1.8f, z}};
}

// The screen point of a world point through that camera lies inside the window, in front.
::testing::AssertionResult OnScreen(const Camera& cam, const Screen& s, const glm::vec3& p) {
    glm::vec3 sp = cam.WorldToScreenPoint(p);
    if (sp.z > cam.nearClipPlane && sp.x >= 0.0f && sp.x <= static_cast<float>(s.width) &&
        sp.y >= 0.0f && sp.y <= static_cast<float>(s.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << p.x << ", " << p.y << ", " << p.z << ") at screen (" << sp.x << ", " << sp.y
           << ", depth " << sp.z << ")";
}

// A bare camera given a framing's pose, for the pure view.
class PlayViewTest : public ::testing::Test {
protected:
    PlayViewTest() : object(engine.CreateObject("eye")), cam(object.AddComponent<Camera>()) {}
    void Use(const Screen& s, const Framing::Pose& pose) {
        engine.device.screenWidth = s.width;
        engine.device.screenHeight = s.height;
        object.transform().SetPosition(pose.position);
        object.transform().SetRotation(pose.rotation);
        cam.fieldOfView = pose.fieldOfView;
    }
    Engine engine;
    GameObject& object;
    Camera& cam;
};

TEST_F(PlayViewTest, CourtAndHumanStayInViewOnEveryShapeOfWindow) {
    // The human at rest, deep in a back corner, wide of the sideline at the net, and with
    // the view drifted as far as the ball can pull it.
    struct Spot {
        float x, z, follow;
    } spots[] = {{0.0f, -12.6f, 0.0f},
                 {-6.5f, -15.0f, 0.0f},
                 {7.5f, -3.0f, 0.0f},
                 {3.0f, -13.0f, 1.5f},
                 {-3.0f, -13.0f, -1.5f}};
    for (const Screen& s : kScreens) {
        for (const Spot& at : spots) {
            SCOPED_TRACE(Name(s) + " human at " + std::to_string(at.x) + ", " +
                         std::to_string(at.z));
            Use(s,
                Framing::PlayView(Framing::ScreenAspect(s.width, s.height),
                                  {{at.x - 0.4f, 0, at.z}, {at.x + 0.4f, 1.9f, at.z}}, at.follow));
            for (const glm::vec3& p : kCourt) EXPECT_TRUE(OnScreen(cam, s, p));
            for (const glm::vec3& p : Body(at.x, at.z)) EXPECT_TRUE(OnScreen(cam, s, p));
            // Behind and above the human, looking over the net.
            EXPECT_LT(object.transform().position().z, at.z);
            EXPECT_GT(object.transform().position().y, 3.0f);
        }
    }
}

TEST_F(PlayViewTest, WideWindowsKeepTheMatchViewCloseAndTallOnesWidenIt) {
    const Framing::Pose wide = Framing::PlayView(16.0f / 9.0f);
    // Behind the human's baseline, a few metres up, the usual lens.
    EXPECT_NEAR(wide.fieldOfView, 50.0f, 0.01f);
    EXPECT_NEAR(wide.position.x, 0.0f, 1e-3f);
    EXPECT_GT(wide.position.z, -26.0f);
    EXPECT_LT(wide.position.z, -18.0f);
    EXPECT_GT(wide.position.y, 4.0f);
    EXPECT_LT(wide.position.y, 10.0f);

    const Framing::Pose ultra = Framing::PlayView(21.0f / 9.0f);
    EXPECT_NEAR(ultra.fieldOfView, 50.0f, 0.01f);
    EXPECT_NEAR(glm::distance(ultra.position, wide.position), 0.0f, 1.0f);

    const Framing::Pose tall = Framing::PlayView(9.0f / 16.0f);
    EXPECT_GT(tall.fieldOfView, wide.fieldOfView);
    EXPECT_GT(glm::distance(tall.position, glm::vec3(0, 0, 0)),
              glm::distance(wide.position, glm::vec3(0, 0, 0)));
}

TEST(MatchCameraFovTest, NarrowScreensKeepTheWidthOfTheWideOne) {
    EXPECT_FLOAT_EQ(Framing::FieldOfViewFor(16.0f / 9.0f, 45.0f, 75.0f), 45.0f);
    EXPECT_FLOAT_EQ(Framing::FieldOfViewFor(21.0f / 9.0f, 45.0f, 75.0f), 45.0f);
    float fourThree = Framing::FieldOfViewFor(4.0f / 3.0f, 45.0f, 75.0f);
    EXPECT_NEAR(std::tan(glm::radians(fourThree) * 0.5f) * 4.0f / 3.0f,
                std::tan(glm::radians(45.0f) * 0.5f) * 16.0f / 9.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Framing::FieldOfViewFor(9.0f / 16.0f, 45.0f, 75.0f), 75.0f);
    EXPECT_FLOAT_EQ(Framing::ScreenAspect(0, 0), 16.0f / 9.0f);
}

// The real match root: the camera the scene is drawn with, once the intro has blended to
// the match view.
TEST_F(MatchRootTest, MatchViewFramesTheCourtAndTheHumanOnEveryShapeOfWindow) {
    for (const Screen& s :
         {Screen{1280, 720}, Screen{1024, 768}, Screen{2560, 1080}, Screen{720, 1280}}) {
        SCOPED_TRACE(Name(s));
        Boot();
        engine->device.screenWidth = s.width;
        engine->device.screenHeight = s.height;
        Open(CommonScript::GAME_QUICK, GC::COURT_FR);
        RunIntro();
        StepSeconds(4.0);  // the 3 s blend to the match view
        Camera* cam = Camera::main(*engine);
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(gc->cameraRig->activeVirtualCamera(), gc->vc[GC::VC_GAME].get());
        for (const glm::vec3& p : kCourt) EXPECT_TRUE(OnScreen(*cam, s, p));
        glm::vec3 human = gc->player->transform().position();
        for (const glm::vec3& p : Body(human.x, human.z)) EXPECT_TRUE(OnScreen(*cam, s, p));
    }
}

TEST_F(MatchRootTest, SideShotFindsBothPlayersAtTheChairOnEitherSide) {
    const Screen s{1280, 720};
    for (int court : {GC::COURT_AU, GC::COURT_US}) {
        SCOPED_TRACE(court);
        Boot();
        engine->device.screenWidth = s.width;
        engine->device.screenHeight = s.height;
        Open(CommonScript::GAME_QUICK, court);
        StepSeconds(4.5);  // blended to the second intro shot, the players at the chair
        ASSERT_TRUE(gc->intro);
        EXPECT_EQ(gc->cameraRig->activeVirtualCamera(), gc->vc[GC::VC_2].get());
        Camera* cam = Camera::main(*engine);
        ASSERT_NE(cam, nullptr);
        float chairX = gc->activeCourtObj->FindDeep("UmpireChair")->transform().position().x;
        EXPECT_GT(cam->transform().position().x * chairX, 0.0f);  // on the chair's side
        for (Player* p : {gc->player.get(), gc->playerAI.get()}) {
            glm::vec3 at = p->transform().position();
            for (const glm::vec3& q : Body(at.x, at.z)) EXPECT_TRUE(OnScreen(*cam, s, q));
        }
    }
}

}  // namespace
}  // namespace sk::test
