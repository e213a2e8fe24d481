// The sprite and sound generators, run as the build runs them, on small sources made here.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using ToolRun = qvtest::ChildRun;

// Tools run as separate processes, so a test sees what a build would see: the exit status, the
// output and the files written.
ToolRun run(const std::string& cmd) {
    return qvtest::run_child(cmd);
}

// Gives each test a scratch folder with a palette and an empty src. Tests write sources there, run
// a generator over the whole of src and inspect what lands in out.
class ContentTools : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests apart, also when several test
        // programs run at once.
        dir_ = fs::temp_directory_path() / ("qv_content_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // src has to exist before a test writes into it, because opening a file for writing does
        // not create its folder.
        fs::create_directories(dir_ / "src");
        // Each line is the letter used in grids, the colour and a name. The expected pixel values
        // in the tests below come from these four.
        write("palette.txt", "k 000000 outline\nR ff0000 red\nG 00ff00 green\nw ffffff white\n");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Replaces a file that is already there. The temporary stream closes at the end of the
    // statement, so the text is on disk before a tool starts.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    // Builds every source in src again on each call, with a stamp file and a contact sheet besides
    // the pictures themselves.
    ToolRun sprites() {
        return run(std::string(QV_BINARY_DIR) + "/tools/qv_spritegen --palette " +
                   (dir_ / "palette.txt").string() + " --out " + (dir_ / "out").string() + " --stamp " +
                   (dir_ / "stamp").string() + " --contact " + (dir_ / "sheet.png").string() + " " +
                   (dir_ / "src").string());
    }
    ToolRun sounds() {
        return run(std::string(QV_BINARY_DIR) + "/tools/qv_soundgen --out " + (dir_ / "out").string() + " " +
                   (dir_ / "src").string());
    }
    // A decoded picture; a width of 0 stands for one that could not be loaded.
    struct Picture {
        int w = 0, h = 0;
        std::vector<unsigned char> px;
        bool ok() const { return w > 0; }
        // RGBA of one pixel as 0xRRGGBBAA.
        uint32_t at(int x, int y) const {
            // Pixels lie row by row: in a picture 4 wide, (1, 1) is pixel 5 and starts at byte 20.
            // The position is not checked, so callers must stay inside the picture.
            const unsigned char* p = &px[size_t((y * w + x) * 4)];
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        }
    };
    Picture load(const std::string& rel) {
        Picture p;
        int c;
        unsigned char* d = stbi_load((dir_ / "out" / rel).string().c_str(), &p.w, &p.h, &c, 4);
        if (d) {
            p.px.assign(d, d + p.w * p.h * 4);
            stbi_image_free(d);
        } else {
            // Clears the width whatever the decoder left in it, so that ok() is false after a
            // failed load.
            p.w = 0;
        }
        return p;
    }
    fs::path dir_;
};

}  // namespace

