// The layers hold: game code (scenes/, src/) reaches the platform only through the engine's
// public headers (no SDL header, nothing of engine/src or engine/platform), and the engine never
// includes game code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One forbidden include, with the name kept as written between its quotes or angle brackets.
struct Breach {
    std::string file;  // relative to the checked root
    std::string include;
};

// Compares normalized text, so ".." parts are resolved without touching the disk. The added slash
// keeps a sibling such as "engine/src2" from counting as under "engine/src"; the folder itself
// does not count either.
bool under(const fs::path& p, const fs::path& dir) {
    const std::string a = p.lexically_normal().string(), b = dir.lexically_normal().string() + "/";
    return a.rfind(b, 0) == 0;
}

// The match is case-sensitive, and files with other extensions are not checked.
bool is_source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Where an include lands: a quoted one beside the file first, then either kind in each of the
// include folders; empty when it lands nowhere (a system or library header).
fs::path resolve(const fs::path& file, const std::string& include, bool quoted,
                 const std::vector<fs::path>& dirs) {
    // The error code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    std::error_code ec;
    if (fs::path beside = file.parent_path() / include; quoted && fs::exists(beside, ec)) return beside;
    // The first folder that has the file wins, so the order of the list matters.
    for (const fs::path& d : dirs)
        if (fs::path p = d / include; fs::exists(p, ec)) return p;
    return {};
}

// Every breach of the layer rules under `root` (a checkout of the project).
std::vector<Breach> layer_breaches(const fs::path& root) {
    // Group 1 is the opening quote or bracket, group 2 the name. The line must begin with the
    // directive, apart from blanks, so one behind "//" is not matched.
    static const std::regex include_line(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    const fs::path engine = root / "engine";
    const std::vector<fs::path> game_dirs = {root / "scenes", root / "src"};
    // The engine's private folders are searched as well, so a short name such as
    // "sdl/SdlPlatform.h" resolves to engine/platform and is recognised as a breach when game code
    // uses it.
    const std::vector<fs::path> search = {root, engine / "include", engine / "src", engine / "platform"};
    std::vector<Breach> out;
    auto check_tree = [&](const fs::path& dir, bool game) {
        std::error_code ec;
        // A tree that does not exist is skipped, where the directory iterator would throw.
        if (!fs::is_directory(dir, ec)) return;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || !is_source(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include_line)) continue;
                const std::string name = m[2];
                const fs::path to = resolve(entry.path(), name, m[1] == "\"", search);
                bool bad = false;
                if (game) {
                    // SDL headers usually lie outside the project and resolve to nothing, so they
                    // are recognised by name; the prefix covers both "SDL.h" and
                    // "SDL2/SDL_events.h".
                    const bool sdl = name.rfind("SDL", 0) == 0;
                    bad =
                        sdl || (!to.empty() && (under(to, engine / "src") || under(to, engine / "platform")));
                } else {
                    // An engine include that resolves to nothing is taken as a library header and
                    // allowed. One found through the root but outside engine, such as
                    // "scenes/Game.h", is a breach.
                    bad = !to.empty() && !under(to, engine);
                }
                if (bad) out.push_back({fs::relative(entry.path(), root).string(), name});
            }
        }
    };
    for (const fs::path& d : game_dirs) check_tree(d, true);
    check_tree(engine, false);
    return out;
}

TEST(Layers, TheProjectKeepsItsLayers) {
    // ADD_FAILURE does not stop the test, so one run lists all the breaches.
    for (const Breach& b : layer_breaches(QV_SOURCE_DIR))
        ADD_FAILURE() << b.file << " includes " << b.include;
}

// A small checkout of the project to break the rules in.
class LayersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("qv_layers_" + std::to_string(::getpid()));
        // A run that ended early may have left files under the same id, and they would add
        // breaches of their own.
        fs::remove_all(root_);
        write("engine/include/engine/core/Node.h", "#pragma once\n");
        write("engine/src/core/Private.h", "#pragma once\n");
        // The starting files also hold includes that must pass: the engine using its own private
        // header, SDL inside engine/platform, and library headers on both sides.
        write("engine/src/core/Node.cpp",
              "#include \"engine/core/Node.h\"\n#include \"core/Private.h\"\n#include <vector>\n");
        write("engine/platform/sdl/SdlPlatform.h", "#pragma once\n#include <SDL.h>\n");
        write("scenes/Game.h",
              "#pragma once\n#include \"engine/core/Node.h\"\n#include <nlohmann/json.hpp>\n");
        write("src/services/Saved.h", "#pragma once\n#include \"scenes/Game.h\"\n");
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of the tear-down.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the checker reads it.
        std::ofstream(root_ / rel) << text;
    }
    fs::path root_;
};

TEST_F(LayersFixture, EachKindOfBreachIsFoundAndNamed) {
    // With no breach at the start, a breach found below must come from the case's own file.
    EXPECT_TRUE(layer_breaches(root_).empty()) << "the clean checkout";
    // The cases vary the spelling as well as the rule: quoted and angled forms, full and short
    // paths, and blanks around the "#".
    struct Case {
        const char* file;
        const char* include_line;
        const char* named;
    } cases[] = {
        {"scenes/Window.cpp", "#include <SDL.h>", "SDL.h"},
        {"src/ui/Touch.cpp", "#include <SDL2/SDL_events.h>", "SDL2/SDL_events.h"},
        {"scenes/rooms/Room.cpp", "#include \"engine/src/core/Private.h\"", "engine/src/core/Private.h"},
        {"src/misc/Floor.cpp", "#include \"sdl/SdlPlatform.h\"", "sdl/SdlPlatform.h"},
        {"scenes/ui/Panel.cpp", "#include <engine/src/core/Private.h>", "engine/src/core/Private.h"},
        {"engine/src/core/Tree.cpp", "#include \"scenes/Game.h\"", "scenes/Game.h"},
        {"engine/src/core/Scene.cpp", "#include <scenes/Game.h>", "scenes/Game.h"},
        {"engine/include/engine/core/Tree.h", "  #  include \"src/services/Saved.h\"",
         "src/services/Saved.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, std::string(c.include_line) + "\n");
        std::vector<Breach> found = layer_breaches(root_);
        // This has to be an ASSERT, because the lines below read found[0], which an empty result
        // does not have.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].include, c.named);
        // Without the removal the next case would find two breaches instead of one.
        fs::remove(root_ / c.file);
    }
}

}  // namespace
