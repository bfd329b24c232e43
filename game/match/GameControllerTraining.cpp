// Match root, the drills: the target of each stage, the ball machine's feeds, the moving
// target, passing a stage and the completion that raises the trained stat.
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/localization/LocalizationManager.h"
#include "game/match/GameController.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

// The moving target spends this long on each leg, whatever its lerp speed.
constexpr float kTargetLegSeconds = 3.0f;
// The sprite art is 16 units at 100 per unit: this scale makes it one court unit wide.
constexpr float kTargetSpriteScale = 6.25f;

void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->SetText(text);
}

// The court lines the target tables are written in.
struct Lines {
    float L, R, C, B1, S1, B2, S2, D;
};

Lines LinesOf(const GameController& gc) {
    return {gc.leftSideLine.x,    gc.rightSideLine.x,
            gc.rightCenterLine.x, gc.baseLine1.z,
            gc.serviceLine1.z,    gc.baseLine2.z,
            gc.serviceLine2.z,    gc.baseLine2.z - gc.serviceLine2.z};
}

CourtRect AccuracyTarget(const Lines& k, int level, int stage) {
    const float L = k.L, R = k.R, B1 = k.B1, S1 = k.S1, B2 = k.B2, S2 = k.S2;
    const float a = 0.7f * R;
    const CourtRect table[4][4] = {
        // One half of the opponent's half.
        {{L, 0, -L, -B1}, {0, 0, -L, -B1}, {L / 2, 0, -L, -B1}, {L, 0, -0.75f * L, -B1}},
        // A back-court half or a service box.
        {{L, -S1, -L, S1 - B1}, {0, -S1, -L, S1 - B1}, {L / 2, -S1, -L, S1 - B1}, {L, 0, -L, -S1}},
        // Squares in the back corners and on the service line.
        {{L, B2 - a, a, a},
         {R - a, B2 - a, a, a},
         {-a / 2, S2 - a / 2, a, a},
         {L, S2 - a / 2, a, a}},
        {{L, B2 - R, R, R}, {L, S2, R, R}, {L, B2 - a, a, a}, {0.3f * R, B2 - a, a, a}},
    };
    return table[std::clamp(level, 0, 3)][std::clamp(stage, 0, 3)];
}

CourtRect PowerTarget(const Lines& k, int level, int stage) {
    const float R = k.R, S2 = k.S2;
    const glm::vec2 size[5] = {{R, 0.3f * S2},
                               {0.5f * R, 0.5f * R},
                               {0.5f * R, 0.3f * R},
                               {0.5f * R, 0.2f * R},
                               {0.25f * R, 0.25f * R}};
    const glm::vec2 s = size[std::clamp(level, 0, 4)];
    const float w = s.x, d = s.y;
    // Both boxes' outer and inner corners, all against the far service line.
    const CourtRect corners[4] = {
        {k.L, S2 - d, w, d}, {k.C - w, S2 - d, w, d}, {0, S2 - d, w, d}, {R - w, S2 - d, w, d}};
    return corners[((stage % 4) + 4) % 4];
}

CourtRect EnduranceTarget(const Lines& k, int level, int stage) {
    const float L = k.L, R = k.R, B2 = k.B2, S2 = k.S2, D = k.D;
    const CourtRect table[5][3] = {
        {{L, S2, 2 * R, D}, {L, 0, 2 * R, S2}, {L, S2 - D / 2, 2 * R, D}},
        {{L, B2 - D / 2, 2 * R, D / 2}, {L, S2 / 2, 2 * R, S2 / 2}, {L, S2 - D / 4, 2 * R, D / 2}},
        {{L, S2, R, D}, {0, S2, R, D}, {-R / 2, S2, R, D}},
        {{L, 0, 0.6f * R, B2}, {0.4f * R, 0, 0.6f * R, B2}, {-0.3f * R, 0, 0.6f * R, B2}},
        {{L, S2, 0.4f * R, D}, {0.6f * R, S2, 0.4f * R, D}, {-0.2f * R, S2, 0.4f * R, D}},
    };
    return table[std::clamp(level, 0, 4)][std::clamp(stage / 5, 0, 2)];
}

CourtRect SpeedTarget(const Lines& k, int level, int stage) {
    const float R = k.R, S2 = k.S2, D = k.D;
    const glm::vec2 size[5] = {
        {R, D}, {0.8f * R, D}, {0.6f * R, 0.6f * R}, {0.6f * R, 0.6f * R}, {0.4f * R, 0.4f * R}};
    const glm::vec2 s = size[std::clamp(level, 0, 4)];
    const float w = s.x, d = s.y;
    // Left, right of the centre and centred, all across the far service line.
    const CourtRect places[3] = {
        {k.L, S2 - d / 2, w, d}, {0, S2 - d / 2, w, d}, {-w / 2, S2 - d / 2, w, d}};
    return places[((stage % 3) + 3) % 3];
}

}  // namespace