TEST_F(ContentTools, GridsBecomePicturesAndVariantsSwapColours) {
    // The grid's rows are spelled in palette letters, and one source gives two pictures: a.png as
    // drawn and b.png with red replaced by green.
    write("src/a.spr", "png assets/a.png\nvariant assets/b.png R=G\nsize 4 2\nframe\nkRw.\nRRRR\n");
    ToolRun r = sprites();
    ASSERT_EQ(r.status, 0) << r.out;
    Picture a = load("assets/a.png"), b = load("assets/b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.w, 4);
    EXPECT_EQ(a.h, 2);
    EXPECT_EQ(a.at(0, 0), 0x000000ffu);
    EXPECT_EQ(a.at(1, 0), 0xff0000ffu);
    EXPECT_EQ(a.at(2, 0), 0xffffffffu);
    // The low byte is the alpha. A transparent pixel's colour does not matter, so it is masked
    // away.
    EXPECT_EQ(a.at(3, 0) & 0xff, 0u) << "'.' is transparent";
    EXPECT_EQ(b.at(1, 0), 0x00ff00ffu) << "variant swaps red for green";
    EXPECT_EQ(b.at(2, 0), 0xffffffffu) << "colours outside the swap stay";
    EXPECT_TRUE(fs::exists(dir_ / "stamp"));
    EXPECT_TRUE(fs::exists(dir_ / "sheet.png"));
}

TEST_F(ContentTools, DerivedFramesFillFoldersAndSheets) {
    // Four derived frames replace the one they come from: a fade and a one-pixel step right.
    write("src/f.spr",
          "folder assets/fx\nsize 4 4\nframe\nR...\nR...\nR...\nR...\nderive 4 fade=1:0 dx=0:4\n");
    write("src/s.spr", "sheet assets/sheet.png\nframe\nrect 0 0 16 16 G\nderive 8 spin=1\n");
    ToolRun r = sprites();
    ASSERT_EQ(r.status, 0) << r.out;
    for (int i = 0; i < 4; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "assets/fx/%02d.png", i);
        Picture p = load(name);
        ASSERT_TRUE(p.ok()) << name;
        // dx=0:4 over four frames gives steps of 0, 1, 2 and 3, so the red column has moved to x =
        // i in frame i; the end value 4 is not reached.
        uint32_t px = p.at(i, 0);
        EXPECT_EQ(px >> 8, 0xff0000u) << name;
        // The fade runs the same way through 1, 0.75, 0.5 and 0.25, which rounds to alphas of 255,
        // 191, 128 and 64.
        EXPECT_EQ(int(px & 0xff), int(255 * (4 - i) / 4.0 + 0.5)) << name;
    }
    // Four files in all: had the drawn frame been kept beside its derived ones, there would be a
    // fifth.
    EXPECT_FALSE(fs::exists(dir_ / "out/assets/fx/04.png"));
    // A shorter source later leaves no frames of the longer one behind.
    write("src/f.spr", "folder assets/fx\nsize 4 4\nframe\nR...\nderive 2 fade=1:0\n");
    ASSERT_EQ(sprites().status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "out/assets/fx/01.png"));
    EXPECT_FALSE(fs::exists(dir_ / "out/assets/fx/02.png"));
    Picture sheet = load("assets/sheet.png");
    ASSERT_TRUE(sheet.ok());
    // Eight derived frames, each 16 wide, stand side by side in one row.
    EXPECT_EQ(sheet.w, 8 * 16);
    EXPECT_EQ(sheet.h, 16);
    // Frame 4 of a spin is edge-on: narrow, with transparent sides.
    EXPECT_EQ(sheet.at(4 * 16 + 1, 8) & 0xff, 0u);
    // The middle column is still opaque green, so the frame is narrow and not empty. Frame 4
    // starts at x = 64, which puts its middle at 72.
    EXPECT_EQ(sheet.at(4 * 16 + 8, 8), 0x00ff00ffu);
}

// A named sequence owns only its NAME_NN.png files: the folder's other sequences and pictures stay
// when it is written again, shorter.
TEST_F(ContentTools, NamedSequencesShareAFolder) {
    // One source with three outputs: the sequences idle and move, and a single picture in the same
    // folder.
    const std::string two = "folder assets/e idle\nsize 2 2\nframes 3\nrect 0 0 1 1 R\nsection\n"
                            "folder assets/e move\nframe\nrect 0 0 1 1 G\nsection\npng assets/e/portrait.png\n"
                            "frame\nrect 1 1 1 1 w\n";
    write("src/e.spr", two);
    // The folder is made by hand so that files can lie in it before the generator's first run.
    fs::create_directories(dir_ / "out/assets/e");
    // move_07 looks like a frame of the sequence move and must go. moves_00 merely begins with the
    // same letters and must stay, so matching by prefix alone would delete too much.
    std::ofstream(dir_ / "out/assets/e/move_07.png") << "stale";
    std::ofstream(dir_ / "out/assets/e/moves_00.png") << "another sequence";
    ToolRun r = sprites();
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* f : {"idle_00", "idle_01", "idle_02", "move_00", "moves_00", "portrait"})
        EXPECT_TRUE(fs::exists(dir_ / "out/assets/e" / (std::string(f) + ".png"))) << f;
    EXPECT_FALSE(fs::exists(dir_ / "out/assets/e/move_07.png")) << "a stale frame of the sequence goes";
    EXPECT_EQ(load("assets/e/move_00.png").at(0, 0), 0x00ff00ffu) << "each section writes its own frames";
    EXPECT_EQ(load("assets/e/portrait.png").at(1, 1), 0xffffffffu);
    // The source now has one idle frame and no longer names move or portrait. The leftover idle
    // frames go, and the files of the outputs it no longer names are left alone.
    write("src/e.spr", "folder assets/e idle\nsize 2 2\nframe\nrect 0 0 1 1 R\n");
    ASSERT_EQ(sprites().status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "out/assets/e/idle_00.png"));
    EXPECT_FALSE(fs::exists(dir_ / "out/assets/e/idle_01.png"));
    EXPECT_TRUE(fs::exists(dir_ / "out/assets/e/move_00.png")) << "another source's sequence stays";
    EXPECT_TRUE(fs::exists(dir_ / "out/assets/e/portrait.png"));
}

