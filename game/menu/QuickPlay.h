// The quick play screen: difficulty, surface, games and sets, the opponent, the prize for a
// win and the quick play bonus, and the start of the match.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class Label;
class MenuController;
struct Sprite;
template <class T>
class ScreenBinding;

class QuickPlay : public Component {
public:
    static const ScreenBinding<QuickPlay> kBinding;

    std::vector<Ref<Image>> btnsDiff, btnsSurface, btnsGames, btnsSets;
    // Looks of a selected and an unselected option; the selected look follows the surface.
    std::shared_ptr<Sprite> selectSprite, unselectSprite;
    std::vector<std::shared_ptr<Sprite>> buttonSprites;
    Ref<Image> enemyAvatar;
    Ref<Label> enemyName;
    Ref<Label> txtPrize, txtQuickBonus;

    int difficulty = 0;
    int surface = 0;
    int games = 1;
    int sets = 0;
    int enemySelected = 0;

    void Awake() override;
    void OnEnable() override;

    void ClickedDiff(int i) { UpdateDifficulty(i); }
    void ClickedSurf(int i) { UpdateSurface(i); }
    void ClickedGames(int i) { UpdateGames(i); }
    void ClickedSets(int i) { UpdateSets(i); }
    void EnemyNext();
    void EnemyPrev();
    void StartQuickPlay();

    void UpdateDifficulty(int id);
    void UpdateSurface(int id);
    void UpdateGames(int id);
    void UpdateSets(int id);
    void UpdatePrize();
    void ShowEnemy();

    MenuController* menu() const;

private:
    void Select(std::vector<Ref<Image>>& row, int selected);
};

}  // namespace sk
