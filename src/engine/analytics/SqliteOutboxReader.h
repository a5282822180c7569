#pragma once
// The sender's view of the outbox table in the preference file (see SqlitePreferenceStore::AppendToOutbox):
// a connection of its own that only reads. Rows the sender is done with are not deleted here: DoneThrough()
// tells the game's thread, which hands it to the store, the file's only writer, so a send never makes
// the game's save wait for a lock.
//
// Created, used and destroyed on the sender's thread, except DoneThrough(), which any thread may read.
#include "engine/analytics/OutboxSource.h"
#include "engine/prefs/SqliteHandles.h"

#include <atomic>
#include <filesystem>
#include <string>

namespace Engine::Analytics {

class SqliteOutboxReader final : public OutboxSource {
public:
    explicit SqliteOutboxReader(const std::filesystem::path& file);

    // False when the file or its outbox could not be opened; Error() says why. Such a reader hands out nothing.
    bool IsOpen() const { return _peek != nullptr; }
    const std::string& Error() const { return _error; }

    std::vector<OutboxRow> Peek(std::size_t maxRows, std::size_t maxBytes) override;
    void Done(std::int64_t seq) override;

    // The highest seq done with so far (0 at first): every row up to it may be deleted.
    std::int64_t DoneThrough() const { return _doneThrough.load(std::memory_order_acquire); }

private:
    SqliteConnection _db;
    SqliteStatement _peek;
    std::string _error;
    std::atomic<std::int64_t> _doneThrough{0};
};

// The device id kept in the preference file (table analytics_device), made on the first call: 32 random
// hexadecimal digits. Opens a short-lived connection of its own; call it when no frame runs, before the
// sender starts. Falls back to a fresh id for this run only (and says so on stderr) when the file cannot
// keep one.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file);
// A fresh random id of 32 hexadecimal digits, also used for insert ids.
std::string RandomHexId();

}  // namespace Engine::Analytics
