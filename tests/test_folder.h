// A new, empty folder for one test among the system's temporary files, its
// path written with '/' (as the game writes its paths) and without the
// trailing one.
#pragma once
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

inline std::string MakeTestFolder(const std::string& prefix)
{
    static std::mt19937 names{std::random_device{}()};
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        std::filesystem::path folder = base / (prefix + std::to_string(names() % 1000000000u));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error))
            return folder.generic_string();
        if (error)
            return std::string();
    }
}
