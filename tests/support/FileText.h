#pragma once
// The whole of a file as bytes ("" when it cannot be read), for tests that check what was written.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine::Testing {

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace Engine::Testing
