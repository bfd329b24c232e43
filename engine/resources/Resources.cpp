/*
 * Keeps template builders by path and finds data files under a root folder. LoadText goes through
 * Resolve, which checks the path's text first, then tries extensions, then checks where the file
 * really lies. Templates are looked up by exact path and never touch the disk.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Log.h"

namespace sk {

namespace fs = std::filesystem;

Resources::Resources() : root_(SKORVELL_DEFAULT_RESOURCES) {}

void Resources::SetRoot(std::string folder) {
    root_ = std::move(folder);
    // The cached real name belongs to the old root; left in place, it would make Resolve compare
    // new files with the wrong folder.
    canonicalRoot_.clear();
}

void Resources::RegisterTemplate(std::string path,
                                 std::function<GameObject&(Engine&, GameObject*)> build) {
    // The path is copied here because the next line moves it into the key. Registering a path
    // again replaces its builder.
    Template t{path, std::move(build)};
    templates_[std::move(path)] = std::move(t);
}

const Template* Resources::LoadTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Only a whole part counts: "a/../b" is refused, while "a..b" passes.
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::Resolve(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Warn("resource path refused: " + std::string(path));
        return std::nullopt;
    }
    // Order matters: the empty entry lets an exact file name win, and "data" takes data.xml before
    // data.json.
    static const char* const kExtensions[] = {"",     ".xml", ".txt", ".json", ".csv",
                                              ".tsv", ".ini", ".wav", ".ogg",  ".png"};
    std::error_code ec;
    for (const char* ext : kExtensions) {
        fs::path p = fs::path(root_) / (std::string(path) + ext);
        if (fs::is_regular_file(p, ec)) {
            // A link inside the folder must not lead outside it either.
            fs::path real = fs::weakly_canonical(p, ec);
            // The folder's own real name is looked up once: every picture and screen of a
            // launch is resolved through here.
            if (canonicalRoot_.empty())
                canonicalRoot_ = fs::weakly_canonical(fs::path(root_), ec).string();
            auto rel = real.lexically_relative(fs::path(canonicalRoot_));
            // A first part of ".." means the real file lies outside the root. The search ends
            // there, without trying further extensions.
            if (rel.empty() || *rel.begin() == "..") {
                Log::Warn("resource path refused: " + std::string(path));
                return std::nullopt;
            }
            return p.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the stream's fail bit but still yields an empty string, so nullopt means
    // refused, absent or unopenable.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace sk
