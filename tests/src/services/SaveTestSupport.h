#pragma once
// The run record's tests: a test world (a fresh run record in its own per-user folder, a fixed
// Unix clock, a quiet log) and the slot files read and written as text.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"
#include "engine/os/OS.h"
#include "src/services/SavedData.h"
#include "support/TestWorld.h"

namespace qvtest {

class SaveTest : public WorldTest {
protected:
    std::string slot_text(int slot) {
        std::string text;
        eng::read_file(game::SavedData::slot_path(slot), text);
        return text;
    }
    void write_slot(int slot, const std::string& text) {
        std::filesystem::create_directories(game::SavedData::save_dir());
        ASSERT_TRUE(eng::write_file_atomic(game::SavedData::slot_path(slot), text));
    }
    nlohmann::json slot_json(int slot) { return nlohmann::json::parse(slot_text(slot), nullptr, false); }
};

}  // namespace qvtest
