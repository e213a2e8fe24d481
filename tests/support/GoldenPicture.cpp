/*
 * Either rewrites the golden picture from the capture or compares the two and reports a mismatch
 * as a test failure, depending on the environment.
 */
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/ImageCompare.h"

namespace qvtest {

void expect_matches_golden(const eng::Image& shot, const std::string& golden_dir, const std::string& name,
                           int tolerance, double max_fraction) {
    // A failed ASSERT returns from this function only; the calling test carries on.
    ASSERT_FALSE(shot.empty());
    const std::string golden = golden_dir + name;
    if (const char* up = std::getenv("QV_UPDATE_GOLDEN"); up && std::string(up) == "1") {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_TRUE(shot.save_png(golden));
        return;
    }
    eng::Image want = eng::Image::load_png_file(golden);
    ASSERT_FALSE(want.empty()) << "no golden picture " << golden << " (run with QV_UPDATE_GOLDEN=1)";
    eng::ImageDiff d = eng::compare_images(shot, want, tolerance);
    // With the default fraction of 0.002, a 480 x 270 capture has 129600 pixels and may differ in
    // 259 of them; 260 fail.
    if (!d.within(max_fraction)) {
        const std::string actual = std::string(QV_BINARY_DIR) + "/" + name;
        shot.save_png(actual);
        ADD_FAILURE() << name << ": " << d.pixels_over << " of " << d.pixel_count
                      << " pixels differ by more than " << tolerance << " (worst " << d.max_delta
                      << "); capture left at " << actual;
    }
}

}  // namespace qvtest