// Parts stamped by use (moved, mirrored, turned, swapped, enlarged), frame groups with per-frame
// lists, fx in place, and macros from an included file.
TEST_F(ContentTools, FramesComposeFromPartsGroupsAndMacros) {
    // The macro makes two frames at once. A list such as 0,1 gives one value per frame, so the bar
    // sits in row 0 and then row 1, and the fx moves it by 0 and then 1 to the right.
    write("src/rig.sprlib", "# a rig\ndefine pair where=0\nframes 2\nuse bar $where 0,1\nfx dx=0,1\nend\n");
    // The arm's two cells are red at its anchor (1, 1) and green just below it, which is what
    // makes the turn and the relative placing visible.
    write("src/c.spr",
          "include rig.sprlib\nsize 4 4\npart bar 2 1\nRG\npart arm 4 4 1 1\n.\n.R\n.G\n"
          "sheet assets/c.png\ncall pair where=1\nframe\nuse bar 0 0 flip\nuse arm 1 1 rot=90 G=w\n"
          "frame\nuse arm 0 1 rel\nuse bar 0 2 scale=2\n");
    ToolRun r = sprites();
    ASSERT_EQ(r.status, 0) << r.out;
    Picture p = load("assets/c.png");
    ASSERT_TRUE(p.ok());
    // Four frames of width 4: two from the macro call and two from the frame lines.
    ASSERT_EQ(p.w, 16);
    // Takes a frame number and a position inside that frame: frame 2 starts at x = 8 of the sheet.
    auto px = [&](int frame, int x, int y) { return p.at(frame * 4 + x, y); };
    EXPECT_EQ(px(0, 1, 0), 0xff0000ffu) << "frame 0: the bar at x 1";
    // The bar is placed at (1, 1), and the shift of 1 puts its red cell at x 2. The next check
    // shows that the old place is empty.
    EXPECT_EQ(px(1, 2, 1), 0xff0000ffu) << "frame 1: one row down, then fx moves it right";
    EXPECT_EQ(px(1, 1, 1) & 0xff, 0u);
    EXPECT_EQ(px(2, 0, 0), 0x00ff00ffu) << "mirrored bar: green first";
    EXPECT_EQ(px(2, 1, 0), 0xff0000ffu);
    EXPECT_EQ(px(2, 1, 1), 0xff0000ffu) << "a quarter turn about the anchor keeps the anchor cell";
    EXPECT_EQ(px(2, 0, 1), 0xffffffffu) << "the cell below the anchor turns to its left, swapped to white";
    EXPECT_EQ(px(3, 1, 2), 0xff0000ffu) << "rel: the anchor one row below where its grid has it";
    // The arm's green cell also falls on (1, 3) in this frame, so red here shows that a later use
    // draws over an earlier one.
    EXPECT_EQ(px(3, 1, 3), 0xff0000ffu) << "scale 2: the red cell covers 2 x 2";
    EXPECT_EQ(px(3, 2, 3), 0x00ff00ffu);
}