void GameController::StartTraining() {
    Show(btnPause.get(), true);
    Show(trainingInstructions.get(), false);
    Show(trainingProgress.get(), true);
    SetTrainingTarget(trainingType, trainingStage);
    UpdateTrainingProgress();
    // The machine's first ball; the power drill's human already stands ready to serve.
    if (trainingType != CommonScript::TRAINING_POWER) StartCoroutine(RetryTrainingTarget());
}

void GameController::SetTrainingTarget(int tType, int tStage) {
    if (cmn) {
        const auto& stats = cmn->player.stats;
        const auto k = static_cast<std::size_t>(std::clamp(trainingType, 0, 3));
        playerStat = k < stats.size() ? stats[k] : 0;
    }
    switch (tType) {
        case CommonScript::TRAINING_ACCURACY:
            maxTrainingStage = 5;
            if (playerStat < 4)
                SetTrainingAccuracyTarget(playerStat, tStage);
            else
                SetMovingTrainingTarget(tStage);
            break;
        case CommonScript::TRAINING_POWER:
            SetTrainingPowerTarget(playerStat, tStage);
            break;
        case CommonScript::TRAINING_ENDURANCE:
            animatedTarget = false;
            maxTrainingStage = 15;
            SetTrainingRect(EnduranceTarget(LinesOf(*this), playerStat, tStage));
            break;
        case CommonScript::TRAINING_SPEED:
            SetTrainingSpeedTarget(playerStat, tStage);
            break;
        default:
            break;
    }

    // The human aims into the target; the sprite is laid over it from its corner.
    const CourtRect target = trainingRect_;
    if (Player* human = player.get()) human->activeRect = target;
    if (Sprite2D* sprite = trainingTarget.get()) {
        GameObject& g = sprite->gameObject();
        g.SetActive(true);
        Transform& t = g.transform();
        t.SetPosition({target.x, t.position().y, target.y});
        t.localScale = {kTargetSpriteScale * target.width, kTargetSpriteScale * target.height,
                        0.0f};
    }
}

void GameController::SetTrainingAccuracyTarget(int statValue, int stageValue) {
    animatedTarget = false;
    maxTrainingStage = 4;
    servingSide = stageValue / 2;
    SetTrainingRect(AccuracyTarget(LinesOf(*this), statValue, stageValue));
}

void GameController::SetTrainingPowerTarget(int statValue, int stageValue) {
    animatedTarget = false;
    maxTrainingStage = 4;
    // Stages 0-1 are served from the left half, 2-3 from the right.
    servingSide = stageValue / 2;
    SetTrainingRect(PowerTarget(LinesOf(*this), statValue, stageValue));
}

void GameController::SetTrainingSpeedTarget(int statValue, int stageValue) {
    animatedTarget = false;
    maxTrainingStage = 9;
    SetTrainingRect(SpeedTarget(LinesOf(*this), statValue, stageValue));
}

void GameController::SetMovingTrainingTarget(int stage) {
    animatedTarget = true;
    stage = std::clamp(stage, 0, 4);
    const Lines k = LinesOf(*this);
    const float R = k.R, h = k.D;
    // From the right-hand corner the target sets off to the left.
    const bool fromRight = stage == 1 || stage == 4;
    const float q = stage <= 2 ? 0.7f * R : 0.4f * R;
    CourtRect rect;
    if (stage == 0)
        rect = {k.L, k.S2, R, h};
    else if (fromRight)
        rect = {R - q, k.B2 - q, q, q};
    else
        rect = {k.L, k.B2 - q, q, q};
    SetTrainingRect(rect);

    const float x0 = rect.x, z0 = rect.y;
    Sprite2D* sprite = trainingTarget.get();
    const float y = sprite ? sprite->transform().position().y : 0.0f;
    if (stage == 0) {
        targetAnimations = {{x0, y, z0}, {x0, y, z0 - h}, {x0 + R, y, z0 - h}, {x0 + R, y, z0}};
    } else {
        const float run = (fromRight ? -1.0f : 1.0f) * (2.0f * R - q);
        targetAnimations = {{x0, y, z0}, {x0 + run, y, z0}, {x0 + run, y, z0 - h}, {x0, y, z0 - h}};
    }
    targetAnimDuration = 0.0f;
    animTargetID = 1;
    trainAnimStartPos = targetAnimations[0];
    if (sprite) sprite->transform().SetPosition(trainAnimStartPos);
}

void GameController::SetTrainingRect(const CourtRect& rect) {
    trainingRect_ = rect;
    if (Ball* b = ball.get()) b->targetRect = rect;
}

