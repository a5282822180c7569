#pragma once
// Copies the write-ahead log of a database back into the database file from a thread of its own, so that
// no frame ever waits for a checkpoint (one can take a whole frame). Passive: it never waits for or
// blocks the game's writes. It uses a connection of its own, as an SQLite connection belongs to one
// thread; nothing else is shared with the game's thread.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

namespace Engine {

class WalCheckpointer {
public:
    WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval);
    // Stops at once, also in the middle of a wait, and joins.
    ~WalCheckpointer() = default;

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void Run(std::stop_token stop);

    const std::filesystem::path _database;
    const std::chrono::milliseconds _interval;
    std::mutex _mutex;
    std::condition_variable_any _wake;
    // Last: the thread starts once everything it uses exists, and is joined before those go.
    std::jthread _thread;
};

}  // namespace Engine
