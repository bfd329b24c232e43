// Resources by path: templates (registered builders that make an object hierarchy, such as
// "MenuController" or "Courts/court_1") and data files under the resources folder. A path
// that is absolute or climbs out of the resources folder is refused.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

class Engine;
class GameObject;

struct Template {
    std::string path;
    // Builds the hierarchy under parent (nullptr: as a scene root) and returns its root.
    std::function<GameObject&(Engine&, GameObject* parent)> build;
};

class Resources {
public:
    Resources();

    void SetRoot(std::string folder);
    const std::string& root() const { return root_; }

    void RegisterTemplate(std::string path, std::function<GameObject&(Engine&, GameObject*)> build);
    const Template* LoadTemplate(std::string_view path) const;

    // A data file's bytes. The path may leave out the extension ("localized_texts/LStrings"):
    // then the first existing file with a known extension is taken.
    std::optional<std::string> LoadText(std::string_view path) const;
    // Full file name of a data file, or nullopt when refused or absent.
    std::optional<std::string> Resolve(std::string_view path) const;
    bool Exists(std::string_view path) const { return LoadTemplate(path) || Resolve(path); }

    // False for absolute paths, "..", backslashes, NUL bytes and empty paths.
    static bool IsSafePath(std::string_view path);

private:
    std::string root_;
    mutable std::string canonicalRoot_;  // root_ with its links resolved, once asked for
    std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace sk