TEST_F(ContentTools, TileSetsDescribeSolidTilesForTiled) {
    // Tiles 1 and 5 are given and the ids between them are left out, so the picture must be laid
    // out by id and not by the order of frames.
    write("src/t.spr",
          "tileset assets/t/set.png assets/t/set.tsj 4\nframe 1 solid\nrect 0 0 16 16 k\nframe 5\nrect 0 0 "
          "16 16 G\n");
    ToolRun r = sprites();
    ASSERT_EQ(r.status, 0) << r.out;
    Picture p = load("assets/t/set.png");
    ASSERT_TRUE(p.ok());
    // Four columns of 16 pixels. Tile 5 lies in row 5 / 4 = 1 and column 5 % 4 = 1, so two rows
    // are needed and it starts at (16, 16).
    EXPECT_EQ(p.w, 64);
    EXPECT_EQ(p.h, 32);
    EXPECT_EQ(p.at(16, 0), 0x000000ffu) << "tile 1 at column 1";
    EXPECT_EQ(p.at(16, 16), 0x00ff00ffu) << "tile 5 on the second row";
    std::ifstream in(dir_ / "out/assets/t/set.tsj");
    auto j = nlohmann::json::parse(in);
    // The picture is named without a folder because it lies beside the tile set file.
    EXPECT_EQ(j["image"], "set.png");
    // Tile 5 is not solid and has no entry; the one entry is tile 1 with a polygon of four
    // corners.
    ASSERT_EQ(j["tiles"].size(), 1u);
    EXPECT_EQ(j["tiles"][0]["id"], 1);
    EXPECT_EQ(j["tiles"][0]["objectgroup"]["objects"][0]["polygon"].size(), 4u);
}

// Macros `m0` .. `mN` where each calls the one below `calls` times, `m0` drawing one rectangle in
// colour $C; the source calls the top one with the colour `colour`.
std::string nested_macros(int levels, int calls, const std::string& pass_on, const std::string& colour) {
    std::string text = "define m0 C=k\nrect 0 0 1 1 $C\nend\n";
    for (int l = 1; l <= levels; ++l) {
        text += "define m" + std::to_string(l) + " C=k\n";
        // Work grows with the power of the depth: 4 levels of 17 calls reach m0 17^4 = 83521
        // times, past 65536 lines. With eight copies of $C passed on, the value grows from 1 to 8,
        // 64 and 512 characters, and the call inside m2 then needs 8 x 512 = 4096 for the value
        // alone, besides its words.
        for (int c = 0; c < calls; ++c) text += "call m" + std::to_string(l - 1) + " C=" + pass_on + "\n";
        text += "end\n";
    }
    return text + "png a.png\nframe\ncall m" + std::to_string(levels) + " C=" + colour + "\n";
}

