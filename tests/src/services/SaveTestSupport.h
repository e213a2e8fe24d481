#pragma once
// A fresh run record for each test: its own per-user folder, a fixed Unix clock, quiet log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"
#include "engine/os/OS.h"
#include "src/services/SavedData.h"

namespace qvtest {

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_user_dir_ = eng::user_data_dir();
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_save_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::set_user_data_dir(dir_.string());
        set_now(1700000000);
        eng::set_log_echo(false);
        eng::log_clear();
        game::SavedData::reset_instance();
    }
    void TearDown() override {
        game::SavedData::reset_instance();
        eng::OS::get().set_unix_clock(nullptr);
        eng::set_log_echo(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::set_user_data_dir(previous_user_dir_);
    }

    game::SavedData& sd() { return game::SavedData::get(); }
    void set_now(int64_t t) {
        now_ = t;
        eng::OS::get().set_unix_clock([this] { return now_; });
    }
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

    std::filesystem::path dir_;
    std::string previous_user_dir_;
    int64_t now_ = 0;

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
};

}  // namespace qvtest
