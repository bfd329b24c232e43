// The coin toss of a match from its template: the call decides the first server, the spin runs
// on real time, the tutorial is always won, and the draw leans against the last result.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/match/CoinToss.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

using GC = GameController;

class CoinTossTest : public MatchRootTest {
protected:
    CoinToss& OpenToss(bool tutorialDone = true, std::uint64_t seed = 1) {
        Boot(tutorialDone, seed);
        if (tutorialDone) Open();
        gc = cmn->gameController();
        RunIntro();
        gc->coinToss->SetActive(true);  // shown by the intro outside the tutorial
        return *gc->coinToss->GetComponent<CoinToss>();
    }
    std::string Text(const char* key) { return LocalizationManager::i().GetText(key); }
};

TEST_F(CoinTossTest, TheCallDecidesWhoServesFirst) {
    int won = 0, lost = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        CoinToss& toss = OpenToss(true, seed);
        EXPECT_EQ(toss.txt1->text(), Text("CHOOSE_SIDE"));
        const bool heads = seed % 2 == 0;
        heads ? toss.Heads() : toss.Tails();
        EXPECT_FALSE(toss.btn1->activeSelf());
        EXPECT_FALSE(toss.btn2->activeSelf());
        heads ? toss.Tails() : toss.Heads();  // a second call changes nothing
        EXPECT_EQ(toss.side, heads ? 0 : 1);

        StepSeconds(CoinToss::TOSS_DURATION + 0.05);
        const int c = Stored("LastCoinSide");
        const bool playerWon = c == toss.side;
        (playerWon ? won : lost) += 1;
        EXPECT_EQ(gc->servingPlayer, playerWon ? GC::PLAYER : GC::AI);
        EXPECT_EQ(toss.txt1->text(), Text(playerWon ? "SERVING" : "RECEIVING"));

        // A second later the screen is covered, the players are put on their spots, and the
        // panel goes while the scoreboard slides in.
        StepSeconds(1.4);
        EXPECT_FALSE(gc->coinToss->activeSelf());
        Player& server = playerWon ? *gc->player : *gc->playerAI;
        EXPECT_EQ(gc->ball->gameObject().parent(), server.attachPoint.get());
        StepSeconds(1.2);
        EXPECT_FLOAT_EQ(gc->scoreTable->transform().localPosition.x, 0.0f);
        EXPECT_TRUE(gc->boostBtn->activeSelf());
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
}

TEST_F(CoinTossTest, TheCoinSpinsOnRealTime) {
    CoinToss& toss = OpenToss();
    GameObject& coin = *toss.coin;
    const float s0 = coin.transform().localScale.x;
    engine->time.timeScale = 0.0f;  // even a frozen match does not stop the spin
    toss.Heads();
    StepSeconds(CoinToss::TOSS_DURATION / 2.0);
    EXPECT_NEAR(coin.transform().localScale.x, 1.4f * s0, 0.02f);
    StepSeconds(CoinToss::TOSS_DURATION / 2.0 + 0.05);
    EXPECT_FLOAT_EQ(coin.transform().localScale.x, s0);
}

TEST_F(CoinTossTest, TheCoinLandsFlatOnTheTossedFaceAtAnyFrameRate) {
    // Called mid-rock; slow frames end the spin far short of its last turn.
    struct Case {
        float frame;
        std::uint64_t seed;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1}, {1.0f / 24.0f, 2}, {1.0f / 24.0f, 3}, {0.11f, 4}, {0.11f, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.frame << " s frames, seed " << k.seed);
        CoinToss& toss = OpenToss(true, k.seed);
        const Transform& coin = toss.coin->transform();
        const Transform& camera = *coin.parent()->parent();
        for (float t = 0.0f; t < 0.5f; t += k.frame) engine->Step(k.frame);
        toss.Heads();
        for (float t = 0.0f; toss.txt1->text() == Text("CHOOSE_SIDE") && t < 3.0f; t += k.frame)
            engine->Step(k.frame);
        // As the outcome reads, and still a moment later: heads reads upright at (0, 0, 180)
        // in front of the camera, tails at (180, 0, 0).
        const bool heads = Stored("LastCoinSide") == 0;
        const glm::quat face = EulerToQuat(heads ? glm::vec3(0, 0, 180) : glm::vec3(180, 0, 0));
        for (int look = 0; look < 2; ++look) {
            const glm::quat seen = glm::inverse(camera.rotation()) * coin.rotation();
            EXPECT_GT(std::abs(glm::dot(seen, face)), std::cos(glm::radians(1.0f) / 2.0f))
                << "look " << look << ", heads " << heads;
            engine->Step(k.frame);
        }
    }
}

TEST_F(CoinTossTest, TheTutorialTossIsAlwaysWon) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        CoinToss& toss = OpenToss(false, seed);
        ASSERT_TRUE(gc->tutorialActive);
        seed % 2 ? toss.Heads() : toss.Tails();
        StepSeconds(CoinToss::TOSS_DURATION + 0.05);
        EXPECT_EQ(gc->servingPlayer, GC::PLAYER);
        EXPECT_EQ(toss.txt1->text(), Text("SERVING"));
    }
}

TEST_F(CoinTossTest, AfterALossOfTheLastSideTheOtherComesTwiceInThree) {
    Boot();
    int ones = 0;
    const int n = 3000;
    for (int k = 0; k < n; ++k) {
        engine->store().SetInt("LastCoinSide", 0);
        ones += CoinToss::DrawCoinSide(*engine);
    }
    EXPECT_NEAR(static_cast<double>(ones) / n, 2.0 / 3.0, 0.03);
}

}  // namespace
}  // namespace sk::test