TEST_F(ContentTools, BadSourcesFailWithTheirLineAndWriteNoStamp) {
    // Each case is a faulty source and a part of the message it must give, usually with file and
    // line. Some go just past a limit: a 512 x 512 frame has 262144 pixels, so two parts and 15
    // frames make 17 x 262144 = 4456448, where 16 would equal the 4194304 allowed. In the sheet
    // case, 128 frames of width 512 and one of width 1 add up to 65537.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"png a.png\nframe\nkZk\n", "x.spr:3: unknown palette colour 'Z'"},
        {"png a.png\nsize 2 2\nframe\nkkk\n", "x.spr:4: grid row wider"},
        {"frame\nkk\n", "no output"},
        {"png a.png\nframe\nderive 3 wobble=1\n", "x.spr:3: bad derive op"},
        {"tileset a.png a.tsj 4\nframe\nkk\n", "needs a tile id"},
        {"tileset a.png a.tsj 4\nframe 99999\n", "x.spr:2: frame [ID]"},
        {"png a.png\nframe\nuse nope 0 0\n", "x.spr:3: no part named 'nope'"},
        {"png a.png\nframes 2\nrect 0,1,2 0 1 1 R\n", "x.spr:3: '0,1,2' needs one value per frame"},
        {"png a.png\nframe\ncall rig\n", "x.spr:3: no macro named 'rig'"},
        {"define rig\nframe\n", "x.spr:1: macro 'rig' has no 'end'"},
        {"define rig\nuse $what 0 0\nend\npng a.png\ncall rig\n", "x.spr:5 (in rig line 2): $what"},
        {"include ../palette.txt\n", "x.spr:1: cannot include"},
        {"png a.png\nframe\nsection\nframe\n", "section 1 has frames but no output"},
        {"folder a b c\nframe\n", "x.spr:1: folder PATH [NAME]"},
        {"folder a b/c\nframe\n", "x.spr:1: folder NAME"},
        // A line of only a vertical tab or form feed, or one inside a row: no word to read.
        {"png a.png\nframe\n\v\n", "x.spr:3: the line holds the control character 0x0b"},
        {"png a.png\n\f\nframe\n", "x.spr:2: the line holds the control character 0x0c"},
        {"png a.png\nframe\nkk\vkk\n", "x.spr:3: the line holds the control character 0x0b"},
        // Numbers with no value in the frame's range, and extents that would take for ever.
        {"png a.png\nsize nan 4\nframe\n", "x.spr:2: size W H"},
        {"png a.png\nframe\nrect 0 0 1e300 4 k\n",
         "x.spr:3: 'rect' numbers lie within -4096..4096, got '1e300'"},
        {"png a.png\nframe\nrect 0 0 1e9 1e9 k\n", "x.spr:3: 'rect' numbers lie within"},
        {"png a.png\nframe\nline 0 0 inf 4 k\n", "x.spr:3: 'line' expects numbers, got 'inf'"},
        {"png a.png\nframe\nscatter 2e9 1 8 8 2 4 k\n", "x.spr:3: 'scatter' numbers lie within"},
        {"png a.png\nframe\nscatter 10 -3 8 8 2 4 k\n",
         "x.spr:3: 'scatter' COUNT and SEED must not be negative"},
        {"png a.png\nframe\narc 8 8 2 6 -1e300 90 k\n", "x.spr:3: 'arc' numbers lie within"},
        {"png a.png\nframe\nderive 3 dx=1e300\n", "x.spr:3: bad derive op 'dx=1e300'"},
        {"tileset a.png a.tsj 1e300\nframe 1\n", "x.spr:1: tileset PATH.png PATH.tsj COLUMNS (1..4096)"},
        // Sources that would make more pixels than any sprite needs.
        {"png a.png\nsize 512 512\nframe\nderive 64 dx=1\n",
         "x.spr:4: the frames and parts of one source would hold more than 4194304 pixels"},
        {"png a.png\nsize 512 512\npart p\npart q\nframes 15\n",
         "x.spr:5: the frames and parts of one source"},
        {[] {
             std::string t = "png a.png\nsize 256 256\nframes 64\n";
             for (int i = 0; i < 17; ++i) t += "rect 0 0 1 1 k\n";
             return t;
         }(),
         "x.spr:20: drawing the source would visit more than 67108864 pixels"},
        // Macros that multiply past any real source, in lines or in the length of one line.
        {nested_macros(4, 17, "$C", "k"), "the macros make more than 65536 lines"},
        {nested_macros(5, 1, "$C$C$C$C$C$C$C$C", "k"), "the line is longer than 4096 characters"},
        // Parts placed or turned past any frame.
        {"png a.png\npart p 2 2\nkk\nframe\nuse p 1e300 0\n",
         "x.spr:5: use NAME X Y [options] (X and Y within"},
        {"png a.png\npart p 2 2\nkk\nframe\nuse p 0 0 rot=nan\n", "x.spr:5: use: rot=DEGREES"},
        {"png a.png\npart p 512 512\nframe\nuse p 0 0 rot=45 scale=8\n", "x.spr:4: use: the part would be"},
        {"png a.png\npart p 2 2 1e300 0\n", "x.spr:2: part NAME [W H [AX AY]]"},
        {"png a.png\nframes nan\n", "x.spr:2: frames COUNT (1..64)"},
        {"sheet a.png\nsize 512 1\nframe\nderive 64 dx=1\nframe\nderive 64 dx=1\nsize 1 512\nframe\n",
         "x.spr: the sheet picture would be 65537 x 512 pixels, more than 16777216"},
        // Output paths the game could not read back, or that leave the output folder.
        {"png ../a.png\nframe\n", "x.spr:1: '../a.png' is not a resource path"},
        {"tileset a.png /t/a.tsj 4\nframe 1\n", "x.spr:1: '/t/a.tsj' is not a resource path"},
        {"png a\xff.png\nframe\n", "is not a resource path"},
    };
    for (auto& c : cases) {
        // The cut keeps the trace readable for the generated sources, which run to many lines.
        SCOPED_TRACE(c.text.substr(0, 200));
        fs::remove(dir_ / "stamp");
        // Every case uses the same file name, so one faulty source replaces the last and src holds
        // no other.
        write("src/x.spr", c.text);
        ToolRun r = sprites();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // The stamp stands for a finished run, so a failed one must not leave it behind.
        EXPECT_FALSE(fs::exists(dir_ / "stamp"));
    }
}

