/*
 * Builds the folder name from a tag, the process id and a counter, so objects in one process or in
 * several running at once get separate folders.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& tag) {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("qv_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run may bear this name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which would end the program
        // from a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};
