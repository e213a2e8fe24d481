// The content manifest lists every path the game reads; each must exist under a resource root and
// decode as what its name says (a PNG picture, a WAV or Ogg Vorbis sound, a Tiled tile set, or a
// folder of frame pictures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/tiles/TiledMap.h"
#include "support/TestWorld.h"

// The decoders' code lives in Debian's stb library; only their declarations are wanted here.
#include <stb/stb_image.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {

// Gives the manifest's paths in file order, skipping empty lines and those that start with '#'. A
// file that cannot be opened gives an empty list, which the count in ListsPathsOnce catches.
std::vector<std::string> manifest_paths() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/assets/content_manifest.txt");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

bool ends_with(const std::string& s, const std::string& e) {
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

std::string read_bytes(const std::string& file) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends; the WAV
    // offsets depend on it.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What both decoders fill in, so that one set of checks on loudness and length serves WAV and Ogg
// alike.
struct Sound {
    std::vector<float> samples;  // mono or first channel, -1..1
    int rate = 0;
};

// Walks the chunks of a RIFF file until it has read a format chunk and then the samples. On
// failure it returns false and puts the reason in why. The least size of 44 bytes is the 12-byte
// file header, a format chunk of 8 + 16 and the 8-byte head of the data chunk.
bool decode_wav(const std::string& bytes, Sound& s, std::string& why) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) {
        why = "not a RIFF WAVE file";
        return false;
    }
    // WAV numbers are little-endian. The cast to uint8_t stops a byte of 0x80 or more from being
    // sign-extended: 0x44 0xAC reads as 0xAC44, which is 44100.
    auto u16 = [&](size_t o) { return unsigned(uint8_t(bytes[o])) | unsigned(uint8_t(bytes[o + 1])) << 8; };
    auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
    // The first chunk follows "RIFF", the file length and "WAVE", 4 bytes each.
    size_t pos = 12;
    unsigned channels = 0, bits = 0;
    while (pos + 8 <= bytes.size()) {
        std::string id = bytes.substr(pos, 4);
        size_t len = u32(pos + 4);
        // A chunk that claims more bytes than the file has ends the walk before anything is read
        // past the end.
        if (pos + 8 + len > bytes.size()) break;
        if (id == "fmt ") {
            // Format 1 is plain PCM; anything else leaves the loop and gets the message at the
            // bottom. The fields are counted from pos + 8, where the chunk's content starts after
            // its id and length.
            if (u16(pos + 8) != 1) break;
            channels = u16(pos + 10);
            s.rate = int(u32(pos + 12));
            bits = u16(pos + 22);
        } else if (id == "data" && channels > 0 && bits == 16) {
            // One step covers a sample of every channel, so in a stereo file i moves by 4 bytes
            // and the left sample is kept. A last, incomplete group is dropped.
            for (size_t i = 0; i + 2 * channels <= len; i += 2 * channels)
                s.samples.push_back(float(int16_t(u16(pos + 8 + i))) / 32768.0f);
            // An empty data chunk is an error of its own: the comma expression sets the reason and
            // yields false.
            return !s.samples.empty() || (why = "no samples", false);
        }
        // RIFF pads chunks to an even length without counting the padding: a chunk of 5 bytes
        // takes 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    why = "no 16-bit PCM format and data chunks";
    return false;
}

bool decode_ogg(const std::string& file, Sound& s, std::string& why) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    int n = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
    if (n <= 0 || !data) {
        why = "stb_vorbis could not decode it";
        return false;
    }
    // n counts samples per channel and data holds the channels interleaved, so i * channels is the
    // first channel. The decoder allocated data with malloc, and the caller has to free it.
    for (int i = 0; i < n; ++i) s.samples.push_back(float(data[i * channels]) / 32768.0f);
    s.rate = rate;
    free(data);
    return true;
}

bool check_png(const std::string& file, std::string& why) {
    int w = 0, h = 0, c = 0;
    // The 4 asks for RGBA whatever the file holds, so the alpha of pixel i is at i * 4 + 3. A
    // picture with no visible pixel counts as a failure.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &c, 4);
    if (!px) {
        why = "not a readable PNG";
        return false;
    }
    bool any = false;
    for (int i = 0; i < w * h && !any; ++i) any = px[i * 4 + 3] != 0;
    stbi_image_free(px);
    if (!any) why = "the picture is fully transparent";
    return any;
}

// A test world reading the source tree's content (the maps) and the build's generated content.
class ContentManifest : public qvtest::WorldTest {
protected:
    // Runs after the world's constructor, so these roots are the ones in force during each test.
    void SetUp() override {
        eng::set_resource_roots({std::string(QV_SOURCE_DIR) + "/assets", std::string(QV_SOURCE_DIR),
                                 std::string(QV_BINARY_DIR) + "/generated-assets"});
    }
};

}  // namespace

