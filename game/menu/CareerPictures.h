// The career's pictures by name: the roster portraits and the silhouette, the badge frames,
// the page dots, and the cards' backgrounds and icons, each with its picture's own size.
#pragma once

#include <memory>
#include <string>

namespace sk {

class Engine;
class MenuController;
struct Sprite;

namespace CareerPictures {

constexpr const char* FOLDER = "sprites/menu/career/";

// A picture of the career folder by name ("portrait_03"), sized from its PNG; an unknown
// name gives a sprite without a file (drawn as a plain box).
std::shared_ptr<Sprite> Get(Engine& engine, const std::string& name);
// Fills the menu root's portraits, silhouette, badge frames and page dots where empty.
void Fill(Engine& engine, MenuController& menu);

}  // namespace CareerPictures

}  // namespace sk
