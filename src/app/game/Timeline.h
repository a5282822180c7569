#pragma once
// Timeline: the --timeline CSV, one row per unlock or purchase with its game time and the balance right
// after it:
//   time,event,id,type,cost,balance
//   0,restored,bed-2,HospitalBed,40,120      zones paid in an earlier run (at the start)
//   53.25,unlock,bed-3,HospitalBed,80,12     a zone paid now
//   60,balance,,,0,95                         the balance every 10 s of game time, for the chart
// Rows are kept in memory and written at the end of the run.
#include <filesystem>
#include <string>
#include <vector>

namespace Cradlewick::App {

class Timeline {
public:
    void Add(double time, const std::string& event, const std::string& id, const std::string& type, int cost, int balance);
    std::size_t Count() const { return _rows.size(); }
    std::string Text() const;
    // Returns false when the file cannot be written.
    bool Write(const std::filesystem::path& path) const;

private:
    std::vector<std::string> _rows;
};

}  // namespace Cradlewick::App