TEST_F(ContentManifest, ListsPathsOnce) {
    auto paths = manifest_paths();
    // The lower bound shows that the manifest was really read; an empty list would pass the check
    // for duplicates.
    ASSERT_GT(paths.size(), 50u);
    // Sorting brings equal paths next to each other, which is what adjacent_find needs to see
    // them.
    auto sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a path is listed twice";
}

TEST_F(ContentManifest, EveryPathExistsAndDecodes) {
    for (const auto& path : manifest_paths()) {
        SCOPED_TRACE(path);
        std::string why;
        // A trailing slash marks a folder of frames. Since the slash is kept, path + f below is a
        // complete path.
        if (ends_with(path, "/")) {
            auto frames = eng::list_resource_images(path);
            ASSERT_FALSE(frames.empty()) << "frame folder has no pictures";
            for (auto& f : frames) {
                std::string file = eng::resolve_resource(path + f);
                ASSERT_FALSE(file.empty()) << f;
                EXPECT_TRUE(check_png(file, why)) << f << ": " << why;
            }
            continue;
        }
        std::string file = eng::resolve_resource(path);
        ASSERT_FALSE(file.empty()) << "missing";
        if (ends_with(path, ".png")) {
            EXPECT_TRUE(check_png(file, why)) << why;
        } else if (ends_with(path, ".wav") || ends_with(path, ".ogg")) {
            Sound s;
            bool ok =
                ends_with(path, ".wav") ? decode_wav(read_bytes(file), s, why) : decode_ogg(file, s, why);
            ASSERT_TRUE(ok) << why;
            ASSERT_GT(s.rate, 0);
            // The peak is the largest distance from zero on either side. The length is samples of
            // one channel over the rate: 22050 samples at 44100 make 0.5 s.
            float peak = 0;
            for (float v : s.samples) peak = std::max(peak, std::abs(v));
            double seconds = double(s.samples.size()) / s.rate;
            EXPECT_GT(peak, 0.1f) << "nearly silent";
            EXPECT_LT(peak, 0.99f) << "clips";
            // Effects are short; only the boss sting may run longer.
            EXPECT_LT(seconds, path.find("boss_intro") != std::string::npos ? 2.5 : 0.6);
        } else if (ends_with(path, ".tsj")) {
            // With these arguments parse does not throw on bad JSON but gives a discarded value,
            // so the failure is reported with the path.
            auto j = nlohmann::json::parse(read_bytes(file), nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << "not JSON";
            EXPECT_EQ(j.value("type", ""), "tileset");
            std::string image = j.value("image", "");
            // The picture is named relative to the tile set, so the folder is kept with its slash:
            // "assets/tiles/dungeon.tsj" gives "assets/tiles/".
            std::string dir = path.substr(0, path.find_last_of('/') + 1);
            EXPECT_TRUE(eng::resource_exists(dir + image)) << "tile set picture " << image;
        } else if (ends_with(path, ".tmj")) {
            eng::TiledLoader loader;
            eng::TiledMap map;
            eng::TiledError err;
            EXPECT_TRUE(loader.load_map(path, map, err)) << err.text();
        } else {
            // A new kind of content in the manifest fails here until it has a branch of its own.
            ADD_FAILURE() << "unknown kind of content";
        }
    }
}

// Tile source ids the rooms write: walls carry a collision polygon, the floor and the overlay mark
// carry none, and every id has a picture in the set.
TEST_F(ContentManifest, TileSetMarksWallsSolid) {
    std::string file = eng::resolve_resource("assets/tiles/dungeon.tsj");
    ASSERT_FALSE(file.empty());
    auto j = nlohmann::json::parse(read_bytes(file));
    // Collects the ids whose first collision object is a polygon; tiles without an object group or
    // with an empty one are left out.
    std::vector<int> solid;
    for (auto& t : j["tiles"])
        if (t.contains("objectgroup") && !t["objectgroup"]["objects"].empty() &&
            t["objectgroup"]["objects"][0].contains("polygon"))
            solid.push_back(t["id"].get<int>());
    auto has = [&](int id) { return std::find(solid.begin(), solid.end(), id) != solid.end(); };
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 12, 13}) EXPECT_TRUE(has(id)) << "wall tile " << id;
    for (int id : {10, 14}) EXPECT_FALSE(has(id)) << "tile " << id;
    int count = j["tilecount"].get<int>();
    // Ids count from 0, so the set needs more than 14 tiles to hold id 14.
    EXPECT_GT(count, 14);
    // Tiles are 16 pixels wide with no gaps between them, so the columns must fill the picture's
    // width exactly.
    EXPECT_EQ(j["columns"].get<int>() * 16, j["imagewidth"].get<int>());
}
