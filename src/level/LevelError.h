#pragma once
// LevelError: what is wrong with a level file, at which field. `path` is the field's JSON path
// ("buyZones[3].cost", empty for the file as a whole); Describe puts the file in front:
// "data/hospital.json: buyZones[3].cost: must be at least 1, got 0".
#include <stdexcept>
#include <string>

namespace Cradlewick::Level {

class LevelError : public std::runtime_error {
public:
    LevelError(std::string path, const std::string& reason)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason), _path(std::move(path)), _reason(reason) {}

    const std::string& Path() const { return _path; }
    const std::string& Reason() const { return _reason; }
    // The one line the game prints: "FILE: PATH: REASON".
    std::string Describe(const std::string& file) const { return file + ": " + what(); }

private:
    std::string _path;
    std::string _reason;
};

}  // namespace Cradlewick::Level
