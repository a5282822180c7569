/*
 * Formats each event into a finished CSV row as it is added, then joins the rows under a header
 * for writing in one go.
 */
#include "app/game/Timeline.h"

#include <fstream>

#include "app/cli/NumberText.h"

namespace Cradlewick::App {

void Timeline::Add(double time, const std::string& event, const std::string& id, const std::string& type, int cost,
                   int balance) {
    _rows.push_back(FormatShortest(time) + "," + event + "," + id + "," + type + "," + std::to_string(cost) + "," +
                    std::to_string(balance));
}

std::string Timeline::Text() const {
    std::string text = "time,event,id,type,cost,balance\n";
    for (const std::string& row : _rows) text += row + "\n";
    return text;
}

bool Timeline::Write(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Text();
    // Closing flushes the buffer, so the check after it also catches a write that fails only then.
    file.close();
    return !file.fail();
}

}  // namespace Cradlewick::App