Task GameController::SetNextTrainingTarget() {
    const bool power = trainingType == CommonScript::TRAINING_POWER;
    trainingStage += 1;
    UpdateTrainingProgress();
    if (power)
        co_await NextFrame();
    else
        co_await Seconds(1.0);

    if (trainingStage < maxTrainingStage) {
        SetTrainingTarget(trainingType, trainingStage);
        if (!power) co_await Seconds(0.5);
    }

    if (trainingStage >= maxTrainingStage) {
        CompleteTraining();
        co_return;
    }
    if (power) {
        PreparePlayersForServe();
        co_return;
    }
    // The machine feeds the next stage's ball at once; speed balls change sides.
    glm::vec3 aim = baseLine1 + glm::vec3(0.0f, 0.0f, 2.0f);
    if (trainingType == CommonScript::TRAINING_SPEED) {
        speedSide = -speedSide;
        aim.x += -0.8f * rightSideLine.x * static_cast<float>(speedSide);
    }
    FeedTrainingBall(aim);
}

Task GameController::RetryTrainingTarget() {
    co_await Seconds(0.75);
    // The power drill has no machine: the point flow brings the next serve.
    if (!InMachineDrill()) co_return;
    glm::vec3 aim = baseLine1 + glm::vec3(0.0f, 0.0f, 2.0f);
    Random& rnd = engine().random;
    if (trainingType == CommonScript::TRAINING_ENDURANCE) {
        aim.x -= rnd.Range(0.8f * leftSideLine.x, 0.8f * rightSideLine.x);
    } else if (trainingType == CommonScript::TRAINING_SPEED) {
        // Again on the side of the last ball: the stage's ball went to -0.8 R x speedSide.
        aim.x += leftSideLine.x * rnd.Range(0.0f, 0.8f) * static_cast<float>(speedSide);
    }
    FeedTrainingBall(aim);
}

void GameController::FeedTrainingBall(glm::vec3 aim) {
    Ball* b = ball.get();
    GameObject* spawn = machineBallSpawn.get();
    if (!b || !spawn) return;
    b->PlaceBall(spawn);
    const glm::vec3 from = spawn->transform().position();
    b->SetTarget(from, aim, 2.0f, BallType::FOREHAND, b->targetRect, 1.0f);
    b->simulateBall = true;
    // The ball jumped into the machine: its net test must start from here, not from where
    // the last ball ended.
    b->lastPos = from;
    if (Player* human = player.get()) {
        human->canPlay = true;
        human->playerState = Player::STATE_RECEIVING_RETURN;
    }
}

void GameController::CompleteTraining() {
    const std::string prefix =
        TRAINING_PREFIX[static_cast<std::size_t>(std::clamp(trainingType, 0, 3))];
    if (cmn) {
        cmn->AddStatistic("TRAININGS_COMPLETED");
        cmn->AddStatistic(prefix + "_TRAININGS_COMPLETED");
    }
    SetText(txtTrainingCompletedStat, LocalizationManager::i().GetText(prefix));
    Show(trainingCompleted.get(), true);

    int level = playerStat + 1;
    if (cmn) {
        auto& stats = cmn->player.stats;
        const auto k = static_cast<std::size_t>(std::clamp(trainingType, 0, 3));
        if (stats.size() <= k) stats.resize(4, 0);
        level = stats[k] += 1;
        cmn->SavePlayerProfile();
    }
    if (Sprite2D* sprite = trainingTarget.get()) sprite->gameObject().SetActive(false);
    animatedTarget = false;

    const int order = engine().store().GetInt("TRAININGS_COMPLETED");
    CommonScript::CustomAnal(
        "Training",
        {{"type", prefix}, {"tier", std::to_string(level)}, {"order", std::to_string(order)}});
}

void GameController::UpdateTrainingAnim() {
    if (!training || !animatedTarget || targetAnimations.empty()) return;
    Sprite2D* sprite = trainingTarget.get();
    if (!sprite) return;
    Transform& t = sprite->transform();
    targetAnimDuration += time().deltaTime;
    const auto id = static_cast<std::size_t>(animTargetID) % targetAnimations.size();
    const float u = trainingAnimSpeed > 0.0f
                        ? std::clamp(targetAnimDuration / trainingAnimSpeed, 0.0f, 1.0f)
                        : 1.0f;
    t.SetPosition(trainAnimStartPos + (targetAnimations[id] - trainAnimStartPos) * u);
    if (targetAnimDuration >= kTargetLegSeconds) {
        animTargetID = static_cast<int>((id + 1) % targetAnimations.size());
        targetAnimDuration -= kTargetLegSeconds;
        trainAnimStartPos = t.position();
    }
    // The judged area follows the sprite; its size stays.
    if (Ball* b = ball.get()) {
        b->targetRect.x = t.position().x;
        b->targetRect.y = t.position().z;
    }
}

void GameController::FinishTraining() {
    StartCoroutine(LoadMenu());
}

void GameController::UpdateTrainingProgress() {
    SetText(txtTrainingProgress,
            std::to_string(trainingStage) + "/" + std::to_string(maxTrainingStage));
}

}  // namespace sk