TEST_F(ContentTools, AControlCharacterInThePaletteStopsTheBuildWithItsLine) {
    write("palette.txt", "k 000000 outline\n\f\nR ff0000 red\n");
    // This source has no fault of its own, so the failure can come from the palette alone.
    write("src/a.spr", "png a.png\nframe\nkR\n");
    ToolRun r = sprites();
    EXPECT_EQ(r.status, 1);
    // The message counts lines of the palette file; the form feed stands on its second line.
    EXPECT_NE(r.out.find("palette.txt: palette line 2: the line holds the control character 0x0c"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(dir_ / "stamp"));
}

// Numbers at the edge of what a source may hold draw what lies on the frame and nothing else.
TEST_F(ContentTools, DrawingFarBeyondTheFrameKeepsToTheFrame) {
    // The rectangle spans x from -4096 up to 0 and so ends just before the frame, while the line
    // crosses row 0. The derived frames then shrink the width to nothing and shift by thousands of
    // pixels.
    write("src/a.spr",
          "sheet assets/a.png\nsize 4 4\nframe\nrect -4096 2 4096 4096 R\nline -4096 0 4096 0 G\n"
          "derive 2 sx=0 dx=4096:-4096\n");
    // The same shapes, with the rectangle moved right so that it reaches x = 96 and covers the
    // whole width of the frame from y 2 down.
    write("src/b.spr",
          "png assets/b.png\nsize 4 4\nframe\nrect -4000 2 4096 4096 R\nline -4096 0 4096 0 G\n");
    ToolRun r = sprites();
    ASSERT_EQ(r.status, 0) << r.out;
    Picture a = load("assets/a.png"), b = load("assets/b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.w, 8);
    // Row 0 is where the green line was drawn, so anything that survived the squash or wrapped
    // round would show there. The 8 columns are two frames of 4.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(a.at(x, 0) & 0xff, 0u) << "squashed to nothing and moved away";
    EXPECT_EQ(b.at(0, 0), 0x00ff00ffu);
    EXPECT_EQ(b.at(3, 0), 0x00ff00ffu);
    // Row 1 lies between the line and the rectangle and must stay empty.
    EXPECT_EQ(b.at(0, 1) & 0xff, 0u);
    EXPECT_EQ(b.at(0, 2), 0xff0000ffu) << "the rectangle covers the frame from its second row";
    EXPECT_EQ(b.at(3, 3), 0xff0000ffu);
}

TEST_F(ContentTools, SoundsAreLevelledToTheirPeakInBothFormats) {
    // The first voice lasts 0.01 + 0.1 + 0.1 = 0.21 s and the second is shorter, so the whole
    // sound is 0.21 s long. The gain of 5 would overshoot full scale if the result were not
    // levelled.
    const char* voice =
        "voice\nwave square\nfreq 440 220\nattack 0.01\nsustain 0.1\ndecay 0.1\ngain 5\n"
        "voice\nwave noise\ndecay 0.05\nlowpass 2000\n";
    write("src/a.sfx", std::string("out assets/a.wav\npeak 0.5\n") + voice);
    write("src/b.sfx", std::string("out assets/b.ogg\npeak 0.5\n") + voice);
    ToolRun r = sounds();
    ASSERT_EQ(r.status, 0) << r.out;
    int channels = 0, rate = 0;
    short* data = nullptr;
    int n = stb_vorbis_decode_filename((dir_ / "out/assets/b.ogg").string().c_str(), &channels, &rate, &data);
    // A failed decode gives a count of zero or less and may leave data null, so the test must stop
    // before the samples are read.
    ASSERT_GT(n, 0);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 44100);
    // The tolerance is wider than for the WAV file below, which holds its samples without loss.
    EXPECT_NEAR(double(n) / rate, 0.21, 0.02);
    int peak = 0;
    for (int i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(data[i])));
    free(data);
    EXPECT_NEAR(peak / 32768.0, 0.5, 0.08) << "lossy coding moves the peak a little";
    std::ifstream wav(dir_ / "out/assets/a.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(wav)), {});
    // The samples are taken to start after a 44-byte header. The check also keeps the subtraction
    // in the length check from wrapping.
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    int wpeak = 0;
    // Two bytes make one sample, low byte first. The cast to int16_t brings back the sign, and i +
    // 1 keeps a lone last byte from being read as half a sample.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        wpeak = std::max(wpeak, std::abs(int(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8))));
    EXPECT_NEAR(wpeak / 32767.0, 0.5, 0.001) << "a gain of 5 is levelled, not clipped";
    // 16-bit mono takes two bytes a sample, so 0.21 s is about 9261 samples or 18522 bytes.
    EXPECT_NEAR(double(bytes.size() - 44) / 2 / 44100, 0.21, 0.01);
}

TEST_F(ContentTools, BadRecipesFailWithTheirLine) {
    // As with the sprite sources, each message carries the line where it can be pinned down. A
    // missing out line and a sound that is too long belong to the whole recipe, so no line is
    // asked for.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"out a.wav\nvoice\nwave organ\n", "x.sfx:3: wave"},
        {"out a.wav\nfreq 200\n", "x.sfx:2: 'freq' before the first voice"},
        {"voice\nfreq 200\n", "no 'out' line"},
        {"out a.wav\npeak 2\nvoice\n", "x.sfx:2: peak"},
        {"out a.wav\nvoice\nfreq -5\n", "x.sfx:3: unknown or malformed"},
        {"out a.wav\nvoice\nsustain 4000\n", "runs past 10 s"},
        // A seed is a 32-bit whole number: nothing else converts to one.
        {"out a.wav\nvoice\nseed -1\n", "x.sfx:3: seed N with N a whole number from 0 to 4294967295"},
        {"out a.wav\nvoice\nseed 1e300\n", "x.sfx:3: seed N"},
        {"out a.wav\nvoice\nseed 4294967296\n", "x.sfx:3: seed N"},
        {"out a.wav\nvoice\nseed 2.5\n", "x.sfx:3: seed N"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One file is rewritten for each case, so a fault in an earlier recipe cannot answer for a
        // later one.
        write("src/x.sfx", c.text);
        ToolRun r = sounds();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

// The tile set kept in the source tree for Tiled: the build compares it with the one it makes and
// stops, naming the refresh command, while they differ; the refresh makes them equal again.
TEST_F(ContentTools, CommittedCopiesMustMatchWhatTheBuildMakes) {
    // made plays the build's output and kept the source tree, so the real tree is not touched.
    fs::create_directories(dir_ / "made/assets/t");
    fs::create_directories(dir_ / "kept/assets/t");
    write("made/assets/t/set.tsj", "{\"columns\": 8}\n");
    write("made/assets/t/set.png", "picture");
    // Runs the CMake script in the given mode, check or refresh. The refresh command holds blanks
    // and is quoted for the shell, so that it arrives as one argument.
    auto committed = [&](const char* mode) {
        return run(std::string("cmake -DMODE=") + mode + " -DGENERATED=" + (dir_ / "made").string() +
                   " -DSOURCE=" + (dir_ / "kept").string() +
                   " -DFILES=assets/t/set.tsj,assets/t/set.png -DSTAMP=" + (dir_ / "stamp").string() +
                   " '-DREFRESH=cmake --build B --target qv_refresh_committed' -P " + QV_SOURCE_DIR +
                   "/tools/content/CommittedContent.cmake");
    };
    struct Case {
        const char* tsj;  // the kept tile set, nullptr for none
        const char* message;  // nullptr when the check passes
    } cases[] = {
        {"{\"columns\": 8}\n", nullptr},
        {"{\"columns\": 4}\n", "assets/t/set.tsj differs from what the sprite sources give"},
        {nullptr, "assets/t/set.tsj is missing from the source tree"},
    };
    // The picture is the same on both sides throughout, so the tile set is the one file that can
    // cause a difference.
    write("kept/assets/t/set.png", "picture");
    for (auto& c : cases) {
        SCOPED_TRACE(c.tsj ? c.tsj : "no tile set");
        // Without this the file of the case before would still be there and the nullptr case would
        // not test a missing one.
        fs::remove(dir_ / "kept/assets/t/set.tsj");
        if (c.tsj) write("kept/assets/t/set.tsj", c.tsj);
        ToolRun r = committed("check");
        EXPECT_EQ(r.status, c.message ? 1 : 0) << r.out;
        // The first case passes and writes the stamp, and the loop does not delete it. The failing
        // cases after it therefore show that a failed check also takes an older stamp away.
        EXPECT_EQ(fs::exists(dir_ / "stamp"), !c.message);
        if (!c.message) continue;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("cmake --build B --target qv_refresh_committed"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("set.png"), std::string::npos) << "the picture that matches is not named";
    }
    // The last case left no tile set in kept, so the refresh has to create the file, and the check
    // after it must then pass.
    ASSERT_EQ(committed("refresh").status, 0);
    ToolRun r = committed("check");
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream kept(dir_ / "kept/assets/t/set.tsj");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "{\"columns\": 8}\n");
}

// The build may run the generators at any time: the project's own sources must give the same bytes
// every time, so that generated content never differs between two builds of one commit.
TEST_F(ContentTools, ProjectContentIsReproducible) {
    std::string src = QV_SOURCE_DIR;
    // Runs both generators on the project's own sources into one output folder. Both run even if
    // the first fails, and the result is true when both succeeded.
    auto gen = [&](const std::string& out) {
        ToolRun a = run(std::string(QV_BINARY_DIR) + "/tools/qv_spritegen --palette " + src +
                        "/assets/art/palette.txt --out " + (dir_ / out).string() + " " + src + "/assets/art");
        ToolRun b = run(std::string(QV_BINARY_DIR) + "/tools/qv_soundgen --out " + (dir_ / out).string() +
                        " " + src + "/assets/sound");
        return a.status == 0 && b.status == 0;
    };
    // Two separate folders make sure the second run writes everything anew instead of finding the
    // first run's files.
    ASSERT_TRUE(gen("one"));
    ASSERT_TRUE(gen("two"));
    // Binary reading compares pictures and sounds byte for byte, metadata included, and not just
    // what they decode to.
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(dir_ / "one")) {
        if (!e.is_regular_file()) continue;
        ++files;
        // The path below "one" is looked up below "two": one/assets/a.png is compared with
        // two/assets/a.png.
        fs::path twin = dir_ / "two" / fs::relative(e.path(), dir_ / "one");
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_EQ(bytes(e.path()), bytes(twin)) << twin;
    }
    // The count guards against a comparison that passes because there was hardly anything to
    // compare.
    EXPECT_GT(files, 100);
}
